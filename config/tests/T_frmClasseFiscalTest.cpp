/*
 * Checks the register of fiscal classes, from how its boxes behave to what the table classefiscal
 * stores. One test works by real clicks and keys, where focus and field order matter; others set
 * the fields and call the handlers directly, which is quicker but skips the typing. After a
 * successful insert the form stays in new mode with the code cleared, so several classes can be
 * saved in a row, whereas a change returns it to browsing. The fixture adds operations of three
 * kinds, from which the CFOP boxes are filled, and rights are set before a form is built.
 */
#include "config/screens/T_frmClasseFiscal.h"
#include "config/tests/FiscaisTestBase.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTabWidget>

using namespace testkit;

namespace {

// A click into a field, its list closed again when the click opened it.
void clicarCampo(QWidget* campo)
{
    clicarEm(campo);
    // The cast gives null for anything but a combo box. Escape is sent only while the list is
    // open, as it would otherwise act on the field itself.
    if (auto* c = qobject_cast<QComboBox*>(campo); c && c->view()->isVisible())
        tecla(Qt::Key_Escape);
}

class ClasseFiscalTest : public configtest::FiscaisTest {
protected:
    void SetUp() override
    {
        FiscaisTest::SetUp();
        // One sale inside the state, one outside and one purchase, so each CFOP box has entries it
        // must leave out.
        testkit::db().exec(
            QStringLiteral("insert into nfoperacao (codigo, descricao, tipo) values "
                           "('5.102', 'VENDA DE MERCADORIA', 'S'), ('6.102', 'VENDA FORA DO ESTADO', 'S'), "
                           "('1.102', 'COMPRA', 'E')"));
    }

    // Returns an empty set when the code is not stored, which the tests use to show that nothing
    // was saved or that a row is gone.
    static DataSet linha(const QString& codigo)
    {
        return testkit::db().select(QStringLiteral("select * from classefiscal where codigo = :c"),
                                    {{QStringLiteral("c"), codigo}});
    }
};

// A new class typed and picked as a person does: the panel stays open for the next one.
TEST_F(ClasseFiscalTest, NewClassByKeysAndClicks)
{
    Responder r;
    T_frmClasseFiscal f;
    mostrar(f);
    clicar(f, QStringLiteral("Novo"));
    EXPECT_EQ(nomeFocado(), f.txtCod->objectName());
    EXPECT_EQ(focado(), f.txtCod);
    digitarEnter(QStringLiteral("001"));
    digitarEnter(QStringLiteral("mercadoria"));
    EXPECT_EQ(f.TxtDesc->text(), QStringLiteral("MERCADORIA"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtReducao"));
    digitarEnter(QStringLiteral("10,5"));
    escolherComMouse(f.cboUsarICMS, QStringLiteral("Sim"));
    escolherComMouse(f.cboIcms, QStringLiteral("12.00"));
    escolherComMouse(f.tribEstado, QStringLiteral("NN"));
    clicarCampo(f.cboCFOP);
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboCFOP"));
    // Of the three operations just 5.102 belongs here; 6.102 appears in the box for other states.
    ASSERT_EQ(f.cboCFOP->count(), 1);
    escolherComMouse(f.cboCFOP, QStringLiteral("5.102"));
    clicarCampo(f.cboCFOPFora);
    // The entry shows code and description, while the row receives the code alone, 6.102.
    EXPECT_EQ(f.cboCFOPFora->itemText(0), QStringLiteral("6.102 - VENDA FORA DO ESTADO"));
    clicarEm(f.IcmsEstadoPJ);
    // The box already holds a rate, so its text is selected first; otherwise 18 would be added to
    // it.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("18"));
    // An emptied rate becomes 0 when left.
    clicarEm(f.IcmsEstadoPF);
    tecla(Qt::Key_A, Qt::ControlModifier);
    tecla(Qt::Key_Backspace);
    // Clicks the viewport because that is the part of a text edit that receives the mouse. The
    // click takes the focus from the rate box, which triggers the change to 0, and puts the cursor
    // where the law text is typed next.
    clicarEm(f.txtLei->viewport());
    EXPECT_EQ(f.IcmsEstadoPF->currentText(), QStringLiteral("0"));
    digitar(QStringLiteral("Art. 1º"));
    // The ST boxes sit on another tab and cannot be clicked until it is in front.
    escolherAba(f.PageControl1, QStringLiteral("ICMS ST"));
    clicarEm(f.IcmsEstadoPJST);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("7,5"));
    clicar(f, QStringLiteral("Ok"));

    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("CF: '001' cadastrada!")});
    DataSet d = linha(QStringLiteral("001"));
    ASSERT_EQ(d.recordCount(), 1);
    // The two short readers refer to d, so it has to stay alive while they are used.
    auto s = [&d](const char* c) { return d.field(QString::fromLatin1(c)).asString(); };
    auto n = [&d](const char* c) { return d.field(QString::fromLatin1(c)).asCurrency(); };
    EXPECT_EQ(s("descricao"), QStringLiteral("MERCADORIA"));
    EXPECT_EQ(n("reducao"), Currency::fromString(u"10.5"));
    EXPECT_EQ(s("UsarICMSDiferenciado"), QStringLiteral("S"));
    EXPECT_EQ(n("ICMSpadrao"), Currency::fromUnits(12));
    EXPECT_EQ(s("tributacaoEstado"), QStringLiteral("NN"));
    // This box was not touched, so the value is the form's default.
    EXPECT_EQ(s("tributacaoForaEstado"), QStringLiteral("00"));
    EXPECT_EQ(s("cfopestado"), QStringLiteral("5.102"));
    EXPECT_EQ(s("cfopoutroestado"), QStringLiteral("6.102"));
    EXPECT_EQ(n("ICMSEstadoPJ"), Currency::fromUnits(18));
    // The emptied rate arrives in the table as zero.
    EXPECT_EQ(n("ICMSEstadoPF"), Currency());
    EXPECT_EQ(n("ICMSSTEstadoPJ"), Currency::fromString(u"7.5"));
    EXPECT_EQ(s("lei"), QStringLiteral("Art. 1º"));
    // Ready for the next class.
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Novo);
    EXPECT_EQ(f.txtCod->text(), QString());
    EXPECT_EQ(focado(), f.txtCod);
}

// Box values and what is stored, one class each.
TEST_F(ClasseFiscalTest, BoxValuesAsStored)
{
    struct Caso {
        const char* usar;
        const char* trib;
        const char* taxa;     // ICMS Outro Estado PF
        const char* taxaST;   // ICMS ST Outro Estado PF
        const char* esperada; // stored rate
        const char* esperadaST;
    };
    // Each case pairs box texts with the stored result. An empty rate becomes 0 and "12,5" becomes
    // 12.5, while "Sim" or "Não" is cut to its first letter and the taxation to its first two
    // characters.
    const Caso casos[] = {
        {"Não", "NN - Sem", "", "", "0", "0"},
        {"Sim", "60 - ICMS", "4", "12,5", "4", "12.5"},
        {"Não", "00 - Trib", "25.00", "0", "25", "0"},
    };
    Responder r;
    T_frmClasseFiscal f;
    mostrar(f);
    int k = 0;
    for (const Caso& c : casos) {
        // Codes run 1, 2, 3, so no case meets the duplicate check.
        const QString codigo = QString::number(++k);
        f.BitNovoClick();
        f.txtCod->setText(codigo);
        f.cboUsarICMS->setCurrentText(QString::fromUtf8(c.usar));

        // Finds the entry by the start of its text. If nothing matched, the earlier choice would
        // stay, and the comparison of tributacaoEstado below would show it unless both happened to
        // be equal.
        for (int i = 0; i < f.tribEstado->count(); ++i)
            if (f.tribEstado->itemText(i).startsWith(QString::fromUtf8(c.trib)))
                f.tribEstado->setCurrentIndex(i);
        f.IcmsoutroEstadoPF->setCurrentText(QString::fromUtf8(c.taxa));
        f.IcmsoutroEstadoPFST->setCurrentText(QString::fromUtf8(c.taxaST));
        f.btok->click();
        DataSet d = linha(codigo);
        ASSERT_EQ(d.recordCount(), 1) << codigo.toStdString();
        EXPECT_EQ(d.field(QStringLiteral("UsarICMSDiferenciado")).asString(), QString::fromUtf8(c.usar).left(1));
        EXPECT_EQ(d.field(QStringLiteral("tributacaoEstado")).asString(), QString::fromUtf8(c.trib).left(2));
        EXPECT_EQ(d.field(QStringLiteral("ICMSOutroEstadoPF")).asCurrency(),
                  Currency::fromString(QString::fromUtf8(c.esperada)));
        EXPECT_EQ(d.field(QStringLiteral("ICMSSTOutroEstadoPF")).asCurrency(),
                  Currency::fromString(QString::fromUtf8(c.esperadaST)));
    }
    // One message for each of the three saves.
    EXPECT_EQ(r.texts().size(), 3);

    // A text that is not a number is refused at its box and stops the save.
    r.clear();
    // No new click on "Novo" is needed, since the last save left the panel open.
    f.txtCod->setText(QStringLiteral("9"));
    f.IcmsEstadoPJST->setCurrentText(QStringLiteral("1.2.3"));
    f.btok->click();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Valor inválido: 1.2.3 ! Digite um número.")});
    // The faulty box is on the second tab, and the form brings that tab forward so the operator
    // can see it.
    EXPECT_EQ(f.PageControl1->currentIndex(), 1);
    EXPECT_TRUE(linha(QStringLiteral("9")).isEmpty());
}

TEST_F(ClasseFiscalTest, DuplicateCodeIsRefusedAndChangeKeepsTheRow)
{
    Responder r;
    T_frmClasseFiscal f;
    mostrar(f);
    f.BitNovoClick();
    f.txtCod->setText(QStringLiteral("001"));
    f.TxtDesc->setText(QStringLiteral("A"));
    f.btok->click();
    f.txtCod->setText(QStringLiteral("001"));
    f.TxtDesc->setText(QStringLiteral("B"));
    // The code is already taken by the save just above, so this second insert is refused and B is
    // not stored yet.
    f.btok->click();
    EXPECT_EQ(r.lastText(), QStringLiteral("Já existe uma classe fiscal com o código '001' !"));
    // Only the code is replaced: the refusal keeps the rest of the panel, and B is later found as
    // the description of 002.
    f.txtCod->setText(QStringLiteral("002"));
    f.btok->click();
    f.btCancelar->click();
    ASSERT_EQ(ClientDataSetCFiscal().recordCount(), 2);

    // Change of the second class to the first one's code: refused; to its own code: saved.
    r.clear();
    // Rows are counted from 0, so this is class 002.
    f.selecionarLinha(1);
    f.BitalterarClick();
    EXPECT_EQ(f.txtCod->text(), QStringLiteral("002"));
    EXPECT_EQ(f.TxtDesc->text(), QStringLiteral("B"));
    f.txtCod->setText(QStringLiteral("001"));
    f.btAlt->click();
    EXPECT_EQ(r.lastText(), QStringLiteral("Já existe uma classe fiscal com o código '001' !"));
    // Its own code must not count as a duplicate, or no class could be changed without renaming
    // it.
    f.txtCod->setText(QStringLiteral("002"));
    f.TxtDesc->setText(QStringLiteral("BETA"));
    f.btAlt->click();
    EXPECT_EQ(r.lastText(), QStringLiteral("Classificação Fiscal : '002' alterada!"));
    EXPECT_EQ(linha(QStringLiteral("002")).field(QStringLiteral("descricao")).asString(), QStringLiteral("BETA"));
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);

    // A row deleted meanwhile: the change is an error, not a success.
    f.selecionarLinha(1);
    f.BitalterarClick();
    // Deleted after the panel was opened, so the form still shows the class while the update finds
    // no row to change.
    testkit::db().exec(QStringLiteral("delete from classefiscal where codigo = '002'"));
    f.btAlt->click();
    // The type E is checked rather than the text.
    EXPECT_EQ(r.messages().back().tipo, u'E');

    // Delete asks naming the class.
    f.btCancelar->click();
    // Drops the earlier messages so that the question is the single entry compared below.
    r.clear();
    f.selecionarLinha(0);
    f.BitExcluirClick();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Excluir o CF : 001 ?")});
    EXPECT_TRUE(linha(QStringLiteral("001")).isEmpty());
    r.clear();
    // Both classes are gone by now. Change and delete are then refused with the same text, and no
    // question is asked.
    f.BitalterarClick();
    f.BitExcluirClick();
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Nenhum registro selecionado!"),
                                      QStringLiteral("Nenhum registro selecionado!")}));
}

TEST_F(ClasseFiscalTest, WithoutTheRightTheOperatorOnlyConsults)
{
    // Set before the form is created. The second form below is built anew after the right changes,
    // and is the one expected to show it.
    operador(QStringLiteral("N"));
    T_frmClasseFiscal f;
    mostrar(f);
    EXPECT_FALSE(f.BitNovo->isEnabled());
    EXPECT_FALSE(f.Bitalterar->isEnabled());
    EXPECT_FALSE(f.BitExcluir->isEnabled());
    // Printing is blocked together with the editing buttons.
    EXPECT_FALSE(f.btImprimir->isEnabled());
    operador(QStringLiteral("S"));
    T_frmClasseFiscal g;
    mostrar(g);
    EXPECT_TRUE(g.BitNovo->isEnabled());
    EXPECT_TRUE(g.btImprimir->isEnabled());
}

} // namespace
