// Posting a transfer of 500 items from the head office to a branch, each holding 200 000 products,
// through the code the screens use (transferenciaFiliais::encerrar: the procedure
// ProcessarTransferencia on the main connection, one transaction), against the same statements sent
// bare through the C API in a bare transaction.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33072 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_transferencia_bench
//   TOLV_BENCH_PRODUTOS=200000 TOLV_BENCH_ITENS=500 ./build-programa/bench/transferencia/tolv_transferencia_bench
//
// Each transfer is typed before its timing (header and items, one item in ten with a grade); the
// timing covers the posting alone: header lock and checks, both ends' products and grades, the items'
// destination figures, the marks and the totals. Prints the median, the bare median and their ratio.

#include "bench/BenchApoio.h"
#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"
#include "stock/Transferencia.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <mysql.h>

namespace {

using bench::cargaDaMaquina;
using bench::nua;

// A new open transfer of `itens` items of products spread over the table; its number.
int novaTransferencia(Connection& c, const Sessao& s, int itens, int total, int vez)
{
    // The number criar returns ties the item rows inserted below to their header, and the posting
    // later selects both by it.
    const int n = transferenciaFiliais::criar(c, s, QStringLiteral("00001"), QStringLiteral("00002"), {},
                                              QStringLiteral("MATRIZ"));
    // Spreads the codes evenly: with 200 000 products and 500 items the step is 400, so turn 1
    // takes 000002, 000402, up to 199602. As the caller keeps itens at or below total, the step
    // times itens never exceeds total and no code repeats within a transfer.
    const int passo = std::max(1, total / itens);
    // The sequence table's name carries the row count, which cannot be a bound parameter, hence
    // the %1. The modulo is taken before the + 1, which keeps the codes between 1 and total, and
    // lpad gives them the same six-digit form as the loaded products.
    c.exec(QStringLiteral("insert into movtransf (codigofilial, numero, filialdestino, filialorigem, codigo, "
                          "descricao, quantidade, data, custo, preco, customedio, usuario, deposito, prateleiras, "
                          "grade, depositodestino, prateleirasdestino) select '00001', :n, '00002', '00001', "
                          "lpad(((seq - 1) * :p + :v) mod :t + 1, 6, '0'), 'PRODUTO', 1, current_date, 2, 3, 2, "
                          "'BENCH', 1, 0, if(seq mod 10 = 0, 'P', 'nenhuma'), 1, 0 from seq_1_to_%1")
               .arg(itens),
           {{QStringLiteral("n"), n},
            {QStringLiteral("p"), passo},
            {QStringLiteral("v"), vez},
            {QStringLiteral("t"), total}});
    return n;
}

// The procedure's statements, as its body sends them, for transfer k.
void postarNua(MYSQL* m, const QByteArray& k)
{
    // Without SESSION this applies to the next transaction alone, so it has to come before START
    // TRANSACTION and be sent again for each transfer.
    nua(m, "SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
    nua(m, "START TRANSACTION");
    // The for update lock on the header is held until the COMMIT, so another posting of the same
    // number would wait here. The checks are run for their cost: nothing below branches on their
    // results.
    nua(m, "select lancada, filialorigem, filialdestino from conttransf where numero = " + k + " for update");
    nua(m, "select alterarprecotransferencia from configfinanc where codigofilial = '00001'");
    nua(m, "select count(*) from movtransf m where m.numero = " + k +
               " and not exists (select 1 from produtos p where p.codigo = m.codigo and p.codigofilial = '00001')");
    nua(m, "select count(*) from movtransf m where m.numero = " + k +
               " and not exists (select 1 from produtosfilial p where p.codigo = m.codigo and p.codigofilial = "
               "'00002')");
    // Must run before the stock changes below, or qtdanterior would take the new quantity. The
    // derived table is sorted, the huge limit keeps the server from dropping that order by, and
    // straight_join makes it drive the join, so product rows are locked in code order and postings
    // that share products queue instead of deadlocking.
    for (const char* t : {"produtos p on p.codigo = s.codigo and p.codigofilial = '00001'",
                          "produtosfilial p on p.codigo = s.codigo and p.codigofilial = '00002'"})
        nua(m, "update (select codigo from movtransf where numero = " + k +
                   " group by codigo order by codigo limit 18446744073709551615) s straight_join " + t +
                   " set p.qtdanterior = p.quantidade");
    // Also has to precede the destination's stock update, since it works out the later quantity
    // itself: 1000 in stock and an item of 1 give 1000 before and 1001 after.
    nua(m, "update movtransf m join produtosfilial p on p.codigo = m.codigo and p.codigofilial = '00002' set "
           "m.customedioanteriordestino = p.customedio, m.quantidadeanteriordestino = p.quantidade, "
           "m.quantidadeatualizadadestino = p.quantidade + m.quantidade, m.customediorefeitodestino = p.customedio "
           "where m.numero = " +
               k);
    // Quantities are summed per product first because a joined UPDATE changes a matched row once,
    // however many items match it; without the sum, a product entered on two lines would lose only
    // one line's quantity.
    nua(m, "update (select codigo, sum(quantidade) as q, sum(prateleiras) as pr from movtransf where numero = " + k +
               " group by codigo order by codigo limit 18446744073709551615) s straight_join produtos p on p.codigo "
               "= s.codigo and p.codigofilial = '00001' set p.quantidade = p.quantidade - s.q, p.qtdprateleiras = "
               "p.qtdprateleiras - s.pr, p.documento = " +
               k);
    // Summed by code and grade for the same reason; items with an empty grade or 'nenhuma' have no
    // grade stock to move and are left out.
    nua(m,
        "update produtosgrade g join (select codigo, grade, sum(quantidade) as q from movtransf where numero = " + k +
            " and grade not in ('', 'nenhuma') group by codigo, grade) s on s.codigo = g.codigo and s.grade = "
            "g.grade set g.quantidade = g.quantidade - s.q where g.codigofilial = '00001'");
    // The inner query finds each product's total and its highest item id; joining back on that id
    // takes the average cost from the last item entered, while the quantity covers all its items.
    nua(m, "update (select s.codigo, s.q, m.custo, m.preco, m.customedio from (select codigo, sum(quantidade) as q, "
           "max(id) as id from movtransf where numero = " +
               k +
               " group by codigo) s join movtransf m on m.id = s.id order by s.codigo limit 18446744073709551615) x "
               "straight_join produtosfilial p on p.codigo = x.codigo and p.codigofilial = '00002' set p.quantidade "
               "= p.quantidade + x.q, p.documento = " +
               k + ", p.customedio = x.customedio");
    nua(m,
        "update produtosgrade g join (select codigo, grade, sum(quantidade) as q from movtransf where numero = " + k +
            " and grade not in ('', 'nenhuma') group by codigo, grade) s on s.codigo = g.codigo and s.grade = "
            "g.grade set g.quantidade = g.quantidade + s.q where g.codigofilial = '00002'");
    nua(m, "update movtransf set lancada = 'X', data = current_date, usuario = 'BENCH' where numero = " + k);
    nua(m, "select count(codigo), round(sum(custo * quantidade), 2), round(sum(preco * quantidade), 2) from "
           "movtransf where numero = " +
               k);
    // Fixed totals for 500 items of quantity 1 at cost 2 and price 3: 500 * 2 = 1000 and 500 * 3 =
    // 1500.
    nua(m, "update conttransf set lancada = 'X', totitens = 500, totcusto = 1000, totvenda = 1500 where numero = " + k);
    nua(m, "COMMIT");
}

} // namespace

// The times are only printed, so a slow posting does not fail the test; what it checks is that
// encerrar marked its transfer as posted.
TEST(Transferencia, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000, 1000);
    // Capped at the number of products so that novaTransferencia can give each item its own code.
    const int itens = std::min(total, bench::tamanho("TOLV_BENCH_ITENS", 500));
    const int vezes = bench::tamanho("TOLV_BENCH_VEZES", 7);
    Connection& c = testkit::db();
    std::printf("loading %d products per branch...\n", total);
    for (const char* t :
         {"TRUNCATE TABLE produtos", "TRUNCATE TABLE produtosfilial", "TRUNCATE TABLE produtosgrade",
          "TRUNCATE TABLE conttransf", "TRUNCATE TABLE movtransf", "DELETE FROM filiais", "DELETE FROM configfinanc"})
        c.execRaw(t);
    c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, ativa) values ('00001', 'MATRIZ', 'S'), "
                          "('00002', 'CENTRO', 'S')"));
    c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
    // Each text stops in the middle of its select list; the shared tail adds the description,
    // quantity 1000, 10 on the shelves, cost 2, price 3 and average cost 2.
    for (const char* t : {"produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, custo, precovenda, "
                          "customedio) select lpad(seq, 6, '0'), '00001'",
                          "produtosfilial (codigo, codigofilial, descricao, quantidade, qtdprateleiras, custo, "
                          "precovenda, customedio) select lpad(seq, 6, '0'), '00002'"})
        c.exec(QStringLiteral("insert into %1, concat('PRODUTO ', seq), 1000, 10, 2, 3, 2 from seq_1_to_%2")
                   .arg(QLatin1String(t))
                   .arg(total));
    c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) select lpad(seq, 6, "
                          "'0'), f.c, 'P', 100 from seq_1_to_%1 join (select '00001' as c union all select '00002') "
                          "f where seq mod 10 = 0")
               .arg(total));
    // Refreshes the index statistics after the bulk load, so that plans are chosen for the full
    // tables.
    c.execRaw("ANALYZE TABLE produtos, produtosfilial, produtosgrade");
    MYSQL* bare = bench::conexaoNua(testkit::databaseSettings());
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("BENCH");

    // Raised for every transfer, which shifts its codes by one: the first pair starts at 000002
    // and 000003, so with a step above 1 the two sides of a turn post different products.
    int vez = 0;
    // Typed before each timing, posted inside it; the two ways in turns.
    std::vector<double> t, tn;
    for (int i = 0; i < vezes; ++i) {
        const int a = novaTransferencia(c, s, itens, total, ++vez);
        const int b = novaTransferencia(c, s, itens, total, ++vez);
        const auto proprio = [&] {
            transferenciaFiliais::encerrar(c, s, a, QStringLiteral("00001"), QStringLiteral("00002"));
        };
        const auto pelaNua = [&] { postarNua(bare, QByteArray::number(b)); };
        // Swapping who goes first keeps either side from always gaining by the caches the other
        // has warmed; 7 turns give 4 and 3.
        if (i % 2 == 0) {
            t.push_back(bench::cronometrar(proprio));
            tn.push_back(bench::cronometrar(pelaNua));
        } else {
            tn.push_back(bench::cronometrar(pelaNua));
            t.push_back(bench::cronometrar(proprio));
        }
        EXPECT_EQ(
            c.scalar(QStringLiteral("select lancada from conttransf where numero = :n"), {{QStringLiteral("n"), a}})
                .toString(),
            QStringLiteral("X"));
    }
    const double m = bench::mediana(t), mn = bench::mediana(tn);
    std::printf("%-34s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-34s %12.1f %12.1f %8.2f\n", "posting a transfer (goal 300)", m, mn, mn > 0 ? m / mn : 0);
    std::printf("(%d products per branch, %d items, %d runs) load average: %s\n", total, itens, vezes,
                cargaDaMaquina().constData());
    mysql_close(bare);
}
