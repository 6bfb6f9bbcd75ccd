// Product look-ups with 200 000 products in the branch table, through the code the register and the
// picker use (statement built with bound values, run on the main data module's connection, read into
// a DataSet), against the same statement text sent bare through the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33062 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_products_bench
//   TOLV_BENCH_PRODUTOS=200000 ./build-programa/bench/products/tolv_products_bench
//
// Prints the median of each kind of look-up and its ratio to the bare query. The bare query is the
// same statement text (values already in it) sent with mysql_real_query and read whole into the
// connector's memory with mysql_store_result, without any conversion. The two are timed in turns,
// one after the other for each key, so that both see the same load on the machine; the load average
// is printed with the results.
//
// A second part times the word-anywhere search ("&8-Palavra contida no texto") at 10 000, 50 000 and
// 200 000 products (only at TOLV_BENCH_PRODUTOS when it is set), through its index and through the
// plain LIKE it replaced. At 200 000 products the tables outgrow the 256 MB cache of the test server,
// so some pages are read again from the data files there.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "products/BuscaRapida.h"
#include "products/ProdutosDados.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <mysql.h>
#include <vector>

namespace {

using bench::cargaDaMaquina;
using bench::mediana;
using bench::medirEmTurnos;

double medir(int vezes, const std::function<void(int)>& f)
{
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer e;
        e.start();
        f(i);
        t.push_back(double(e.nsecsElapsed()) / 1e6);
    }
    return mediana(t);
}

// Branch 00002 gets `total` products, "PRODUTO nnnnnn" with the numbers in a scrambled order (the
// product tables and the search index are emptied first; the index is filled by the product triggers).
void carregar(Connection& c, int total)
{
    std::printf("loading %d products...\n", total);
    for (const char* t : {"produtosfilial", "produtostrigramas", "produtostrigramasamostra"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, codigobarras, precovenda, "
                          "quantidade) select lpad(seq, 6, '0'), '00002', concat('PRODUTO ', "
                          "lpad((seq * 7919) mod :total, 6, '0')), concat('789', lpad(seq, 10, '0')), seq mod 100, "
                          "seq mod 50 from seq_1_to_%1")
               .arg(total),
           {{QStringLiteral("total"), total}});
    // The loaded rows written out before timing, so that the server is not writing them meanwhile.
    c.execRaw("FLUSH TABLES produtosfilial, produtostrigramas, produtostrigramasamostra FOR EXPORT");
    c.execRaw("UNLOCK TABLES");
    c.execRaw("ANALYZE TABLE produtosfilial, produtostrigramas, produtostrigramasamostra");
}

} // namespace

// Runs under the test kit's main (private database, offscreen application); it is not registered with
// CTest. TOLV_BENCH_PRODUTOS sets the number of products.
TEST(BuscaProdutos, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000, 1000);
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    glb_filial = QStringLiteral("00002");
    glb_tabelaProdutos = QStringLiteral("produtosfilial");

    Connection& c = testkit::db();
    carregar(c, total);

    MYSQL* bare = bench::conexaoNua(s);
    auto consultaNua = [&](const produtos::Consulta& q) {
        const QByteArray texto = c.expand(q.sql, q.params);
        mysql_real_query(bare, texto.constData(), texto.size());
        MYSQL_RES* r = mysql_store_result(bare);
        mysql_free_result(r);
    };

    const int vezes = 400;
    QRandomGenerator rnd(42);
    std::vector<int> chaves;
    for (int i = 0; i < vezes; ++i)
        chaves.push_back(1 + int(rnd.bounded(total)));
    auto codigo = [&](int i) { return QString::number(chaves[i]).rightJustified(6, QLatin1Char('0')); };
    struct Modo {
        const char* nome;
        std::function<produtos::Consulta(int)> consulta;
    };
    const std::vector<Modo> modos = {
        {"code (quick search)",
         [&](int i) {
             return produtos::montarBuscaRapida(
                 {.ordem = produtos::OrdemPesquisa::Codigo, .texto = codigo(i), .filial = glb_filial, .limite = 100},
                 glb_tabelaProdutos);
         }},
        {"barcode",
         [&](int i) {
             return produtos::montarBuscaRapida(
                 {.ordem = produtos::OrdemPesquisa::Barras,
                  .texto = QStringLiteral("789") + codigo(i).rightJustified(10, QLatin1Char('0')),
                  .filial = glb_filial,
                  .limite = 100},
                 glb_tabelaProdutos);
         }},
        {"description prefix",
         [&](int i) {
             return produtos::montarBuscaRapida(
                 {.texto = QStringLiteral("PRODUTO ") + codigo(i).left(4), .filial = glb_filial, .limite = 100},
                 glb_tabelaProdutos);
         }},
        // "&8-Palavra contida no texto": the same 100 rows found by a word inside the description.
        {"description word",
         [&](int i) {
             return produtos::montarBuscaRapida({.texto = QStringLiteral("O ") + codigo(i).left(4),
                                                 .palavraContida = true,
                                                 .filial = glb_filial,
                                                 .limite = 100},
                                                glb_tabelaProdutos);
         }},
    };
    std::printf("%-22s %12s %12s %8s\n", "look-up", "median ms", "bare ms", "ratio");
    for (const Modo& m : modos) {
        // Warm the caches once.
        produtos::abrirLista(m.consulta(0));
        consultaNua(m.consulta(0));
        const auto [nossa, nua] = medirEmTurnos(
            vezes, [&](int i) { produtos::abrirLista(m.consulta(i), glb_tabelaProdutos, glb_filial); },
            [&](int i) { consultaNua(m.consulta(i)); });
        std::printf("%-22s %12.3f %12.3f %8.2f\n", m.nome, nossa, nua, nua > 0 ? nossa / nua : 0);
    }
    std::printf("rows of the last list: %d; load average: %s\n", produtos::dados().ClientDataSetPrd1Pesq.recordCount(),
                cargaDaMaquina().constData());
    // The picker's read of the chosen product (all columns and the derived ones).
    const double leitura =
        medir(vezes, [&](int i) { produtos::lerProduto(glb_tabelaProdutos, codigo(i), glb_filial); });
    std::printf("%-22s %12.3f\n", "whole product by code", leitura);
    mysql_close(bare);
}

// The word-anywhere search at growing sizes: the 100 rows of "O nnnn" (a word inside the description),
// and the first 100 of "PRODUTO" (in every description), through the search index and through the
// plain LIKE over the description index that the register ran before. The descriptions are "PRODUTO
// nnnnnn", so the prefix search of "PRODUTO nnnn" finds the same rows through the description index:
// its time is that of reading those rows, the floor of any search that lists them.
TEST(BuscaProdutos, PalavraContidaPorTamanho)
{
    const int pedido = qEnvironmentVariableIntValue("TOLV_BENCH_PRODUTOS");
    const std::vector<int> tamanhos =
        pedido > 0 ? std::vector<int>{std::max(1000, pedido)} : std::vector<int>{10000, 50000, 200000};
    definirConexao(testkit::databaseSettings());
    glb_filial = QStringLiteral("00002");
    glb_tabelaProdutos = QStringLiteral("produtosfilial");
    Connection& c = testkit::db();
    const int vezes = 400;
    auto busca = [](const QString& texto, bool contida) {
        return produtos::montarBuscaRapida(
            {.texto = texto, .palavraContida = contida, .filial = glb_filial, .limite = 100}, glb_tabelaProdutos);
    };
    // The statement the register ran for a word anywhere before the search index.
    auto semIndice = [](const QString& texto) {
        return produtos::Consulta{SelectProdutosCampos() +
                                      QStringLiteral("produtosfilial force index (ix_produtos_filial_descricao) "
                                                     "where descricao like :padrao and codigofilial=:filial and "
                                                     "situacao <> 'Inativo' and situacaoinventario not in('07','08') "
                                                     "order by descricao, codigo limit 100"),
                                  {{QStringLiteral("padrao"), QStringLiteral("%") + texto + QStringLiteral("%")},
                                   {QStringLiteral("filial"), glb_filial}}};
    };
    auto codigos = [] {
        QStringList out;
        const DataSet& ds = produtos::dados().ClientDataSetPrd1Pesq;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.field(r, QStringLiteral("codigo")).asString();
        return out;
    };
    std::printf("%-9s %-22s %10s %10s %10s %5s\n", "products", "word search", "index ms", "plain ms", "prefix ms",
                "rows");
    for (int total : tamanhos) {
        carregar(c, total);
        QRandomGenerator rnd(42);
        std::vector<QString> numeros;
        for (int i = 0; i < vezes; ++i)
            numeros.push_back(QString::number(1 + rnd.bounded(total)).rightJustified(6, QLatin1Char('0')).left(4));
        struct Caso {
            const char* nome;
            std::function<QString(int)> palavra;
            std::function<QString(int)> prefixo;
        };
        const Caso casos[] = {
            {"word inside (O nnnn)", [&](int i) { return QStringLiteral("O ") + numeros[i]; },
             [&](int i) { return QStringLiteral("PRODUTO ") + numeros[i]; }},
            {"word in every row", [](int) { return QStringLiteral("PRODUTO"); },
             [](int) { return QStringLiteral("PRODUTO"); }},
        };
        for (const Caso& k : casos) {
            // The same rows all three ways.
            produtos::abrirLista(semIndice(k.palavra(0)));
            const QStringList esperado = codigos();
            const int linhas = produtos::abrirLista(busca(k.palavra(0), true));
            EXPECT_EQ(codigos(), esperado);
            produtos::abrirLista(busca(k.prefixo(0), false));
            EXPECT_EQ(codigos(), esperado);
            // One pass over the texts first: each reads its own product rows, which the server may not
            // hold in memory at the larger sizes. The three ways are timed apart, not in turns: each
            // plain search reads the whole description index, and would push out of the server's
            // memory the pages the others read.
            for (int i = 0; i < vezes; ++i)
                produtos::abrirLista(busca(k.palavra(i), true));
            const double indice = medir(vezes, [&](int i) { produtos::abrirLista(busca(k.palavra(i), true)); });
            const double prefixo = medir(vezes, [&](int i) { produtos::abrirLista(busca(k.prefixo(i), false)); });
            const double plano = medir(vezes / 4, [&](int i) { produtos::abrirLista(semIndice(k.palavra(i))); });
            std::printf("%-9d %-22s %10.3f %10.3f %10.3f %5d\n", total, k.nome, indice, plano, prefixo, linhas);
        }
    }
    std::printf("load average: %s\n", cargaDaMaquina().constData());
}
