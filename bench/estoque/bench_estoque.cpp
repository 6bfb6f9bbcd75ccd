// The register's stock writes with 200 000 products in the branch table, through the code the screens
// use (statements with bound values on the main data module's connection, one transaction each),
// against the same statement texts sent bare through the C API in a bare transaction.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33077 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_estoque_bench
//   TOLV_BENCH_PRODUTOS=200000 ./build-programa/bench/estoque/tolv_estoque_bench
//
// "Marca todos filtrados" over a filter of a quarter of the products (50 000 rows at 200 000): the
// marks outside the filter cleared, the filter's rows marked. The adjustment confirmation of one
// product: the row locked and read, the product updated, the auditoria and acerto rows inserted. Each
// prints its median, the bare median and their ratio; the two are timed in turns.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "products/EstoqueProduto.h"

#include <gtest/gtest.h>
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
using bench::nua;

void carregar(Connection& c, int total)
{
    std::printf("loading %d products...\n", total);
    c.execRaw("TRUNCATE TABLE produtosfilial");
    c.execRaw("TRUNCATE TABLE acerto");
    c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, grupo, quantidade, marcado) "
                          "select lpad(seq, 6, '0'), '00002', concat('PRODUTO ', lpad(seq, 6, '0')), "
                          "concat('G', seq mod 4), seq mod 50, if(seq mod 10 = 0, 'X', '') from seq_1_to_%1")
               .arg(total));
    c.execRaw("ANALYZE TABLE produtosfilial");
}

} // namespace

TEST(EstoqueRegistro, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000, 1000);
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    Connection& c = testkit::db();
    carregar(c, total);
    MYSQL* bare = bench::conexaoNua(s);

    Sessao sessao;
    sessao.filial = QStringLiteral("00002");
    sessao.operador = QStringLiteral("BENCH");
    sessao.tabelaProdutos = QStringLiteral("produtosfilial");

    produtos::FiltroProdutos filtro;
    filtro.filial = QStringLiteral("00002");
    filtro.grupo = QStringLiteral("G1");
    const auto [fora, dentro] = estoque::consultasMarcarFiltrados(sessao, filtro);
    const QByteArray foraTexto = c.expand(fora.sql, fora.params);
    const QByteArray dentroTexto = c.expand(dentro.sql, dentro.params);
    qint64 marcados = 0;
    const auto [marcar, marcarNua] = medirEmTurnos(
        15, [&](int) { marcados = estoque::marcarFiltrados(c, sessao, filtro); },
        [&](int) {
            nua(bare, "START TRANSACTION");
            nua(bare, foraTexto);
            nua(bare, dentroTexto);
            nua(bare, "COMMIT");
        });
    std::printf("%-24s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-24s %12.3f %12.3f %8.2f   (%lld rows marked)\n", "mark all filtered", marcar, marcarNua,
                marcarNua > 0 ? marcar / marcarNua : 0, static_cast<long long>(marcados));

    QRandomGenerator rnd(7);
    std::vector<QString> codigos;
    for (int i = 0; i < 400; ++i)
        codigos.push_back(QString::number(1 + rnd.bounded(total)).rightJustified(6, QLatin1Char('0')));
    const auto [acerto, acertoNua] = medirEmTurnos(
        int(codigos.size()),
        [&](int i) {
            estoque::Acerto a;
            a.filial = QStringLiteral("00002");
            a.codigo = codigos[i];
            a.descricao = QStringLiteral("PRODUTO ") + codigos[i];
            a.quantidade = Currency::fromUnits(100 + i);
            a.prateleira = Currency::fromUnits(1);
            a.observacao = QStringLiteral("contagem");
            estoque::gravarAcerto(c, sessao, a);
        },
        [&](int i) {
            const QByteArray k = codigos[i].toLatin1();
            const QByteArray q = QByteArray::number(200 + i);
            nua(bare, "START TRANSACTION");
            nua(bare, "select quantidade from produtosfilial where codigo = '" + k +
                          "' and codigofilial = '00002' for update");
            nua(bare, "update produtosfilial set quantidade = " + q + ", qtdprateleiras = 1 where codigo = '" + k +
                          "' and codigofilial = '00002'");
            nua(bare, "insert into auditoria (codigofilial, usuario, usuariosolicitante, hora, data, tabela, acao, "
                      "documento, codigoproduto, local, observacao) values ('00002', 'BENCH', '', current_time, "
                      "current_date, 'Produtos', 'Acerto de estoque', 0, '" +
                          k + "', 'PRODUTO " + k + "', 'contagem')");
            nua(bare, "insert into acerto (codigofilial, codigo, descricao, qtdanterior, qtdnova, diferenca, data, "
                      "hora, usuario, observacao) values ('00002', '" +
                          k + "', 'PRODUTO " + k + "', 1, " + q + ", " + q +
                          " - 1, current_date, current_time, 'BENCH', 'contagem')");
            nua(bare, "COMMIT");
        });
    std::printf("%-24s %12.3f %12.3f %8.2f\n", "adjustment confirmation", acerto, acertoNua,
                acertoNua > 0 ? acerto / acertoNua : 0);
    std::printf("load average: %s\n", cargaDaMaquina().constData());
    mysql_close(bare);
}
