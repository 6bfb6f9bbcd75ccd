/*
 * Drives the instalment plan screen T_FrmTabJuros, whose tabs each show one table of plans per
 * branch, and checks what it stores in juros. Plans are typed as a user would, field by field with
 * Enter, then compared as whole rows. The screen shares state with its callers: it lists the plans
 * through ClientDataSetJuros, whose current row tells the caller which plan was picked, and takes
 * from _dm().ClientDataSetCf whether a class is required. Both outlive a single screen, so SetUp
 * puts the class setting back before each test.
 */
#include "config/Juros.h"
#include "config/screens/T_FrmClasse.h"
#include "config/screens/T_FrmTabJuros.h"
#include "config/tests/RegistrosTestBase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Starts each test with the right rotprazos granted and no class required. A test that needs other
// settings changes them before it builds the screen.
class JurosTest : public configtest::RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        direito("rotprazos", "S");
        perclasse("N");
    }
    static void perclasse(const char* valor)
    {
        // Replaces the shared settings data set with a one-row result that has only the column
        // perclasse; code that needs another column of it would not find it in these tests.
        _dm().ClientDataSetCf = testkit::db().select(QStringLiteral("select :v as perclasse"),
                                                     {{QStringLiteral("v"), QString::fromUtf8(valor)}});
    }
    // Interval 30 and coefficient 0.5 are the same for every plan made here, so a row that differs
    // later was changed by the screen. The numero is the name of the tab sheet, such as TabSheet3,
    // and not a number.
    static void plano(const char* filial, const char* numero, const char* nome, const char* descricao, int parcelas)
    {
        testkit::db().exec(QStringLiteral("INSERT INTO juros (codigofilial, numero, cabecalho, descricao, parcelas, "
                                          "intervalo, coeficiente) VALUES (:f, :n, :c, :d, :p, 30, 0.5)"),
                           {{QStringLiteral("f"), QString::fromUtf8(filial)},
                            {QStringLiteral("n"), QString::fromUtf8(numero)},
                            {QStringLiteral("c"), QString::fromUtf8(nome)},
                            {QStringLiteral("d"), QString::fromUtf8(descricao)},
                            {QStringLiteral("p"), parcelas}});
    }
    static QStringList planos()
    {
        // Reads 16 columns, so an expected row has 15 separators; empty columns show as
        // neighbouring '|'. Adding a column here means changing the expected rows of each test
        // that calls this.
        return linhas(QStringLiteral("select codigofilial, numero, cabecalho, descricao, parcelas, intervalo, "
                                     "coeficiente, juros, classe, codclasse, descclasse, percentualentrada, "
                                     "tipopagamento, entradaobrigatoria, entradamaiorigualparcela, aceitadescontos "
                                     "from juros order by Codigo"));
    }
};

// A three-instalment plan typed into the first table, which takes the name typed for its first row.
TEST_F(JurosTest, AThreeInstalmentPlanInTheFirstTable)
{
    testkit::Responder r;
    T_FrmTabJuros f;
    testkit::mostrar(f);
    EXPECT_EQ(f.PageControl1->tabText(0), QStringLiteral("Tabela&1"));
    EXPECT_EQ(f.PageControl1->tabText(14), QStringLiteral("Tabela15"));
    // The sheet's object name identifies the table in juros.numero, whatever name the user gives
    // the table.
    EXPECT_EQ(f.tabela, QStringLiteral("TabSheet1"));
    testkit::clicar(f, QStringLiteral("Nova"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("Txtcabeca"));
    // An unnamed table offers the tab's caption as its name, with the ampersand that marks the
    // shortcut key.
    EXPECT_EQ(f.Txtcabeca->text(), QStringLiteral("Tabela&1"));
    f.Txtcabeca->selectAll();
    testkit::digitarEnter(QStringLiteral("PRAZO LOJA"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtdesc"));
    EXPECT_FALSE(f.Txtcabeca->isEnabled()); // named: every new row takes the name
    testkit::digitarEnter(QStringLiteral("3X"));
    testkit::digitarEnter(QStringLiteral("3"));  // instalments
    testkit::digitarEnter(QStringLiteral("30")); // days
    testkit::digitarEnter(QStringLiteral("0"));  // %
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcoef"));
    // Typed with a decimal comma and seven decimals. It is stored rounded to four, so 0,3456789
    // becomes 0.3457.
    testkit::digitarEnter(QStringLiteral("0,3456789"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtclasse"));
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Cadastro efetuado com sucesso!")});
    // The screen stays in insertion after saving, ready for the next row of the same table.
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Novo);
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("PRAZO LOJA"));
    // After the coefficient come percentage 0.00 and three empty class columns, then the defaults
    // of the boxes that were not touched: entry 0.00, payment 00 and the flags N, S, N.
    EXPECT_EQ(planos(), QStringList{QStringLiteral("00001|TabSheet1|PRAZO LOJA|3X|3|30|0.3457|0.00||||0.00|00|N|S|N")});
    ASSERT_EQ(ClientDataSetJuros().recordCount(), 1);
}

TEST_F(JurosTest, ThePercentageZeroesTheCoefficientAndTheClassMayBeRequired)
{
    testkit::db().exec(QStringLiteral("INSERT INTO classe (codigofilial, codigo, descricao) VALUES "
                                      "('00001', '0001', 'VAREJO'), ('00002', '0002', 'SUL')"));
    // Set before the screen is built; with 'S' a plan without a class is refused.
    perclasse("S");
    testkit::Responder r;
    T_FrmTabJuros f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Nova"));
    testkit::tecla(Qt::Key_Return); // the name stays "Tabela&1", still editable
    EXPECT_TRUE(f.Txtcabeca->isEnabled());
    testkit::digitarEnter(QStringLiteral("JUROS"));
    testkit::digitarEnter(QStringLiteral("2"));
    testkit::digitarEnter(QStringLiteral("15"));
    // Given a value beforehand, so that the zero seen below proves the box was cleared and was not
    // simply empty.
    f.txtcoef->setText(QStringLiteral("1.5"));
    testkit::digitarEnter(QStringLiteral("2,5"));
    // Entering the coefficient with a percentage: zeroed, and the focus goes on to the class.
    EXPECT_EQ(f.txtcoef->text(), QStringLiteral("0.00000"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtclasse"));
    // Only the class of branch 00001 is offered; 0002 belongs to the other branch.
    ASSERT_EQ(f.txtclasse->count(), 1);
    EXPECT_EQ(f.txtclasse->itemText(0), QStringLiteral("0001  VAREJO"));
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Classificação não pode ser vazia !")});
    // The refusal comes before anything is written, and the typed values stay, so the same row can
    // be completed and saved below.
    EXPECT_TRUE(planos().isEmpty());
    testkit::escolherComMouse(f.txtclasse, QStringLiteral("0001"));
    testkit::escolherComMouse(f.cbopagamento, QStringLiteral("CR"));
    testkit::escolherComMouse(f.cboentrada, QStringLiteral("Sim"));
    f.PercEntrada->setText(QStringLiteral("10"));
    testkit::clicar(f, QStringLiteral("OK"));
    // The chosen item "0001  VAREJO" is split after its four-character code: codclasse gets 0001
    // and descclasse keeps the rest with its two leading blanks. The percentage typed as 2,5 is
    // stored as 2.50 and the coefficient as zero.
    EXPECT_EQ(planos(), QStringList{QStringLiteral(
                            "00001|TabSheet1|Tabela&1|JUROS|2|15|0.0000|2.50|0001|0001|  VAREJO|10.00|CR|S|S|N")});
}

TEST_F(JurosTest, DescriptionAndNumberRefusals)
{
    testkit::Responder r;
    T_FrmTabJuros f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Nova"));
    testkit::tecla(Qt::Key_Return);
    testkit::tecla(Qt::Key_Return); // leaving an empty description
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtdesc"));
    // The focus is still in the empty description, so this click brings two messages: one for
    // leaving the box and one from the save itself.
    testkit::clicar(f, QStringLiteral("OK"));
    f.txtdesc->setText(QStringLiteral("X"));
    f.txtparcel->setText(QString());
    testkit::clicar(f, QStringLiteral("OK"));
    // In order: Enter on the empty description, leaving it again for OK, the refusal by OK, and
    // the missing number of instalments once the description is filled.
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Campo descrição tem que ser preenchido !"),
                                      QStringLiteral("Campo descrição tem que ser preenchido !"),
                                      QStringLiteral("Digite a descrição da tabela!"),
                                      QStringLiteral("Valor inválido em Nr.parcelas !")}))
        << r.texts().join(u'\n').toStdString();
    EXPECT_EQ(r.messages()[2].tipo, u'E');
    EXPECT_TRUE(planos().isEmpty());
    // Numbers beyond a box's limits are brought back into them; the coefficient keeps 4 decimals.
    const Currency um = Currency::fromUnits(1);
    // The arguments are the text, the lowest and highest value and the number of decimals. Here
    // 1.234567 is within the limits and is only rounded, to 1.2346.
    EXPECT_EQ(config::numeroDaCaixa(QStringLiteral("1.234567"), {}, Currency::fromUnits(9999), 4),
              Currency::fromString(u"1.2346"));
    // 150 is above the limit of 100 and comes back as 100.
    EXPECT_EQ(config::numeroDaCaixa(QStringLiteral("150"), -Currency::fromUnits(100), Currency::fromUnits(100), 2),
              Currency::fromUnits(100));
    // Zero is below the lowest value 1 and is raised to it.
    EXPECT_EQ(config::numeroDaCaixa(QStringLiteral("0"), um, Currency::fromUnits(99), 0), um);
    // A lone minus sign is no number: the result is empty and not the lowest value, so a caller
    // must test it before use.
    EXPECT_FALSE(config::numeroDaCaixa(QStringLiteral("-"), um, um, 0));
}

TEST_F(JurosTest, ChangeDeleteTabsAndBranches)
{
    // Inserted out of order on purpose of the listing check, with one plan of another branch and
    // one of another table that must not appear among the three.
    plano("00001", "TabSheet3", "CARNE", "B 2X", 2);
    plano("00001", "TabSheet3", "CARNE", "A 1X", 1);
    plano("00001", "TabSheet3", "CARNE", "A 2X", 2);
    plano("00002", "TabSheet3", "SUL", "SUL 1X", 1);
    plano("00001", "TabSheet1", "OUTRA", "X", 1);
    testkit::Responder r;
    T_FrmTabJuros f;
    testkit::mostrar(f);
    testkit::escolherAba(f.PageControl1, QStringLiteral("Tabela3"));
    EXPECT_EQ(f.tabela, QStringLiteral("TabSheet3"));
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("CARNE"));
    ASSERT_EQ(ClientDataSetJuros().recordCount(), 3);
    // Plans are listed by number of instalments and then by description: A 1X has one, and A 2X
    // comes before B 2X, though that one was inserted first.
    EXPECT_EQ(ClientDataSetJuros().field(0, QStringLiteral("descricao")).asString(), QStringLiteral("A 1X"));
    EXPECT_EQ(ClientDataSetJuros().field(1, QStringLiteral("descricao")).asString(), QStringLiteral("A 2X"));

    // A new row of a named table takes its name; the name box is disabled.
    testkit::clicar(f, QStringLiteral("Nova"));
    EXPECT_EQ(f.Txtcabeca->text(), QStringLiteral("CARNE"));
    EXPECT_FALSE(f.Txtcabeca->isEnabled());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtdesc"));
    testkit::clicar(f, QStringLiteral("Cancelar"));
    // Cancelling has to enable the name again, because the change that follows edits it.
    EXPECT_TRUE(f.Txtcabeca->isEnabled());

    // The one-instalment row opened for change shows the interval; the change writes only it.
    testkit::clicar(f, QStringLiteral("Alterar"));
    // The interval box shows only while such a row is being changed; it is hidden again after
    // saving.
    EXPECT_TRUE(f.txtintervalo->isVisible());
    EXPECT_EQ(f.txtcoef->text(), QStringLiteral("0.5000"));
    f.Txtcabeca->setText(QStringLiteral("CARNE NOVO"));
    f.txtintervalo->setText(QStringLiteral("45"));
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    EXPECT_FALSE(f.txtintervalo->isVisible());
    // Ordered by Codigo, so the rows come as inserted. Only A 1X has the new name and 45 days; one
    // table can thus hold rows with different names.
    EXPECT_EQ(linhas(QStringLiteral("select cabecalho, descricao, intervalo from juros where numero='TabSheet3' "
                                    "order by Codigo")),
              (QStringList{QStringLiteral("CARNE|B 2X|30"), QStringLiteral("CARNE NOVO|A 1X|45"),
                           QStringLiteral("CARNE|A 2X|30"), QStringLiteral("SUL|SUL 1X|30")}));

    // The answer serves one question only. The first click is refused, the second falls back to
    // yes, and the list goes from three rows to two after two questions.
    r.answer(false);
    testkit::clicar(f, QStringLiteral("Excluir"));
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma exclusão ?"), QStringLiteral("Confirma exclusão ?")}));
    EXPECT_EQ(ClientDataSetJuros().recordCount(), 2);

    // Another branch chosen in the chooser lists its own table 3.
    f.cbofilial->setFocus();
    testkit::escolherComMouse(f.cbofilial, QStringLiteral("00002"));
    EXPECT_EQ(f.cbofilial->count(), 2);
    EXPECT_EQ(f.filialEscolhida(), QStringLiteral("00002"))
        << f.cbofilial->currentText().toStdString() << f.cbofilial->currentIndex();
    // The tab stays on table 3 while the branch changes, leaving only SUL 1X of the five plans
    // first inserted.
    ASSERT_EQ(ClientDataSetJuros().recordCount(), 1);
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("SUL"));
}

TEST_F(JurosTest, WithoutTheRightOnlyBrowsingAndPickingWithEnter)
{
    plano("00001", "TabSheet1", "PRAZO", "B", 2);
    plano("00001", "TabSheet1", "PRAZO", "A", 3);
    plano("00002", "TabSheet1", "SUL", "S", 3);
    direito("rotprazos", "N");
    testkit::Responder r;
    // Acts inside the modal loop of showModal below. Without the right the editing buttons are
    // hidden and the branch is locked, but the grid has the focus and a plan can still be picked.
    r.onDialog([](QDialog& d) {
        auto& f = dynamic_cast<T_FrmTabJuros&>(d);
        testkit::mostrar(f);
        EXPECT_FALSE(f.btNova->isVisible());
        EXPECT_FALSE(f.SpeedButton2->isVisible());
        EXPECT_FALSE(f.SpeedButton3->isVisible());
        EXPECT_FALSE(f.cbofilial->isEnabled());
        EXPECT_EQ(testkit::focado(), f.DBGrid1);
        // The grid starts on B with 2 instalments, since fewer instalments come first; one step
        // down reaches A with 3.
        testkit::tecla(Qt::Key_Down);
        testkit::tecla(Qt::Key_Return);
        // Hands back the result that Enter gave the window, so the Accepted checked below comes
        // from the screen and not from the test.
        return f.result();
    });
    T_FrmTabJuros f;
    EXPECT_EQ(f.showModal(), int(QDialog::Accepted));
    // The caller reads the plan current when the window closed.
    EXPECT_EQ(ClientDataSetJuros().field(QStringLiteral("descricao")).asString(), QStringLiteral("A"));
    EXPECT_EQ(ClientDataSetJuros().field(QStringLiteral("parcelas")).asInteger(), 3);
}

} // namespace
