// The supplier register's search while typing with 50 000 suppliers: each key runs two queries (while
// the key goes down, the rows containing the text, ordered by name; when it comes up, the rows beginning
// with it), through the code the screen uses, against the same statement texts sent bare through the
// C API. Prints the median per key of both ways and their ratio; the two are timed in turns.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33074 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_compras_bench
//   ./build-programa/bench/compras/tolv_compras_bench

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "platform/testkit/TestDatabase.h"
#include "purchasing/Parceiros.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <mysql.h>

namespace {

using bench::nua;

} // namespace

TEST(FornecedoresBusca, MedianaPorTecla)
{
    const int total = bench::tamanho("TOLV_BENCH_FORNECEDORES", 50000);
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    Connection& c = testkit::db();
    std::printf("loading %d suppliers...\n", total);
    c.execRaw("DELETE FROM fornecedores");
    c.exec(
        QStringLiteral("insert into fornecedores (codigofilial, empresa, razaosocial, cgc, cidade) select '00001', "
                       "concat(elt(1 + seq mod 5, 'ALFA ', 'BETA ', 'GAMA ', 'DELTA ', 'SIGMA '), lpad(seq, 6, '0')), "
                       "concat('RAZAO ', seq), lpad(seq, 14, '0'), 'RECIFE' from seq_1_to_%1")
            .arg(total));
    c.execRaw("ANALYZE TABLE fornecedores");
    MYSQL* bare = bench::conexaoNua(s);

    // What a person types: "GAMA 01234", key by key.
    const QString digitado = QStringLiteral("GAMA 01234");
    auto busca = [&](int i, bool soltando) {
        parceiros::Busca b;
        b.texto = digitado.left(1 + i % digitado.size());
        b.comparacao = soltando ? parceiros::Comparacao::Comeca : parceiros::Comparacao::Contem;
        b.ordenar = !soltando;
        b.limite = 200;
        return b;
    };
    // The bare side: the plain statement the search stands for, over the whole rows.
    auto texto = [&](const parceiros::Busca& b) {
        QString sql = QStringLiteral("select * from fornecedores where empresa like :texto and situacao<>:excluido");
        if (b.ordenar)
            sql += QStringLiteral(" order by empresa");
        sql += QStringLiteral(" limit 200");
        return c.expand(sql, {{QStringLiteral("texto"), b.comparacao == parceiros::Comparacao::Contem
                                                            ? QStringLiteral("%") + b.texto + QStringLiteral("%")
                                                            : b.texto + QStringLiteral("%")},
                              {QStringLiteral("excluido"), parceiros::Excluido}});
    };
    const auto [tecla, teclaNua] = bench::medirEmTurnos(
        200,
        [&](int i) {
            parceiros::buscar(c, parceiros::Cadastro::Fornecedores, busca(i, false));
            parceiros::buscar(c, parceiros::Cadastro::Fornecedores, busca(i, true));
        },
        [&](int i) {
            nua(bare, texto(busca(i, false)));
            nua(bare, texto(busca(i, true)));
        });
    mysql_close(bare);
    std::printf("search while typing, %d suppliers: median %.2f ms per key, bare %.2f ms, ratio %.2f (load %s)\n",
                total, tecla, teclaNua, teclaNua > 0 ? tecla / teclaNua : 0.0, bench::cargaDaMaquina().constData());
    EXPECT_LT(tecla, 30.0);
}
