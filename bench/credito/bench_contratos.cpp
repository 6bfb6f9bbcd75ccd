// The daily receivables statement over one year of a branch with 300 000 open instalments among
// 1 000 000 (query and text report built: goal under 3 s, on the branch and due-date index), and the
// service-contract debits for 10 000 contract customers (goal under 20 s).
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33104 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_credito_bench
//   QT_QPA_PLATFORM=offscreen ./build-programa/bench/credito/tolv_credito_bench --gtest_filter=CreditoContratos.*

#include "bench/BenchApoio.h"
#include "credit/ExtratoDiario.h"
#include "credit/GeradorDebitos.h"
#include "credit/screens/ImpressaoExtratoDiario.h"
#include "platform/db/Connection.h"
#include "platform/report/TextReport.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>

// Times two branch-wide jobs, the daily statement and the contract debits, on tables that each
// test empties and fills itself, so neither relies on rows left by the other. Both work through
// the shared test connection and take their dates from the server. The statement is read and laid
// out three times and reported as medians, while the debits are generated once. The figures are
// printed and no time limit is asserted.
TEST(CreditoContratos, ExtratoDiarioDeUmAno)
{
    Connection& c = testkit::db();
    const int total = bench::tamanho("TOLV_BENCH_EXTRATO", 1000000, 1000);
    std::printf("loading %d instalments...\n", total);
    for (const char* t : {"crmovclientes", "clientes"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    // seq_1_to_20000 is a virtual table of MariaDB's Sequence engine that yields the integers 1 to
    // 20000. The codes match 1 + seq mod 20000 below, so every instalment has its customer.
    c.exec(QStringLiteral("insert into clientes (codigo, nome) select seq, concat('CLIENTE ', seq) from seq_1_to_20000"));
    // Three rows in ten are open instalments of branch 00001 due within the coming year; the others are
    // paid or another branch's.
    c.exec(QStringLiteral("insert into crmovclientes (codigo, nome, codigofilial, documento, nrparcela, datacompra, "
                          "vencimento, valor, valoratual, vrjuros, jurosacumulado) select 1 + seq mod 20000, "
                          "concat('CLIENTE ', 1 + seq mod 20000), if(seq mod 10 < 6, '00001', '00002'), seq, '1/1', "
                          "current_date - interval 30 day, current_date + interval (seq mod 365) day, 100, "
                          "if(seq mod 10 < 3 or seq mod 10 >= 6, 100, 0), 1, 0 from seq_1_to_%1")
               .arg(total));
    c.execRaw("ANALYZE TABLE crmovclientes");
    // Due dates run from the server's current_date to 364 days later, so a period starting on that
    // date holds them all; the client's clock could be a day off.
    const QDate hoje = c.scalar(QStringLiteral("select current_date")).toDate();
    // FORCE INDEX rules out a table scan as long as the index can serve the query. The plan is of
    // this text, not of whatever extratoDiario sends.
    const DataSet plano = c.select(QStringLiteral("explain select c.vencimento from crmovclientes as c force index "
                                                  "(ix_crmovclientes_extrato_diario) where c.codigofilial = '00001' "
                                                  "and c.vencimento between :i and :f and c.valoratual > 0"),
                                   {{QStringLiteral("i"), hoje}, {QStringLiteral("f"), hoje.addYears(1)}});
    std::printf("index used: %s\n", qPrintable(plano.field(0, QStringLiteral("key")).asString()));
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());
    std::vector<double> tempos, consultas;
    int linhas = 0, paginas = 0;
    // The outer time covers query and layout, the inner one the query alone; each has its own
    // median of three runs.
    for (int i = 0; i < 3; ++i)
        tempos.push_back(bench::cronometrar([&] {
            DataSet d;
            consultas.push_back(bench::cronometrar(
                [&] { d = credito::extratoDiario(c, QStringLiteral("00001"), hoje, hoje.addYears(1)); }));
            report::TextReport r(80, 66);
            credito::CabecalhoExtratoDiario cab;
            cab.inicio = hoje;
            cab.fim = hoje.addYears(1);
            cab.hoje = hoje;
            credito::imprimirExtratoDiario(r, d, cab);
            linhas = d.recordCount();
            paginas = r.page();
        }));
    std::printf("%-44s median %.0f ms, query %.0f ms (%d rows, %d pages)\n", "daily statement, one year",
                bench::mediana(tempos), bench::mediana(consultas), linhas, paginas);
}

TEST(CreditoContratos, DebitosDeServicos)
{
    Connection& c = testkit::db();
    for (const char* t : {"crmovclientes", "clientes", "contdocs", "caixa"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    // Contract values run from 50 to 99 and cobrarnodia from 0 to 30: customer 31 gets 81 and day
    // 0. The 10 000 values add up to 745 000.
    c.exec(QStringLiteral("insert into clientes (codigo, nome, valorcontrato, cobrarnodia, restritiva, codigofilial) "
                          "select seq, concat('CLIENTE ', seq), 50 + seq mod 50, seq mod 31, 'N', '00001' "
                          "from seq_1_to_10000"));
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("ANA");
    s.estacao = QStringLiteral("10.0.0.5");
    const QDate venc = c.scalar(QStringLiteral("select last_day(current_date)")).toDate();
    credito::ResultadoGeracao r;
    // Run once, since the tables are filled once and a second call would start from what the first
    // one left.
    const double ms = bench::cronometrar([&] { r = credito::gerarDebitos(c, s, venc); });
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());
    std::printf("%-44s %.0f ms (%d debits, %s)\n", "service debits, 10 000 customers", ms, r.quantidade,
                qPrintable(r.total.toString(2)));
}
