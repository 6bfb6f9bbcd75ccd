// Importing a supplier's NF-e of 990 items (the most an NF-e carries) into a branch of 200 000 products:
// the XML read, the checks, the supplier held, the header and items written in blocks, the codes cleaned
// and mapped through the dictionary and the products' data copied, in one transaction. Between timings
// the entry is deleted so the invoice is not a duplicate. Prints the median.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33076 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_importacao_nfe_bench
//   ./build-programa/bench/compras/tolv_importacao_nfe_bench

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"
#include "purchasing/ImportacaoNFe.h"
#include "purchasing/tests/NFeXmlTeste.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <cstdio>

TEST(ImportacaoNFe, MedianaDe990Itens)
{
    const int produtos = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000);
    definirConexao(testkit::databaseSettings());
    Connection& c = testkit::db();
    std::printf("loading %d products...\n", produtos);
    for (const char* t : {"produtos", "moventradas", "entradas", "dicodprodutos", "fornecedores", "filiais"})
        c.execRaw(QByteArray("DELETE FROM ") + t);
    c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, cnpj) values ('00001', 'MATRIZ',"
                          " '99888777000100')"));
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, custo, precovenda,"
                          " margemlucro, icms) select lpad(seq, 7, '0'), '00001', concat('PRODUTO ', seq), 10, 5, 8,"
                          " 30, 17 from seq_1_to_%1")
               .arg(produtos));
    // Every supplier code of the invoice is in the dictionary, pointing over the whole catalogue.
    c.exec(QStringLiteral("insert into dicodprodutos (codigo, fornecedor, codfornecedor, cnpjcpf) select"
                          " lpad(1 + seq * (%1 div 990), 7, '0'), 'GAMA', concat('F', seq), '55666777000188'"
                          " from seq_0_to_989")
               .arg(produtos));
    c.execRaw("ANALYZE TABLE produtos, dicodprodutos");
    nfe_teste::Nota n;
    for (int i = 0; i < 990; ++i)
        n.itens.push_back({QStringLiteral("F%1").arg(i), QStringLiteral("ITEM %1").arg(i), QStringLiteral("3.0000"),
                           QStringLiteral("12.3456"), QStringLiteral("37.04")});
    const QByteArray xml = n.xml();
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("BENCH");
    s.estacao = QStringLiteral("B1");
    const importacaonfe::Escolhas e{QStringLiteral("00001"), QStringLiteral("1.102"), QString(), QStringLiteral("00")};
    std::vector<double> tempos;
    for (int vez = 0; vez < 15; ++vez) {
        c.execRaw("DELETE FROM entradas");
        c.execRaw("DELETE FROM moventradas");
        QElapsedTimer t;
        t.start();
        const auto d = importacaonfe::importar(c, s, nfexml::ler(xml), e);
        tempos.push_back(t.nsecsElapsed() / 1e6);
        ASSERT_EQ(d.resultado, importacaonfe::Resultado::Importada) << d.mensagem.toStdString();
    }
    ASSERT_EQ(c.scalar(QStringLiteral("select count(*) from entradas where codigo <> ''")).toInt(), 990);
    const double m = bench::mediana(tempos);
    std::printf("importing an NF-e of 990 items over %d products: median %.1f ms (load %s)\n", produtos, m,
                bench::cargaDaMaquina().constData());
    EXPECT_LT(m, 1000.0);
}
