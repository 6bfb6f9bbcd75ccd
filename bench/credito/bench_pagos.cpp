// "&Pesquisar Documentos " of the paid instalments: one customer's paid instalments over ten years,
// with 2 000 000 rows in crmovclientespagas, through the code the window uses, against the same
// statements sent bare through the C API. Goal: under 50 ms (index on customer and payment date).
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33071 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_credito_bench
//   ./build-programa/bench/credito/tolv_credito_bench --gtest_filter=CreditoPagos.*

#include "bench/BenchApoio.h"
#include "credit/AcoesExtrato.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>

TEST(CreditoPagos, PesquisaDeDezAnos)
{
    const ConnectionSettings s = testkit::databaseSettings();
    Connection& c = testkit::db();
    const int total = bench::tamanho("TOLV_BENCH_PAGOS", 2000000, 1000);
    std::printf("loading %d paid instalments...\n", total);
    c.execRaw("TRUNCATE TABLE crmovclientespagas");
    // Customer 7 holds 240 paid instalments over ten years (two a month); the rest belong to 20 000 others.
    c.exec(QStringLiteral("insert into crmovclientespagas (codigo, codigofilial, documento, nrparcela, datacompra, "
                          "vencimento, datapagamento, valor, porconta, valorpago, jurospago, desconto, diasdecorrido, "
                          "tipopagamento, quitado) select if(seq <= 240, 7, 8 + seq mod 20000), '00001', seq, '1/1', "
                          "current_date - interval (seq mod 3650) day, current_date - interval (seq mod 3650) day, "
                          "current_date - interval ((seq * 15) mod 3650) day, 100, 100, 100, 0, 0, seq mod 30, "
                          "if(seq mod 10 = 0, 'RN', 'DH'), 'S' from seq_1_to_%1")
               .arg(total));
    c.execRaw("ANALYZE TABLE crmovclientespagas");
    MYSQL* bare = bench::conexaoNua(s);
    const QDate fim = c.scalar(QStringLiteral("select current_date")).toDate();
    const QDate inicio = fim.addYears(-10);
    const QByteArray i = inicio.toString(Qt::ISODate).toUtf8(), f = fim.toString(Qt::ISODate).toUtf8();
    const QByteArray periodo = " and datapagamento between '" + i + "' and '" + f + "'";
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());
    const auto [pesquisa, nua] = bench::medirEmTurnos(
        50,
        [&](int) {
            const auto r = credito::documentosPagos(c, 7, inicio, fim, credito::OpcaoPagos::Todos);
            if (r.quantidade == 0)
                throw std::runtime_error("paid rows");
        },
        [&](int) {
            bench::nua(bare, "select *, (valor + jurospago - desconto) as valorrecebido from crmovclientespagas where "
                             "codigo = 7 and porconta > 0" + periodo +
                                 " group by documento, vencimento, valor, nrparcela order by datapagamento");
            bench::nua(bare, "select coalesce(sum(diasdecorrido), 0) from crmovclientespagas where codigo = 7 and "
                             "porconta > 0" + periodo);
            for (const char* t : {"RN", "PD"})
                bench::nua(bare, QByteArray("select coalesce(sum(porconta - desconto), 0), coalesce(sum(valorpago), 0) "
                                            "from crmovclientespagas where codigo = 7 and quitado = 'S'") +
                                     periodo + " and tipopagamento = '" + t + "'");
        });
    std::printf("%-44s median %.3f ms, bare %.3f ms, ratio %.2f\n", "paid instalments, ten years (2M rows)", pesquisa,
                nua, nua > 0 ? pesquisa / nua : 0);
    mysql_close(bare);
}
