// The stock inventory book at a branch of 100 000 products, through the code the window uses (bound
// statements, one transaction each) against the same statements sent bare through the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33073 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_inventario_bench
//   TOLV_BENCH_PRODUTOS=100000 ./build-programa/bench/inventario/tolv_inventario_bench
//
// "create + total + close": the inventory created from stock (header and one item per product), its
// total, and its closing (header claimed, items closed, non-positive rows dropped, total stored); goal
// under 10 s together. "open": the header, the first 100 items by description, the total and the
// counters; "search": the items whose description begins with a text; goal under 200 ms median each.
// Each prints its median, the bare median and their ratio.

#include "bench/BenchApoio.h"
#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"
#include "tax_files/Inventario.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <mysql.h>

namespace {

using bench::cargaDaMaquina;
using bench::medirEmTurnos;
using bench::nua;

// The pair holds the median through the window's code first and the bare median second, both in
// milliseconds. The last column is first divided by second, so 30.0 against 20.0 prints 1.50; a
// bare median of zero prints 0 instead of dividing by it.
void linha(const char* acao, std::pair<double, double> m)
{
    std::printf("%-30s %12.1f %12.1f %8.2f\n", acao, m.first, m.second, m.second > 0 ? m.first / m.second : 0);
}

// The columns the creation copies from the product row as they stand (the catalogue's names).
QByteArray colunasCopiadas(MYSQL* m)
{
    // Joins the catalogue to itself to find the columns that produtosinventario shares by name
    // with produtos, in table order and backquoted. The seven excluded names are those the insert
    // supplies itself; leaving one in would name it twice in the column list, which the server
    // rejects.
    const QByteArray sql =
        "select group_concat(concat('`', i.column_name, '`') order by i.ordinal_position) from "
        "information_schema.columns i join information_schema.columns p on p.table_schema = i.table_schema and "
        "p.table_name = 'produtos' and p.column_name = i.column_name where i.table_schema = database() and "
        "i.table_name = 'produtosinventario' and i.column_name not in ('codigofilial', 'anoinventario', "
        "'inventarionumero', 'inventarioencerrado', 'quantidade', 'customedio', 'custototal')";
    if (mysql_real_query(m, sql.constData(), sql.size()) != 0)
        throw std::runtime_error(mysql_error(m));
    MYSQL_RES* r = mysql_store_result(m);
    MYSQL_ROW row = mysql_fetch_row(r);
    // group_concat over no columns still gives one row, holding NULL, and that becomes an empty
    // list. The bytes are copied here because row points into the result, which is freed next.
    const QByteArray l = row && row[0] ? QByteArray(row[0]) : QByteArray();
    mysql_free_result(r);
    return l;
}

} // namespace

TEST(Inventario, Medianas)
{
    // The floor wins over a smaller setting: TOLV_BENCH_PRODUTOS=50 still loads 1000 products.
    const int total = std::max(1000, bench::tamanho("TOLV_BENCH_PRODUTOS", 100000));
    const int vezes = bench::tamanho("TOLV_BENCH_VEZES", 5);
    const ConnectionSettings cfg = testkit::databaseSettings();
    Connection& c = testkit::db();
    std::printf("loading %d products...\n", total);
    // These tables are emptied completely, whatever they hold, so the run needs a test database.
    for (const char* t :
         {"TRUNCATE TABLE produtos", "TRUNCATE TABLE continventario", "TRUNCATE TABLE produtosinventario"})
        c.execRaw(t);
    // The cast is needed because seq is unsigned and subtracting 3 from a small remainder would be
    // out of range. Stock runs from -3 to 36 and retained stock from 0 to 2, so some items end at
    // or below zero and give the closing rows to drop: product 40 has -3 + 1 = -2. Codes have six
    // digits, which keeps them distinct up to 999999 products.
    c.exec(QStringLiteral(
               "insert into produtos (codigo, codigofilial, descricao, unidade, grupo, subgrupo, tipo, "
               "quantidade, qtdretida, qtdvencidos, custo, customedio, custofornecedor, ultcusto, "
               "precovenda, ncm) select lpad(seq, 6, '0'), '00001', concat(char(65 + seq mod 26), "
               "' PRODUTO ', seq), 'UN', concat('G', seq mod 20), 'S', '0 - Produto', cast(seq mod 40 as signed) - 3, "
               "seq mod 3, 0, 1.5, 1.23456 + seq mod 7, 1.1, 1.4, 3, '10063021' from seq_1_to_%1")
               .arg(total));
    // Refreshes the optimizer's statistics after the bulk load, before either side is timed.
    c.execRaw("ANALYZE TABLE produtos");
    // A second session of its own: its transactions are separate from those of c, and it has to be
    // closed by hand at the end.
    MYSQL* bare = bench::conexaoNua(cfg);
    nua(bare, "SET NAMES utf8mb4");
    Sessao s;
    // Branch, operator, year and number appear again as literals in the bare statements. A change
    // here has to be made there too, or the two sides stop doing the same work.
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("BENCH");
    s.tabelaProdutos = QStringLiteral("produtos");
    const inventario::Chave k{s.filial, 2026, 1};
    const QByteArray colunas = colunasCopiadas(bare);
    QByteArray origem;
    // Turns `codigo`,`descricao` into p.`codigo`,p.`descricao`, in the same order as the insert's
    // column list, so that each value meets its column. The trailing comma is kept on purpose: the
    // literals of the select follow it directly.
    for (const QByteArray& col : colunas.split(','))
        origem += "p." + col + ",";
    // TRUNCATE also restarts the automatic numbering, which a DELETE would not do, and the bare
    // closing finds its header by inc = 1. It waits for any transaction still open on these
    // tables, so c must have none pending when this runs.
    const auto limpar = [&] {
        nua(bare, "TRUNCATE TABLE continventario");
        nua(bare, "TRUNCATE TABLE produtosinventario");
    };
    // Begins with a space and ends in a complete condition, so it can follow a table name and take
    // further "and" terms.
    const QByteArray onde = " where codigofilial = '00001' and anoinventario = 2026 and inventarionumero = 1";

    std::printf("%-30s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    // Every run creates the same inventory, number 1 of 2026, so the tables have to be emptied
    // between runs; limpar is handed over for that.
    linha("create + total + close", medirEmTurnos(
                                        vezes, limpar,
                                        [&] {
                                            // The three calls depend on their order: the total and
                                            // the closing work on the inventory that the first
                                            // call has just created under the key k.
                                            inventario::criarDoEstoque(c, s, 2026, 1);
                                            inventario::somar(c, k);
                                            inventario::encerrar(c, s, k);
                                        },
                                        [&] {
                                            nua(bare, "START TRANSACTION");
                                            nua(bare, "select 1 from continventario where codigofilial = '00001' "
                                                      "and ano = 2026 and numero = 1");
                                            // Only asks whether an item exists under this key, so
                                            // one row is enough.
                                            nua(bare, "select 1 from produtosinventario" + onde + " limit 1");
                                            nua(bare, "insert into continventario (codigofilial, ano, numero, "
                                                      "operador, data) values ('00001', 2026, 1, 'BENCH', "
                                                      "current_date)");
                                            // The copied columns come first and the seven supplied
                                            // ones after them, in the same order in both lists.
                                            // Product 100 has stock 17 and 1 retained, so quantity
                                            // 18; at an average cost of 3.23456 its total cost is
                                            // 58.22208. ifnull stores 0 when a factor is NULL.
                                            nua(bare, "insert into produtosinventario (" + colunas +
                                                          ",codigofilial,anoinventario,inventarionumero,"
                                                          "inventarioencerrado,quantidade,customedio,custototal) "
                                                          "select " +
                                                          origem +
                                                          " '00001', 2026, 1, 'N', p.quantidade + p.qtdretida, "
                                                          "p.customedio, ifnull((p.quantidade + p.qtdretida) * "
                                                          "p.customedio, 0) from produtos p where p.codigofilial = "
                                                          "'00001' and p.tipo = '0 - Produto'");
                                            nua(bare, "COMMIT");
                                            // Each item is cut to two decimals before the sum, so
                                            // 58.22208 counts as 58.22; cutting the finished sum
                                            // instead could give another total. coalesce turns the
                                            // NULL of an empty sum into 0.
                                            nua(bare, "select coalesce(sum(truncate(quantidade * customedio, 2)), "
                                                      "0) from produtosinventario" +
                                                          onde + " and quantidade > 0");
                                            nua(bare, "START TRANSACTION");
                                            // The condition on encerrado is what claims the
                                            // header: once it is 'S', a second closing matches no
                                            // row.
                                            nua(bare, "update continventario set encerrado = 'S', "
                                                      "dataencerramento = current_date where inc = 1 and "
                                                      "encerrado = 'N'");
                                            nua(bare, "update produtosinventario set inventarioencerrado = 'S', "
                                                      "dataencerramentoinventario = current_date, operador = "
                                                      "'BENCH'" +
                                                          onde);
                                            // Dropping these rows cannot change the total stored
                                            // next, which counts positive quantities only.
                                            nua(bare, "delete from produtosinventario" + onde + " and quantidade <= 0");
                                            nua(bare, "update continventario set total = (select "
                                                      "coalesce(sum(truncate(quantidade * customedio, 2)), 0) from "
                                                      "produtosinventario" +
                                                          onde + " and quantidade > 0) where inc = 1");
                                            nua(bare, "COMMIT");
                                        }));

    // An open inventory of every product for the reads.
    limpar();
    // Left open for both read measurements. They change nothing, so no preparation is passed to
    // them and they can afford four times as many runs, 20 by default.
    inventario::criarDoEstoque(c, s, 2026, 1);
    c.execRaw("ANALYZE TABLE produtosinventario");
    linha("open", medirEmTurnos(
                      vezes * 4,
                      [&](int) {
                          inventario::lerCabecalho(c, k);
                          inventario::lerItens(c, k);
                          inventario::somar(c, k);
                          inventario::contar(c, k);
                      },
                      [&](int) {
                          nua(bare, "select * from continventario where codigofilial = '00001' and ano = 2026 and "
                                    "numero = 1");
                          nua(bare,
                              "select * from produtosinventario" + onde + " order by descricao, codigo limit 100");
                          nua(bare, "select coalesce(sum(truncate(quantidade * customedio, 2)), 0) from "
                                    "produtosinventario" +
                                        onde + " and quantidade > 0");
                          // A comparison yields 1 or 0, so summing it counts the rows where it
                          // holds: one pass gives all items, the marked ones and those with
                          // positive stock.
                          nua(bare, "select count(1), coalesce(sum(marcado = 'X'), 0), coalesce(sum(quantidade > 0), "
                                    "0) from produtosinventario" +
                                        onde);
                      }));
    linha("search (description prefix)",
          medirEmTurnos(
              vezes * 4,
              [&](int i) {
                  inventario::Filtro f;
                  // The letter moves on with each run, so successive runs search different texts.
                  // Run 0 looks for "A PRODUTO 1", which finds products such as 104 and 130, the
                  // multiples of 26 whose number begins with 1.
                  f.descricao = QString(QChar(u'A' + i % 26)) + QStringLiteral(" PRODUTO 1");
                  inventario::lerItens(c, k, f);
              },
              [&](int i) {
                  // Takes its letter from the same run index as the other side, so both search the
                  // same texts.
                  nua(bare, "select * from produtosinventario" + onde + " and descricao like '" +
                                QByteArray(1, char('A' + i % 26)) +
                                " PRODUTO 1%' order by descricao, codigo limit 100");
              }));
    std::printf("(%d products, %d runs) load average: %s\n", total, vezes, cargaDaMaquina().constData());
    mysql_close(bare);
}
