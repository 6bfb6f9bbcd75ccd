// Goal, over a year of 20 000 service orders of a branch (TOLV_BENCH_ORDENS to change it) among a
// second branch's as many: the service list report ("Imprel01", every order of the year by opening
// date), its query and its pages, under 2 s median; with the machine's load.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/TestDatabase.h"
#include "services/RelatoriosOficina.h"
#include "services/screens/RelatoriosOficinaImpressao.h"

#include <cstdio>
#include <gtest/gtest.h>

// Loads sellers and n service orders for each of two branches, then times five passes that query
// one branch's orders through listaDocumentos and lay them out with relatorioListaOficina. Query
// and layout share one timing, so the median covers both. Page and row counts leave the lambda
// through paginas and linhas; the row count is checked as well as the median, so a fast but
// incomplete list fails.
TEST(BenchOficina, ListaDeServicosDeUmAno)
{
    definirConexao(testkit::databaseSettings());
    const int n = bench::tamanho("TOLV_BENCH_ORDENS", 20000, 100);
    Connection& c = testkit::db();
    testkit::clearTables({"servicomaster", "vendedores"});
    // The cross join gives both branches 20 sellers, coded 001 to 020. Orders pad 1 + seq mod 20
    // the same way, so order 20 points at 001 and order 39 at 020.
    c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) select f, lpad(seq, 3, '0'), "
                          "concat('VENDEDOR ', seq) from seq_1_to_20, (select '00001' f union all select '00002') b"));
    // seq mod 365 spreads the opening dates from 2026-01-01 (+0) to 2026-12-31 (+364). Multiples
    // of 3 get situacao 0 and no closing date; the rest close two days after opening.
    for (const char* filial : {"00001", "00002"})
        c.exec(QStringLiteral("insert into servicomaster (codigofilial, responsavelnome, vendedor, codigocliente, "
                              "nomecliente, dataabertura, datafechamento, situacao, totalreal, entrega) select :f, "
                              "concat('OPER', seq mod 7), lpad(1 + seq mod 20, 3, '0'), seq, concat('CLIENTE ', seq), "
                              "'2026-01-01' + interval (seq mod 365) day, if(seq mod 3 = 0, null, '2026-01-01' + "
                              "interval (seq mod 365) + 2 day), if(seq mod 3 = 0, 0, 1), 10 + seq mod 900, "
                              "concat('FUNC', seq mod 5, ' ') from seq_1_to_%1")
                   .arg(n),
               {{QStringLiteral("f"), QString::fromLatin1(filial)}});

    oficina::FiltroRelatorio f;
    f.inicio = QDate(2026, 1, 1);
    f.fim = QDate(2026, 12, 31);
    TextosRelatorioOficina t;
    t.filtro = f;
    t.titulo = QStringLiteral("ano");
    int paginas = 0, linhas = 0;
    std::vector<double> tempos;
    for (int i = 0; i < 5; ++i)
        tempos.push_back(bench::cronometrar([&] {
            const DataSet d = oficina::listaDocumentos(c, f, QStringLiteral("00001"));
            const report::TextReport r = relatorioListaOficina(d, t);
            paginas = r.page();
            linhas = d.recordCount();
        }));
    const double mediana = bench::mediana(tempos);
    std::printf("Service list of a year: %d orders on %d pages, query and pages %.1f ms median (goal < 2000 ms); "
                "load average %s\n",
                linhas, paginas, mediana, bench::cargaDaMaquina().constData());
    // The filter spans all the generated opening dates, so the count must equal n; 2n would mean
    // the second branch's orders got in.
    EXPECT_EQ(linhas, n);
    EXPECT_LT(mediana, 2000.0);
    testkit::clearTables({"servicomaster", "vendedores"});
}
