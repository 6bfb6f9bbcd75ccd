// The customer movement rankings over a year: 1 000 000 archived till lines (a third store-credit sales)
// and 300 000 paid instalments of 10 000 customers, through the code the screen uses. Goal: each
// ranking under 1 s median. Prints each median and the machine's load.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33087 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_movimento_bench
//   ./build-programa/bench/analise/tolv_movimento_bench

#include "analysis/MovimentoClientes.h"
#include "bench/BenchApoio.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>

// Fills the customer, till and instalment tables with generated rows, then times the two rankings
// in turn, seven runs each, on the test connection. The tables are truncated first, so whatever
// the test database held in them is lost. One filter serves both rankings, and its period must
// cover the generated dates or the row checks fail. The medians are only printed: a ranking slower
// than the goal does not fail the test.
TEST(MovimentoClientes, Medianas)
{
    Connection& c = testkit::db();
    std::printf("loading...\n");
    for (const char* t : {"clientes", "caixaarquivo", "crmovclientespagas"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    c.exec(QStringLiteral("insert into clientes (Codigo, Nome, cidade, codigofilial) select seq, concat('CLIENTE ',"
                          " seq), if(seq mod 4 = 0, 'CAMPINAS', 'SAO PAULO'), if(seq mod 2 = 0, '00001', '00002')"
                          " from seq_1_to_10000"));
    // Adding seq mod 365 days gives 0 to 364, so the lines cover 1 January to 31 December 2026,
    // exactly the filter's period. Each customer gets 100 lines; seq 3, for example, is customer
    // 4, 'CR', 13.00 on 4 January.
    c.exec(QStringLiteral("insert into caixaarquivo (codigocliente, documento, data, tipopagamento, valor, vendedor,"
                          " CodigoFilial) select 1 + seq mod 10000, seq, date_add('2026-01-01', interval seq mod 365"
                          " day), elt(1 + seq mod 3, 'CR', 'DH', 'CH'), 10 + seq mod 500, lpad(seq mod 20, 3, '0'),"
                          " if(seq mod 2 = 0, '00001', '00002') from seq_1_to_1000000"));
    c.exec(QStringLiteral("insert into crmovclientespagas (codigo, documento, valor, porconta, desconto, jurospago,"
                          " datapagamento) select 1 + seq mod 10000, seq, 50, 50 + seq mod 7, seq mod 3, 0,"
                          " date_add('2026-01-01', interval seq mod 365 day) from seq_1_to_300000"));
    // Refreshes the optimizer's statistics after the bulk load, so that the plans rest on the
    // loaded sizes.
    c.execRaw("ANALYZE TABLE clientes, caixaarquivo, crmovclientespagas");
    gerencial::FiltroMovimento f;
    f.inicio = QDate(2026, 1, 1);
    f.fim = QDate(2026, 12, 31);
    f.limite = 50;
    std::vector<double> pagamentos, compras;
    for (int i = 0; i < 7; ++i) {
        // All 10 000 customers have movement in the period, so the limit of 50 is what sets the
        // row count.
        pagamentos.push_back(bench::cronometrar(
            [&] { EXPECT_EQ(gerencial::maisMovimentados(c, gerencial::Movimento::Pagamentos, f).recordCount(), 50); }));
        compras.push_back(bench::cronometrar(
            [&] { EXPECT_EQ(gerencial::maisMovimentados(c, gerencial::Movimento::Compras, f).recordCount(), 50); }));
    }
    std::printf("load %s\n", bench::cargaDaMaquina().constData());
    std::printf("ranking by payments, a year: median %.0f ms (goal 1000)\n", bench::mediana(pagamentos));
    std::printf("ranking by purchases, a year: median %.0f ms (goal 1000)\n", bench::mediana(compras));
}
