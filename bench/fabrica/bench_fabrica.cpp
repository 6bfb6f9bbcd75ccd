// Goal: concluding a batch of 200 items, each product made of 10 raw materials, against 200 000 products
// of the head office (TOLV_BENCH_PRODUTOS to change it): under 500 ms median, with the machine's load.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/TestDatabase.h"
#include "services/Producao.h"

#include <cstdio>
#include <gtest/gtest.h>

TEST(BenchFabrica, ConcluirLote)
{
    definirConexao(testkit::databaseSettings());
    const int n = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000, 3000);
    Connection& c = testkit::db();
    // The benchmark's own database: the search index of descriptions is not what is measured, and
    // filling it row by row would take most of the run (the update trigger, which the conclusion
    // meets, stays).
    c.exec(QStringLiteral("drop trigger if exists produtos_trigramas_ai"));
    c.exec(QStringLiteral("drop trigger if exists produtos_trigramas_ad"));
    testkit::clearTables({"produtos", "produtoscomposicao", "contproducao", "producao", "moventradas", "entradas",
                          "entradagrade", "filiais", "configfinanc"});
    c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, empresa) values ('00001', 'Matriz', 'FABRICA')"));
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, custo, tipo) "
                          "select seq, '00001', concat('PRODUTO ', seq), 100000, 1 + seq mod 7, "
                          "if(seq <= 2000, '2 - Mat Prima', '0 - Produto') from seq_1_to_%1")
               .arg(n));
    // Products 2001..2200 are made of ten of the first 2000 each.
    c.exec(QStringLiteral("insert into produtoscomposicao (codigofilial, codigo, descricao, codigomateria, "
                          "descricaomateria, quantidade, unidade, custo, custototal) "
                          "select '00001', p.seq, concat('PRODUTO ', p.seq), (p.seq * 7 + m.seq * 13) mod 2000 + 1, "
                          "'MATERIA', 1 + m.seq mod 3, 'UN', 1.5, 1.5 * (1 + m.seq mod 3) "
                          "from seq_2001_to_2200 p join seq_1_to_10 m"));
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("BENCH");
    s.estacao = QStringLiteral("10.0.0.1");
    const int vezes = 7;
    std::vector<qint64> lotes;
    for (int v = 0; v < vezes; ++v) {
        const qint64 lote = fabrica::criarLote(c, s, QStringLiteral("00001"));
        for (int i = 2001; i <= 2200; ++i) {
            fabrica::ItemLote it;
            it.codigo = QString::number(i);
            it.produto = QStringLiteral("PRODUTO %1").arg(i);
            it.quantidade = Currency::fromUnits(1 + i % 5);
            fabrica::incluirItemLote(c, s, lote, it);
        }
        lotes.push_back(lote);
    }
    std::vector<double> tempos;
    for (qint64 lote : lotes)
        tempos.push_back(bench::cronometrar(
            [&] { fabrica::concluirLote(c, lote, QStringLiteral("BENCH"), QStringLiteral("10.0.0.1")); }));
    const double m = bench::mediana(tempos);
    std::printf("Batch of 200 items x 10 raw materials against %d products: conclusion %.1f ms median "
                "(goal < 500 ms); load average %s\n",
                n, m, bench::cargaDaMaquina().constData());
    EXPECT_LT(m, 500.0);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from entradas")).toInt(), 200 * vezes);
    testkit::clearTables({"produtos", "produtoscomposicao", "contproducao", "producao", "moventradas", "entradas"});
}
