// What the cashier reads and clicks at the desk: the cash pre-filled with the amount due is no payment
// until typed (a click into the card field pays it all by card, whose panel takes OK as soon as the
// card is chosen); one seller per sale, the operator's, in every table and on the coupon; the change
// of the last sale readable on the idle screen until the next sale starts; "Total pago" after a down
// payment; a used return told as used, and "Cancelar" of its panel putting the fields back.

#include "PosTestSupport.h"
#include "ServicosPdvTeste.h"
#include "fiscal/CupomFiscal.h"
#include "platform/testkit/Usuario.h"
#include "pos/screens/T_PDV.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace postest {

class CaixaLeitura : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "cartoes", "movcartoes",
                              "devolucao", "contdevolucao"});
        testkit::db().exec(QStringLiteral(
            "insert into cartoes (codigofilial, descricao, tipo, tipopagamento, DescricaoPgtCupom, rede) values "
            "('00001', 'VISA CREDITO', 'CA', 'CR', 'Cartao', 0), ('00001', 'MASTER', 'CA', 'CR', 'Cartao', 0)"));
        responder->setDefaultAnswer(false);
    }
    void TearDown() override
    {
        instalarServicosPdv();
        PosTest::TearDown();
    }

    // One ARROZ 5KG (10.50) rung up on the item screen, then Page Up and the payment screen driven by
    // the road; the document recorded (0 when none).
    int vender(const std::function<void(T_PDV3&)>& roteiro, int quantidade = 1)
    {
        int doc = 0;
        T_PDV2 itens;
        testkit::mostrar(itens);
        testkit::digitarEnter(quantidade == 1 ? QStringLiteral("789") : QString::number(quantidade) + QStringLiteral("*789"));
        responder->onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_PDV3&>(d);
            testkit::mostrar(f);
            roteiro(f);
            doc = f.doc;
            return f.result();
        });
        testkit::tecla(Qt::Key_PageUp);
        return doc;
    }

    static QStringList linhas(const QString& sql) { return testkit::linhas(testkit::db(), sql); }
};

// The cash field left untouched, a click into "Cartão/CHQ": the card takes the whole amount; the card
// picked with the mouse and OK clicked at once (the count never visited) pays it.
TEST_F(CaixaLeitura, AnUntypedCashAmountIsNoPaymentAndTheCardPanelTakesOkOnceTheCardIsChosen)
{
    QStringList vistos;
    const int doc = vender([&](T_PDV3& f) {
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
        ASSERT_EQ(f.dinheiro->text(), QStringLiteral("10.50"));
        testkit::clicarEm(f.cartao);
        vistos << f.dinheiro->text() << f.cartao->text();
        testkit::clicarEm(f.devolucao); // leaving the card field opens its panel
        ASSERT_TRUE(f.pnlCA->isVisible());
        testkit::escolherComMouse(f.ComboCartao, QStringLiteral("MASTER"));
        vistos << QString::number(f.btokcartao->isEnabled());
        testkit::clicar(f.btokcartao);
    });
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("0.00"), QStringLiteral("10.50"), QStringLiteral("1")}));
    ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("Cartao"))) << bematech().tapeText().toStdString();
    EXPECT_FALSE(bematech().tapeText().contains(QStringLiteral("Dinheiro"))) << bematech().tapeText().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select concat(tipopagamento, ' ', valor) from caixa where documento=") +
                     QString::number(doc)),
              QStringList{QStringLiteral("CA 10.50")});
}

// The operator's seller (ADMIN, seller 001) is the sale's: in its header, payment lines and items, and
// on the coupon's footer.
TEST_F(CaixaLeitura, TheSaleCarriesTheOperatorsSellerEverywhere)
{
    testkit::db().exec(QStringLiteral("insert into senhas (operador, senha, estnegativo, vendexcluiritem, venditemgeral, "
                                      "relcaixa, codigovendedor) values ('ADMIN', '', 'N', 'S', 'S', 'S', '001')"));
    glb_operador = QStringLiteral("ADMIN");
    const int doc = vender([](T_PDV3&) { testkit::digitarEnter(QStringLiteral("10.50")); });
    ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
    const QString d = QString::number(doc);
    EXPECT_EQ(linhas(QStringLiteral("select vendedor from contdocs where documento=") + d), QStringList{QStringLiteral("001")});
    EXPECT_EQ(linhas(QStringLiteral("select distinct vendedor from caixa where documento=") + d),
              QStringList{QStringLiteral("001")});
    EXPECT_EQ(linhas(QStringLiteral("select distinct vendedor from venda where documento=") + d),
              QStringList{QStringLiteral("001")});
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("Vendedor:001"))) << bematech().tapeText().toStdString();
}

// 100.00 handed over for 10.50: back on the idle screen the change and the cash handed over stay
// readable; the next sale starting puts them away.
TEST_F(CaixaLeitura, TheChangeOfTheLastSaleStaysOnTheIdleScreenUntilTheNextSale)
{
    T_PDV pdv;
    testkit::mostrar(pdv);
    int doc = 0;
    responder->onDialog([&](QDialog& d) {
        auto& itens = dynamic_cast<T_PDV2&>(d);
        testkit::mostrar(itens);
        responder->onDialog([&](QDialog& p) {
            auto& f = dynamic_cast<T_PDV3&>(p);
            testkit::mostrar(f);
            testkit::digitarEnter(QStringLiteral("100"));
            doc = f.doc;
            return f.result();
        });
        testkit::tecla(Qt::Key_PageUp);
        return itens.result();
    });
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    testkit::digitarEnter(QStringLiteral("789"));
    ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pdv.lblTroco->isVisible());
    EXPECT_EQ(pdv.lblTroco->text(), QStringLiteral("Troco R$: 89,50   (Dinheiro R$: 100,00)"));
    // The next sale starts (given up here with Esc): the change of the last one is gone.
    bool vistoNaVenda = true;
    responder->onDialog([&](QDialog& d) {
        vistoNaVenda = pdv.lblTroco->isVisible();
        testkit::mostrar(d);
        return int(QDialog::Rejected);
    });
    testkit::digitarEnter(QStringLiteral("789"));
    EXPECT_FALSE(vistoNaVenda);
    EXPECT_FALSE(pdv.lblTroco->isVisible());
    CancelarCupomFiscal(fiscal::impressora());
}

// A down payment of 5.00 in cash: "Total pago R$:" shows it while the rest goes to another kind.
TEST_F(CaixaLeitura, TotalPaidShowsACashDownPayment)
{
    configurarEcf('0');
    QString totalPago;
    vender([&](T_PDV3& f) {
        testkit::digitarEnter(QStringLiteral("5"));
        totalPago = f.total->text();
        testkit::tecla(Qt::Key_Escape);
        testkit::tecla(Qt::Key_Escape);
    });
    EXPECT_EQ(totalPago, QStringLiteral("5.00"));
}

// A return already used by a sale: the panel says so and by which document; "Cancelar" puts the
// payment fields back as they were, and the sale is paid in cash without a word about amounts.
TEST_F(CaixaLeitura, AUsedReturnIsToldAndCancellingItsPanelPutsTheFieldsBack)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, quantidade, preco, custo, encerrado, "
                          "finalizada) values (7, '00001', '789', 1, 10.50, 4, 'S', 'S')"));
    c.exec(QStringLiteral("insert into venda (codigofilial, codigo, quantidade, preco, total, documento, "
                          "numerodevolucao) values ('00001', '789', -1, 10.50, -10.50, 42, 7)"));
    QStringList depois;
    const int doc = vender([&](T_PDV3& f) {
        for (int i = 0; i < 5; ++i)
            testkit::digitarEnter(QStringLiteral("0")); // cash, store credit, vouchers, cheque, card
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("devolucao"));
        ASSERT_EQ(f.devolucao->text(), QStringLiteral("10.50"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_TRUE(f.pnlDV->isVisible());
        testkit::digitarEnter(QStringLiteral("7"));
        testkit::clicar(f.BitBtn15);
        for (QLineEdit* e : {f.dinheiro, f.crediario, f.ticket, f.cheque, f.cartao})
            depois << e->text();
        depois << testkit::nomeFocado();
        testkit::tecla(Qt::Key_Escape); // back to cash, which takes the whole amount
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
        testkit::tecla(Qt::Key_Return);
    });
    EXPECT_EQ(depois, (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                   QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("devolucao")}));
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Devolução 7 já foi utilizada pelo documento 42 !")});
    ASSERT_GT(doc, 0);
    EXPECT_EQ(linhas(QStringLiteral("select concat(tipopagamento, ' ', valor) from caixa where documento=") +
                     QString::number(doc)),
              QStringList{QStringLiteral("DH 10.50")});
}

} // namespace postest
