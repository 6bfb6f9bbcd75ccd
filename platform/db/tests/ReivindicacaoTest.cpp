// Claims as rows: workstations that take one claim at the same moment run their guarded work one after
// another; a claim held by a workstation that vanished (its session silent, its transaction open) ends
// within the configured bound; a claim held across statements that end transactions (a connection of
// its own) holds while its holder lives and lets go when it goes.

#include "platform/db/Reivindicacao.h"
#include "platform/db/Transaction.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class ReivindicacaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anteriores = db::prazosReivindicacao();
        Connection& c = testkit::db();
        db::criarTabelaReivindicacoes(c);
        c.execRaw("CREATE TABLE IF NOT EXISTS reivindicacao_teste (id INT PRIMARY KEY, valor INT NOT NULL)");
        c.execRaw("DELETE FROM reivindicacao_teste");
        c.execRaw("INSERT INTO reivindicacao_teste VALUES (1, 0)");
    }
    void TearDown() override { db::definirPrazosReivindicacao(anteriores); }

    static std::unique_ptr<Connection> estacao()
    {
        auto c = std::make_unique<Connection>(QStringLiteral("silenciosa"));
        c->setSettings(testkit::databaseSettings());
        return c;
    }

    db::PrazosReivindicacao anteriores;
};

TEST_F(ReivindicacaoTest, QuemTomaAMesmaReivindicacaoTrabalhaUmDeCadaVez)
{
    // Each workstation reads the value without a lock, and writes it back plus one: without the claim
    // two of them would read the same value and one increment would be lost.
    const int estacoes = 6;
    const auto desfechos = testkit::aoMesmoTempo(estacoes, [](int, Connection& c) {
        db::emTransacao(c, [&] {
            db::reivindicar(c, QStringLiteral("teste.contador"), QStringLiteral("ocupado"));
            const int v = c.scalar(QStringLiteral("select valor from reivindicacao_teste where id = 1")).toInt();
            c.exec(QStringLiteral("update reivindicacao_teste set valor = :v where id = 1"),
                   {{QStringLiteral("v"), v + 1}});
        });
    });
    for (const auto& d : desfechos)
        ASSERT_TRUE(d.ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select valor from reivindicacao_teste where id = 1")).toInt(),
              estacoes);
}

TEST_F(ReivindicacaoTest, ReivindicacaoDeUmaEstacaoQueSumiuTerminaNoPrazo)
{
    db::definirPrazosReivindicacao({30, 2});
    // The holder takes the claim and says nothing more, as a workstation whose power went off.
    auto sumida = estacao();
    sumida->begin();
    db::reivindicar(*sumida, QStringLiteral("teste.sumida"), QStringLiteral("ocupado"));

    const auto desfechos = testkit::aoMesmoTempo(2, [](int, Connection& c) {
        db::emTransacao(c, [&] {
            db::reivindicar(c, QStringLiteral("teste.sumida"),
                            QStringLiteral("A reivindicação não terminou com a estação que sumiu."));
        });
    });
    // Both had it before their own wait of 30 s ran out: the server ended the silent session after 2 s.
    for (const auto& d : desfechos)
        ASSERT_TRUE(d.ok) << testkit::descrever(desfechos).toStdString();
}

TEST_F(ReivindicacaoTest, LimiteDeSilencioValeSoEnquantoAReivindicacaoDura)
{
    // The bound of silence is the claim's: once its transaction ends, by a commit or a rollback, the
    // workstation's session has the server's own bound again, so a window that later keeps a transaction
    // open while its operator answers a question is never ended for the claim's sake.
    db::definirPrazosReivindicacao({30, 7});
    Connection& c = testkit::db();
    const QString sessao = QStringLiteral("select @@session.idle_write_transaction_timeout");
    const qint64 servidor = c.scalar(QStringLiteral("select @@global.idle_write_transaction_timeout")).toLongLong();
    ASSERT_NE(servidor, 7);
    for (bool confirma : {true, false}) {
        SCOPED_TRACE(confirma);
        {
            Transaction t(c);
            db::reivindicar(c, QStringLiteral("teste.limite"), QStringLiteral("ocupado"));
            db::reivindicar(c, QStringLiteral("teste.limite2"), QStringLiteral("ocupado"));
            EXPECT_EQ(c.scalar(sessao).toLongLong(), 7);
            if (confirma)
                t.commit();
        }
        EXPECT_EQ(c.scalar(sessao).toLongLong(), servidor);
        // The next transaction of the session, without a claim, keeps the server's bound.
        db::emTransacao(c, [&] { c.exec(QStringLiteral("update reivindicacao_teste set valor = valor + 1")); });
        EXPECT_EQ(c.scalar(sessao).toLongLong(), servidor);
    }
}

TEST_F(ReivindicacaoTest, EsperaAlemDoPrazoRecusaComOTextoDado)
{
    db::definirPrazosReivindicacao({1, 60});
    auto dona = estacao();
    dona->begin();
    db::reivindicar(*dona, QStringLiteral("teste.ocupada"), QStringLiteral("ocupado"));
    const auto desfechos = testkit::aoMesmoTempo(1, [](int, Connection& c) {
        Transaction t(c);
        db::reivindicar(c, QStringLiteral("teste.ocupada"), QStringLiteral("Outra estação está trabalhando."));
    });
    EXPECT_FALSE(desfechos[0].ok);
    EXPECT_EQ(desfechos[0].codigoErro, 1205u);
    EXPECT_TRUE(desfechos[0].erro.endsWith(QStringLiteral("Outra estação está trabalhando."))) << desfechos[0].erro.toStdString();
    dona->rollback();
}

TEST_F(ReivindicacaoTest, ReivindicacaoAParteValeEnquantoODonoVive)
{
    db::definirPrazosReivindicacao({3, 1});
    {
        // Held on a connection of its own while its owner works elsewhere: a workstation that waits
        // three times the bound of silence still finds it held, since the owner keeps it alive.
        db::ReivindicacaoAParte vez(testkit::databaseSettings(), QStringLiteral("teste.aparte"),
                                    QStringLiteral("ocupado"));
        const auto desfechos = testkit::aoMesmoTempo(1, [](int, Connection& e) {
            Transaction t(e);
            db::reivindicar(e, QStringLiteral("teste.aparte"), QStringLiteral("ainda com o dono"));
        });
        EXPECT_FALSE(desfechos[0].ok);
        EXPECT_TRUE(desfechos[0].erro.endsWith(QStringLiteral("ainda com o dono"))) << desfechos[0].erro.toStdString();
    }
    // Gone with its owner.
    const auto depois = testkit::aoMesmoTempo(1, [](int, Connection& e) {
        Transaction t(e);
        db::reivindicar(e, QStringLiteral("teste.aparte"), QStringLiteral("ainda com o dono"));
    });
    EXPECT_TRUE(depois[0].ok) << testkit::descrever(depois).toStdString();
}

} // namespace
