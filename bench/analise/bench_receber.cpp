// The receivables analysis ("&Calcular") and the monthly follow-up ("&Processar") over 200 000 open
// instalments of 20 000 customers, half of them overdue, and the delinquency over a year of 1 000 000
// archived till lines, through the code the screens use, against the same statements sent bare
// through the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33087 scripts/db.sh env)"
//   ./build-rel/bench/analise/tolv_analise_bench
//
// Goals: the analysis and the follow-up each under 2 s median (the refresh's share printed), the
// delinquency under 1 s. Prints each median, the bare median, their ratio and the load.

#include "analysis/AcompanhamentoMensal.h"
#include "analysis/AtualizacaoReceber.h"
#include "analysis/Inadimplencia.h"
#include "analysis/PosicaoCobranca.h"
#include "bench/BenchApoio.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <QDate>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

void carregar(Connection& c, int parcelas, int linhasCaixa)
{
    std::printf("loading %d instalments and %d till lines...\n", parcelas, linhasCaixa);
    for (const char* t : {"crmovclientes", "crmovclientespagas", "clientes", "caixaarquivo", "caixaarquivo_arq"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    c.exec(QStringLiteral("insert into clientes (codigo, nome) select seq, concat('CLIENTE ', seq) "
                          "from seq_1_to_20000"));
    // Half overdue (due up to a year ago), half to come; purchases over the last year.
    c.exec(QStringLiteral(
               "insert into crmovclientes (codigo, codigofilial, documento, datacompra, vencimento, datacalcjuros, "
               "valor, valoratual, encargos, jurosacumulado, usuario, dpfinanceiro, classe, vendedor) "
               "select 1 + seq mod 20000, '00001', seq div 4, current_date - interval (seq mod 365) day, "
               "current_date + interval (if(seq mod 2 = 0, -1, 1) * cast(seq mod 360 as signed)) day, "
               "current_date + interval (if(seq mod 2 = 0, -1, 1) * cast(seq mod 360 as signed)) day, 100, 100, 10, 1, 'ANA', "
               "'Venda', '0001', '001' from seq_1_to_%1")
               .arg(parcelas));
    c.exec(QStringLiteral("insert into caixaarquivo (id, CodigoFilial, data, tipopagamento, valor, vrjuros, operador, "
                          "classe, vendedor) select seq, '00001', current_date - interval (seq mod 365) day, "
                          "if(seq mod 10 = 0, 'RN', if(seq mod 3 = 0, 'CR', 'DH')), 50, 1, 'ANA', '0001', '001' "
                          "from seq_1_to_%1")
               .arg(linhasCaixa));
    c.execRaw("ANALYZE TABLE crmovclientes, caixaarquivo");
}

void imprimir(const char* nome, double medio, double nu)
{
    std::printf("%-28s median %8.1f ms   bare %8.1f ms   ratio %.2f\n", nome, medio, nu, nu > 0 ? medio / nu : 0);
}

} // namespace

TEST(Analise, Medianas)
{
    const ConnectionSettings s = testkit::databaseSettings();
    Connection& c = testkit::db();
    carregar(c, bench::tamanho("TOLV_BENCH_PARCELAS", 200000), bench::tamanho("TOLV_BENCH_CAIXA", 1000000));
    MYSQL* bare = bench::conexaoNua(s);
    const Currency taxa = Currency::fromRaw(3330);
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());

    // Analysis: the two refreshes and the nine queries.
    const QByteArray somas = "select sum(c.valoratual - c.jurosacumulado), sum(c.encargos), sum(c.vrjuros + "
                             "c.jurosacumulado), sum(c.vrjuros + c.valoratual) from crmovclientes c join clientes cli "
                             "on c.codigo = cli.codigo where c.valoratual > 0 and c.datacompra between '1990-01-01' "
                             "and '2040-12-31'";
    const QList<QByteArray> analise = {
        "update crmovclientes set diasdecorrido = to_days(current_date) - to_days(datacalcjuros), vrjuros = "
        "round(0.333 * diasdecorrido * valoratual / 100, 2), valorcorrigido = valoratual + vrjuros where valoratual > 0 "
        "and vencimento <= current_date and codigo > 0",
        "update crmovclientes set diasdecorrido = to_days(current_date) - to_days(vencimento), mes = "
        "ifnull(month(vencimento), '') where valoratual > 0 and codigo > 0",
        somas,
        somas + " and c.vencimento < current_date",
        somas + " and c.diasdecorrido between 0 and 30",
        somas + " and c.diasdecorrido > 90",
        somas + " and c.diasdecorrido between -30 and -1",
        somas + " and c.vencimento = current_date",
        somas + " and c.bloquete <> ''",
        "select count(1) from crmovclientes c where c.valoratual > 0 and c.datacompra between '1990-01-01' and "
        "'2040-12-31'",
        "select count(1) from crmovclientes c where c.valoratual > 0 and c.vencimento < current_date and c.datacompra "
        "between '1990-01-01' and '2040-12-31'"};
    const auto [calc, calcNu] = bench::medirEmTurnos(
        5, [&](int) { gerencial::calcularPosicao(c, gerencial::FiltrosPosicao{}, taxa); },
        [&](int) {
            for (const QByteArray& q : analise)
                bench::nua(bare, q);
        });
    imprimir("analise (&Calcular)", calc, calcNu);
    std::vector<double> refresh;
    for (int i = 0; i < 5; ++i)
        refresh.push_back(bench::cronometrar([&] {
            gerencial::AtualizarJurosReceber(c, QStringLiteral("Todas"), gerencial::CriterioJuros::Analise, taxa);
            gerencial::AtualizarDiasVencidos(c, QStringLiteral("Todas"));
        }));
    std::printf("  refresh share: %.1f ms\n", bench::mediana(refresh));

    // Follow-up: the two refreshes and the year's query.
    gerencial::FiltrosAcompanhamento f;
    f.ano = QDate::currentDate().year();
    const QByteArray ano = QByteArray::number(f.ano);
    const QList<QByteArray> mensal = {
        "update crmovclientes set mes = ifnull(month(vencimento), '')",
        "update crmovclientes set diasdecorrido = to_days(current_date) - to_days(datacalcjuros), vrjuros = "
        "round(0.333 * diasdecorrido * valoratual / 100, 2), valorcorrigido = valoratual + vrjuros where valoratual > 0 "
        "and vencimento <= current_date",
        "select month(c.vencimento) as mes, sum(c.valoratual - c.jurosacumulado - c.encargos), sum(c.encargos), "
        "sum(c.valoratual - c.jurosacumulado), sum(c.vrjuros + c.jurosacumulado), sum(c.vrjuros + c.valoratual) from "
        "crmovclientes c join clientes cli on c.codigo = cli.codigo where c.valoratual > 0 and c.vencimento between '" +
            ano + "-01-01' and '" + ano + "-12-31' group by month(c.vencimento) order by mes"};
    const auto [proc, procNu] = bench::medirEmTurnos(
        5, [&](int) { gerencial::calcularAcompanhamento(c, f, taxa); },
        [&](int) {
            for (const QByteArray& q : mensal)
                bench::nua(bare, q);
        });
    imprimir("acompanhamento (&Processar)", proc, procNu);
    std::vector<double> refreshMensal;
    for (int i = 0; i < 5; ++i)
        refreshMensal.push_back(bench::cronometrar([&] {
            gerencial::AtualizarMesVencimento(c, QStringLiteral("Todas"));
            gerencial::AtualizarJurosReceber(c, QStringLiteral("Todas"), gerencial::CriterioJuros::Vencidas, taxa);
        }));
    std::printf("  refresh share: %.1f ms\n", bench::mediana(refreshMensal));

    // Delinquency over the year.
    gerencial::FiltrosInadimplencia fi;
    fi.inicio = QDate::currentDate().addDays(-365);
    fi.fim = QDate::currentDate();
    fi.filial = QStringLiteral("00001");
    const QByteArray periodo = "'" + fi.inicio.toString(Qt::ISODate).toUtf8() + "' and '" +
                               fi.fim.toString(Qt::ISODate).toUtf8() + "'";
    QList<QByteArray> inad;
    for (const char* t : {"caixaarquivo", "caixaarquivo_arq"}) {
        inad << QByteArray("select sum(valor) from ") + t + " where data between " + periodo +
                    " and codigofilial like '00001%' and tipopagamento = 'CR'";
        inad << QByteArray("select if(sum(vrjuros - vrdesconto) > 0, sum(vrjuros - vrdesconto), 0), sum(valor) from ") +
                    t + " where data between " + periodo + " and tipopagamento = 'RN' and codigofilial = '00001'";
    }
    for (const char* t : {"crmovclientespagas", "crmovclientes"})
        inad << QByteArray("select sum(porconta - desconto), sum(jurospago - desconto) from ") + t +
                    " where datacompra between " + periodo + " and codigofilial like '00001%'";
    inad << "update crmovclientes set mes = ifnull(month(vencimento), '') where codigofilial = '00001'";
    inad << "select sum(c.valoratual - c.jurosacumulado) from crmovclientes c join clientes cli on c.codigo = "
            "cli.codigo where c.valoratual > 0 and c.vencimento < current_date and c.datacompra between " +
                periodo + " and c.codigofilial like '00001%'";
    inad << "select sum(c.valoratual - c.jurosacumulado) from crmovclientes c join clientes cli on c.codigo = "
            "cli.codigo where c.valoratual > 0 and c.datacompra between " +
                periodo + " and c.codigofilial like '00001%'";
    const auto [del, delNu] = bench::medirEmTurnos(
        5, [&](int) { gerencial::calcularInadimplencia(c, fi); },
        [&](int) {
            for (const QByteArray& q : inad)
                bench::nua(bare, q);
        });
    imprimir("inadimplencia", del, delNu);
    mysql_close(bare);
}
