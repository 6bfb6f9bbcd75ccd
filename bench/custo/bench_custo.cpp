// The accumulated stock cost by group (one branch) and by branch (the whole company) with 200 000
// products in each of 5 branches (the head office's table and four branches in the branch table),
// through the code the reports use, against the bare grouped query of each sent through the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33076 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_custo_bench
//   TOLV_BENCH_PRODUTOS=200000 ./build-programa/bench/custo/tolv_custo_bench
//
// Each prints its median, the bare median and their ratio; the two are timed in turns.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "stock/CustoAcumulado.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <mysql.h>

namespace {

using bench::cargaDaMaquina;
using bench::medirEmTurnos;
using bench::nua;

// Products with 12 groups, every 20th one inactive, some retained units; the same codes in each branch.
void carregar(Connection& c, int total)
{
    std::printf("loading %d products in each of 5 branches...\n", total);
    c.execRaw("TRUNCATE TABLE produtos");
    c.execRaw("TRUNCATE TABLE produtosfilial");
    const QString colunas = QStringLiteral("(codigo, codigofilial, descricao, grupo, situacao, quantidade, qtdretida, "
                                           "custo, customedio, precovenda)");
    const QString valores =
        QStringLiteral("select lpad(seq, 7, '0'), '%1', concat('PRODUTO ', seq), concat('GRUPO ', seq mod 12), "
                       "if(seq mod 20 = 0, 'Inativo', 'Normal'), seq mod 37, seq mod 3, 1 + (seq mod 500) / 7, "
                       "1 + (seq mod 400) / 7, 2 + (seq mod 500) / 5 from seq_1_to_%2");
    c.exec(QStringLiteral("insert into produtos ") + colunas + QLatin1Char(' ') +
           valores.arg(QStringLiteral("00001")).arg(total));
    for (int f = 2; f <= 5; ++f)
        c.exec(QStringLiteral("insert into produtosfilial ") + colunas + QLatin1Char(' ') +
               valores.arg(QStringLiteral("0000") + QString::number(f)).arg(total));
    c.execRaw("ANALYZE TABLE produtos, produtosfilial");
}

const QByteArray somas = "sum(truncate((quantidade + qtdretida) * custo, 2)), sum(truncate(quantidade, 2))";
const QByteArray ativos = " where situacao not in ('Inativo', 'Excluído')";

} // namespace

TEST(CustoAcumulado, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000, 1000);
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    Connection& c = testkit::db();
    carregar(c, total);
    MYSQL* bare = bench::conexaoNua(s);
    std::printf("%-24s %12s %12s %8s\n", "report", "median ms", "bare ms", "ratio");

    estoque::CustoAcumulado g;
    const auto [grupo, grupoNua] = medirEmTurnos(
        9, [&](int) { g = estoque::custoPorGrupo(c, QStringLiteral("00003")); },
        [&](int) {
            nua(bare, "select grupo, " + somas + " from produtosfilial" + ativos +
                          " and codigofilial = '00003' group by grupo order by grupo");
        });
    std::printf("%-24s %12.1f %12.1f %8.2f   (%d groups, total %s)\n", "cost by group", grupo, grupoNua,
                grupoNua > 0 ? grupo / grupoNua : 0, int(g.linhas.size()), qPrintable(g.total.toString(2)));
    EXPECT_LT(grupo, 2000);

    estoque::CustoAcumulado f;
    const auto [filial, filialNua] = medirEmTurnos(
        9, [&](int) { f = estoque::custoPorFilial(c); },
        [&](int) {
            nua(bare, "select codigofilial, " + somas + " from produtos" + ativos + " group by codigofilial");
            nua(bare, "select codigofilial, " + somas + " from produtosfilial" + ativos +
                          " group by codigofilial order by codigofilial");
        });
    std::printf("%-24s %12.1f %12.1f %8.2f   (%d branches, total %s)\n", "cost by branch", filial, filialNua,
                filialNua > 0 ? filial / filialNua : 0, int(f.linhas.size()), qPrintable(f.total.toString(2)));
    EXPECT_LT(filial, 2000);
    std::printf("load average: %s\n", cargaDaMaquina().constData());
    mysql_close(bare);
}
