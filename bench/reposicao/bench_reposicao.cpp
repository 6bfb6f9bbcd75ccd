// The deposit/shelf report of a branch of 200 000 products, each of its three kinds, through the code
// the screen uses (the bound query read into a data set and laid out on the text-report frame),
// against the same query sent bare through the C API and read whole.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33074 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_reposicao_bench
//   TOLV_BENCH_PRODUTOS=200000 ./build-programa/bench/reposicao/tolv_reposicao_bench
//
// Each kind prints its median, the bare median and their ratio; the target is a median under 1 s.

#include "bench/BenchApoio.h"
#include "platform/testkit/TestDatabase.h"
#include "stock/Reposicao.h"
#include "stock/screens/ImpressaoReposicao.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <mysql.h>

TEST(Reposicao, MedianasDepositoPrateleiras)
{
    const int total = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000, 1000);
    const int vezes = bench::tamanho("TOLV_BENCH_VEZES", 5);
    const ConnectionSettings cfg = testkit::databaseSettings();
    Connection& c = testkit::db();
    std::printf("loading %d products...\n", total);
    for (const char* t : {"TRUNCATE TABLE produtosfilial", "DELETE FROM filiais"})
        c.execRaw(t);
    c.exec(
        QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values ('00002', 'BAIRRO', 'LOJA')"));
    // A mix of the three kinds and of products listed by none: shelves below one unit, empty
    // deposits, negatives, well-stocked ones.
    c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade, qtdprateleiras) "
                          "select lpad(seq, 6, '0'), '00002', concat('PRODUTO ', seq), "
                          "case seq mod 4 when 0 then 10 when 1 then 4 when 2 then 2 else 8 end, "
                          "case seq mod 4 when 0 then 0.5 when 1 then 4 when 2 then 3 else 5 end "
                          "from seq_1_to_%1")
               .arg(total));
    c.execRaw("ANALYZE TABLE produtosfilial");
    MYSQL* bare = bench::conexaoNua(cfg);
    estoque::CabecalhoReposicao cab;
    cab.fantasia = QStringLiteral("LOJA");
    cab.filial = QStringLiteral("00002 BAIRRO");
    cab.operador = QStringLiteral("BENCH");
    cab.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    cab.data = cab.agora.date();
    const char* filtros[] = {
        "quantidade - qtdprateleiras > 0 and qtdprateleiras < 1 and quantidade > 0",
        "quantidade - qtdprateleiras = 0 and quantidade > 0",
        "(quantidade - qtdprateleiras < 0 or qtdprateleiras < 0)",
    };
    const char* nomes[] = {"shelves to fill", "empty deposit", "negative quantities"};
    std::printf("%-34s %12s %12s %8s %8s\n", "kind", "median ms", "bare ms", "ratio", "pages");
    for (int k = 0; k < 3; ++k) {
        const auto tipo = estoque::TipoDepPrat(k);
        int paginas = 0;
        const auto [m, mn] = bench::medirEmTurnos(
            vezes,
            [&](int) {
                const report::TextReport r =
                    estoque::relatorioDepPrat(estoque::linhasDepPrat(c, QStringLiteral("00002"), tipo), cab, tipo);
                paginas = r.page();
            },
            [&](int) {
                bench::nua(bare, QByteArray("select codigo, descricao, quantidade, qtdprateleiras, quantidade - "
                                            "qtdprateleiras as deposito from produtosfilial where codigofilial = "
                                            "'00002' and ") +
                                     filtros[k] + " order by descricao");
            });
        std::printf("%-34s %12.1f %12.1f %8.2f %8d\n", nomes[k], m, mn, mn > 0 ? m / mn : 0, paginas);
        EXPECT_LT(m, 1000.0) << nomes[k];
    }
    std::printf("(%d products, %d runs) load average: %s\n", total, vezes, bench::cargaDaMaquina().constData());
    mysql_close(bare);
}
