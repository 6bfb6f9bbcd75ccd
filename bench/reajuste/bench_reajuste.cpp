// The re-pricing of every product with the monthly financing rate, through the code the parameters
// screen runs (three updates and the audit row in one transaction), against the same three UPDATEs
// sent bare through the C API in a bare transaction.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33062 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_reajuste_bench
//   TOLV_BENCH_PRODUTOS=200000 ./build-programa/bench/reajuste/tolv_reajuste_bench
//
// Goal: median under 5 s at 200 000 products, under 1.5 times the bare statements.

#include "bench/BenchApoio.h"
#include "config/Reajuste.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <mysql.h>

namespace {

using bench::nua;

} // namespace

TEST(Reajuste, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000);
    Connection& c = testkit::db();
    std::printf("loading %d products...\n", total);
    c.execRaw("TRUNCATE TABLE produtos");
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, custo, margemsemfinanciamento)"
                          " select lpad(seq, 6, '0'), '00001', concat('PRODUTO ', seq), if(seq mod 50 = 0, 0, 10 +"
                          " seq mod 90), 30 + seq mod 40 from seq_1_to_%1")
               .arg(total));
    c.execRaw("ANALYZE TABLE produtos");
    MYSQL* bare = bench::conexaoNua(testkit::databaseSettings());
    Sessao sessao;
    sessao.filial = QStringLiteral("00001");
    sessao.operador = QStringLiteral("BENCH");
    qint64 alterados = 0;
    const auto [nosso, nu] = bench::medirEmTurnos(
        5, [&](int i) { alterados = config::reajustarPrecosFinanciamento(c, sessao, Currency::fromUnits(2 + i % 2)); },
        [&](int i) {
            // The same rate as the other side's run, so both change every price.
            const QByteArray taxa = i % 2 ? "3.0000" : "2.0000";
            nua(bare, "START TRANSACTION");
            nua(bare, "update produtos set precosemfinanciamento = ((custo / 100) * margemsemfinanciamento) + custo");
            nua(bare, "update produtos set precovenda = ((precosemfinanciamento * '" + taxa +
                          "') / 100) + precosemfinanciamento");
            nua(bare, "update produtos set margemlucro = ((precovenda / custo) - 1) * 100 where custo <> 0");
            nua(bare, "COMMIT");
        });
    std::printf("%-24s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-24s %12.1f %12.1f %8.2f   (%lld prices changed)\n", "re-pricing", nosso, nu, nu > 0 ? nosso / nu : 0,
                static_cast<long long>(alterados));
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());
    mysql_close(bare);
    EXPECT_LT(nosso, 5000.0);
}
