// The daily stock balance of one branch and day: 5 000 sale lines of the day among 2 million archived
// sale lines (vendaarquivo), with the day's receipts and transfers, through the code the form uses
// (estoque::lerBalancoDiario: the sale lines and the three per-product sums, each read once, then the
// printout built), against the same four statements sent bare through the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33072 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_balanco_diario_bench
//   TOLV_BENCH_ARQUIVO=2000000 TOLV_BENCH_LINHAS=5000 ./build-programa/bench/balanco_diario/tolv_balanco_diario_bench
//
// Prints the median of reading alone and of reading with the printout, the bare median and the ratio.

#include "bench/BenchApoio.h"
#include "platform/testkit/TestDatabase.h"
#include "stock/BalancoDiario.h"
#include "stock/screens/T_frmrelBalancoDiario.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <mysql.h>

namespace {
using bench::nua;
}

// Loads the tables, then in each run times the read, the read with printout and the bare
// statements one after the other, so that a change in machine load touches the three alike. The
// tables are truncated first, so it needs a database whose contents may be lost. No time limit is
// asserted: the goal is only printed, and the one check is that sale lines were read.
TEST(BalancoDiario, Medianas)
{
    const int arquivo = bench::tamanho("TOLV_BENCH_ARQUIVO", 2000000, 10000);
    // Capped at the archive size so that outras below can't go negative. With 10 000 archived
    // lines and 20 000 asked for the day, linhas becomes 10 000, outras is 0 and the batch loop is
    // skipped.
    const int linhas = std::min(arquivo, bench::tamanho("TOLV_BENCH_LINHAS", 5000));
    const int produtos = bench::tamanho("TOLV_BENCH_PRODUTOS", 20000, 100);
    const int vezes = bench::tamanho("TOLV_BENCH_VEZES", 7);
    Connection& c = testkit::db();
    // The bare statements below carry this date as the literal '2026-12-14' and the branch as
    // '00002', so a change here has to be made there too, or the two sides would read different
    // days.
    const QDate dia(2026, 12, 14);
    for (const char* t : {"TRUNCATE TABLE vendaarquivo", "TRUNCATE TABLE produtosfilial", "TRUNCATE TABLE entradas",
                          "TRUNCATE TABLE movtransf"})
        c.execRaw(t);
    std::printf("loading %d archived sale lines...\n", arquivo);
    // seq_1_to_N is a table of MariaDB's Sequence engine. Codes are padded to six digits exactly
    // as in the sale lines, receipts and transfers, because the bare statements join on code and
    // branch and would drop a line without its product.
    c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade) select lpad(seq, "
                          "6, '0'), f.c, concat('PRODUTO ', seq), 500 from seq_1_to_%1 join (select '00002' as c "
                          "union all select '00003') f")
               .arg(produtos));
    // The other days and branches first, the day last: 2 million rows in all, spread over a year.
    const int outras = arquivo - linhas;
    // Batches keep one insert from growing to the whole archive. With the defaults 1 995 000 rows
    // are left, so it runs three batches of 500 000 and one of 495 000.
    for (int feito = 0; feito < outras; feito += 500000) {
        const int lote = std::min(500000, outras - feito);
        // The interval runs from 1 to 365 days back, so none of these rows falls on the measured
        // day and the day's count stays exactly linhas. One row in three goes to branch 00003, the
        // others to 00002.
        c.exec(QStringLiteral("insert into vendaarquivo (codigofilial, data, documento, codigo, produto, "
                              "quantidadeanterior, quantidade, quantidadeatualizada, cancelado) select if(seq mod 3 "
                              "= 0, '00003', '00002'), date_sub(:d, interval 1 + seq mod 365 day), seq, "
                              "lpad(1 + seq mod %1, 6, '0'), 'PRODUTO', 10, 1, 9, 'N' from seq_1_to_%2")
                   .arg(produtos)
                   .arg(lote),
               {{QStringLiteral("d"), dia}});
    }
    c.exec(QStringLiteral("insert into vendaarquivo (codigofilial, data, documento, codigo, produto, "
                          "quantidadeanterior, quantidade, quantidadeatualizada, cancelado) select '00002', :d, seq, "
                          "lpad(1 + (seq * 7) mod %1, 6, '0'), concat('PRODUTO ', 1 + (seq * 7) mod %1), 10, 1, 9, "
                          "if(seq mod 50 = 0, 'S', 'N') from seq_1_to_%2")
               .arg(produtos)
               .arg(linhas),
           {{QStringLiteral("d"), dia}});
    // A year of goods receipts and transfers besides the day's.
    c.exec(QStringLiteral("insert into entradas (numero, codigofilial, data, codigo, quantidade, lancada) select seq "
                          "div 100, '00002', date_sub(:d, interval 1 + seq mod 365 day), lpad(1 + seq mod %1, 6, '0'), "
                          "5, 'X' from seq_1_to_200000")
               .arg(produtos),
           {{QStringLiteral("d"), dia}});
    // These older transfers leave branch 00002 on the days before the measured one, so they add
    // rows to search through without changing the day's sums.
    c.exec(QStringLiteral("insert into movtransf (numero, codigofilial, filialorigem, filialdestino, data, codigo, "
                          "quantidade, lancada) select seq div 100, '00002', '00002', '00001', date_sub(:d, interval 1 "
                          "+ seq mod 365 day), lpad(1 + seq mod %1, 6, '0'), 2, 'X' from seq_1_to_200000")
               .arg(produtos),
           {{QStringLiteral("d"), dia}});
    c.exec(QStringLiteral("insert into entradas (numero, codigofilial, data, codigo, quantidade, lancada) select seq "
                          "div 100, '00002', :d, lpad(1 + (seq * 7) mod %1, 6, '0'), 5, 'X' from seq_1_to_1000")
               .arg(produtos),
           {{QStringLiteral("d"), dia}});
    // Even numbers leave branch 00002 and odd ones arrive there, which gives each of the two
    // transfer sums 500 lines to add.
    c.exec(QStringLiteral("insert into movtransf (numero, codigofilial, filialorigem, filialdestino, data, codigo, "
                          "quantidade, lancada) select seq div 100, '00002', if(seq mod 2 = 0, '00002', '00001'), "
                          "if(seq mod 2 = 0, '00001', '00002'), :d, lpad(1 + (seq * 7) mod %1, 6, '0'), 2, 'X' from "
                          "seq_1_to_1000")
               .arg(produtos),
           {{QStringLiteral("d"), dia}});
    // Refreshes the index statistics after the bulk load, so the optimizer plans with the real
    // table sizes. It has to come before the first timed read.
    c.execRaw("ANALYZE TABLE vendaarquivo, produtosfilial, entradas, movtransf");
    MYSQL* bare = bench::conexaoNua(testkit::databaseSettings());

    const QString f = QStringLiteral("00002");
    std::vector<double> ler, imprimir, nuaT;
    size_t lidas = 0;
    for (int i = 0; i < vezes; ++i) {
        ler.push_back(bench::cronometrar([&] { lidas = estoque::lerBalancoDiario(c, f, dia).vendas.size(); }));
        // The balance is read again inside this timing, so the figure holds read plus printout;
        // the printout's own share is about the difference between the two medians.
        imprimir.push_back(bench::cronometrar([&] {
            estoque::CabecalhoBalancoDiario cab;
            cab.data = dia;
            const report::TextReport r = estoque::relatorioBalancoDiario(estoque::lerBalancoDiario(c, f, dia), cab);
            (void)r;
        }));
        nuaT.push_back(bench::cronometrar([&] {
            // Must stay equivalent to the form's reading, or the ratio compares different work.
            // The sort by product, document and inc is part of the cost.
            nua(bare, "select v.codigo, v.produto, v.quantidadeanterior, v.quantidade, v.quantidadeatualizada, "
                      "p.quantidade as atual from vendaarquivo v join produtosfilial p on p.codigo = v.codigo and "
                      "p.codigofilial = v.codigofilial where v.data = '2026-12-14' and v.codigofilial = '00002' and "
                      "v.cancelado = 'N' order by v.produto, v.documento, v.inc");
            nua(bare, "select e.codigo, sum(e.quantidade) as soma from entradas e join produtosfilial p on p.codigo = "
                      "e.codigo and p.codigofilial = e.codigofilial where e.codigofilial = '00002' and e.data = "
                      "'2026-12-14' and e.lancada = 'X' group by e.codigo");
            // Two statements, one per direction: filialorigem sums what left the branch,
            // filialdestino what came in. With the sale lines and the receipts this makes four.
            for (const char* col : {"filialorigem", "filialdestino"})
                nua(bare, QByteArray("select m.codigo, sum(m.quantidade) as soma from movtransf m join produtosfilial "
                                     "p on p.codigo = m.codigo and p.codigofilial = m.codigofilial where "
                                     "m.codigofilial = '00002' and m.data = '2026-12-14' and m.lancada = 'X' and m.") +
                              col + " = '00002' group by m.codigo");
        }));
    }
    // Guards against a fast median that comes from reading nothing.
    EXPECT_GT(lidas, size_t(0));
    const double ml = bench::mediana(ler), mi = bench::mediana(imprimir), mn = bench::mediana(nuaT);
    std::printf("%-40s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-40s %12.1f %12.1f %8.2f\n", "daily balance read", ml, mn, mn > 0 ? ml / mn : 0);
    // The bare figure is the same as in the row above, as the bare side builds no printout; this
    // ratio therefore includes the printout's cost.
    std::printf("%-40s %12.1f %12.1f %8.2f\n", "daily balance read + printout (goal 1000)", mi, mn,
                mn > 0 ? mi / mn : 0);
    std::printf("(%d archived lines, %zu lines of the day, %d products, %d runs) load average: %s\n", arquivo, lidas,
                produtos, vezes, bench::cargaDaMaquina().constData());
    mysql_close(bare);
}
