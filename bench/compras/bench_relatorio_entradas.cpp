// The purchase entries report over a year of posted items (500 000 entradas rows, 5 branches, keyed day
// after day as entries are): the list and the totals the window runs when "&Filtrar" is pressed, for one
// month of one branch (the usual use), a month of every branch, and one invoice number. Prints the
// medians, with the list's statement sent bare through the C API beside it.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33104 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_relatorio_entradas_bench
//   ./build-programa/bench/compras/tolv_relatorio_entradas_bench

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "platform/testkit/TestDatabase.h"
#include "purchasing/RelatorioEntradas.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <mysql.h>

TEST(RelatorioEntradas, MedianaDoMes)
{
    const int linhas = bench::tamanho("TOLV_BENCH_ENTRADAS", 500000);
    definirConexao(testkit::databaseSettings());
    Connection& c = testkit::db();
    std::printf("loading %d posted entry items...\n", linhas);
    c.execRaw("DELETE FROM entradas");
    c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, descricao, quantidade, custo, "
                          "custocalculado, customedio, precovenda, data, dataemissao, fornecedor, nf, lancada, grupo) "
                          "select 1 + seq div 20, lpad(1 + seq mod 5, 5, '0'), lpad(seq mod 20000, 6, '0'), "
                          "concat('PRODUTO ', seq mod 20000), 1 + seq mod 7, 5, 5.5, 5.2, 9, "
                          "date '2026-01-01' + interval (seq * 365 div %1) day, "
                          "date '2026-01-01' + interval (seq * 365 div %1) day, "
                          "elt(1 + seq mod 4, 'ALFA', 'BETA', 'GAMA', 'DELTA'), 1 + seq div 20, 'X', 'MERCEARIA' "
                          "from seq_1_to_%1")
               .arg(linhas));
    c.execRaw("ANALYZE TABLE entradas");
    MYSQL* bare = bench::conexaoNua(testkit::databaseSettings());
    struct Caso {
        const char* nome;
        relatorio_entradas::Filtro f;
    };
    relatorio_entradas::Filtro mes;
    mes.inicio = QDate(2026, 6, 1);
    mes.fim = QDate(2026, 6, 30);
    relatorio_entradas::Filtro filial = mes;
    filial.filial = QStringLiteral("00001");
    relatorio_entradas::Filtro nota;
    nota.nf = QStringLiteral("12345");
    const Caso casos[] = {{"one month, one branch", filial}, {"one month, every branch", mes}, {"one invoice", nota}};
    for (const Caso& k : casos) {
        int quantos = 0;
        std::vector<double> t, lista, somas, nuas;
        const QByteArray texto = relatorio_entradas::textoListagem(c, k.f);
        for (int i = 0; i < 9; ++i) {
            lista.push_back(bench::cronometrar([&] { quantos = relatorio_entradas::listar(c, k.f).recordCount(); }));
            somas.push_back(bench::cronometrar([&] { relatorio_entradas::totais(c, k.f); }));
            nuas.push_back(bench::cronometrar([&] { bench::nua(bare, texto); }));
            t.push_back(lista.back() + somas.back());
        }
        std::printf("entries report, %s, over %d rows: %d items, list and totals median %.0f ms (list %.0f, the "
                    "list's statement bare %.0f, totals %.0f; load %s)\n",
                    k.nome, linhas, quantos, bench::mediana(t), bench::mediana(lista), bench::mediana(nuas),
                    bench::mediana(somas), bench::cargaDaMaquina().constData());
        EXPECT_LT(bench::mediana(t), 1000.0);
    }
    mysql_close(bare);
}
