// A workstation that starts while four others sell: its schema update (a new program version) runs
// while the sales are recorded; the start succeeds and every sale is recorded whole, once.

#include "pos/GravacaoVenda.h"

#include "platform/db/Connection.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"
#include "schema/Schema.h"

#include <gtest/gtest.h>

namespace {

// Rings up three items at 10 and one cash payment of 30 as work rows of this ip, then records them
// as one sale. The total must agree with those rows: 3 x 10 = 30.
void venderTres(Connection& c, const QString& ip)
{
    for (int nr = 1; nr <= 3; ++nr)
        c.exec(QStringLiteral("call RegistrarItemVenda(:ip, '00001', 'ANA', 'A1', 'A1', 1, 10, 1, 10, :nr, 0, 0, '',"
                              " '', 'UN', 0, 0, '')"),
               {{QStringLiteral("ip"), ip}, {QStringLiteral("nr"), nr}});
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, CodigoFilial, tipopagamento, valor, data, dataexe, operador)"
                          " values (:ip, '00001', 'DH', 30, current_date, current_date, 'ANA')"),
           {{QStringLiteral("ip"), ip}});
    pos::CabecalhoVenda cab;
    cab.totalBruto = Currency::fromString(QStringLiteral("30"));
    cab.total = cab.totalBruto;
    pos::gravarVenda(c, cab, ip, QStringLiteral("00001"), QStringLiteral("ANA"), QString());
}

TEST(EsquemaDuranteVendasTest, AtualizacaoDoEsquemaEnquantoQuatroEstacoesVendem)
{
    Connection& db = testkit::db();
    // The counts at the end cover whole tables, so rows left by another test would break them.
    testkit::clearTables({"vendas", "caixas", "vendascupom", "contdocs", "venda", "caixa", "processo", "produtos",
                          "configfinanc"});
    db.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
    db.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, custo,"
                           " customedio) values ('A1', '00001', 'A1', 1000, 1000, 1, 1)"));
    // Every workstation has a sale recorded already, whose rows an older start-up used to sweep.
    for (int i = 0; i < 4; ++i)
        venderTres(db, QStringLiteral("10.0.1.%1").arg(i));
    const int vendasPorEstacao = 8;

    for (int rodada = 0; rodada < 1; ++rodada) {
        SCOPED_TRACE(rodada);
        // A stored digest that differs from the program's makes the schema look outdated, so the
        // fifth worker has an update to apply.
        db.exec(QStringLiteral("update esquemaaplicado set resumo = 'versao anterior'"));
        bool aplicou = false;
        // Workers 0 to 3 sell, each under its own ip so that their work rows stay apart; worker 4
        // only updates the schema. Its result in aplicou is read after all five are done.
        const auto desfechos = testkit::aoMesmoTempo(5, [&](int i, Connection& c) {
            if (i == 4) {
                aplicou = schema::atualizar(c, testkit::databaseSettings()).aplicado;
                return;
            }
            for (int v = 0; v < vendasPorEstacao; ++v)
                venderTres(c, QStringLiteral("10.0.1.%1").arg(i));
        });
        // Stops at the first failed worker, with the outcomes of all in the message, since the
        // totals below assume that every sale went through.
        for (const auto& d : desfechos)
            ASSERT_TRUE(d.ok) << testkit::descrever(desfechos).toStdString();
        EXPECT_TRUE(aplicou);
        // The update must also have replaced the altered digest with the program's own.
        EXPECT_EQ(db.scalar(QStringLiteral("select resumo from esquemaaplicado")).toString(), schema::digest());
    }
    // Four workstations with one earlier sale and eight concurrent ones each give 4 x 9 = 36
    // sales, hence 108 item rows and a stock of 1000 - 108 = 892. This counts a single round; more
    // rounds in the loop above would need a larger total.
    const qint64 vendas = 4 * (1 + vendasPorEstacao);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from contdocs where concluido = 'S'")).toLongLong(), vendas);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from venda")).toLongLong(), 3 * vendas);
    EXPECT_EQ(db.scalar(QStringLiteral("select cast(quantidade as signed) from produtos")).toLongLong(),
              1000 - 3 * vendas);
}

} // namespace
