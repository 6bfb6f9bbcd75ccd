// "Marcar todos" over 5 000 listed cheques, and the card register's default list over 200 000
// receivables, through the code the screens use, against the same statement texts sent bare through
// the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33076 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_banking_marks_bench
//   ./build-programa/bench/banking_marks/tolv_banking_marks_bench
//
// The marks: the listed ids marked for the workstation in chunks, in one transaction (unmarked again,
// untimed, between two runs). The card list: the branch's open receivables already due, by due date and
// name, and the sum and count of every open receivable of the branch. Each prints its median, the bare
// median and their ratio; the two are timed in turns.

#include "banking/Marcas.h"
#include "banking/MovCartoes.h"
#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <mysql.h>
#include <vector>

namespace {

using bench::cargaDaMaquina;
using bench::mediana;
using bench::medirEmTurnos;
using bench::nua;

} // namespace

TEST(BancosMarcas, Medianas)
{
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    Connection& c = testkit::db();
    std::printf("loading 5 000 cheques and 200 000 card receivables...\n");
    c.execRaw("TRUNCATE TABLE cheques");
    c.execRaw("TRUNCATE TABLE movcartoes");
    c.execRaw("insert into cheques (codigofilial, documento, cheque, banco, valor, valorcheque, vencimento, cliente)"
              " select '00001', seq, seq, 'CAIXA', 10, 10, current_date - interval (seq mod 60) day,"
              " concat('CLIENTE ', seq mod 500) from seq_1_to_5000");
    // One in fifty open and due at branch 00001, the others deposited, not due yet or of other branches.
    c.execRaw("insert into movcartoes (codigofilial, documento, cartao, numero, nome, valor, data, vencimento,"
              " depositado) select if(seq mod 4 = 0, '00002', '00001'), seq, 'VISA', seq, concat('CLIENTE ', seq mod"
              " 900), 10, current_date - interval 40 day, current_date + interval (if(seq mod 50 = 1, -5, 10)) day,"
              " if(seq mod 5 = 2, 'S', 'N') from seq_1_to_200000");
    c.execRaw("ANALYZE TABLE cheques, movcartoes");
    MYSQL* bare = bench::conexaoNua(s);
    const QString ip = QStringLiteral("10.0.0.1");

    const DataSet lista = c.select(QStringLiteral("select id from cheques order by vencimento, cliente, cheque"));
    QList<qint64> ids;
    for (int i = 0; i < lista.recordCount(); ++i)
        ids << lista.field(i, QStringLiteral("id")).asInteger();
    std::vector<QByteArray> lotes;
    for (int de = 0; de < ids.size(); de += 500) {
        QByteArray in;
        for (int i = de; i < std::min<int>(de + 500, ids.size()); ++i)
            in += (in.isEmpty() ? "" : ",") + QByteArray::number(ids[i]);
        lotes.push_back("update cheques set marcado = 'X', ip = '10.0.0.1' where id in (" + in +
                        ") and (marcado = '' or ip = '10.0.0.1')");
    }
    int marcados = 0;
    const auto [marcar, marcarNua] = medirEmTurnos(
        15, [&] { c.exec(QStringLiteral("update cheques set marcado = ''")); },
        [&] { marcados = banking::marcarTodos(c, banking::Recebiveis::Cheques, ip, ids, false); },
        [&] {
            nua(bare, "START TRANSACTION");
            for (const QByteArray& l : lotes)
                nua(bare, l);
            nua(bare, "COMMIT");
        });
    std::printf("%-28s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-28s %12.3f %12.3f %8.2f   (%d cheques marked)\n", "mark all (5 000 cheques)", marcar, marcarNua,
                marcarNua > 0 ? marcar / marcarNua : 0, marcados);

    qint64 linhas = 0;
    const auto [listar, listarNua] = medirEmTurnos(
        15, [] {}, [&] { linhas = banking::cartoes::padrao(c, QStringLiteral("00001")).linhas.recordCount(); },
        [&] {
            nua(bare, "select * from movcartoes where depositado = 'N' and vencimento <= current_date and"
                      " codigofilial = '00001' order by vencimento, nome");
            nua(bare, "select coalesce(sum(valor), 0) as total, count(id) as quantidade from movcartoes where"
                      " depositado = 'N' and codigofilial = '00001'");
        });
    std::printf("%-28s %12.3f %12.3f %8.2f   (%lld rows listed)\n", "card default list (200 000)", listar, listarNua,
                listarNua > 0 ? listar / listarNua : 0, static_cast<long long>(linhas));
    std::printf("load average: %s\n", cargaDaMaquina().constData());
    mysql_close(bare);
}
