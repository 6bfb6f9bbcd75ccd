// What the cashier reads and clicks at the desk: the cash pre-filled with the amount due is no payment
// until typed (a click into the card field pays it all by card, whose panel takes OK as soon as the
// card is chosen); one seller per sale, the operator's, in every table and on the coupon; the change
// of the last sale readable on the idle screen until the next sale starts; "Total pago" after a down
// payment; a used return told as used, and "Cancelar" of its panel putting the fields back; a click
// into the store-credit field pays it all there, its panel showing no lone separator for a customer
// without an address and the settings' note beside "1º Venc." only for a date beyond them; the card
// slip of a resumed sale names the sale's coupon, not the store-credit voucher printed before it; an
// item the printer refuses told by the printer's own state.

#include "PagamentoPelaTela.h"
#include "PosTestSupport.h"
#include "ServicosPdvTeste.h"
#include "fiscal/CupomFiscal.h"
#include "platform/testkit/Usuario.h"
#include "pos/CreditoCliente.h"
#include "pos/Servicos.h"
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
        T_PDV2 itens;
        testkit::mostrar(itens);
        testkit::digitarEnter(quantidade == 1 ? QStringLiteral("789") : QString::number(quantidade) + QStringLiteral("*789"));
        return postest::pagarPelaTela(*responder, roteiro);
    }

    static QStringList linhas(const QString& sql) { return testkit::linhas(testkit::db(), sql); }

    // Customer 7, with a credit limit and no address, found by the desk's customer look-up; the first
    // due date allowed 40 days on, and ANA may change it.
    static void clienteDoCrediario()
    {
        Connection& c = testkit::db();
        testkit::clearTables({"clientes", "crmovclientes", "dependentes", "situacaocli", "auditoria"});
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, cidade, credito) values "
                              "(7, 'JOAO DA SILVA', '52998224725', 'RECIFE', 1000)"));
        c.exec(QStringLiteral("update configfinanc set diascorridosvencimentos='N', diasvencimento=40"));
        config::carregarConfigFinanc(glb_filial);
        c.exec(QStringLiteral("update senhas set vendaaltvenc='S' where operador='ANA'"));
        pos::servicos().escolherCliente = [](QWidget*, const QString& texto, bool) {
            return testkit::db().select(QStringLiteral("select * from clientes where codigo=:t"),
                                        {{QStringLiteral("t"), texto}});
        };
        pos::servicos().escolherDependente = [](QWidget*, qint64, const QString&) { return QString(); };
    }
};

// The cash field left untouched, a click into "Cartão/CHQ": the card takes the whole amount; Enter opens
// its panel, the card picked with the mouse and OK clicked at once (the count never visited) pays it.
TEST_F(CaixaLeitura, AnUntypedCashAmountIsNoPaymentAndTheCardPanelTakesOkOnceTheCardIsChosen)
{
    QStringList vistos;
    const int doc = vender([&](T_PDV3& f) {
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
        ASSERT_EQ(f.dinheiro->text(), QStringLiteral("10.50"));
        testkit::clicarEm(f.cartao);
        vistos << f.dinheiro->text() << f.cartao->text();
        testkit::tecla(Qt::Key_Return); // the amount proposed, confirmed: the panel opens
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
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    const int doc = postest::venderPelaMesa(*responder, QStringLiteral("789"),
                                            [](T_PDV3&) { testkit::digitarEnter(QStringLiteral("100")); });
    ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pdv.lblTroco->isVisible());
    EXPECT_TRUE(pdv.lblTroco->isEnabled());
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

// A return already used by a sale, its number checked by Enter and by a click on OK: the panel says so
// and by which document; "Cancelar" puts the payment fields back as they were, and the sale is paid in
// cash without a word about amounts.
TEST_F(CaixaLeitura, AUsedReturnIsToldAndCancellingItsPanelPutsTheFieldsBack)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, quantidade, preco, custo, encerrado, "
                          "finalizada) values (7, '00001', '789', 1, 10.50, 4, 'S', 'S')"));
    c.exec(QStringLiteral("insert into venda (codigofilial, codigo, quantidade, preco, total, documento, "
                          "numerodevolucao) values ('00001', '789', -1, 10.50, -10.50, 42, 7)"));
    using Roteiro = std::function<void(T_PDV3&)>;
    const std::pair<const char*, Roteiro> roteiros[] = {
        {"keys",
         [](T_PDV3& f) {
             for (int i = 0; i < 5; ++i)
                 testkit::digitarEnter(QStringLiteral("0")); // cash, store credit, vouchers, cheque, card
             ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("devolucao"));
             ASSERT_EQ(f.devolucao->text(), QStringLiteral("10.50"));
             testkit::tecla(Qt::Key_Return);
             ASSERT_TRUE(f.pnlDV->isVisible());
             testkit::digitarEnter(QStringLiteral("7"));
         }},
        {"mouse",
         [](T_PDV3& f) {
             testkit::clicarEm(f.devolucao); // the untouched cash is no payment
             ASSERT_EQ(f.devolucao->text(), QStringLiteral("10.50"));
             testkit::tecla(Qt::Key_A, Qt::ControlModifier);
             testkit::digitar(QStringLiteral("10.50"));
             testkit::clicarEm(f.cartao); // leaving the return field typed opens its panel
             ASSERT_TRUE(f.pnlDV->isVisible());
             testkit::clicarEm(f.txtnrdevolucao);
             testkit::tecla(Qt::Key_A, Qt::ControlModifier);
             testkit::digitar(QStringLiteral("7"));
             testkit::clicar(f.BitBtn14);
         }},
    };
    for (const auto& [nome, roteiro] : roteiros) {
        SCOPED_TRACE(nome);
        testkit::clearTables({"caixas", "caixa", "contdocs", "processo"});
        responder->clear();
        bematech().reset();
        QStringList depois;
        const int doc = vender([&, r = roteiro](T_PDV3& f) {
            r(f);
            testkit::clicar(f.BitBtn15);
            for (QLineEdit* e : {f.dinheiro, f.crediario, f.ticket, f.cheque, f.cartao})
                depois << e->text();
            depois << testkit::nomeFocado();
            testkit::tecla(Qt::Key_Escape); // back to cash, which takes the whole amount
            ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
            testkit::tecla(Qt::Key_Return);
        });
        EXPECT_EQ(depois, (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                       QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("devolucao")}))
            << depois.join(u'|').toStdString();
        EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Devolução 7 já foi utilizada pelo documento 42 !")})
            << responder->texts().join(u'|').toStdString();
        ASSERT_GT(doc, 0);
        EXPECT_EQ(linhas(QStringLiteral("select concat(tipopagamento, ' ', valor) from caixa where documento=") +
                         QString::number(doc)),
                  QStringList{QStringLiteral("DH 10.50")});
    }
}

// The cash field left untouched, a click into "Crediário R$": the store credit takes the whole amount.
// Its panel by the mouse: the customer without an address shows none (no lone ","); the note
// "Restrito nas config. de faturamento !" beside "1º Venc." stays hidden for the proposed date and
// shows for a date beyond the 40 days the settings allow, which ANA may give.
TEST_F(CaixaLeitura, AClickIntoStoreCreditPaysItAllThereAndItsPanelReadsRight)
{
    clienteDoCrediario();
    QStringList vistos;
    const int doc = vender([&](T_PDV3& f) {
        auto* nota = f.PnlCR->findChild<QLabel*>(QStringLiteral("Label32"));
        ASSERT_NE(nota, nullptr);
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
        testkit::clicarEm(f.crediario);
        vistos << f.dinheiro->text() << f.crediario->text();
        testkit::tecla(Qt::Key_A, Qt::ControlModifier);
        testkit::digitar(f.crediario->text());
        testkit::clicarEm(f.devolucao); // leaving the store-credit field typed opens its panel
        ASSERT_TRUE(f.PnlCR->isVisible());
        testkit::clicarEm(f.txtnomecliente);
        testkit::digitar(QStringLiteral("7"));
        testkit::clicarEm(f.DataVenc);
        vistos << f.Label36->text() + QLatin1Char('|') + f.Label39->text() + QLatin1Char('|') + f.Label40->text()
               << f.DataVenc->text() << QString::number(nota->isVisible());
        testkit::clicarEm(f.Edit14); // the proposed date needs nothing
        vistos << QString::number(nota->isVisible());
        testkit::clicarEm(f.DataVenc);
        testkit::tecla(Qt::Key_A, Qt::ControlModifier);
        testkit::digitar(QStringLiteral("08/02/2027"));
        testkit::clicarEm(f.Edit14);
        vistos << QString::number(nota->isVisible());
        testkit::tecla(Qt::Key_A, Qt::ControlModifier);
        testkit::digitar(QStringLiteral("1"));
        testkit::clicarEm(f.intervalocr);
        testkit::clicar(f.btConfirmaCR);
    });
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("0.00"), QStringLiteral("10.50"), QStringLiteral("JOAO DA SILVA||RECIFE"),
                                   QStringLiteral("10/01/2027"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("1")}));
    EXPECT_EQ(responder->texts().filter(QStringLiteral("vencimento")),
              QStringList{pos::mensagemVencimentoExcedido(QStringLiteral("ANA"), 40)});
    ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    EXPECT_FALSE(bematech().tapeText().contains(QStringLiteral("Dinheiro"))) << bematech().tapeText().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select concat(tipopagamento, ' ', valor) from caixa where documento=") +
                     QString::number(doc)),
              QStringList{QStringLiteral("CR 10.50")});
    EXPECT_EQ(linhas(QStringLiteral("select concat(valor, ' ', vencimento) from crmovclientes where documento=") +
                     QString::number(doc)),
              QStringList{QStringLiteral("10.5000 2027-02-08")});
}

// The program ends with an item on the coupon; started again, the sale resumed is paid by keys with
// store credit and a card: the store-credit voucher and then the card slip both name the sale's coupon.
TEST_F(CaixaLeitura, TheCardSlipOfAResumedSaleNamesItsCoupon)
{
    clienteDoCrediario();
    {
        T_PDV2 itens;
        testkit::mostrar(itens);
        testkit::digitarEnter(QStringLiteral("789"));
        ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("10.50"));
    }
    bematech().reload();
    int doc = 0;
    {
        T_PDV2 itens;
        testkit::mostrar(itens);
        ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("10.50"));
        const auto pagar = [](T_PDV3& f) {
            testkit::digitarEnter(QStringLiteral("0")); // no cash
            ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("crediario"));
            testkit::tecla(Qt::Key_A, Qt::ControlModifier);
            testkit::digitarEnter(QStringLiteral("6.50"));
            ASSERT_TRUE(f.PnlCR->isVisible());
            testkit::digitarEnter(QStringLiteral("7"));
            testkit::tecla(Qt::Key_Return); // the proposed first due date
            testkit::digitarEnter(QStringLiteral("1"));
            testkit::tecla(Qt::Key_Return); // the interval
            ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("btConfirmaCR"));
            testkit::tecla(Qt::Key_Return);
            ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cheque"));
            testkit::digitarEnter(QStringLiteral("0"));
            ASSERT_EQ(f.cartao->text(), QStringLiteral("4.00"));
            testkit::tecla(Qt::Key_Return);
            ASSERT_TRUE(f.pnlCA->isVisible());
            testkit::tecla(Qt::Key_Return); // the card's amount: the 4.00 left
            ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("ComboCartao"));
            for (int i = 0; i < 3 && f.ComboCartao->currentText() != QLatin1String("MASTER"); ++i)
                testkit::tecla(Qt::Key_Down);
            testkit::tecla(Qt::Key_Return);
            testkit::digitarEnter(QStringLiteral("4111111111111111"));
            testkit::digitarEnter(QStringLiteral("JOSE"));
            testkit::digitarEnter(QStringLiteral("1"));
            ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("btokcartao"));
            testkit::tecla(Qt::Key_Return);
        };
        responder->onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_PDV3&>(d);
            testkit::mostrar(f);
            pagar(f);
            doc = f.doc;
            return f.result();
        });
        testkit::tecla(Qt::Key_PageUp);
    }
    ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select concat(tipopagamento, ' ', valor) from caixa where documento=") +
                     QString::number(doc) + QStringLiteral(" order by tipopagamento")),
              (QStringList{QStringLiteral("CA 4.00"), QStringLiteral("CR 6.50")}));
    const QString cupom = linhas(QStringLiteral("select ncupomfiscal from contdocs where documento=") +
                                 QString::number(doc))
                              .value(0);
    ASSERT_FALSE(cupom.isEmpty());
    QStringList coos;
    for (const QString& linha : bematech().tape()) {
        if (linha.startsWith(QLatin1String("COO do cupom fiscal: ")))
            coos << linha;
    }
    const QString esperado = QStringLiteral("COO do cupom fiscal: ") + cupom.right(6);
    EXPECT_EQ(coos, (QStringList{esperado, esperado})) << bematech().tapeText().toStdString();
}

// The printer out of paper when the item is rung up: the cashier reads the printer's own state, not
// that a coupon was totalled, and what to do; the item is not taken.
TEST_F(CaixaLeitura, AnItemThePrinterRefusesIsToldByThePrintersOwnState)
{
    bematech().falhas().fimDePapel = true;
    T_PDV2 itens;
    testkit::mostrar(itens);
    testkit::digitarEnter(QStringLiteral("789"));
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Impressora fiscal: Fim de Papel, Comando não executado "
                                                             "!\r\rTroque a bobina de papel da impressora fiscal e "
                                                             "repita a operação.")})
        << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(itens.txtsoma->text(), QStringLiteral("0.00"));
}

} // namespace postest
