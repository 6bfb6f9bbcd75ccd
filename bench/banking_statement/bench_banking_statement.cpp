// The account statement (CalculaExtrato) of one account with 200 000 movements over five years, for a
// period of one month, through the code the screen uses, against the same statements sent bare through
// the C API: the sum before the period and the grid's rows (the period's sums and the final balance
// come from them). Prints both medians and their ratio.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33078 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_banking_statement_bench
//   ./build-programa/bench/banking_statement/tolv_banking_statement_bench

#include "banking/Extrato.h"
#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <mysql.h>

TEST(BancosExtrato, Mediana)
{
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    Connection& c = testkit::db();
    const int n = bench::tamanho("TOLV_BENCH_MOVIMENTOS", 200000);
    std::printf("loading %d movements...\n", n);
    c.execRaw("TRUNCATE TABLE movcontasbanco");
    // The account 100 gets the movements over five years; another account as many again.
    c.exec(QStringLiteral("insert into movcontasbanco (conta, movimento, valorcredito, valordebito, data, historico)"
                          " select if(seq mod 2 = 0, '100', '200'), if(seq mod 3 = 0, 'debito', 'credito'),"
                          " if(seq mod 3 = 0, 0, 10), if(seq mod 3 = 0, 7, 0), '2022-01-01' + interval (seq mod 1826)"
                          " day, concat('MOV ', seq) from seq_1_to_") +
           QString::number(n * 2));
    c.execRaw("ANALYZE TABLE movcontasbanco");
    MYSQL* bare = bench::conexaoNua(s);
    const QDate i(2024, 6, 1), f(2024, 6, 30);
    qint64 linhas = 0;
    const auto [extrato, nua] = bench::medirEmTurnos(
        21, [] {},
        [&] {
            linhas = banking::extrato::calcular(c, QStringLiteral("100"), i, f, Currency()).movimentos.recordCount();
        },
        [&] {
            bench::nua(bare, "select sum(valorcredito), sum(valordebito) from movcontasbanco where conta = '100' and"
                             " data < '2024-06-01'");
            bench::nua(bare, "select inc, data, movimento, valorcredito, valordebito, cheque, historico, operador,"
                             " interpolador from movcontasbanco where conta = '100' and data between '2024-06-01' and"
                             " '2024-06-30' order by data, inc");
        });
    std::printf("%-32s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-32s %12.3f %12.3f %8.2f   (%lld rows listed)\n", "statement of a month", extrato, nua,
                nua > 0 ? extrato / nua : 0, static_cast<long long>(linhas));
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());
    EXPECT_LT(extrato, 100.0);
    mysql_close(bare);
}
