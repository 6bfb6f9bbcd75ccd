// The idle cash-desk screen, the consumer's document, the price check and the kits.

#include "PosTestSupport.h"
#include "pos/CupomConsumidor.h"
#include "pos/Kits.h"
#include "pos/screens/T_FrmConsultaPrecos.h"
#include "pos/screens/T_PDV.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_frmkit.h"
#include "pos/Servicos.h"
#include "pos/tests/ServicosPdvTeste.h"
#include "fiscal/NaoFiscal.h"
#include "products/Servicos.h"

#include <QTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace postest {

// Drives the idle screen, item entry, the price check and the kit chooser with keys, clicks and
// direct calls, then reads the result from the screens, the vendas rows, the printer's tape and
// the recorded messages. A window opened on the way goes to the callback given to
// responder->onDialog, which acts as the operator and returns the dialog's result, so it is set
// before the key or show that opens the window. Services, clock settings and printer failures are
// shared by the tests, so a test that changes one puts it back before it ends.
class IdleScreen : public PosTest {};

// The callback shows T_PDV2 but types nothing into it, so the row can only come from the text
// handed over by T_PDV: 5*789 gives 5 x 10.50 = 52.50.
TEST_F(IdleScreen, EnterWithAQuantityPrefixRegistersOneItemOfThatQuantity)
{
    T_PDV f;
    f.show();
    // Runs the events left pending by show, so the checks see the screen settled.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.lblemp->text(), QStringLiteral("MERCADO BOM PRECO"));
    EXPECT_EQ(f.lblmsg->text(), QStringLiteral("PDV da casa"));
    EXPECT_EQ(f.lblUsu->text(), QStringLiteral("Operador: ANA"));
    int mostrados = 0;
    responder->onDialog([&](QDialog& d) {
        // A cast to a reference throws when another window opens, so the wrong dialog cannot pass
        // for item entry.
        auto& itens = dynamic_cast<T_PDV2&>(d);
        itens.show();
        ++mostrados;
        return int(QDialog::Accepted);
    });
    f.txtcodigo->setText(QStringLiteral("5*789"));
    tecla(f.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(linhasVendas(), QStringList{QStringLiteral("1 789 5.000 10.50 52.50")});
    EXPECT_TRUE(f.txtcodigo->text().isEmpty());
}

TEST_F(IdleScreen, LeftRowsAreResumedWhenShown)
{
    // The row carries this workstation's glb_ip, because rows under another id are not resumed.
    // With 2 x 10.50 under number 1, item entry must show 21.00 and go on with number 2.
    testkit::db().exec(QStringLiteral("insert into vendas (id, nrcontrole, codigo, produto, quantidade, preco, total) "
                                      "values (:id, 1, '789', 'ARROZ 5KG', 2, 10.50, 21.00)"),
                       {{QStringLiteral("id"), glb_ip}});
    QString soma;
    int proximo = 0;
    // Set before the show below: the resumed sale opens item entry without a key being pressed.
    responder->onDialog([&](QDialog& d) {
        auto& itens = dynamic_cast<T_PDV2&>(d);
        itens.show();
        soma = itens.txtsoma->text();
        proximo = itens.nitens;
        return int(QDialog::Accepted);
    });
    T_PDV f;
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(soma, QStringLiteral("21.00"));
    EXPECT_EQ(proximo, 2);
}

TEST_F(IdleScreen, ConsumerDocumentChecks)
{
    EXPECT_EQ(pos::conferirDocumento(QString()), pos::DocumentoConsumidor::Vazio);
    EXPECT_EQ(pos::conferirDocumento(QStringLiteral("123456789012")), pos::DocumentoConsumidor::TamanhoErrado);
    // Same nine leading digits as the valid CPF below. Their check digits work out as 0 and 9, so
    // the ending 00 fails on the second one.
    EXPECT_EQ(pos::conferirDocumento(QStringLiteral("12345678900")), pos::DocumentoConsumidor::CpfErrado);
    EXPECT_EQ(pos::conferirDocumento(QStringLiteral("12345678909")), pos::DocumentoConsumidor::Valido);
    EXPECT_EQ(pos::conferirDocumento(QStringLiteral("11222333000181")), pos::DocumentoConsumidor::Valido);
    // Only the last check digit differs from the valid CNPJ above, 0 instead of 1.
    EXPECT_EQ(pos::conferirDocumento(QStringLiteral("11222333000180")), pos::DocumentoConsumidor::CnpjErrado);

    // Insert with 12 digits: the length message.
    T_PDV f;
    // The field and button are found by the object names txt and btn, so renaming them in the
    // dialog breaks this test. The click delivers the document; the 0 returned afterwards does not
    // cancel it, as the length message shows.
    responder->onDialog([&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txt"))->setText(QStringLiteral("123456789012"));
        d.findChild<QPushButton*>(QStringLiteral("btn"))->click();
        return 0;
    });
    tecla(f.txtcodigo, Qt::Key_Insert);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Erro:  Cpf ou Cnpj não podem ter 12 dítigos !")});
}

TEST_F(IdleScreen, CouponOpenedWithTheCpfIsNotReopenedByTheFirstItem)
{
    T_PDV f;
    responder->onDialog([&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txt"))->setText(QStringLiteral("12345678909"));
        d.findChild<QPushButton*>(QStringLiteral("btn"))->click();
        return 0;
    });
    tecla(f.txtcodigo, Qt::Key_Insert);
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    // Item entry is opened directly after the CPF has opened the coupon. The coupon counter must
    // still be 1 after the first item; a second opening would raise it.
    T_PDV2 g;
    g.show();
    g.txtcodigo->setText(QStringLiteral("789"));
    tecla(g.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(linhasVendas().size(), 1);
    EXPECT_EQ(bematech().coo(), 1);
    // The CPF may be on the tape as bare digits or with punctuation; either form passes.
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("12345678909")) ||
                bematech().tapeText().contains(QStringLiteral("123.456.789-09")));
}

TEST_F(IdleScreen, PriceCheckShowsTheProductAndRefusesUnknownCodes)
{
    // The wholesale price is switched off in the table and the settings are read again before the
    // screen is built, so txtPrecoAtacado must stay hidden.
    testkit::db().exec(QStringLiteral("update configfinanc set mostrarprecoatacado='N'"));
    config::carregarConfigFinanc(glb_filial);
    T_FrmConsultaPrecos f;
    f.show();
    // The first search uses the barcode and the next one the product code 790; both must find
    // their product.
    f.Edit4->setText(QStringLiteral("7891000100103"));
    tecla(f.Edit4, Qt::Key_Return);
    EXPECT_EQ(f.Label1->text(), QStringLiteral("ARROZ 5KG"));
    EXPECT_EQ(f.txtPreco->text(), QStringLiteral("10.50"));
    EXPECT_EQ(f.lbl1->text(), QStringLiteral("UN"));
    EXPECT_FALSE(f.txtPrecoAtacado->isVisibleTo(&f));
    EXPECT_EQ(f.Label9->text(), QStringLiteral("Obrigado por usar nossos serviços. Sejam bem-vindos !"));
    EXPECT_TRUE(f.Edit4->text().isEmpty());
    f.Edit4->setText(QStringLiteral("790"));
    tecla(f.Edit4, Qt::Key_Return);
    EXPECT_EQ(f.Label1->text(), QStringLiteral("FEIJAO"));
    f.Edit4->setText(QStringLiteral("555"));
    tecla(f.Edit4, Qt::Key_Return);
    // The list holds exactly one message, so the two successful searches showed none.
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Código não encontrado !")});
}

TEST_F(IdleScreen, KitOfTwoProductsIsSoldFromItemEntry)
{
    Connection& c = testkit::db();
    const int n = pos::criarKit(c, glb_filial, QStringLiteral("CESTA BASICA"));
    EXPECT_EQ(pos::incluirItemKit(c, n, QStringLiteral("789"), QStringLiteral("ARROZ 5KG"), Currency::fromUnits(2)),
              pos::ResultadoItemKit::Incluido);
    EXPECT_EQ(pos::incluirItemKit(c, n, QStringLiteral("790"), QStringLiteral("FEIJAO"), Currency::fromUnits(1)),
              pos::ResultadoItemKit::Incluido);
    // The repeated product is refused, not added up: the sale below still has 790 with quantity 1.
    EXPECT_EQ(pos::incluirItemKit(c, n, QStringLiteral("790"), QStringLiteral("FEIJAO"), Currency::fromUnits(1)),
              pos::ResultadoItemKit::JaIncluido);
    // A default Currency is zero, which is not accepted as a quantity.
    EXPECT_EQ(pos::incluirItemKit(c, n, QStringLiteral("800"), QStringLiteral("OLEO"), Currency()),
              pos::ResultadoItemKit::QuantidadeInvalida);

    T_PDV2 f;
    f.show();
    // Plays the operator in the chooser: the first button must carry the new kit's number, and
    // clicking it picks that kit.
    responder->onDialog([&](QDialog& d) {
        auto& k = dynamic_cast<T_frmkit&>(d);
        EXPECT_EQ(k.bit[0]->text(), QString::number(n));
        k.bit[0]->click();
        return int(QDialog::Accepted);
    });
    tecla(f.txtcodigo, Qt::Key_F10);
    EXPECT_EQ(linhasVendas(),
              (QStringList{QStringLiteral("1 789 2.000 10.50 21.00"), QStringLiteral("2 790 1.000 4.50 4.50")}));
    // One second between the kit's items on a workstation with a printer.
    EXPECT_GE(relogio::totalEsperado(), 1000);
}

TEST_F(IdleScreen, KitChooserPagesAndEmptyNumber)
{
    Connection& c = testkit::db();
    // Twelve kits over pages of nine leave three on the second page, so bit[2] is filled, bit[3]
    // is empty and there is no next page.
    for (int i = 0; i < 12; ++i)
        pos::criarKit(c, glb_filial, QStringLiteral("KIT %1").arg(i + 1));
    T_frmkit k;
    EXPECT_TRUE(k.btProximo->isEnabled());
    k.Proxima();
    EXPECT_FALSE(k.bit[2]->text().isEmpty());
    EXPECT_TRUE(k.bit[3]->text().isEmpty());
    EXPECT_FALSE(k.btProximo->isEnabled());
    k.Anterior();
    // The ninth button is filled again, which shows that the full first page is back.
    EXPECT_FALSE(k.bit[8]->text().isEmpty());
    k.Escolher(); // empty number: nothing happens
    EXPECT_FALSE(k.itens.has_value());
}

// The drawer poll of a Bematech desk: an open drawer blocks the code field under the blinking warning
// until it is shut; a silent printer says so once and stops the poll.
TEST_F(IdleScreen, OpenDrawerBlocksTheCodeFieldUntilItIsShut)
{
    relogio::setIntervalosParados(true);
    T_PDV f;
    f.show();
    QCoreApplication::processEvents();
    // Must come before the drawer is opened; without it the simulated drawer shuts by itself while
    // events run, as the next test relies on.
    bematech().manterGavetaAberta(true);
    ASSERT_EQ(bematech().acionarGaveta(), devices::Resultado::Ok); // as the end of a coupon does
    // The test processes no more events from here on, so it steps the poll by hand.
    f.Timer1Timer();
    EXPECT_FALSE(f.txtcodigo->isEnabled());
    EXPECT_EQ(f.lblmsg1->text(), QStringLiteral("FECHAR A GAVETA !"));
    // The blink is checked against the previous state, since either phase may come first.
    const bool visivel = f.lblmsg1->isVisible();
    f.Timer1Timer();
    EXPECT_NE(f.lblmsg1->isVisible(), visivel);
    EXPECT_FALSE(f.txtcodigo->isEnabled());

    bematech().fecharGaveta();
    f.Timer1Timer();
    EXPECT_TRUE(f.txtcodigo->isEnabled());
    // The blink may have left the label hidden, so freeing the desk must also show it again.
    EXPECT_TRUE(f.lblmsg1->isVisible());
    EXPECT_EQ(f.lblmsg1->text(), QStringLiteral("CAIXA LIVRE"));
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();

    bematech().falhas().desligada = true;
    f.Timer1Timer();
    EXPECT_EQ(responder->texts().last(), QStringLiteral("Impressora sem comunicação !"));
    EXPECT_FALSE(f.Timer1->isActive());
    bematech().falhas().desligada = false;
    relogio::setIntervalosParados(false);
}

// A drawer opened at the end of a sale shuts (the person closes it) and the field comes back by the
// poll's own timer.
TEST_F(IdleScreen, DrawerShutByThePersonFreesTheFieldByItself)
{
    relogio::setIntervalosParados(true);
    T_PDV f;
    f.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Timer1->isActive());
    ASSERT_EQ(bematech().acionarGaveta(), devices::Resultado::Ok); // as the end of a coupon does
    // At most 20 rounds, so a drawer that never shuts fails the check below instead of hanging the
    // test.
    for (int i = 0; i < 20 && bematech().gavetaAberta(); ++i)
        QCoreApplication::processEvents();
    // One more round lets the poll notice the drawer that has just shut.
    QCoreApplication::processEvents();
    EXPECT_FALSE(bematech().gavetaAberta());
    EXPECT_TRUE(f.txtcodigo->isEnabled());
    relogio::setIntervalosParados(false);
}

TEST_F(IdleScreen, DedicatedDeskEndsTheProgramWhenClosedUnlessMenuWasTyped)
{
    int encerramentos = 0;
    // Counts the request instead of ending the test program.
    pos::servicos().encerrarPrograma = [&] { ++encerramentos; };
    testkit::db().exec(QStringLiteral("update ecf set pdv='S' where id=:id"), {{QStringLiteral("id"), glb_ip}});
    // The row is read again before a screen exists, so that T_PDV finds itself on a dedicated
    // desk.
    config::carregarEcf(glb_ip);
    {
        T_PDV f;
        f.show();
        QCoreApplication::processEvents();
        f.close();
    }
    EXPECT_EQ(encerramentos, 1);
    {
        T_PDV f;
        f.show();
        QCoreApplication::processEvents();
        // Typing menu also closes the screen, but the count must stay at the 1 left by the first
        // block.
        digitar(f.txtcodigo, QStringLiteral("menu"));
        tecla(f.txtcodigo, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(encerramentos, 1);
    // The counting callback refers to a local variable, so it must not outlive this test.
    instalarServicosPdv();
}

// Mouse: the background opens the fiscal-printer menu; a double click on the code field the product
// picker, whose choice is not used.
TEST_F(IdleScreen, BackgroundClickAndDoubleClick)
{
    int menus = 0, seletores = 0;
    // Kept aside because the product picker belongs to another subsystem's services and is put
    // back separately at the end.
    const auto seletorAnterior = produtos::servicos().escolherProduto;
    pos::servicos().menuECF = [&](QWidget*) { ++menus; };
    produtos::servicos().escolherProduto = [&](QWidget*, const produtos::OpcoesSeletor&) -> std::optional<DataSet> {
        ++seletores;
        return std::nullopt;
    };
    T_PDV f;
    f.show();
    QCoreApplication::processEvents();
    // A point near the corner, to hit the background and not a control.
    QTest::mouseClick(&f, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(menus, 1);
    QTest::mouseDClick(f.txtcodigo, Qt::LeftButton);
    EXPECT_EQ(seletores, 1);
    EXPECT_TRUE(f.txtcodigo->text().isEmpty());
    instalarServicosPdv();
    produtos::servicos().escolherProduto = seletorAnterior;
}

} // namespace postest
