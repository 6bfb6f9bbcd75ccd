// Goal: exporting 20 000 customers and 20 000 products as catalogue XML files under 10 s each, the city
// code looked up once per city and state (against one query per customer, timed beside it). Sizes by
// TOLV_BENCH_CLIENTES / TOLV_BENCH_PRODUTOS.

#include "bench/BenchApoio.h"
#include "core/ConsultasFiscais.h"
#include "core/DataModules.h"
#include "invoices/CatalogoNFe.h"
#include "platform/testkit/TestDatabase.h"

#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

TEST(BenchCatalogoNFe, ClientesEProdutos)
{
    Connection& c = testkit::db();
    definirConexao(testkit::databaseSettings());
    const int nClientes = bench::tamanho("TOLV_BENCH_CLIENTES", 20000);
    const int nProdutos = bench::tamanho("TOLV_BENCH_PRODUTOS", 20000);
    testkit::clearTables({"clientes", "produtos"});
    // Customers spread over the municipalities of one state (and an unknown city every tenth).
    c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, endereco, numero, bairro, cidade, estado, cep, "
                          "telefone, codigofilial) select s.seq, concat('CLIENTE ', s.seq), lpad(s.seq, 11, '0'), "
                          "'RUA DA ÁGUA', '10', 'CENTRO', if(s.seq mod 10 = 0, 'NENHUMA', m.nome), 'SP', '13000000', "
                          "'(19)33334444', '00001' from seq_1_to_%1 s join (select nome, row_number() over "
                          "(order by id) - 1 as k from tab_municipios where iduf=35) m on m.k = s.seq mod 200")
               .arg(nClientes));
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, ncm, unidade, "
                          "precovenda, origem, tributacao, icms) select seq, '00001', concat('PRODUTO ', seq), "
                          "concat('789', lpad(seq, 10, '0')), '10063021', 'UN', 9.9, '0', '00', 18 from seq_1_to_%1")
               .arg(nProdutos));
    QTemporaryDir pasta;
    const DataSet clientes = notas::clientesParaCatalogo(c, {});
    const DataSet produtos = notas::produtosParaCatalogo(c, {});
    ASSERT_EQ(clientes.recordCount(), nClientes);

    int nc = 0, np = 0;
    const double tClientes = bench::cronometrar([&] { nc = notas::exportarClientesCatalogo(clientes, {}, pasta.filePath("c")); });
    const double tProdutos = bench::cronometrar([&] { np = notas::exportarProdutosCatalogo(produtos, {}, pasta.filePath("p")); });
    // The look-ups the cache saves: one query per customer.
    const double tSemCache = bench::cronometrar([&] {
        for (int r = 0; r < clientes.recordCount(); ++r)
            RetornaCodigoMunicipio(QStringLiteral("M"), clientes.field(r, QStringLiteral("cidade")).asString(),
                                   clientes.field(r, QStringLiteral("estado")).asString());
    });
    std::printf("catalogue XML: %d customers in %.0f ms, %d products in %.0f ms; city look-ups one per customer "
                "alone %.0f ms (load %s)\n",
                nc, tClientes, np, tProdutos, tSemCache, bench::cargaDaMaquina().constData());
    EXPECT_EQ(nc, nClientes);
    EXPECT_LT(tClientes, 10000);
    EXPECT_LT(tProdutos, 10000);
}
