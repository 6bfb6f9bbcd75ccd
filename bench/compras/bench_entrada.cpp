// Posting a goods receipt of 300 items against 200 000 products: ProcessarEntrada (claim, per-product
// sums, the two product updates, the item snapshot, grades, order) against the bare relative updates it
// stands for (one stock update per product and the items marked), sent through the C API. Before each
// timing the entry is opened again. Prints both medians and their ratio.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33076 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_entrada_bench
//   ./build-programa/bench/compras/tolv_entrada_bench

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"
#include "purchasing/Encerramento.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <mysql.h>

TEST(EntradaEncerramento, MedianaDe300Itens)
{
    const int produtos = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000);
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    Connection& c = testkit::db();
    std::printf("loading %d products...\n", produtos);
    for (const char* t : {"produtos", "moventradas", "entradas", "entradagrade", "produtosgrade"})
        c.execRaw(QByteArray("DELETE FROM ") + t);
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, custo, customedio, "
                          "precovenda) select lpad(seq, 7, '0'), '00001', concat('PRODUTO ', seq), 10, 5, 5, 8 "
                          "from seq_1_to_%1")
               .arg(produtos));
    c.exec(QStringLiteral("insert into moventradas (codigofilial, nf, fornecedor, despesas) values ('00001', '1', "
                          "'ALFA', 30)"));
    const qint64 n = c.scalar(QStringLiteral("select last_insert_id()")).toLongLong();
    // 300 items spread over the catalogue.
    c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, quantidade, custo, custocalculado, "
                          "precovenda, fornecedor) select :n, '00001', lpad(1 + seq * (%1 div 300), 7, '0'), 2, 6, "
                          "6.5, 9, 'ALFA' from seq_0_to_299")
               .arg(produtos),
           {{QStringLiteral("n"), n}});
    c.execRaw("ANALYZE TABLE produtos, entradas");
    MYSQL* bare = bench::conexaoNua(s);
    Sessao se;
    se.operador = QStringLiteral("BENCH");
    const QByteArray num = QByteArray::number(n);
    const auto reabrir = [&] {
        c.exec(QStringLiteral("update moventradas set lancada='' where numero=:n"), {{QStringLiteral("n"), n}});
        c.exec(QStringLiteral("update entradas set lancada='' where numero=:n"), {{QStringLiteral("n"), n}});
    };
    const auto [posting, nuas] = bench::medirEmTurnos(
        30, reabrir, [&] { encerramento::processarEntrada(c, se, QStringLiteral("00001"), n, true, 0, 0); },
        [&] {
            bench::nua(bare, "START TRANSACTION");
            bench::nua(bare,
                       "UPDATE produtos p JOIN (SELECT codigo, SUM(quantidade) q FROM entradas WHERE numero=" + num +
                           " GROUP BY codigo) s ON s.codigo=p.codigo AND p.codigofilial='00001' "
                           "SET p.quantidade=p.quantidade+s.q");
            bench::nua(bare, "UPDATE entradas SET lancada='X' WHERE numero=" + num);
            bench::nua(bare, "UPDATE moventradas SET lancada='X' WHERE numero=" + num);
            bench::nua(bare, "COMMIT");
        });
    mysql_close(bare);
    std::printf("posting 300 items over %d products: median %.2f ms, bare updates %.2f ms, ratio %.2f (load %s)\n",
                produtos, posting, nuas, nuas > 0 ? posting / nuas : 0.0, bench::cargaDaMaquina().constData());
    EXPECT_LT(posting, 300.0);
}
