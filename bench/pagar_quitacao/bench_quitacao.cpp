// A payment run over 500 marked bills with a bank account and a cheque, and the seven sums of the
// administrative cash over a year with 100 000 rows in each summed table, through the code the screens
// use, against the same statements sent bare through the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33071 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_pagar_quitacao_bench
//   TOLV_BENCH_LINHAS=100000 ./build-programa/bench/pagar_quitacao/tolv_pagar_quitacao_bench
//
// Each run of the payment is rolled back, so every timing pays the same 500 bills. Each prints its
// median, the bare median and their ratio; the two are timed in turns.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Sessao.h"
#include "payables/CaixaAdm.h"
#include "payables/Quitacao.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <mysql.h>

namespace {

using bench::cargaDaMaquina;
using bench::medirEmTurnos;
using bench::nua;

// Prepares both measurements: contaspagar gets linhas bills with the first marcadas of them marked
// for one workstation, and the cash tables get linhas rows each, spread over the days of 2026. The
// unmarked bills make the payment pick its rows out of a full table.
void carregar(Connection& c, int linhas, int marcadas)
{
    std::printf("loading %d rows a table...\n", linhas);
    for (const char* t : {"contaspagar", "movdespesas", "movcontasbanco", "dbpagamentos", "dbcheques", "dbcartoes",
                          "pendencias", "contasbanco"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    // The bank account named in the payment request, so the run has an account row to refer to.
    c.exec(QStringLiteral("insert into contasbanco (conta) values ('1234-5')"));
    c.exec(QStringLiteral("insert into contaspagar (documento, empresa, valor, vencimento, CodigoFilial, grupo, conta,"
                          " subconta, marcado, ip) select concat('D', seq), 'FORNECEDOR', 10 + seq mod 100,"
                          " '2026-03-10', '00001', '1', '00002', '00001', if(seq <= %1, 'X', ''),"
                          " if(seq <= %1, '10.0.0.1', '') from seq_1_to_%2")
               .arg(marcadas)
               .arg(linhas));
    // One row in ten is ANA's, so the sums must select by operator. In dbcheques each 100 rows
    // give ANA 10 + 20 + ... + 90 = 450, which is 450 000 over 100 000 rows.
    const QString op = QStringLiteral("if(seq mod 10 = 0, 'ANA', 'OUTRO')");
    const QString data = QStringLiteral("date_add('2026-01-01', interval seq mod 365 day)");
    for (const char* t : {"dbpagamentos", "dbcheques", "dbcartoes"})
        c.exec(QStringLiteral("insert into %1 (valor, data, operador) select seq mod 100, %2, %3 from seq_1_to_%4")
                   .arg(QLatin1String(t), data, op)
                   .arg(linhas));
    // Here the administrative cash operator goes into OpCxAdm while operador is 'CX'; the bare sum
    // over this table searches OpCxAdm too.
    c.exec(QStringLiteral("insert into movdespesas (valor, data, operador, OpCxAdm) select seq mod 100, %1, 'CX', %2"
                          " from seq_1_to_%3")
               .arg(data, op)
               .arg(linhas));
    // ANA's rows are multiples of 10, so seq mod 5 leaves their debits at 0 and credits alone move
    // the balance.
    c.exec(QStringLiteral("insert into movcontasbanco (valorcredito, valordebito, data, operador) select seq mod 7,"
                          " seq mod 5, %1, %2 from seq_1_to_%3")
               .arg(data, op)
               .arg(linhas));
    // Multiples of 3 are resolved on their own date and the others have a null dataresolucao. Row
    // 10 is ANA's and open; row 30 is ANA's and resolved on 2026-01-31.
    c.exec(QStringLiteral("insert into pendencias (valor, data, operador, resolvido, dataresolucao) select seq mod 50,"
                          " %1, %2, if(seq mod 3 = 0, 'S', 'N'), if(seq mod 3 = 0, %1, null) from seq_1_to_%3")
               .arg(data, op)
               .arg(linhas));
    for (const char* t :
         {"contaspagar", "movdespesas", "movcontasbanco", "dbpagamentos", "dbcheques", "dbcartoes", "pendencias"})
        c.execRaw(QByteArray("ANALYZE TABLE ") + t);
}

} // namespace

// Loads once, then times the payment of the 500 marked bills and the cash sums of operator ANA.
// The payment changes rows and the sums read some of the same tables, so the rollback also keeps
// the second measurement on the loaded data.
TEST(Quitacao, Medianas)
{
    const int linhas = bench::tamanho("TOLV_BENCH_LINHAS", 100000, 1000);
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    Connection& c = testkit::db();
    carregar(c, linhas, 500);
    MYSQL* bare = bench::conexaoNua(s);

    // estacao must equal the ip written on the marked bills, and filial and grupo their branch and
    // group; the bare CALL repeats these values as literals.
    Sessao sessao;
    sessao.filial = QStringLiteral("00001");
    sessao.grupo = QStringLiteral("1");
    sessao.operador = QStringLiteral("ANA");
    sessao.estacao = QStringLiteral("10.0.0.1");
    sessao.data = QDate(2026, 3, 10);
    payables::PedidoQuitacao p;
    p.filialLista = QStringLiteral("00001");
    p.contaBanco = QStringLiteral("1234-5");
    p.cheque = QStringLiteral("77");

    int pagas = 0;
    const auto [quitar, quitarNua] = medirEmTurnos(
        11,
        [&](int) {
            // Opening and undoing the transaction are timed here as on the bare side, so both
            // carry that cost.
            c.begin();
            pagas = payables::quitarMarcadas(c, sessao, p).n;
            c.rollback();
        },
        [&](int) {
            nua(bare, "start transaction");
            nua(bare, "CALL payables_pay_marked('10.0.0.1', 'ANA', '1', '00001', '00001', '2026-03-10', '1234-5', 77,"
                      " 'S', 0, '', '')");
            // A CALL sends further results after its first. They must be read to the end before
            // the connection accepts the rollback, or the client library reports commands out of
            // sync. mysql_store_result returns null for a result without rows, hence the test
            // before freeing.
            while (mysql_next_result(bare) == 0)
                if (MYSQL_RES* r = mysql_store_result(bare))
                    mysql_free_result(r);
            nua(bare, "rollback");
        });
    std::printf("%-28s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-28s %12.3f %12.3f %8.2f   (%d bills paid)\n", "payment run", quitar, quitarNua,
                quitarNua > 0 ? quitar / quitarNua : 0, pagas);

    // Both ends count in a between, and the loaded dates run from 2026-01-01 to 2026-12-31, so the
    // period takes in all of them.
    const QDate inicio(2026, 1, 1), fim(2026, 12, 31);
    Currency saldo;
    const auto [somas, somasNua] = medirEmTurnos(
        21, [&](int) { saldo = payables::somarCaixaAdm(c, QStringLiteral("ANA"), inicio, fim).saldo(); },
        [&](int) {
            const char* d = " and data between '2026-01-01' and '2026-12-31'";
            nua(bare, QByteArray("select sum(valor) from dbcheques where operador = 'ANA'") + d);
            nua(bare, QByteArray("select sum(valor) from dbcartoes where operador = 'ANA'") + d);
            nua(bare, QByteArray("select sum(valor) from movdespesas where OpCxAdm = 'ANA'") + d);
            nua(bare, QByteArray("select sum(valor) from dbpagamentos where operador = 'ANA'") + d);
            nua(bare, QByteArray("select sum(valorcredito), sum(valordebito) from movcontasbanco where operador ="
                                 " 'ANA'") +
                          d);
            // Open items are summed whatever their date, so d is not appended; the next statement
            // picks resolved items by dataresolucao, not by data.
            nua(bare, "select sum(valor) from pendencias where resolvido = 'N' and operador = 'ANA'");
            nua(bare, "select sum(valor) from pendencias where dataresolucao between '2026-01-01' and '2026-12-31'"
                      " and operador = 'ANA'");
        });
    std::printf("%-28s %12.3f %12.3f %8.2f   (balance %s)\n", "administrative cash sums", somas, somasNua,
                somasNua > 0 ? somas / somasNua : 0, qPrintable(saldo.toString()));
    std::printf("load average: %s\n", cargaDaMaquina().constData());
    mysql_close(bare);
}
