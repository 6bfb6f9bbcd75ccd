// The product history search of one product, through the code the window uses, against the same
// statements sent bare through the C API, with the archive of sale items at 2 000 000 rows (500
// products over two years), the receipt items at 200 000 and the other sources at 50 000.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33073 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_historico_bench
//   TOLV_BENCH_VENDAS=2000000 ./build-programa/bench/historico/tolv_historico_bench
//
// Prints the median of the whole search, the bare median, their ratio, and the slowest bare
// statement with its median. Goal: under 300 ms and under 2x.

#include "bench/BenchApoio.h"
#include "platform/testkit/TestDatabase.h"
#include "products/HistoricoProduto.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <mysql.h>

namespace {

// Inserts `n` rows in batches of the sequence table (the sequence engine's tables stay small).
void carregar(Connection& c, const QString& insercao, int n)
{
    // Each pass inserts one closed range, from inicio + 1 to fim, so batches neither overlap nor
    // leave a gap: 2000000 rows take ten statements, and 50000 rows a single one from 1 to 50000.
    // The statement must hold both %1 and %2, which become the bounds in the sequence table's
    // name. With n at zero nothing is inserted.
    const int lote = 200000;
    for (int inicio = 0; inicio < n; inicio += lote) {
        const int fim = std::min(n, inicio + lote);
        c.exec(insercao.arg(QString::number(inicio + 1), QString::number(fim)));
    }
}

} // namespace

// Loads the tables, refreshes their statistics, then times the window's search in turns with the
// same statements sent bare. The figures are only printed; no expectation checks them against the
// goal. It empties the tables it fills, so it needs a database whose contents can be lost.
TEST(Historico, Medianas)
{
    const int vendas = bench::tamanho("TOLV_BENCH_VENDAS", 2000000);
    // The two smaller sizes follow the sale items unless set themselves: 2000000 gives 200000
    // receipt items and 50000 rows for each other source.
    const int entradas = bench::tamanho("TOLV_BENCH_ENTRADAS", vendas / 10);
    const int outras = bench::tamanho("TOLV_BENCH_OUTRAS", vendas / 40);
    const int vezes = bench::tamanho("TOLV_BENCH_VEZES", 9);
    Connection& c = testkit::db();
    std::printf("loading %d sale items, %d receipt items, %d rows in each other source...\n", vendas, entradas, outras);
    for (const char* t : {"vendaarquivo", "venda", "entradas", "moventradas", "acerto", "balanco", "movtransf",
                          "transprd", "produtosperdas", "devolucao", "produtosvencidos", "produtosretidos"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    // 500 products, two years of days; the code is seq mod 500.
    const QString dia = QStringLiteral("date '2025-01-01' + interval (seq mod 730) day");
    // Product 123 gets every 500th row, 4000 of the 2000000. Because 500 and 730 share the factor
    // 10, those rows fall on 73 distinct days, about 55 rows a day, rather than on all 730.
    // Changing either modulus changes how many rows the search returns and how they cluster by
    // date.
    carregar(c,
             QStringLiteral("insert into vendaarquivo (documento, codigofilial, codigo, data, quantidade, embalagem, "
                            "cancelado, lote, quantidadeanterior, preco, total) select seq, '00001', seq mod 500, ") +
                 dia + QStringLiteral(", 1, 1, 'N', '', 10, 2, 2 from seq_%1_to_%2"),
             vendas);
    // Receipt items take numbers from seq mod 1000 + 1, that is 1 to 1000, so these headers give
    // each item a match in the join. The transfer mark '0' is the one the receipt total asks for;
    // another value would drop the items from that sum.
    c.exec(QStringLiteral("insert into moventradas (numero, codigofilial, transferencia) select seq, '00001', '0' "
                          "from seq_1_to_1000"));
    carregar(c,
             QStringLiteral("insert into entradas (numero, codigofilial, codigo, data, quantidade, lancada, lote) "
                            "select seq mod 1000 + 1, '00001', seq mod 500, ") +
                 dia + QStringLiteral(", 3, 'X', '' from seq_%1_to_%2"),
             entradas);
    // The placeholders are left unfilled here and joined with plain concatenation, so they survive
    // until carregar puts in the bounds of each batch.
    const QString resto = QStringLiteral(" from seq_%1_to_%2");
    // The constants match the conditions of the search, such as lancada 'X' and encerrado 'S', so
    // the rows are really read. In transprd product 123 is the source when seq mod 500 is 123 and
    // the destination when it is 122, so both sides of that total have rows. In movtransf its rows
    // all have an odd seq, so they leave branch 00001 and the incoming queries find none for it.
    const QStringList outrasTabelas = {
        QStringLiteral("insert into acerto (codigofilial, codigo, data, diferenca, origem) select '00001', seq mod "
                       "500, ") +
            dia + QStringLiteral(", 1, 'produtos'") + resto,
        QStringLiteral("insert into balanco (codigofilial, numero, codigo, data, diferenca, encerrado, "
                       "dataencerramento) select '00001', seq, seq mod 500, ") +
            dia + QStringLiteral(", 1, 'S', ") + dia + resto,
        QStringLiteral("insert into movtransf (filialorigem, Filialdestino, codigo, data, quantidade, lancada) "
                       "select if(seq mod 2, '00001', '00002'), if(seq mod 2, '00002', '00001'), seq mod 500, ") +
            dia + QStringLiteral(", 1, 'X'") + resto,
        QStringLiteral("insert into transprd (codigofilial, codigo, codigodestino, data, quantidade, "
                       "quantidadedestino) select '00001', seq mod 500, (seq + 1) mod 500, ") +
            dia + QStringLiteral(", 1, 1") + resto,
        QStringLiteral("insert into produtosperdas (codigofilial, codigo, data, quantidade) select '00001', seq mod "
                       "500, ") +
            dia + QStringLiteral(", 1") + resto,
        QStringLiteral("insert into devolucao (codigofilial, codigo, data, quantidade, preco, encerrado, "
                       "finalizada) select '00001', seq mod 500, ") +
            dia + QStringLiteral(", 1, 2, 'S', 'S'") + resto,
        QStringLiteral("insert into produtosvencidos (codigofilial, codigo, data, quantidade, encerrado) select "
                       "'00001', seq mod 500, ") +
            dia + QStringLiteral(", 1, 'S'") + resto,
        QStringLiteral("insert into produtosretidos (codigofilial, codigo, data, quantidade) select '00001', seq "
                       "mod 500, ") +
            dia + QStringLiteral(", 1") + resto,
    };
    for (const QString& sql : outrasTabelas)
        carregar(c, sql, outras);
    // Refreshing the statistics after the bulk load lets the optimizer choose plans from the real
    // row counts, for the search and the bare statements alike. The table venda is emptied but not
    // loaded, so it is not listed.
    for (const char* t : {"vendaarquivo", "entradas", "acerto", "balanco", "movtransf", "transprd", "produtosperdas",
                          "devolucao", "produtosvencidos", "produtosretidos"})
        c.execRaw(QByteArray("ANALYZE TABLE ") + t);

    MYSQL* bare = bench::conexaoNua(testkit::databaseSettings());
    bench::nua(bare, "SET NAMES utf8mb4");
    // The period starts long before the first loaded day and ends on the last one, since 729 days
    // after 2025-01-01 is 2026-12-31. No loaded row is left out by date.
    const historico::Filtro f{
        QStringLiteral("123"), QStringLiteral("00001"), QDate(1800, 1, 1), QDate(2026, 12, 31), {}};
    // The same statements, bare, with the values written in.
    const QByteArray periodo = " where data between '1800-01-01' and '2026-12-31'";
    // These fragments carry the same product, branch and dates as the filter above, as do the
    // statements that spell them out. Change them together, or the two sides measure different
    // work. This one starts with "and", so it must follow a where clause.
    const QByteArray prod = " and codigofilial = '00001' and codigo = '123'";
    // The order matters only as an index: porNua keeps the times of statement i at position i.
    // Many sources appear twice, once for the total and once for the rows, because each counts as
    // a separate round trip to the server.
    const std::vector<QByteArray> nuas = {
        "select coalesce(sum(ent.quantidade), 0) from entradas ent join moventradas mov on ent.numero = mov.numero "
        "where ent.data between '1800-01-01' and '2026-12-31' and ent.codigofilial = '00001' and ent.codigo = '123' "
        "and ent.lancada = 'X' and mov.transferencia = '0'",
        "select entradas.*, sum(entradas.quantidade * entradas.custo) from entradas" + periodo + prod +
            " and lancada = 'X' group by inc order by data, inc",
        "select coalesce(sum(diferenca), 0) from acerto" + periodo + prod + " and origem = 'produtos'",
        "select * from acerto" + periodo + prod + " and origem = 'produtos' order by data, hora, id",
        "select * from balanco where dataencerramento between '1800-01-01' and '2026-12-31'" + prod +
            " and encerrado = 'S' order by dataencerramento, inc",
        "select coalesce(sum(diferenca), 0) from balanco" + periodo + prod,
        "select coalesce(sum(if(codigo = '123', quantidade, 0)) - sum(if(codigodestino = '123' and codigo <> '123', "
        "quantidadedestino, 0)), 0) from transprd" +
            periodo + " and codigofilial = '00001' and (codigo = '123' or codigodestino = '123')",
        "select * from transprd" + periodo +
            " and codigofilial = '00001' and (codigo = '123' or codigodestino = '123') order by data, inc",
        "select coalesce(sum(quantidade), 0) from movtransf" + periodo +
            " and filialorigem = '00001' and codigo = '123' and lancada = 'X'",
        "select * from movtransf" + periodo +
            " and filialorigem = '00001' and codigo = '123' and lancada = 'X' order "
            "by data, numero",
        "select coalesce(sum(quantidade), 0) from movtransf" + periodo +
            " and filialdestino = '00001' and codigo = '123' and lancada = 'X'",
        "select * from movtransf" + periodo +
            " and filialdestino = '00001' and codigo = '123' and lancada = 'X' "
            "order by data, numero",
        "select quantidadeanterior from vendaarquivo where codigo = '123' and codigofilial = '00001' and cancelado = "
        "'N' order by data, inc limit 1",
        "select * from vendaarquivo" + periodo +
            " and codigofilial = '00001' and cancelado = 'N' and codigo = '123' "
            "order by data, documento, inc",
        "select coalesce(sum(quantidade * embalagem), 0) from vendaarquivo" + periodo +
            " and codigofilial = '00001' and cancelado = 'N' and codigo = '123'",
        "select coalesce(sum(quantidade * embalagem), 0), coalesce(min(operador), '') from venda" + periodo +
            " and codigofilial = '00001' and cancelado = 'N' and codigo = '123'",
        "select * from produtosperdas" + periodo + " and codigo = '123' and codigofilial = '00001' order by data, inc",
        "select coalesce(sum(quantidade), 0) from produtosperdas" + periodo +
            " and codigo = '123' and codigofilial = '00001'",
        "select coalesce(sum(quantidade * preco), 0), coalesce(sum(quantidade), 0) from devolucao" + periodo +
            " and codigo = '123' and codigofilial = '00001' and encerrado = 'S' and finalizada = 'S'",
        "select * from devolucao" + periodo +
            " and codigo = '123' and codigofilial = '00001' and encerrado = 'S' and finalizada = 'S' order by data, inc",
        "select *, to_days(datavencimento) - to_days(current_date) as dias from produtosvencidos" + periodo +
            " and codigofilial = '00001' and encerrado = 'S' and codigo = '123' order by data, inc",
        "select count(*), sum(quantidade) from produtosvencidos" + periodo +
            " and codigofilial = '00001' and encerrado = 'S' and codigo = '123'",
        "select r.*, cl.nome, pr.fabricante from produtosretidos r left join clientes cl on r.codigocli = cl.codigo "
        "left join produtos pr on pr.codigo = r.codigo and pr.codigofilial = '00001' where r.data between "
        "'1800-01-01' and '2026-12-31' and r.codigo = '123' and r.codigofilial = '00001' order by r.data, r.inc",
    };
    std::vector<std::vector<double>> porNua(nuas.size());
    // One turn of the second function runs the whole list, so nua is the median of the complete
    // sequence and compares directly with one full search. The inner stopwatch also records each
    // statement by itself, and its small cost is part of the bare time.
    const auto [nossa, nua] = bench::medirEmTurnos(
        vezes, [&](int) { historico::pesquisar(c, f); },
        [&](int) {
            for (size_t i = 0; i < nuas.size(); ++i)
                porNua[i].push_back(bench::cronometrar([&] { bench::nua(bare, nuas[i]); }));
        });
    // Picks the statement with the highest median rather than the highest single run, so one slow
    // outlier does not decide it. The comparison is strict, so on a tie the earlier statement
    // stays.
    size_t pior = 0;
    for (size_t i = 1; i < nuas.size(); ++i)
        if (bench::mediana(porNua[i]) > bench::mediana(porNua[pior]))
            pior = i;
    std::printf("%-30s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-30s %12.1f %12.1f %8.2f\n", "history search", nossa, nua, nua > 0 ? nossa / nua : 0);
    std::printf("slowest bare statement (%.1f ms): %s\n", bench::mediana(porNua[pior]),
                nuas[pior].left(120).constData());
    std::printf("(%d sale items, %d receipt items, %d other rows, %d runs) load average: %s\n", vendas, entradas,
                outras, vezes, bench::cargaDaMaquina().constData());
    // The bare lambda uses this connection on every turn, so it can be closed only after the
    // measurement has ended.
    mysql_close(bare);
}
