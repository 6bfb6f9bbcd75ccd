/*
 * Drives the customer situation screen T_FrmSitCli and the profession screen T_frmprof with
 * simulated keys and clicks, and checks how a rename reaches the customers, who hold these names
 * as text. A situation rename is carried to the customers of the current branch, 00001, while a
 * profession rename is carried to those of every branch. Two tests install a trigger that makes
 * the customer update fail, to prove that the name itself is then left as it was. Deleting a
 * situation or profession leaves the text in the customers untouched.
 */
#include "config/Referencias.h"
#include "config/screens/T_FrmSitCli.h"
#include "config/screens/T_frmprof.h"
#include "config/tests/RegistrosTestBase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Grants the right Clisituacao before each test, which both screens need for their editing
// buttons, and offers helpers to add customers and read the tables back as text rows. A row comes
// back with its columns joined by '|', for example "ATRASO|S".
class ClientesTest : public configtest::RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        direito("Clisituacao", "S");
        // A trigger belongs to the database and not to the test, so one left by a run that broke
        // off would make the customer updates of later tests fail. IF EXISTS lets this pass when
        // there is none.
        testkit::db().exec(QStringLiteral("DROP TRIGGER IF EXISTS falha_clientes"));
    }
    void TearDown() override
    {
        // Dropped before the base class cleans up, so that neither its work nor the next test
        // meets the trigger.
        testkit::db().exec(QStringLiteral("DROP TRIGGER IF EXISTS falha_clientes"));
        RegistroTest::TearDown();
    }
    // Restritiva is fixed at 'N', so an 'S' found later can only have been written by the screen
    // under test. Values are bound as UTF-8 text.
    static void cliente(const char* filial, const char* nome, const char* situacao, const char* prof = "",
                        const char* conj = "", const char* aval = "")
    {
        testkit::db().exec(QStringLiteral("INSERT INTO clientes (codigofilial, Nome, situacao, restritiva, profissao, "
                                          "profissaoconj, profissaoaval) VALUES (:f, :n, :s, 'N', :p, :c, :a)"),
                           {{QStringLiteral("f"), QString::fromUtf8(filial)},
                            {QStringLiteral("n"), QString::fromUtf8(nome)},
                            {QStringLiteral("s"), QString::fromUtf8(situacao)},
                            {QStringLiteral("p"), QString::fromUtf8(prof)},
                            {QStringLiteral("c"), QString::fromUtf8(conj)},
                            {QStringLiteral("a"), QString::fromUtf8(aval)}});
    }
    // Makes every later update of a customer fail, as a lost disk or a lock would.
    static void falharClientes()
    {
        // SQLSTATE 45000 is the general code for an error raised by the user, and the message text
        // lets a test recognise this failure. The trigger runs once per row, so an update that
        // matches no customer still succeeds: a test needs at least one customer with the name
        // being renamed.
        testkit::db().exec(QStringLiteral("CREATE TRIGGER falha_clientes BEFORE UPDATE ON clientes FOR EACH ROW "
                                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'"));
    }
    static QStringList situacoes()
    {
        return linhas(QStringLiteral("select descricao, restritiva from situacaocli order by codigo"));
    }
    static QStringList clientes(const char* colunas)
    {
        // Column names cannot be bound as parameters, so the list is put into the statement as
        // text; pass only literal column names. Nome always comes first, and the order by Codigo
        // keeps the rows comparable with a fixed list.
        return linhas(QStringLiteral("select Nome, %1 from clientes order by Codigo").arg(QLatin1String(colunas)));
    }
};

// A new situation typed, then renamed: the branch's customers follow, another branch's do not.
TEST_F(ClientesTest, SituationRenamedWithTheBranchsCustomers)
{
    // ANA should follow the rename, BIA has the same situation in another branch, and CAIO is in
    // the same branch with another situation.
    cliente("00001", "ANA", "ATRASO");
    cliente("00002", "BIA", "ATRASO");
    cliente("00001", "CAIO", "NORMAL");
    testkit::Responder r;
    T_FrmSitCli f;
    testkit::mostrar(f);
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("SItuação de Clientes"));
    testkit::clicar(f, QStringLiteral("Nova"));
    EXPECT_EQ(f.BitBtn4->text(), QStringLiteral("Cadastrar"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("Edit1"));
    testkit::digitarEnter(QStringLiteral("atraso"));
    testkit::clicar(f, QStringLiteral("Cadastrar"));
    // Typed in small letters, stored and reported in capitals.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Situação 'ATRASO' cadastrada com sucesso!")});
    // The box is emptied and the screen stays in insertion, so another name can be typed without
    // pressing Nova again.
    EXPECT_EQ(f.Edit1->text(), QString());
    // A name that differs only in case is refused when the box is left.
    r.clear();
    testkit::digitarEnter(QStringLiteral("Atraso"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Situação já cadastrada !")});
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("Edit1"));
    testkit::clicar(f, QStringLiteral("Cancelar"));
    // Only the first name was stored, and as restrictive, although the restriction box was never
    // touched: 'S' is what a new situation gets by default.
    EXPECT_EQ(situacoes(), QStringList{QStringLiteral("ATRASO|S")});

    // Renamed and made not restrictive: its own name is no duplicate of itself.
    r.clear();
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(f.BitBtn4->text(), QStringLiteral("Al&terar"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("ATRASO"));
    // Leaves the box with the name unchanged, which runs the duplicate check against the row being
    // edited.
    testkit::tecla(Qt::Key_Return);
    testkit::escolherComMouse(f.Txtrestricao, QStringLiteral("Não"));
    f.Edit1->setFocus();
    f.Edit1->selectAll();
    testkit::digitarEnter(QStringLiteral("EM ATRASO"));
    // The same caption first opened the change and now saves it.
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    EXPECT_EQ(situacoes(), QStringList{QStringLiteral("EM ATRASO|N")});
    EXPECT_EQ(clientes("codigofilial, situacao, restritiva"),
              (QStringList{QStringLiteral("ANA|00001|EM ATRASO|N"), QStringLiteral("BIA|00002|ATRASO|N"),
                           QStringLiteral("CAIO|00001|NORMAL|N")}));

    // Only the flag: the branch's customers take it.
    testkit::clicar(f, QStringLiteral("Alterar"));
    // All customers began with 'N', so the step before could not show the flag being copied.
    // Turning it to 'Sim' makes it visible: ANA goes to 'S' while BIA and CAIO keep 'N'.
    testkit::escolherComMouse(f.Txtrestricao, QStringLiteral("Sim"));
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(clientes("restritiva"),
              (QStringList{QStringLiteral("ANA|S"), QStringLiteral("BIA|N"), QStringLiteral("CAIO|N")}));
}

TEST_F(ClientesTest, AFailedRenameLeavesNothingChanged)
{
    testkit::db().exec(QStringLiteral("INSERT INTO situacaocli (descricao, restritiva) VALUES ('ATRASO', 'S')"));
    // Needed for the failure: without a customer in ATRASO the trigger would have no row to fire
    // on and the rename would go through.
    cliente("00001", "ANA", "ATRASO");
    falharClientes();
    testkit::Responder r;
    T_FrmSitCli f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Alterar"));
    f.Edit1->setText(QStringLiteral("BLOQUEADO"));
    testkit::clicar(f, QStringLiteral("Alterar"));
    // Asserted first, because the next lines index the message list. The failure must reach the
    // user as one error message carrying the database's own text.
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].tipo, u'E');
    EXPECT_TRUE(r.lastText().contains(QStringLiteral("falha de teste")));
    // The name and the customers change together or not at all: BLOQUEADO must not stay in
    // situacaocli when the customers could not be updated.
    EXPECT_EQ(situacoes(), QStringList{QStringLiteral("ATRASO|S")});
    EXPECT_EQ(clientes("situacao"), QStringList{QStringLiteral("ANA|ATRASO")});
    // Calls the function without the screen, for a code that the single situation inserted here
    // should not have. The failure comes back as false, which a caller has to check.
    EXPECT_FALSE(config::alterarSituacao(testkit::db(), 999, QStringLiteral("X"), QStringLiteral("Y"),
                                         QStringLiteral("N"), QStringLiteral("00001")));
}

TEST_F(ClientesTest, SituationDeleteAndRights)
{
    testkit::db().exec(QStringLiteral("INSERT INTO situacaocli (descricao, restritiva) VALUES ('ATRASO', 'S')"));
    cliente("00001", "ANA", "ATRASO");
    testkit::Responder r;
    {
        T_FrmSitCli f;
        testkit::mostrar(f);
        // No answer was set on the Responder, so the question is taken as confirmed and the row
        // goes.
        testkit::clicar(f, QStringLiteral("Apagar"));
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Apagar situacao 'ATRASO' ?")});
        EXPECT_TRUE(situacoes().isEmpty());
        // ANA keeps ATRASO although no such situation exists any more; a customer's situation may
        // therefore be missing from situacaocli.
        EXPECT_EQ(clientes("situacao"), QStringList{QStringLiteral("ANA|ATRASO")});
    }
    // Either value must switch off the editing buttons of both screens, which share the one right.
    // The screens are built inside the loop, after the right is set, and the trace names the value
    // in a failure.
    for (const char* valor : {"N", ""}) {
        SCOPED_TRACE(valor);
        direito("Clisituacao", valor);
        T_FrmSitCli f;
        testkit::mostrar(f);
        T_frmprof p;
        testkit::mostrar(p);
        EXPECT_FALSE(f.BitBtn1->isEnabled());
        EXPECT_FALSE(f.BitBtn2->isEnabled());
        EXPECT_FALSE(f.bitalterar->isEnabled());
        EXPECT_FALSE(p.btnovo->isEnabled());
        EXPECT_FALSE(p.btalterar->isEnabled());
        EXPECT_FALSE(p.btexcluir->isEnabled());
    }
}

// A profession typed, then renamed: every branch's customers follow in all three columns.
TEST_F(ClientesTest, ProfessionRenamedInEveryBranch)
{
    cliente("00001", "ANA", "NORMAL", "PEDREIRO", "", "");
    // BIA is in another branch and has the name only in the columns for the spouse and the
    // guarantor, so she proves both the reach over branches and the other two columns.
    cliente("00002", "BIA", "NORMAL", "", "PEDREIRO", "PEDREIRO");
    cliente("00001", "CAIO", "NORMAL", "PINTOR", "", "");
    testkit::Responder r;
    T_frmprof f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Novo"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtdesc"));
    testkit::digitar(QStringLiteral("pedreiro"));
    testkit::tecla(Qt::Key_Return); // Enter does not move on this screen
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtdesc"));
    testkit::clicar(f, QStringLiteral("Confirma"));
    // Confirming returns to browsing, unlike the situation screen, which stays ready for the next
    // name.
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    EXPECT_EQ(linhas(QStringLiteral("select descricao from profissao")), QStringList{QStringLiteral("PEDREIRO")});

    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(f.txtdesc->text(), QStringLiteral("PEDREIRO"));
    f.txtdesc->selectAll();
    testkit::digitar(QStringLiteral("MESTRE DE OBRAS E CONSTRUCAO CIVIL LTDA")); // longer than 25
    testkit::clicar(f.btalterar);
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    const QString novo = QStringLiteral("MESTRE DE OBRAS E CONSTRUCAO CIVIL LTDA");
    // The new name has 39 characters and must come back whole from all three columns. ANA changes
    // in the first column, BIA in the other two, and CAIO keeps PINTOR.
    EXPECT_EQ(clientes("profissao, profissaoconj, profissaoaval"),
              (QStringList{QStringLiteral("ANA|") + novo + QStringLiteral("||"),
                           QStringLiteral("BIA||") + novo + u'|' + novo, QStringLiteral("CAIO|PINTOR||")}));

    // An emptied name is refused; nothing changes.
    testkit::clicar(f, QStringLiteral("Alterar"));
    f.txtdesc->clear();
    testkit::clicar(f.btalterar);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Digite a descrição da profissão !")});
    // Escape gives up the change that the refusal left open.
    testkit::tecla(Qt::Key_Escape);
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    EXPECT_EQ(linhas(QStringLiteral("select descricao from profissao")), QStringList{novo});

    r.clear();
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Excluir ?")});
    EXPECT_TRUE(linhas(QStringLiteral("select * from profissao")).isEmpty());
    // As with situations, the delete does not reach the customers: ANA keeps the name of a
    // profession that is gone.
    EXPECT_EQ(clientes("profissao"),
              (QStringList{QStringLiteral("ANA|") + novo, QStringLiteral("BIA|"), QStringLiteral("CAIO|PINTOR")}));
}

TEST_F(ClientesTest, AFailedProfessionRenameLeavesNothingChanged)
{
    testkit::db().exec(QStringLiteral("INSERT INTO profissao (descricao) VALUES ('PEDREIRO')"));
    cliente("00001", "ANA", "NORMAL", "PEDREIRO");
    // Installed after ANA is added and before the screen saves, so only the rename meets it.
    falharClientes();
    testkit::Responder r;
    T_frmprof f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Alterar"));
    f.txtdesc->setText(QStringLiteral("PINTOR"));
    testkit::clicar(f.btalterar);
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].tipo, u'E');
    // Both tables must still say PEDREIRO, so the profession's own update has to be undone when
    // the customers' update fails.
    EXPECT_EQ(linhas(QStringLiteral("select descricao from profissao")), QStringList{QStringLiteral("PEDREIRO")});
    EXPECT_EQ(clientes("profissao"), QStringList{QStringLiteral("ANA|PEDREIRO")});
}

} // namespace
