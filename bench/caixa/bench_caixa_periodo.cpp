// The period lists of closed registers over a large archive, and the yearly archiving while a till
// closes.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33062 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_caixa_periodo_bench
//   TOLV_BENCH_LINHAS=2000000 ./build-programa/bench/caixa/tolv_caixa_periodo_bench
//
// Lists: TOLV_BENCH_LINHAS payment lines (2 million by default) over three years, four branches and
// ten operators, every payment type; the earlier half in caixaarquivo_arq, the later half in
// caixaarquivo. For one month of one branch, once in each archive: the money list
// (cash::linhasPeriodo) against the same UNION ALL text sent bare through the C API, and the queries
// of the analytic summary (the period totals, the eight payment lists, occurrences, reversals and the
// discounts on receipts) against their bare UNION ALL texts. Goal: under 200 ms per list.
//
// Archiving: a million lines of last year (TOLV_BENCH_ARQUIVO) and a few thousand of this year in
// caixaarquivo; cash::arquivarAnosAnteriores runs while, on a second connection, a till closing
// archives its register's lines into caixaarquivo with the statements of the closing. Goal: under
// 60 s, and the closing ends without a lock-wait timeout. The plan of each list query is printed.

#include "bench/BenchApoio.h"
#include "cash/ArquivoMorto.h"
#include "cash/ListasPeriodo.h"
#include "cash/TotaisPeriodo.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mysql.h>
#include <thread>
#include <vector>

namespace {

using bench::cargaDaMaquina;
using bench::cronometrar;
using bench::mediana;
using bench::medirEmTurnos;
using bench::nua;

// Payment lines numbered from..from+qtd-1, spread evenly from inicio over dias days.
void inserirLinhas(Connection& c, const char* tabela, int de, int qtd, const QDate& inicio, int dias)
{
    // Batches bound the size of each insert and of its transaction. The last takes what is left:
    // 500 000 rows go in as 200 000, 200 000 and 100 000.
    const int lote = 200000;
    for (int feito = 0; feito < qtd; feito += lote) {
        const int n = std::min(lote, qtd - feito);
        // The day is the row's position in the whole load times dias, divided by qtd. With 1 000
        // 000 rows over 364 days, the batch starting at 200 000 begins on day 72 and the last row
        // falls on day 363, so inicio + dias is never reached. %6 carries the batch offset without
        // de, as the spread starts again at inicio in each call, while %2 includes de so that ids
        // go on from an earlier call. The args must stay in the order of their numbers.
        c.exec(
            QStringLiteral(
                "insert into %1 (id, documento, tipopagamento, valor, data, dataexe, vencimento, CodigoFilial,"
                " operador, nome, dpfinanceiro, vrdesconto, ocorrencia, horaabertura)"
                " select s.seq + %2, s.seq + %2, elt(1 + s.seq mod 10, 'DH','DH','DH','CH','CA','CR','FN','DV','RN','PD'),"
                " if(s.seq mod 97 = 0, -5, 10 + s.seq mod 90), date_add(:ini, interval ((s.seq + %6) * %4 div %5) day),"
                " date_add(:ini, interval ((s.seq + %6) * %4 div %5) day), date_add(:ini, interval ((s.seq + %6) * %4 div %5) + 30 day),"
                " concat('0000', 1 + s.seq mod 4), concat('OPER', s.seq mod 10), concat('CLIENTE ', s.seq mod 5000),"
                " if(s.seq mod 7 = 0, 'Recebimento', if(s.seq mod 53 = 0, 'Diferenca', 'Venda')),"
                " if(s.seq mod 7 = 0 and s.seq mod 3 = 0, 1, 0), if(s.seq mod 53 = 0, 'sobra', ''), '08:00:00'"
                " from seq_0_to_%3 s")
                .arg(QString::fromLatin1(tabela))
                .arg(de + feito)
                .arg(n - 1)
                .arg(dias)
                .arg(qtd)
                .arg(feito),
            {{QStringLiteral("ini"), inicio}});
    }
}

// Builds the bare text of a period list over both archives for branch 00002. The selection is
// joined to the date and branch conditions with "and" and no parentheses, so a selection with an
// "or" at its top level would escape them.
QByteArray uniaoNua(const QByteArray& selecao, const QDate& ini, const QDate& fim, const QByteArray& ordem)
{
    const QByteArray cond = "data between '" + ini.toString(Qt::ISODate).toLatin1() + "' and '" +
                            fim.toString(Qt::ISODate).toLatin1() + "' and codigofilial like '00002%' and " + selecao;
    // The condition is repeated in each half so that each table can use its own indexes before the
    // rows are joined. UNION ALL keeps equal rows, and "select *" requires both tables to have the
    // same number of columns.
    QByteArray sql =
        "select * from caixaarquivo where " + cond + " union all select * from caixaarquivo_arq where " + cond;
    // Placed after the last select, the order applies to the whole union and not just to the
    // second half. An empty ordem leaves the rows unsorted.
    if (!ordem.isEmpty())
        sql += " order by " + ordem;
    return sql;
}

// Prints one line per row of the EXPLAIN, which shows for each archive the index chosen and the
// rows expected. It explains the bare text and not the statement the cash code sends.
void mostrarPlano(Connection& c, const QByteArray& sql)
{
    const DataSet plano = c.select(QStringLiteral("explain ") + QString::fromLatin1(sql));
    for (int i = 0; i < plano.recordCount(); ++i)
        std::printf("    plan: %s key=%s rows=%s extra=%s\n",
                    qPrintable(plano.field(i, QStringLiteral("table")).asString()),
                    qPrintable(plano.field(i, QStringLiteral("key")).asString()),
                    qPrintable(plano.field(i, QStringLiteral("rows")).asString()),
                    qPrintable(plano.field(i, QStringLiteral("Extra")).asString()));
}

} // namespace

// Splits the lines between the two archives at the date meio, then measures one month lying wholly
// in each. The union reads both tables in either case, so this shows the cost when the rows are in
// the old or in the current archive. Times over the goal fail the test.
TEST(CaixaPeriodo, ListasDoMes)
{
    const int total = bench::tamanho("TOLV_BENCH_LINHAS", 2000000);
    Connection& c = testkit::db();
    const ConnectionSettings s = testkit::databaseSettings();
    // Today is taken from the server, so the loaded dates follow the same clock as the SQL.
    const QDate hoje = c.scalar(QStringLiteral("select curdate()")).toDate();
    // On 10 March 2026 this is 1 January 2024, and dias is 799: the first 399 days go to
    // caixaarquivo_arq and the other 400 to caixaarquivo.
    const QDate inicio(hoje.year() - 2, 1, 1);
    const int dias = int(inicio.daysTo(hoje));
    std::printf("loading %d payment lines over %d days...\n", total, dias);
    c.execRaw("TRUNCATE TABLE caixaarquivo");
    c.execRaw("TRUNCATE TABLE caixaarquivo_arq");
    c.execRaw("TRUNCATE TABLE caixassoma");
    c.execRaw("TRUNCATE TABLE vendaarquivo");
    const QDate meio = inicio.addDays(dias / 2);
    inserirLinhas(c, "caixaarquivo_arq", 0, total / 2, inicio, dias / 2);
    // The subtractions give the odd row and the odd day to the later half, so nothing is lost to
    // integer division. Ids start at total / 2, where the first half ended.
    inserirLinhas(c, "caixaarquivo", total / 2, total - total / 2, meio, dias - dias / 2);
    c.execRaw("ANALYZE TABLE caixaarquivo, caixaarquivo_arq");
    MYSQL* bare = bench::conexaoNua(s);

    std::printf("%-34s %12s %12s %8s %8s\n", "list (one month, branch 00002)", "median ms", "bare ms", "ratio", "rows");
    // June of the first year comes before meio and the month two before the current one comes
    // after it, whatever today's date, so each month has its rows in a single archive.
    const QDate meses[] = {QDate(inicio.year(), 6, 1), QDate(hoje.year(), hoje.month(), 1).addMonths(-2)};
    for (const QDate& mes : meses) {
        cash::FiltroListas f;
        f.dataInicial = mes;
        // The last day of the month, as both ends of the period count: 1 June becomes 1 July and
        // then 30 June.
        f.dataFinal = mes.addMonths(1).addDays(-1);
        // The filter takes the branch as code and name, while the bare text compares the code
        // 00002 alone; both must mean the same branch.
        f.filial = QStringLiteral("00002 - FILIAL");
        f.operador = QStringLiteral("Todos");
        // Used for the labels only; the queries don't depend on it.
        const char* onde = mes < meio ? "caixaarquivo_arq" : "caixaarquivo";

        qint64 linhas = 0;
        const QByteArray dinheiroNua = uniaoNua("tipopagamento = 'DH' and dpfinanceiro not in ('Recebimento', "
                                                "'Recebimento est', 'Recebimento s/j')",
                                                f.dataInicial, f.dataFinal, "data, nome, documento, vencimento");
        // The two sides take turns, 11 runs each, so a passing load on the machine weighs on both
        // medians.
        const auto [dinheiro, dinheiroBare] = medirEmTurnos(
            11, [&](int) { linhas = cash::linhasPeriodo(c, cash::ListaPeriodo::Dinheiro, f).recordCount(); },
            [&](int) { nua(bare, dinheiroNua); });
        std::printf("%-34s %12.3f %12.3f %8.2f %8lld\n",
                    qPrintable(QStringLiteral("money list (%1)").arg(QLatin1String(onde))), dinheiro, dinheiroBare,
                    dinheiroBare > 0 ? dinheiro / dinheiroBare : 0, static_cast<long long>(linhas));
        mostrarPlano(c, dinheiroNua);
        // Only our median is held to the goal. The plan is printed just before, so a failure comes
        // with the index that was chosen.
        EXPECT_LT(dinheiro, 200.0) << "money list over " << onde;

        // The analytic summary reads the period totals and then every list of the period.
        const cash::ListaPeriodo todas[] = {cash::ListaPeriodo::Dinheiro,      cash::ListaPeriodo::Cheque,
                                            cash::ListaPeriodo::Cartao,        cash::ListaPeriodo::Crediario,
                                            cash::ListaPeriodo::Recebimentos,  cash::ListaPeriodo::Devolucoes,
                                            cash::ListaPeriodo::Renegociacoes, cash::ListaPeriodo::Perdoes};
        // The first eight follow the order of todas; the last three match the occurrences, the
        // reversals and the discounts on receipts. A change to a list's selection in the cash code
        // has to be repeated here for the ratio to keep its meaning.
        const QByteArray selecoesNuas[] = {
            "tipopagamento = 'DH' and dpfinanceiro not in ('Recebimento', 'Recebimento est', 'Recebimento s/j')",
            "tipopagamento = 'CH' and dpfinanceiro not in ('Recebimento', 'Recebimento est', 'Recebimento s/j')",
            "tipopagamento in ('CA', 'FN', 'FI')",
            "tipopagamento = 'CR'",
            "tipopagamento not in ('RN', 'DV', 'PD') and dpfinanceiro like 'Receb%'",
            "tipopagamento = 'DV'",
            "tipopagamento = 'RN'",
            "tipopagamento = 'PD'",
            "dpfinanceiro = 'Diferenca' and valor <> 0",
            "valor < 0",
            "left(dpfinanceiro, 11) = 'Recebimento' and vrdesconto > 0"};
        // The totals take a filter type of their own, filled with the same values so that they
        // cover the same month, branch and operators as the lists.
        cash::FiltroPeriodo fp;
        fp.dataInicial = f.dataInicial;
        fp.dataFinal = f.dataFinal;
        fp.filial = f.filial;
        fp.operador = f.operador;
        qint64 linhasResumo = 0;
        const auto [resumo, resumoBare] = medirEmTurnos(
            5,
            [&](int) {
                // Cleared in each run, otherwise the printed count would be the sum of the five
                // runs.
                linhasResumo = 0;
                // Its result isn't used: the call is here because the summary needs the totals
                // too, and its time counts in our median.
                cash::somarPeriodo(c, fp);
                for (const auto lista : todas)
                    linhasResumo += cash::linhasPeriodo(c, lista, f).recordCount();
                linhasResumo += cash::ocorrenciasPeriodo(c, f).recordCount();
                linhasResumo += cash::estornosPeriodo(c, f).recordCount();
                linhasResumo += cash::descontosRecebimentoPeriodo(c, f).recordCount();
            },
            [&](int) {
                // No order is passed, so the bare side doesn't pay for a sort.
                for (const QByteArray& sel : selecoesNuas)
                    nua(bare, uniaoNua(sel, f.dataInicial, f.dataFinal, QByteArray()));
            });
        std::printf("%-34s %12.3f %12.3f %8.2f %8lld\n",
                    qPrintable(QStringLiteral("analytic summary (%1)").arg(QLatin1String(onde))), resumo, resumoBare,
                    resumoBare > 0 ? resumo / resumoBare : 0, static_cast<long long>(linhasResumo));
        // An average per list: the eight of todas plus the three others make 11, with the time of
        // the totals spread over them. A summary of 1 100 ms counts as 100 ms.
        EXPECT_LT(resumo / 11, 200.0) << "summary lists over " << onde;
    }
    std::printf("load average: %s\n", cargaDaMaquina().constData());
    mysql_close(bare);
}

// The main thread archives the past year while a second thread closes a register into the same
// table. The closing waits for the start flag, and its time and error are read only after the
// join. The row counts then show that the archiving moved last year's lines and left both this
// year's and those the closing added meanwhile.
TEST(CaixaPeriodo, ArquivoMortoComFechamentoSimultaneo)
{
    const int total = bench::tamanho("TOLV_BENCH_ARQUIVO", 1000000);
    Connection& c = testkit::db();
    const QDate hoje = c.scalar(QStringLiteral("select curdate()")).toDate();
    c.execRaw("TRUNCATE TABLE caixaarquivo");
    c.execRaw("TRUNCATE TABLE caixaarquivo_arq");
    c.execRaw("TRUNCATE TABLE caixa");
    std::printf("loading %d lines of last year and 5000 of this year...\n", total);
    // 364 days from 1 January end on 30 December at the latest, so these lines stay within last
    // year and are the ones expected to move.
    inserirLinhas(c, "caixaarquivo", 0, total, QDate(hoje.year() - 1, 1, 1), 364);
    // Ids go on from total. On 1 January daysTo gives 0, which is raised to 1, and the 5000 lines
    // then fall on that day.
    inserirLinhas(c, "caixaarquivo", total, 5000, QDate(hoje.year(), 1, 1),
                  std::max(1, int(QDate(hoje.year(), 1, 1).daysTo(hoje))));
    // The register that closes meanwhile: 200 lines of today.
    c.exec(QStringLiteral("insert into caixa (documento, tipopagamento, valor, data, dataexe, CodigoFilial, operador,"
                          " dpfinanceiro, horaabertura) select seq, 'DH', 10, curdate(), curdate(), '00003', 'FECHA',"
                          " 'Venda', '08:00:00' from seq_1_to_200"));
    c.execRaw("ANALYZE TABLE caixaarquivo");

    // A session holds one transaction at a time, so the closing needs a connection of its own to
    // overlap with the archiving. It is opened here, which keeps the connecting time out of the
    // measurement.
    Connection fechamento(QStringLiteral("fechamento"));
    fechamento.setSettings(testkit::databaseSettings());
    fechamento.open();
    std::atomic<bool> comecou{false};
    // Written by the second thread and read by this one only after the join, which orders the
    // accesses, so neither variable needs a lock.
    double esperaFechamento = 0;
    QString erroFechamento;
    std::thread outro([&] {
        while (!comecou.load())
            std::this_thread::yield();
        // Gives the archiving a head start, so that the closing meets it at work. The pause comes
        // before the timing and isn't part of the closing's figure.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // An exception that left the thread's function would end the whole program, so the error
        // is kept as text and checked on the main thread.
        try {
            esperaFechamento = cronometrar([&] {
                Transaction t(fechamento);
                // User variables belong to the session, so they have to be set on the connection
                // that makes the call; the condition passed as text refers to them by name.
                fechamento.exec(QStringLiteral("set @arq_filial = '00003', @arq_operador = 'FECHA'"));
                fechamento.exec(QStringLiteral("call ArquivarLinhas('caixa', 'caixaarquivo', '',"
                                               " 'CodigoFilial = @arq_filial and operador = @arq_operador')"));
                // Inside the timing, since the closing isn't done, nor its locks released, until
                // the commit.
                t.commit();
            });
        } catch (const DbError& e) {
            erroFechamento = e.message();
        }
    });

    Sessao sessao;
    sessao.filial = QStringLiteral("00001");
    sessao.operador = QStringLiteral("BENCH");
    double arquivo = 0;
    QString erroArquivo;
    try {
        arquivo = cronometrar([&] {
            // Set just before the call, so the second thread's 300 ms count from the start of the
            // archiving.
            comecou = true;
            cash::arquivarAnosAnteriores(c, sessao);
        });
    } catch (const DbError& e) {
        // Set again in case the failure came before the flag was raised; the second thread would
        // otherwise wait forever and the join with it.
        comecou = true;
        erroArquivo = e.message();
    }
    // Has to come before the assertions: a failed ASSERT returns from the test at once, and
    // destroying a thread that is still joinable ends the program.
    outro.join();
    const qint64 movidas = c.scalar(QStringLiteral("select count(*) from caixaarquivo_arq")).toLongLong();
    const qint64 ficaram = c.scalar(QStringLiteral("select count(*) from caixaarquivo")).toLongLong();
    // The figures are printed before the checks so that a failing run still shows them.
    std::printf("%-34s %12.0f ms  (%lld moved, %lld left in caixaarquivo)\n", "yearly archiving", arquivo,
                static_cast<long long>(movidas), static_cast<long long>(ficaram));
    std::printf("%-34s %12.0f ms  %s\n", "till closing meanwhile", esperaFechamento,
                erroFechamento.isEmpty() ? "ended" : qPrintable(QStringLiteral("FAILED: ") + erroFechamento));
    std::printf("load average: %s\n", cargaDaMaquina().constData());
    // Stops here on an error of the archiving, because the counts and the time below mean nothing
    // without it.
    ASSERT_TRUE(erroArquivo.isEmpty()) << qPrintable(erroArquivo);
    EXPECT_EQ(movidas, total);
    // The 5000 lines of this year plus the 200 of the register closed meanwhile, which are dated
    // today. A lower number would mean that the closing didn't finish or that current lines were
    // moved.
    EXPECT_EQ(ficaram, 5000 + 200);
    EXPECT_TRUE(erroFechamento.isEmpty()) << qPrintable(erroFechamento);
    EXPECT_LT(arquivo, 60000.0);
}
