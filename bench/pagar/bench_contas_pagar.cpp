// The payables list with 200 000 rows in contaspagar, through the code the screens use, against the
// same statements sent bare through the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33077 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_pagar_bench
//   TOLV_BENCH_CONTAS=200000 ./build-programa/bench/pagar/tolv_pagar_bench
//
// The open-list reload (this workstation's marks cleared, the branch's open rows due up to the
// working date listed, the three totals) and "Marcar todos" over 2 000 listed rows (one statement over
// the listed keys, the marked total read back). Each prints its median, the bare median and their
// ratio; the two are timed in turns.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "payables/ContasPagar.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <mysql.h>
#include <vector>

namespace {

using bench::nua;

using bench::cargaDaMaquina;
using bench::medirEmTurnos;

// One row in twenty is open, the others paid; two branches; due dates over a year around the
// working date.
void carregar(Connection& c, int total)
{
    std::printf("loading %d payables...\n", total);
    c.execRaw("TRUNCATE TABLE contaspagar");
    c.exec(QStringLiteral("insert into contaspagar (documento, empresa, valor, vencimento, datadocumento, data,"
                          " nrparcela, setor, subsetor, CodigoFilial, grupo, quitado, recebida, historico)"
                          " select concat('D', seq), concat('FORNECEDOR ', seq mod 300), 10 + seq mod 1000,"
                          " date_add('2026-01-01', interval seq mod 365 day), '2026-01-01', '2026-01-01', '1/1',"
                          " concat('SETOR ', seq mod 7), concat('SUB ', seq mod 11), if(seq mod 2 = 0, '00001',"
                          " '00002'), '1', if(seq mod 20 = 0, 'N', 'S'), 'S', '' from seq_1_to_%1")
               .arg(total));
    c.execRaw("ANALYZE TABLE contaspagar");
}

} // namespace

TEST(ContasPagar, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_CONTAS", 200000, 1000);
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    Connection& c = testkit::db();
    carregar(c, total);
    MYSQL* bare = bench::conexaoNua(s);
    const QString ip = QStringLiteral("10.0.0.1");
    const QDate hoje(2026, 7, 1);

    int listadas = 0;
    const auto [recarga, recargaNua] = medirEmTurnos(
        21,
        [&](int) {
            listadas =
                payables::somarContasaPagar(c, ip, QStringLiteral("00001"), QString(), hoje).linhas.recordCount();
        },
        [&](int) {
            nua(bare, "update contaspagar set marcado = '' where ip = '10.0.0.1' and marcado = 'X'");
            nua(bare, "select * from contaspagar where cancelado = 'N' and quitado <> 'S' and CodigoFilial = '00001'"
                      " and vencimento <= '2026-07-01' order by setor, subsetor, empresa, vencimento, Codigo");
            nua(bare, "select coalesce(sum(valor), 0) from contaspagar where cancelado = 'N' and quitado <> 'S'"
                      " and CodigoFilial = '00001'");
            nua(bare, "select coalesce(sum(valor), 0) from contaspagar where cancelado = 'N' and quitado <> 'S'"
                      " and CodigoFilial = '00001' and vencimento < '2026-07-01'");
        });
    std::printf("%-24s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-24s %12.3f %12.3f %8.2f   (%d rows listed)\n", "open-list reload", recarga, recargaNua,
                recargaNua > 0 ? recarga / recargaNua : 0, listadas);

    // The list's statement alone, read into a data set against the bare store of its result.
    const QByteArray lista5k = "select * from contaspagar where cancelado = 'N' and quitado <> 'S' and CodigoFilial ="
                               " '00001' and vencimento <= '2026-07-01' order by setor, subsetor, empresa, vencimento,"
                               " Codigo";
    const auto [soLista, soListaNua] = medirEmTurnos(
        21, [&](int) { c.select(QString::fromLatin1(lista5k)); }, [&](int) { nua(bare, lista5k); });
    std::printf("%-24s %12.3f %12.3f %8.2f\n", "list statement alone", soLista, soListaNua,
                soListaNua > 0 ? soLista / soListaNua : 0);

    // 2 000 listed rows: the open rows of the branch with the lowest keys.
    const DataSet lista = c.select(QStringLiteral("select Codigo from contaspagar where quitado = 'N'"
                                                  " and CodigoFilial = '00001' order by Codigo limit 2000"));
    const std::vector<qint64> codigos = payables::codigosDe(lista);
    QStringList chaves;
    for (qint64 k : codigos)
        chaves << QString::number(k);
    const QByteArray in = chaves.join(QLatin1Char(',')).toLatin1();
    int marcadas = 0;
    const auto [marcar, marcarNua] = medirEmTurnos(
        21,
        [&](int) {
            payables::limparMarcas(c, ip);
            marcadas = payables::marcarTodas(c, codigos, ip);
            payables::totalMarcado(c, ip);
        },
        [&](int) {
            nua(bare, "update contaspagar set marcado = '' where ip = '10.0.0.1' and marcado = 'X'");
            nua(bare, "update contaspagar set marcado = 'X', ip = '10.0.0.1' where Codigo in (" + in +
                          ") and (marcado <> 'X' or ip = '10.0.0.1')");
            nua(bare,
                "select count(*) from contaspagar where Codigo in (" + in + ") and marcado = 'X' and ip = '10.0.0.1'");
            nua(bare, "select coalesce(sum(valor), 0) from contaspagar where ip = '10.0.0.1' and marcado = 'X'");
        });
    std::printf("%-24s %12.3f %12.3f %8.2f   (%d rows marked)\n", "mark all (with clearing)", marcar, marcarNua,
                marcarNua > 0 ? marcar / marcarNua : 0, marcadas);
    std::printf("load average: %s\n", cargaDaMaquina().constData());
    mysql_close(bare);
}
