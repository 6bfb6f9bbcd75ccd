/*
 * Exercises the card and voucher registers from the keyboard to the stored row, and on to the
 * lists offered to the payment screen. The fixture grants the right outcartoes before any form is
 * built, and the test about missing rights overwrites it. Cards live in the table cartoes, where
 * the type separates CA from TI, while the voucher screen writes its types to tickets. Forms share
 * global datasets and the current branch in glb_filial, so a row changed directly in the database
 * needs the form's list loaded again. Conversions of folders, rates and networks are checked both
 * through the screen and by direct calls.
 */
#include "config/Cartoes.h"
#include "config/screens/T_FrmTickets.h"
#include "config/screens/T_Frmcartoes.h"
#include "config/tests/RegistrosTestBase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class CartoesTest : public configtest::RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        // With "S" the buttons for new, change and delete are enabled; the tests that click them
        // depend on it.
        direito("outcartoes", "S");
    }
    // Fixes network 1 and a rate of 3.5 for each card, and sets neither folders nor transaction.
    // Tests that compare those columns have to fill them or expect them empty.
    static void cartao(const char* filial, const char* nome, const char* tipo, const char* tipopag,
                       const char* cupom = "Cartao")
    {
        testkit::db().exec(QStringLiteral("INSERT INTO cartoes (codigofilial, descricao, tipo, tipopagamento, "
                                          "DescricaoPgtCupom, rede, taxaadministracao) VALUES (:f, :d, :t, :p, :c, 1, "
                                          "3.5)"),
                           {{QStringLiteral("f"), QString::fromUtf8(filial)},
                            {QStringLiteral("d"), QString::fromUtf8(nome)},
                            {QStringLiteral("t"), QString::fromUtf8(tipo)},
                            {QStringLiteral("p"), QString::fromUtf8(tipopag)},
                            {QStringLiteral("c"), QString::fromUtf8(cupom)}});
    }
    // Ordering by id lists the cards in the order they were inserted, which matters where two of
    // them end up with the same name.
    static QStringList cartoes()
    {
        return linhas(QStringLiteral("select codigofilial, descricao, taxaadministracao, tipo, rede, "
                                     "DescricaoPgtCupom, tipopagamento, pathreq, pathresp, transacao from cartoes "
                                     "order by id"));
    }
};

// A credit card at 2,5 % on network 3 and a debit card, typed one after the other from the open panel.
TEST_F(CartoesTest, CreditAndDebitCardsTypedWithKeys)
{
    testkit::Responder r;
    T_Frmcartoes f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Novo"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtdesc"));
    EXPECT_EQ(f.lblFaixa->text(), QStringLiteral("Cadastro"));
    testkit::digitarEnter(QStringLiteral("visa credito"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txttaxa"));
    testkit::digitar(QStringLiteral("2,5"));
    // The comma is turned into a point while typing, before Enter is pressed.
    EXPECT_EQ(f.txttaxa->text(), QStringLiteral("2.5"));
    testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cbotipo"));
    testkit::digitar(QStringLiteral("x")); // the list takes no typing
    testkit::tecla(Qt::Key_Return);        // leaving it empty gives "CA"
    EXPECT_EQ(f.cbotipo->currentText().left(2), QStringLiteral("CA"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cborede"));
    testkit::escolherComMouse(f.cborede, QStringLiteral("3 - HiperCard"));
    // Puts the focus back on the network box explicitly, so that the Return below is handled there
    // and moves on to the coupon text.
    f.cborede->setFocus();
    testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcupom"));
    // The accented letter and the exclamation mark are dropped, leaving "Visa-Cr". Unlike the
    // description, this text keeps its lower case.
    testkit::digitarEnter(QStringLiteral("Visa-Cré!"));
    EXPECT_EQ(f.txtcupom->text(), QStringLiteral("Visa-Cr"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Certifique-se que a descrição esteja cadastrada na forma de "
                                                    "pagamento do ECF. Senão haverá ERRO !")});
    EXPECT_EQ(r.messages()[0].tipo, u'I');
    r.clear();
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Cartão cadastrado com sucesso !")});
    // After a save the panel stays open for the next card: the focus returns to the description
    // and the rate to 0.00.
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Novo);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtdesc"));
    EXPECT_EQ(f.txttaxa->text(), QStringLiteral("0.00"));

    // Type, network and coupon text are not entered again. The second row still has CA, 3 and
    // Visa-Cr, so these carry over from the card before, whereas the rate does not.
    testkit::digitar(QStringLiteral("VISA DEBITO"));
    testkit::escolherComMouse(f.cbotipopagamento, QStringLiteral("DB- Débito"));
    testkit::clicar(f, QStringLiteral("OK"));
    // The transaction is stored padded to eight characters, so the spaces after CRT are part of
    // the expected value. The folders were not typed and come from the form's defaults.
    EXPECT_EQ(cartoes(), (QStringList{QStringLiteral("00001|VISA CREDITO|2.50|CA|3|Visa-Cr|CR|c:\\tef_dial\\req|"
                                                     "c:\\tef_dial\\resp|CRT     "),
                                      QStringLiteral("00001|VISA DEBITO|0.00|CA|3|Visa-Cr|DB|c:\\tef_dial\\req|"
                                                     "c:\\tef_dial\\resp|CRT     ")}));

    // What the payment screen is offered: both cards by name, the debit one as a debit.
    const auto formas = config::cartoesOferecidos(testkit::db());
    // Must hold before the elements are indexed below.
    ASSERT_EQ(formas.size(), 2u);
    EXPECT_EQ(formas[1].descricao, QStringLiteral("VISA DEBITO"));
    // Both cards have type CA; what makes one a debit is the payment type, DB against CR.
    EXPECT_TRUE(formas[1].debito);
    EXPECT_FALSE(formas[0].debito);
    EXPECT_EQ(formas[0].descricaoCupom, QStringLiteral("Visa-Cr"));
    EXPECT_EQ(formas[0].tipoLinha, QStringLiteral("CA"));
    EXPECT_EQ(formas[0].rede, 3);
    // A TI row would be needed in cartoes for a voucher to be offered, and both cards here are CA.
    EXPECT_TRUE(config::ticketsOferecidos(testkit::db()).empty());
}

TEST_F(CartoesTest, AlterationShowsTheFoldersWithSlashesAndChangesOnlyItsRow)
{
    cartao("00001", "MASTER", "CA", "CR");
    cartao("00001", "ELO", "CA", "DB");
    // Four backslashes in the source reach the database as two and are stored as one, giving
    // c:\tef\req. The update has no condition and so touches both cards, which lets the second row
    // show later that the save left it alone.
    testkit::db().exec(QStringLiteral("UPDATE cartoes SET pathreq = 'c:\\\\tef\\\\req', transacao = 'PRE     '"));
    testkit::Responder r;
    T_Frmcartoes f;
    testkit::mostrar(f);
    // Row 0 is MASTER, the first card inserted.
    f.selecionarLinha(0);
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(f.lblFaixa->text(), QStringLiteral("Alteração"));
    EXPECT_EQ(f.txtpathreq->text(), QStringLiteral("c:/tef/req"));
    // The box entry may go on after the code, so the first eight characters are compared, padding
    // included.
    EXPECT_EQ(f.cbotransacao->currentText().left(8), QStringLiteral("PRE     "));
    EXPECT_EQ(f.cborede->currentText(), QStringLiteral("1 - TecBan/Banrimicro"));
    EXPECT_EQ(f.txttaxa->text(), QStringLiteral("3.50"));
    // Renamed to the other card's name: warned, and saved anyway only here.
    f.txtdesc->selectAll();
    // Typed in lower case and still recognised as ELO, so the text is in capitals by the time
    // names are compared.
    testkit::digitarEnter(QStringLiteral("elo"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Cartão já cadastrado !")});
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtdesc"));
    // The leading zero is accepted and the rate is stored as 2.50.
    f.txttaxa->setText(QStringLiteral("02.5"));
    // Both kinds of slash are mixed on purpose; the stored folder has backslashes throughout,
    // d:\tef\novo.
    f.txtpathreq->setText(QStringLiteral("d:\\tef/novo"));
    testkit::escolherComMouse(f.cbotransacao, QStringLiteral("CHQ"));
    testkit::clicar(f.btAlterar);
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    // The changed row also gains c:\tef_dial\resp, although the response folder was not touched:
    // it was empty in the row, and the form supplied its default. The other card keeps it empty.
    EXPECT_EQ(cartoes(),
              (QStringList{QStringLiteral("00001|ELO|2.50|CA|1|Cartao|CR|d:\\tef\\novo|c:\\tef_dial\\resp|CHQ     "),
                           QStringLiteral("00001|ELO|3.50|CA|1|Cartao|DB|c:\\tef\\req||PRE     ")}))
        << cartoes().join(u'\n').toStdString();
}

TEST_F(CartoesTest, RefusalsOfTheSave)
{
    testkit::Responder r;
    T_Frmcartoes f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Novo"));
    // Nothing has been filled in yet, so this first attempt is stopped by the missing description
    // and type.
    testkit::clicar(f, QStringLiteral("OK"));
    f.txtdesc->setText(QStringLiteral("AMEX"));
    // A lone point passes as a typed character but is no number. Choosing a type below lets the
    // save get past the first check and reach the one for the rate.
    f.txttaxa->setText(QStringLiteral("."));
    f.cbotipo->setCurrentIndex(0);
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("São necessários descrição do cartão e tipo do cartão !"),
                                      QStringLiteral("Taxa de administração inválida !")}));
    EXPECT_TRUE(cartoes().isEmpty());
}

TEST_F(CartoesTest, DeleteGoesByIdAndVouchersAreOfferedApart)
{
    // Two vouchers share a name across branches and the third row is a card. A delete by name
    // would remove both SODEXO rows.
    cartao("00001", "SODEXO", "TI", "CR", "Ticket");
    cartao("00002", "SODEXO", "TI", "CR", "Ticket");
    cartao("00001", "HIPER", "CA", "CR");
    const auto tickets = config::ticketsOferecidos(testkit::db());
    // Two are offered although the rows belong to different branches, so the offer is not limited
    // to the current one.
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_EQ(tickets[0].tipoLinha, QStringLiteral("TI"));
    EXPECT_EQ(tickets[0].descricaoCupom, QStringLiteral("Ticket"));
    ASSERT_EQ(config::cartoesOferecidos(testkit::db()).size(), 1u);

    testkit::Responder r;
    T_Frmcartoes f;
    testkit::mostrar(f);
    // No row is selected first, so the form stands on its first one, the SODEXO of branch 00001.
    // The rows left over show that the one in 00002 survives.
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Excluir o cartão 'SODEXO' ?")});
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, descricao from cartoes order by id")),
              (QStringList{QStringLiteral("00002|SODEXO"), QStringLiteral("00001|HIPER")}));
    testkit::db().exec(QStringLiteral("delete from cartoes"));
    // The table was emptied directly, so the form has to reload before it can notice that nothing
    // is left to delete.
    f.FormActivate();
    r.clear();
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Tabela sem registro ")});
}

TEST_F(CartoesTest, ConversionsOfTheBoxes)
{
    // Stored folders use backslashes and shown ones forward slashes; the two functions undo each
    // other for this path.
    EXPECT_EQ(config::caminhoTefGravado(QStringLiteral("c:/tef_dial/req")), QStringLiteral("c:\\tef_dial\\req"));
    EXPECT_EQ(config::caminhoTefMostrado(QStringLiteral("c:\\tef_dial\\req")), QStringLiteral("c:/tef_dial/req"));
    EXPECT_EQ(config::redeDoItem(QStringLiteral("3 - HiperCard")), 3);
    // The trailing space in the entry does not disturb the number read from its front.
    EXPECT_EQ(config::redeDoItem(QStringLiteral("4 - PetroCard ")), 4);
    EXPECT_EQ(config::taxaDigitada(QStringLiteral("02.5")), Currency::fromString(u"2.5"));
    EXPECT_EQ(config::taxaDigitada(QStringLiteral("2,5")), Currency::fromString(u"2.5"));
    // A rate with a letter yields no value at all, not the 2 in front of it.
    EXPECT_FALSE(config::taxaDigitada(QStringLiteral("2a")));
    // The tab belongs to the stored code: four letters, one tab and three spaces make up the eight
    // characters. Trimming or replacing it would change what is written.
    EXPECT_EQ(config::transacaoDoItem(config::transacoesCartao()[15]), QStringLiteral("ACSP\t   "));
    EXPECT_EQ(config::transacoesCartao().size(), 18);
}

// Cards and vouchers: an operator whose right is not "S" can only look and close.
TEST_F(CartoesTest, WithoutTheRightCardsAndVouchersCanOnlyBeSeen)
{
    cartao("00001", "HIPER", "CA", "CR");
    // An empty right counts as a refusal, just like "N".
    for (const char* valor : {"N", ""}) {
        SCOPED_TRACE(valor);
        direito("outcartoes", valor);
        T_Frmcartoes c;
        testkit::mostrar(c);
        T_FrmTickets t;
        testkit::mostrar(t);
        // The two forms are of different classes, and a braced list needs one element type, hence
        // the casts to their common base.
        for (CadastroBase* f : {static_cast<CadastroBase*>(&c), static_cast<CadastroBase*>(&t)}) {
            EXPECT_FALSE(f->btnNovo->isEnabled());
            EXPECT_FALSE(f->btnAlterar->isEnabled());
            EXPECT_FALSE(f->btnExcluir->isEnabled());
            EXPECT_TRUE(f->btnFechar->isEnabled());
        }
        // Missing rights block the buttons, not the loading: the card is still listed.
        EXPECT_EQ(ClientDataSetCartoes().recordCount(), 1);
    }
}

// Inherits the card set-up, so the same right outcartoes opens the voucher screen as well.
class TicketsTest : public CartoesTest {};

TEST_F(TicketsTest, VoucherTypesOfEveryBranch)
{
    testkit::Responder r;
    T_FrmTickets f;
    testkit::mostrar(f);
    // Empty list: "Alterar" informs, "Excluir" warns, with the same text.
    testkit::clicar(f, QStringLiteral("Alterar"));
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral("Nenhum ticket cadastrado!"), QStringLiteral("Nenhum ticket cadastrado!")}));
    EXPECT_EQ(r.messages()[0].tipo, u'I');
    EXPECT_EQ(r.messages()[1].tipo, u'C');
    r.clear();

    // The branch changes after the form was shown. The row is stored with 00002, so the screen
    // does not hold on to the branch it started with.
    glb_filial = QStringLiteral("00002");
    testkit::clicar(f, QStringLiteral("Novo"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("Txtdesc"));
    testkit::digitarEnter(QStringLiteral("vale refeicao"));
    testkit::digitar(QStringLiteral("4,75"));
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("Txtdesc"));
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Novo);
    // Saving left the panel open in new mode; Escape is what returns the form to browsing.
    testkit::tecla(Qt::Key_Escape);
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    EXPECT_EQ(linhas(QStringLiteral("select descricao, taxaadministracao, CodigoFilial, tipo from tickets")),
              QStringList{QStringLiteral("VALE REFEICAO|4.75|00002|TI")});

    // Listed, changed and deleted from another branch.
    glb_filial = QStringLiteral("00001");
    T_FrmTickets g;
    testkit::mostrar(g);
    // The voucher of branch 00002 is listed while 00001 is current, so this list is not filtered
    // by branch.
    ASSERT_EQ(ClientDataSetTicket().recordCount(), 1);
    testkit::clicar(g, QStringLiteral("Alterar"));
    EXPECT_EQ(g.Label3->text(), QStringLiteral("Alteração"));
    EXPECT_EQ(g.txttaxa->text(), QStringLiteral("4.75"));
    g.txttaxa->setText(QStringLiteral("5"));
    testkit::clicar(g.btAlterar);
    EXPECT_EQ(g.modo(), CadastroBase::Modo::Navegando);
    // The branch column still says 00002: a change made from another branch does not take the
    // voucher over.
    EXPECT_EQ(linhas(QStringLiteral("select descricao, taxaadministracao, CodigoFilial from tickets")),
              QStringList{QStringLiteral("VALE REFEICAO|5.00|00002")});
    testkit::clicar(g, QStringLiteral("Excluir"));
    // The list was last cleared before the voucher was created, so this also shows that neither
    // the insert nor the change gave a message.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Excluir o ticket 'VALE REFEICAO' ?")});
    EXPECT_TRUE(linhas(QStringLiteral("select * from tickets")).isEmpty());
}

} // namespace
