// The purchase suggestion over a year of archived sales (2 000 000 rows, 20 000 products, 5 branches) for
// one branch, three months back as the screen proposes and a whole year: the query the screen runs.
// Prints the medians.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33076 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_sugestao_bench
//   ./build-programa/bench/compras/tolv_sugestao_bench

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "platform/testkit/TestDatabase.h"
#include "purchasing/Sugestao.h"

#include <gtest/gtest.h>
#include <cstdio>

TEST(Sugestao, MedianaDeUmaFilial)
{
    const int linhas = bench::tamanho("TOLV_BENCH_VENDAS", 2000000);
    const int produtos = 20000;
    definirConexao(testkit::databaseSettings());
    Connection& c = testkit::db();
    std::printf("loading %d archived sale rows...\n", linhas);
    for (const char* t : {"produtos", "vendaarquivo"})
        c.execRaw(QByteArray("DELETE FROM ") + t);
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, custo) select"
                          " lpad(seq, 6, '0'), '00001', concat('PRODUTO ', seq), seq mod 50, 5 from seq_1_to_%1")
               .arg(produtos));
    c.exec(QStringLiteral("insert into vendaarquivo (codigofilial, codigo, produto, quantidade, data, grupo) select"
                          " lpad(1 + seq mod 5, 5, '0'), lpad(1 + (seq * 7919) mod %1, 6, '0'), 'P', 1 + seq mod 3,"
                          " current_date - interval (seq mod 365) day, 'G' from seq_1_to_%2")
               .arg(produtos)
               .arg(linhas));
    c.execRaw("ANALYZE TABLE produtos, vendaarquivo");
    for (int meses : {3, 12}) {
        sugestao::Filtro f;
        f.filial = QStringLiteral("00001");
        f.dataTrabalho = QDate::currentDate();
        f.inicio = f.dataTrabalho.addMonths(-meses);
        int quantos = 0;
        std::vector<double> t;
        for (int i = 0; i < 9; ++i)
            t.push_back(bench::cronometrar([&] { quantos = sugestao::consultar(c, f).recordCount(); }));
        std::printf("suggestion over %d months of %d rows, branch 00001: %d products, median %.0f ms (load %s)\n",
                    meses, linhas, quantos, bench::mediana(t), bench::cargaDaMaquina().constData());
        EXPECT_LT(bench::mediana(t), 2000.0);
    }
}
