// Goal, over 100 000 services of a branch (TOLV_BENCH_SERVICOS to change it): the generic lookup grid's
// filter per keystroke under 20 ms median, and its load beside the same query sent bare through the
// C API (the ratio), with the machine's load.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/TestDatabase.h"
#include "services/screens/T_frmGP.h"

#include <QLineEdit>
#include <cstdio>
#include <gtest/gtest.h>

// Fills servicos with generated rows of branch 00001, then drives a T_frmGP through its fields:
// SQL, parameter and six columns are set, FormActivate loads the list, and changes of txtPesquisa
// stand for typing. The load is timed in turns with the same query on a second, bare connection,
// and that ratio is just printed. The keystroke median is the figure with a limit asserted on it.
// Connection settings and branch are set before the table is filled and the grid built, and the
// grid is loaded before a search is timed.
TEST(BenchOficina, GradePesquisa)
{
    definirConexao(testkit::databaseSettings());
    glb_filial = QStringLiteral("00001");
    const int n = bench::tamanho("TOLV_BENCH_SERVICOS", 100000, 1000);
    Connection& c = testkit::db();
    testkit::clearTables({"servicos"});
    c.exec(QStringLiteral("insert into servicos (codigoservico, descricao, codigofilial, valor, iss, tributacao) "
                          "select seq, concat('SERVICO ', seq), '00001', 10 + seq mod 1000, seq mod 6, '40' "
                          "from seq_1_to_%1")
               .arg(n));
    MYSQL* nua = bench::conexaoNua(testkit::databaseSettings());
    const QString sql = QStringLiteral("select codigoservico, descricao, valor, ativo, iss, tributacao from servicos "
                                       "where codigofilial=:f order by descricao");

    T_frmGP gp;
    gp.SQL = sql;
    gp.parametros = {{QStringLiteral("f"), QStringLiteral("00001")}};
    const char* campos[] = {"codigoservico", "descricao", "valor", "ativo", "iss", "tributacao"};
    for (int k = 1; k <= 6; ++k) {
        // The grid's arrays are filled from index 1 while campos starts at 0, so campo[3] is
        // "valor".
        gp.campo[size_t(k)] = QString::fromLatin1(campos[k - 1]);
        gp.tit[size_t(k)] = gp.campo[size_t(k)];
        gp.atv[size_t(k)] = true;
        gp.largura[size_t(k)] = 60;
    }
    gp.isfloat[3] = gp.isfloat[5] = true;
    const auto [carga, crua] = bench::medirEmTurnos(
        5, [&](int) { gp.FormActivate(); },
        [&](int) {
            bench::nua(nua, "select codigoservico, descricao, valor, ativo, iss, tributacao from servicos "
                            "where codigofilial='00001' order by descricao");
        });
    // The table holds n rows, yet the grid must report 150 shown. ASSERT ends the test on a
    // mismatch, so no keystroke is timed against a failed load.
    ASSERT_EQ(gp.linhasMostradas(), 150);

    // Keystrokes: a code typed digit by digit, then erased, over and over.
    std::vector<double> teclas;
    gp.escolherColuna(0);
    const QStringList codigos = {QStringLiteral("12345"), QStringLiteral("999"), QStringLiteral("5"), QStringLiteral("77")};
    for (int volta = 0; volta < 5; ++volta)
        for (const QString& cod : codigos) {
            // Prefixes grow from one character, so 12345 gives five timings. A round has 5 + 3 + 1
            // + 2 typed changes and 4 erasures, 15 in all; five rounds give the median 75 samples.
            for (int i = 1; i <= cod.size(); ++i)
                teclas.push_back(bench::cronometrar([&] { gp.txtPesquisa->setText(cod.left(i)); }));
            teclas.push_back(bench::cronometrar([&] { gp.txtPesquisa->clear(); }));
        }
    const double porTecla = bench::mediana(teclas);
    std::printf("Lookup grid over %d services: load %.1f ms median (bare query %.1f ms, ratio %.2f); filter per "
                "keystroke %.2f ms median (goal < 20 ms); load average %s\n",
                n, carga, crua, crua > 0 ? carga / crua : 0.0, porTecla, bench::cargaDaMaquina().constData());
    EXPECT_LT(porTecla, 20.0);
    mysql_close(nua);
    testkit::clearTables({"servicos"});
}
