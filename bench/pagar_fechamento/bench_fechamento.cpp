// The financial closing of a branch over a year (100 000 documents, 50 000 archived instalments,
// 20 000 expense postings) and the bordereau of a month of about 3 000 documents to its text dump,
// through the code the screens use, against the same statements sent bare through the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33071 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_pagar_fechamento_bench
//   ./build-programa/bench/pagar_fechamento/tolv_pagar_fechamento_bench
//
// TOLV_BENCH_LINHAS sets the number of documents (the instalments are half of it, the postings a
// fifth). Each prints its median, the bare median and their ratio; the two are timed in turns.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "payables/Bordero.h"
#include "payables/Fechamento.h"
#include "payables/screens/ImpressaoBordero.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <mysql.h>

namespace {

using bench::cargaDaMaquina;
using bench::medirEmTurnos;
using bench::nua;

// A document's date, branch (36 % of them the head office's) and class, from its number.
const QString dataDoc = QStringLiteral("date_add('2026-01-01', interval %1 mod 365 day)");
// Works on the last two digits: document 135 goes to 00001, 136 to 00002. The %1 takes an SQL
// expression, either seq or seq * 2, and since * and mod have equal precedence and run left to
// right, seq * 2 mod 100 is (seq * 2) mod 100.
const QString filialDoc = QStringLiteral("if(%1 mod 100 < 36, '00001', '00002')");
// Gives the letters A (65) to J (74), the same ten codes that carregar writes to classe, so a
// document's class has a row to join.
const QString classeDoc = QStringLiteral("char(65 + %1 mod 10)");

// Empties the tables the closing and the bordereau sum, then refills them from sequence tables, so
// the same size gives the same rows on each run. Dates, branches and classes come from the three
// expressions above, which keeps an instalment in step with its document. dbcartoes is emptied and
// stays so: the closing's card sum runs over no rows.
void carregar(Connection& c, int documentos)
{
    std::printf("loading %d documents...\n", documentos);
    for (const char* t : {"contdocs", "caixaarquivo", "movdespesas", "classe", "contfinanceiro", "dbcartoes"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    // Ten classes for both branches, 20 rows. Class A has percentual 1 and somar 'N', B has 2 and
    // 'S', up to J with 10 and 'S'. The closing joins on code and branch together, so a document
    // meets one class row and its total is not doubled.
    c.exec(QStringLiteral("insert into classe (codigofilial, codigo, descricao, percentual, somar) select f.f,"
                          " char(64 + seq), concat('CLASSE ', seq), seq, if(seq mod 2 = 0, 'S', 'N') from seq_1_to_10,"
                          " (select '00001' as f union all select '00002') f"));
    // The three-argument arg() fills %1 to %3 in one pass, and the second arg() takes the %4 left
    // over. Document 100 becomes branch 00001, class A, type 'RN', dated 2026-04-11, with total
    // 100 and totalbruto 110. One document in 113 is marked estornado, which the closing leaves
    // out.
    c.exec(QStringLiteral("insert into contdocs (documento, codigofilial, classe, tipopagamento, dpfinanceiro, total,"
                          " encargos, totalbruto, desconto, custos, vrjuros, devolucaovenda, estornado, concluido,"
                          " operador, data, bordero, nrparcelas, codigocliente, nome) select seq, %1, %2,"
                          " if(seq mod 20 = 0, 'RN', 'CR'), 'Venda', 100 + seq mod 50, seq mod 7, 110 + seq mod 50,"
                          " seq mod 3, 40, seq mod 5, if(seq mod 97 = 0, 5, 0), if(seq mod 113 = 0, 'S', 'N'), 'S',"
                          " 'ANA', %3, if(seq mod 2 = 0, 'S', 'N'), seq mod 4, seq, 'CLIENTE' from seq_1_to_%4")
               .arg(filialDoc.arg(QStringLiteral("seq")), classeDoc.arg(QStringLiteral("seq")),
                    dataDoc.arg(QStringLiteral("seq")))
               .arg(documentos));
    // Instalment k belongs to document 2k, and seq * 2 goes into the same expressions, so branch,
    // date and class equal the document's. Odd documents get no instalment. %2 stands twice: once
    // as the date, once as the base of a due date 30 to 89 days later.
    c.exec(QStringLiteral("insert into caixaarquivo (documento, CodigoFilial, tipopagamento, valor, data, vencimento,"
                          " classe) select seq * 2, %1, 'CR', 50, %2, date_add(%2, interval 30 + seq mod 60 day), %3"
                          " from seq_1_to_%4")
               .arg(filialDoc.arg(QStringLiteral("seq * 2")), dataDoc.arg(QStringLiteral("seq * 2")),
                    classeDoc.arg(QStringLiteral("seq * 2")))
               .arg(documentos / 2));
    // Postings alternate between the branches, even numbers to 00001, whatever the split of the
    // documents.
    c.exec(QStringLiteral("insert into movdespesas (codigofilial, conta, subconta, valor, data, operador) select"
                          " if(seq mod 2 = 0, '00001', '00002'), lpad(1 + seq mod 5, 5, '0'), '00001', seq mod 90,"
                          " %1, 'ANA' from seq_1_to_%2")
               .arg(dataDoc.arg(QStringLiteral("seq")))
               .arg(documentos / 5));
    // Accounts exist for 00001 alone, the branch the test closes; the closing's expense statement
    // matches on codigofilial, so postings of 00002 find none. Accounts 2 and 4 have abater 'S'.
    c.exec(QStringLiteral("insert into contfinanceiro (codigofilial, conta, descricao, subconta, descricaosub, abater)"
                          " select '00001', seq, concat('CONTA ', seq), 1, 'GERAL', if(seq mod 2 = 0, 'S', 'N')"
                          " from seq_1_to_5"));
    // Refreshes the index statistics after the bulk load, so the optimizer plans with the new row
    // counts and not those of the emptied tables.
    for (const char* t : {"contdocs", "caixaarquivo", "movdespesas", "classe", "contfinanceiro"})
        c.execRaw(QByteArray("ANALYZE TABLE ") + t);
}

// The closing's statements with their values written in, as the bare side sends them.
const char* const fechamentoNu[] = {
    "select contdocs.classe, max(classe.descricao), max(classe.somar), max(classe.percentual),"
    " sum((contdocs.total-contdocs.encargos)*(classe.percentual/100)+(contdocs.total-contdocs.encargos)),"
    " sum(contdocs.totalbruto-contdocs.desconto-contdocs.encargos), sum(contdocs.totalbruto-contdocs.desconto)-"
    "sum((contdocs.total-contdocs.encargos)*(classe.percentual/100)+(contdocs.total-contdocs.encargos)),"
    " sum(contdocs.totalbruto-contdocs.desconto), sum(contdocs.custos) from contdocs, classe where contdocs.data"
    " between '2026-01-01' and '2026-12-31' and contdocs.dpfinanceiro = 'Venda' and contdocs.estornado<>'S' and"
    " contdocs.classe=classe.codigo and contdocs.codigofilial=classe.codigofilial and contdocs.concluido='S' and"
    " contdocs.codigofilial='00001' and classe.codigofilial='00001' group by contdocs.classe order by"
    " contdocs.classe",
    "select contfinanceiro.conta, max(contfinanceiro.descricao), contfinanceiro.subconta,"
    " max(contfinanceiro.descricaosub), sum(movdespesas.valor), contfinanceiro.abater from movdespesas,"
    " contfinanceiro where contfinanceiro.conta = movdespesas.conta and contfinanceiro.subconta ="
    " movdespesas.subconta and contfinanceiro.codigofilial = movdespesas.codigofilial and movdespesas.data between"
    " '2026-01-01' and '2026-12-31' and movdespesas.codigofilial = '00001' group by contfinanceiro.conta,"
    " contfinanceiro.subconta, contfinanceiro.abater order by contfinanceiro.conta, contfinanceiro.subconta",
    "select sum(totalbruto), sum(desconto), sum(total), sum(totalbruto-vrjuros), sum(devolucaovenda),"
    " sum(devolucaorecebimento) from contdocs where data between '2026-01-01' and '2026-12-31' and concluido='S'"
    " and tipopagamento<>'RN' and tipopagamento<>'DV' and codigofilial='00001'",
    "select sum(totalbruto), sum(desconto), sum(total), sum(totalbruto-vrjuros), sum(devolucaovenda),"
    " sum(devolucaorecebimento) from contdocs where data between '2026-01-01' and '2026-12-31' and concluido='S'"
    " and tipopagamento='RN' and codigofilial='00001'",
    "select sum(totalbruto), sum(desconto), sum(total), sum(totalbruto-vrjuros), sum(devolucaovenda),"
    " sum(devolucaorecebimento) from contdocs where data between '2026-01-01' and '2026-12-31' and concluido='S'"
    " and codigofilial='00001'",
    "select sum(valor) from dbcartoes where data between '2026-01-01' and '2026-12-31' and tipopagamento='DV' and"
    " codigofilial='00001'",
};

// The bordereau's statements for March: branch, finance company, documents, and the net value of
// each instalment. The net takes the instalment's share of encargos off valor, then the class
// percentage; greatest(..., 1) keeps nrparcelas 0 from dividing by zero. Document 424, dated
// 2026-03-01, has encargos 4, nrparcelas 0 and class E at 5 %: 50 - 4 / 1 = 46, less 2.30, gives
// 43.70.
const char* const borderoNu[] = {
    "select empresa, cnpj, cidade, datacontrato from filiais where codigofilial = '00001'",
    "select empresa, cnpj from financeira where id = 1",
    "select contdocs.*, (totalbruto-encargos) as liquido from contdocs where data between '2026-03-01' and"
    " '2026-03-31' and codigofilial='00001' and estornado<>'S' and concluido='S' and totalbruto>0 order by data,"
    " documento",
    "select round((caixaarquivo.valor-contdocs.encargos/greatest(cast(contdocs.nrparcelas as signed),1))-"
    "((caixaarquivo.valor-contdocs.encargos/greatest(cast(contdocs.nrparcelas as signed),1))*"
    "abs(classe.percentual)/100),2), caixaarquivo.vencimento, caixaarquivo.data from caixaarquivo, contdocs, classe"
    " where caixaarquivo.data between '2026-03-01' and '2026-03-31' and caixaarquivo.tipopagamento='CR' and"
    " caixaarquivo.codigofilial='00001' and caixaarquivo.documento=contdocs.documento and"
    " caixaarquivo.codigofilial=contdocs.codigofilial and contdocs.estornado<>'S' and contdocs.codigofilial='00001'"
    " and contdocs.concluido='S' and caixaarquivo.classe=classe.codigo and"
    " classe.codigofilial=contdocs.codigofilial and contdocs.totalbruto>0 order by contdocs.data,"
    " caixaarquivo.documento, caixaarquivo.vencimento",
};

} // namespace

// Loads the tables once, then measures two actions on branch 00001, both of them reading the same
// unchanged rows in all turns: the closing of 2026 and the bordereau of March. Each action is
// paired with its list of bare statements. The results are printed with the row counts that show
// how much work was timed; no limit is asserted.
TEST(Fechamento, Medianas)
{
    const int documentos = bench::tamanho("TOLV_BENCH_LINHAS", 100000, 1000);
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    Connection& c = testkit::db();
    carregar(c, documentos);
    MYSQL* bare = bench::conexaoNua(s);

    // Branch and dates must stay equal to those written into fechamentoNu, or the ratio would
    // compare different work.
    payables::FiltroFechamento f;
    f.filial = QStringLiteral("00001");
    f.inicio = QDate(2026, 1, 1);
    f.fim = QDate(2026, 12, 31);
    payables::Fechamento r;
    // r lives outside the lambda so that the last turn's class count and closing value can be
    // printed; they show that the closing found rows.
    const auto [fechar, fecharNua] = medirEmTurnos(
        11, [&](int) { r = payables::calcularFechamento(c, f); },
        [&](int) {
            for (const char* sql : fechamentoNu)
                nua(bare, sql);
        });
    std::printf("%-28s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-28s %12.3f %12.3f %8.2f   (%d classes, closing %s)\n", "closing of a year", fechar, fecharNua,
                fecharNua > 0 ? fechar / fecharNua : 0, r.classes.recordCount(), qPrintable(r.fechamento.toString()));

    // The same month and branch are written into borderoNu. March covers day offsets 59 to 89, 31
    // of 365, so with 100 000 documents and 36 % in this branch about 3 000 fall in it.
    payables::FiltroBordero b;
    b.filial = QStringLiteral("00001");
    b.inicio = QDate(2026, 3, 1);
    b.fim = QDate(2026, 3, 31);
    const payables::TaxasBordero taxas{Currency::fromString(u"0.0041"), Currency::fromString(u"0.38"),
                                       Currency::fromUnits(3), Currency::fromString(u"0.65"),
                                       Currency::fromString(u"1.5")};
    // The header's clock is fixed at noon on the last day of the month instead of the current
    // time, so the text does not change with the moment of the run.
    payables_telas::CabecalhoBordero cab;
    cab.dataTrabalho = b.fim;
    cab.agora = QDateTime(b.fim, QTime(12, 0));
    cab.inicio = b.inicio;
    cab.fim = b.fim;
    cab.filial = b.filial;
    cab.impostos = true;
    int docs = 0;
    qsizetype texto = 0;
    const auto [bordero, borderoNua] = medirEmTurnos(
        11,
        [&](int) {
            // The 1 is the finance company's id, the same one borderoNu looks up with id = 1.
            const payables::Bordero dados = payables::calcularBordero(c, b, 1, taxas);
            // A new report in each turn, so the dump holds one bordereau and its size does not
            // grow from turn to turn.
            report::TextReport rel(80, 66);
            payables_telas::imprimirBordero(rel, dados, cab);
            docs = dados.quantidade;
            // The dump is part of the timed work. The bare side sends statements alone, so this
            // ratio also carries calculation and layout, not just database overhead.
            texto = rel.textDump().size();
        },
        [&](int) {
            for (const char* sql : borderoNu)
                nua(bare, sql);
        });
    // qsizetype varies with the platform, so the size is cast to match %lld.
    std::printf("%-28s %12.3f %12.3f %8.2f   (%d documents, %lld characters)\n", "bordereau of a month", bordero,
                borderoNua, borderoNua > 0 ? bordero / borderoNua : 0, docs, static_cast<long long>(texto));
    std::printf("load average: %s\n", cargaDaMaquina().constData());
    mysql_close(bare);
}
