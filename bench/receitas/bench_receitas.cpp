// The general analytic expense report over a year of 200 000 expense postings, read and built to its
// text dump, and the revenue query's filter over a year of 200 000 revenue postings (a day of one
// branch, as the query opens, and a month of every branch).
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33107 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_receitas_bench
//   TOLV_BENCH_POSTINGS=200000 ./build-programa/bench/receitas/tolv_receitas_bench
//
// Goals: the report under 5 s, the filter under 200 ms. Each prints its median.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "payables/Receitas.h"
#include "payables/RelatorioContas.h"
#include "payables/screens/ImpressaoRelatorioContas.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Postings spread over 2026, two branches, 20 accounts of 10 sub-accounts.
void carregar(Connection& c, int total)
{
    std::printf("loading %d expense and %d revenue postings...\n", total, total);
    // Both tables are emptied first so that the row counts depend only on total; rows left by an
    // earlier run would add to the pages and rows printed at the end.
    c.execRaw("TRUNCATE TABLE movdespesas");
    c.execRaw("TRUNCATE TABLE movreceitas");
    // The engine makes the rows itself from a sequence table, and total becomes part of that
    // table's name (seq_1_to_200000). The offset seq mod 365 runs from 0 to 364, so dates go from
    // 1 January to 31 December 2026. As 2 and 365 share no factor, each day gets postings of both
    // branches. One posting in three is 'F' and the others 'V', which gives the fixed and variable
    // totals something to split.
    c.exec(QStringLiteral("insert into movdespesas (codigofilial, data, datafiscal, conta, descricaoconta, subconta,"
                          " descricaosubconta, valor, despesa, tipodespesa, historico, operador)"
                          " select if(seq mod 2 = 0, '00001', '00002'), date_add('2026-01-01', interval seq mod 365 day),"
                          " date_add('2026-01-01', interval seq mod 365 day), lpad(seq mod 20, 5, '0'),"
                          " concat('CONTA ', seq mod 20), lpad(seq mod 10, 5, '0'), concat('SUB ', seq mod 10),"
                          " 1 + seq mod 500, 'S', if(seq mod 3 = 0, 'F', 'V'), concat('HISTORICO ', seq), 'ANA'"
                          " from seq_1_to_%1")
               .arg(total));
    // Same spread of branches, dates, accounts and values as the expenses, so the row counts
    // expected of a filter can be worked out from seq alone.
    c.exec(QStringLiteral("insert into movreceitas (codigofilial, grupo, data, datafiscal, conta, descricaoconta,"
                          " subconta, descricaosubconta, valor, receita, historico, operador)"
                          " select if(seq mod 2 = 0, '00001', '00002'), '1', date_add('2026-01-01', interval seq mod"
                          " 365 day), date_add('2026-01-01', interval seq mod 365 day), lpad(seq mod 20, 5, '0'),"
                          " concat('CONTA ', seq mod 20), lpad(seq mod 10, 5, '0'), concat('SUB ', seq mod 10),"
                          " 1 + seq mod 500, 'S', concat('HISTORICO ', seq), 'ANA' from seq_1_to_%1")
               .arg(total));
    // The statistics are refreshed after the bulk load; otherwise the optimizer could plan the
    // timed queries on figures from before it.
    c.execRaw("ANALYZE TABLE movdespesas, movreceitas");
}

} // namespace

TEST(Receitas, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_POSTINGS", 200000, 1000);
    definirConexao(testkit::databaseSettings());
    Connection& c = testkit::db();
    carregar(c, total);

    // The period covers the whole range of loaded dates, so no posting falls outside it.
    payables::FiltroRelatorio f;
    f.inicio = QDate(2026, 1, 1);
    f.fim = QDate(2026, 12, 31);
    f.filial = QStringLiteral("Todas");
    payables_telas::CabecalhoRelatorio cab;
    cab.inicio = f.inicio;
    cab.fim = f.fim;
    cab.conta = QStringLiteral("Todas");
    // A fixed print time keeps the report's input the same on each run, whatever the clock says.
    cab.agora = QDateTime(QDate(2026, 12, 31), QTime(18, 0));
    payables_telas::OpcoesRelatorio o;
    o.totaisFixaVariavel = true;
    int paginas = 0;
    std::vector<double> relatorio, leitura;
    // Reading is timed alone here and again inside the full report below, so the difference
    // between the two medians approximates the cost of layout and dump.
    for (int i = 0; i < 3; ++i)
        leitura.push_back(bench::cronometrar([&] { (void)payables::dadosRelatorio(c, f); }));
    for (int i = 0; i < 3; ++i)
        relatorio.push_back(bench::cronometrar([&] {
            // A new report for each run, so pages don't pile up from one timing to the next and
            // paginas holds the count of a single report.
            report::TextReport rel;
            payables_telas::imprimirRelatorioContas(rel, payables::dadosRelatorio(c, f), cab, o);
            paginas = rel.page();
            (void)rel.textDump();
        }));

    payables::FiltroReceitas dia;
    dia.filial = QStringLiteral("00001");
    // 15 June is offset 165, and branch 00001 takes the even seq. With 200 000 postings, seq = 165
    // + 365k has 548 values, half of them even, so 274 rows match this day and branch.
    dia.inicio = dia.fim = QDate(2026, 6, 15);
    payables::FiltroReceitas mes;
    // This filter asks for all branches with '%', while the report's filter above uses 'Todas'.
    // June has offsets 151 to 180, 548 postings each, so 16 440 rows at the default size.
    mes.filial = QStringLiteral("%");
    mes.inicio = QDate(2026, 6, 1);
    mes.fim = QDate(2026, 6, 30);
    std::vector<double> tDia, tMes;
    int linhasDia = 0, linhasMes = 0;
    // Day and month alternate within the loop, so a change in machine load touches both series. An
    // odd number of runs makes the median one of the measured times.
    for (int i = 0; i < 21; ++i) {
        tDia.push_back(bench::cronometrar([&] { linhasDia = payables::consultarReceitas(c, dia).linhas.recordCount(); }));
        tMes.push_back(bench::cronometrar([&] { linhasMes = payables::consultarReceitas(c, mes).linhas.recordCount(); }));
    }
    std::printf("%-40s %12s\n", "action", "median ms");
    std::printf("%-40s %12.1f   (%d pages)\n", "general analytic expense report", bench::mediana(relatorio), paginas);
    std::printf("%-40s %12.1f\n", "  of which reading the postings", bench::mediana(leitura));
    std::printf("%-40s %12.1f   (%d rows)\n", "revenue query, a day of a branch", bench::mediana(tDia), linhasDia);
    std::printf("%-40s %12.1f   (%d rows)\n", "revenue query, a month of every branch", bench::mediana(tMes), linhasMes);
    std::printf("load: %s\n", bench::cargaDaMaquina().constData());
    // Limits are set on the report and on the one-day filter; the month and the plain reading are
    // only printed. EXPECT lets the second check run even when the first fails.
    EXPECT_LT(bench::mediana(relatorio), 5000.0);
    EXPECT_LT(bench::mediana(tDia), 200.0);
}
