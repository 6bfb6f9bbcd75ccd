// A cash sale whose recording the server stops, for real: another workstation holding the rows past the
// wait, the sale's session killed at every try, a statement the server refuses. The cashier reads in
// Portuguese what happened and what to do, with the server's text after it; nothing was recorded, the
// coupon is still open, and pressing Enter again once the cause is gone records the sale.

#include "PosTestSupport.h"
#include "platform/db/Transaction.h"
#include "platform/testkit/Usuario.h"
#include "pos/GravacaoVenda.h"
#include "pos/VendaAtual.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"

#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <optional>

namespace postest {

namespace {

const QString kPassoDaParte = QStringLiteral("Obtendo documento. Informe o erro abaixo ao suporte : \r\r");

} // namespace

class FalhaGravacaoVenda : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo"});
        outra.setSettings(testkit::databaseSettings());
    }
    void TearDown() override
    {
        pos::definirPassoGravacaoParaTestes({});
        pos::conexaoVendas().execRaw("SET SESSION innodb_lock_wait_timeout = DEFAULT");
        PosTest::TearDown();
    }

    static int contar(const char* sql) { return testkit::db().scalar(QString::fromLatin1(sql)).toInt(); }

    // A pack of rice rung up, the payment screen opened with Page Up, Enter on the cash amount while
    // `provocar` stops the recording; then `liberar` takes the cause away and Enter is pressed again.
    // Returns the messages shown at the first Enter; `doc` the document of the second.
    QStringList vender(const std::function<void()>& provocar, const std::function<void()>& liberar, int& doc)
    {
        T_PDV2 itens;
        testkit::mostrar(itens);
        testkit::digitarEnter(QStringLiteral("789"));
        QStringList mensagens;
        responder->onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_PDV3&>(d);
            testkit::mostrar(f);
            EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
            provocar();
            testkit::tecla(Qt::Key_Return);
            mensagens = responder->texts();
            EXPECT_EQ(f.doc, 0);
            // Nothing of the sale was written: no header, no item, no cash line.
            EXPECT_EQ(contar("select count(*) from contdocs"), 0);
            EXPECT_EQ(contar("select count(*) from venda"), 0);
            EXPECT_EQ(contar("select count(*) from caixa"), 0);
            EXPECT_EQ(bematech().documento(), devices::Documento::CupomFiscal);
            liberar();
            responder->clear();
            EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
            testkit::tecla(Qt::Key_Return);
            doc = f.doc;
            return f.result();
        });
        testkit::tecla(Qt::Key_PageUp);
        return mensagens;
    }

    Connection outra{QStringLiteral("outra estacao")};
};

TEST_F(FalhaGravacaoVenda, ConflictLostConnectionAndRefusalReachTheCashierInPortuguese)
{
    struct Caso {
        const char* nome;
        std::function<void()> provocar, liberar;
        QString frase;
    };
    std::optional<Transaction> trava;
    const std::vector<Caso> casos = {
        {"another workstation holds the rows past the wait",
         [&] {
             // Every new sale header waits for this lock (the whole table read for update).
             trava.emplace(outra);
             outra.select(QStringLiteral("select id from contdocs for update"));
             pos::conexaoVendas().execRaw("SET SESSION innodb_lock_wait_timeout = 1");
         },
         [&] { trava.reset(); },
         QStringLiteral("Outra estação gravava os mesmos dados ao mesmo tempo e esta operação foi desfeita: nada "
                        "dela foi gravado. Pressione de novo para repetir.")},
        {"the sale's session is killed at every try",
         [&] {
             pos::definirPassoGravacaoParaTestes([&](const QString& p) {
                 if (p != QLatin1String("cabecalho"))
                     return;
                 const QVariant id = pos::conexaoVendas().scalar(QStringLiteral("select connection_id()"));
                 outra.exec(QStringLiteral("kill connection :id"), {{QStringLiteral("id"), id}});
             });
         },
         [&] { pos::definirPassoGravacaoParaTestes({}); },
         QStringLiteral("A conexão com o servidor de banco de dados caiu e a operação pode não ter sido concluída. "
                        "Verifique a rede, confira se ela foi gravada e, se não foi, pressione de novo.")},
        {"the server refuses the sale's header",
         [&] {
             outra.execRaw("ALTER TABLE contdocs ADD CONSTRAINT recusa_de_teste CHECK (total < 0)");
         },
         [&] { outra.execRaw("ALTER TABLE contdocs DROP CONSTRAINT recusa_de_teste"); },
         QStringLiteral("O servidor de banco de dados recusou esta operação, que não foi gravada. Confira os dados e "
                        "pressione de novo; se a recusa se repetir, informe ao suporte a mensagem abaixo.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A desk with no sale: the next sale rung up by the case before is dropped with its coupon.
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "vendas", "vendascupom"});
        bematech().reset();
        responder->clear();
        int doc = 0;
        const QStringList mensagens = vender(caso.provocar, caso.liberar, doc);
        ASSERT_EQ(mensagens.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();
        const QString m = mensagens.front();
        EXPECT_TRUE(m.startsWith(kPassoDaParte + caso.frase + QStringLiteral("\r\rMensagem do servidor (")))
            << m.toStdString();
        // Pressed again, the sale is recorded once and its coupon closed.
        EXPECT_GT(doc, 0);
        EXPECT_EQ(contar("select count(*) from contdocs"), 1);
        EXPECT_EQ(contar("select count(*) from venda"), 1);
        EXPECT_EQ(testkit::db().scalar(QStringLiteral("select group_concat(concat(tipopagamento, ' ', valor)) from caixa"))
                      .toString(),
                  QStringLiteral("DH 10.50"));
        EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
        // The cash was put on the coupon once, though Enter was pressed twice.
        EXPECT_EQ(bematech().tapeText().count(QStringLiteral("Dinheiro")), 1) << bematech().tapeText().toStdString();
        EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
        // The desk is free: the next sale's item is taken on a new coupon.
        T_PDV2 proxima;
        testkit::mostrar(proxima);
        testkit::digitarEnter(QStringLiteral("789"));
        EXPECT_EQ(proxima.txtsoma->text(), QStringLiteral("10.50"))
            << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(bematech().documento(), devices::Documento::CupomFiscal);
    }
}

} // namespace postest
