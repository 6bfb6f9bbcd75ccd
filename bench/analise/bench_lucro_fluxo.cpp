// The realised cash flow of a month and the monthly net profit of a year, through the code the screens
// use. Data: 30 register closings a day over the year in two branches, 200 expense accounts with 50 000
// postings in the year, a card deposit, a cheque deposit and a revenue a day; 2 000 000 closed sale
// items over the year. Goals (medians): the month's flow under 1 s, the year's net profit under 2 s.
// Prints each median and the machine's load.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33108 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_lucro_fluxo_bench
//   ./build-programa/bench/analise/tolv_lucro_fluxo_bench

#include "analysis/FluxoCaixa.h"
#include "analysis/LucroLiquido.h"
#include "bench/BenchApoio.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>

TEST(LucroEFluxo, Medianas)
{
    Connection& c = testkit::db();
    const int itens = bench::tamanho("TOLV_BENCH_ITENS", 2000000);
    std::printf("loading...\n");
    for (const char* t : {"caixassoma", "caixa", "movdespesas", "despesas", "dbcartoes", "dbcheques", "movreceitas",
                          "vendaarquivo", "fluxocaixa", "restricoesfiliais"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    c.exec(QStringLiteral("insert into caixassoma (codigofilial, operador, data, saldo, dinheiro, recebimento)"
                          " select if(seq mod 2 = 0, '00001', '00002'), concat('OP', seq mod 15),"
                          " date_add('2025-01-01', interval seq div 30 day), 100, 50 + seq mod 70, seq mod 40"
                          " from seq_0_to_10949"));
    c.exec(QStringLiteral("insert into despesas (codigofilial, conta, descricao) select '00001', lpad(seq, 5, '0'),"
                          " concat('CONTA ', seq) from seq_1_to_200"));
    c.exec(
        QStringLiteral("insert into movdespesas (codigofilial, conta, descricaoconta, descricaosubconta, valor, data,"
                       " despesa, tipodespesa) select if(seq mod 3 = 0, '00002', '00001'), lpad(1 + seq mod 200, 5,"
                       " '0'), concat('CONTA ', 1 + seq mod 200), 'SUB', 10 + seq mod 90,"
                       " date_add('2025-01-01', interval seq mod 365 day), if(seq mod 10 = 0, 'N', 'S'),"
                       " if(seq mod 2 = 0, 'F', 'V') from seq_1_to_50000"));
    for (const char* t : {"dbcartoes", "dbcheques"})
        c.exec(QStringLiteral("insert into %1 (codigofilial, valor, data, datadeposito) select '00001', 100,"
                              " date_add('2025-01-01', interval seq day), date_add('2025-01-01', interval seq day)"
                              " from seq_0_to_364")
                   .arg(QLatin1String(t)));
    c.exec(QStringLiteral("insert into movreceitas (codigofilial, valor, data) select '00001', 30,"
                          " date_add('2025-01-01', interval seq day) from seq_0_to_364"));
    c.exec(QStringLiteral("insert into vendaarquivo (codigofilial, data, total, ratdesc, rateioencargos, quantidade,"
                          " embalagem, custo, cancelado) select if(seq mod 2 = 0, '00001', '00002'),"
                          " date_add('2025-01-01', interval seq mod 365 day), 10 + seq mod 50, seq mod 3, 0, 1, 1,"
                          " 5 + seq mod 20, if(seq mod 50 = 0, 'S', 'N') from seq_1_to_%1")
               .arg(itens));
    c.execRaw("ANALYZE TABLE caixassoma, movdespesas, vendaarquivo, dbcartoes, dbcheques, movreceitas");

    gerencial::PedidoFluxo p;
    p.modo = gerencial::ModoFluxo::Realizado;
    p.ano = 2025;
    p.mes = 6;
    p.filial = QStringLiteral("00001");
    p.ip = QStringLiteral("10.0.0.1");
    p.operador = QStringLiteral("ANA");
    std::vector<double> fluxo, fluxoTodas, lucro;
    for (int i = 0; i < 7; ++i) {
        p.filial = QStringLiteral("00001");
        fluxo.push_back(bench::cronometrar([&] { EXPECT_GT(gerencial::montarFluxo(c, p).linhas.size(), 100u); }));
        p.filial.clear();
        fluxoTodas.push_back(bench::cronometrar([&] { gerencial::montarFluxo(c, p); }));
        lucro.push_back(
            bench::cronometrar([&] { EXPECT_EQ(gerencial::lucroLiquidoMensal(c, 2025, QString()).size(), 12u); }));
    }
    // The plan of the net profit's sales query, so a slow figure can be told from a wrong index.
    const DataSet plano = c.select(QStringLiteral(
        "explain select month(data), sum(total - ratdesc + rateioencargos), sum(abs(quantidade * embalagem) * custo)"
        " from vendaarquivo where data between '2025-01-01' and '2025-12-31' and cancelado = 'N' group by month(data)"));
    for (int i = 0; i < plano.recordCount(); ++i)
        std::printf("plan: key %s, rows %s, %s\n", qPrintable(plano.field(i, QStringLiteral("key")).asString()),
                    qPrintable(plano.field(i, QStringLiteral("rows")).asString()),
                    qPrintable(plano.field(i, QStringLiteral("Extra")).asString()));
    std::printf("load %s\n", bench::cargaDaMaquina().constData());
    std::printf("realised cash flow of a month, one branch: median %.0f ms (goal 1000)\n", bench::mediana(fluxo));
    std::printf("realised cash flow of a month, every branch: median %.0f ms (goal 1000)\n",
                bench::mediana(fluxoTodas));
    std::printf("monthly net profit over %d sale items of a year: median %.0f ms (goal 2000)\n", itens,
                bench::mediana(lucro));
}
