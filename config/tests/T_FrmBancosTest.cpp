#include "config/screens/T_FrmBancos.h"
#include "config/tests/RegistrosTestBase.h"
#include "platform/testkit/Usuario.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class BancosTest : public configtest::RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        direito("outmovbanco", "S");
    }
    static void banco(int codigo, const char* nome)
    {
        testkit::db().exec(QStringLiteral("INSERT INTO bancos (codigo, descricao) VALUES (:c, :d)"),
                           {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QString::fromUtf8(nome)}});
    }
    static QStringList bancos()
    {
        return linhas(QStringLiteral("select codigo, descricao from bancos order by codigo"));
    }
    // "Novo", 001 and its name typed, "OK": the panel waits, empty, for the next bank.
    static void primeiroBancoSalvo(T_FrmBancos& f)
    {
        testkit::mostrar(f);
        testkit::clicar(f, QStringLiteral("Novo"));
        testkit::digitarEnter(QStringLiteral("001"));
        testkit::digitar(QStringLiteral("BANCO DO BRASIL"));
        testkit::clicar(f, QStringLiteral("OK"));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    }
};

// A new user types two banks one after the other from the open panel, then leaves it with Esc.
TEST_F(BancosTest, NewBanksTypedWithKeysOneAfterTheOther)
{
    testkit::Responder r;
    T_FrmBancos f;
    testkit::mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bancos"));
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Cadastro de Bancos"));
    testkit::clicar(f, QStringLiteral("Novo"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    EXPECT_FALSE(f.DBGrid1->isEnabled());
    testkit::digitarEnter(QStringLiteral("3a4b1")); // letters have no effect
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtdescricao"));
    testkit::digitar(QStringLiteral("itau"));
    EXPECT_EQ(f.txtdescricao->text(), QStringLiteral("ITAU"));
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Novo);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    EXPECT_EQ(f.txtcodigo->text(), QString());
    testkit::digitarEnter(QStringLiteral("237"));
    testkit::digitar(QStringLiteral("BRADESCO"));
    testkit::clicar(f, QStringLiteral("OK"));
    testkit::tecla(Qt::Key_Escape);
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(bancos(), (QStringList{QStringLiteral("237|BRADESCO"), QStringLiteral("341|ITAU")}));
    EXPECT_EQ(ClientDataSetBancos().recordCount(), 2);
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
}

// The register keeps 15 characters of a bank's name: a longer name is told (on leaving the box and again
// on OK) and nothing is stored cut short; shortened, it is saved whole.
TEST_F(BancosTest, ANameLongerThanTheRegisterKeepsIsToldNotCut)
{
    testkit::Responder r;
    T_FrmBancos f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Novo"));
    testkit::digitarEnter(QStringLiteral("104"));
    testkit::digitar(QStringLiteral("CAIXA ECONOMICA FEDERAL"));
    EXPECT_EQ(f.txtdescricao->text(), QStringLiteral("CAIXA ECONOMICA FEDERAL"));
    testkit::tecla(Qt::Key_Tab);
    const QString aviso = QStringLiteral("O nome do banco cabe em 15 letras: \"CAIXA ECONOMICA FEDERAL\" tem 23. Abrevie-o.");
    EXPECT_EQ(r.lastText(), aviso);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtdescricao"));
    r.clear();
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(r.texts(), QStringList{aviso});
    EXPECT_TRUE(bancos().isEmpty());
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QStringLiteral("CAIXA ECON FED"));
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(bancos(), QStringList{QStringLiteral("104|CAIXA ECON FED")});
}

// After a save the panel waits, empty, for the next bank: "Sair" by the mouse closes the window
// without a word about the empty code.
TEST_F(BancosTest, SairAfterASaveClosesWithoutAWarning)
{
    testkit::Responder r;
    T_FrmBancos f;
    primeiroBancoSalvo(f);
    testkit::clicarEm(f.btsair);
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(bancos(), QStringList{QStringLiteral("1|BANCO DO BRASIL")});
}

// After a save the panel waits, empty, for the next bank: "Novo", by a click or by its key, starts the
// next one without a word about the empty code, and the code typed then is the one saved.
TEST_F(BancosTest, NovoAfterASaveStartsTheNextBankWithoutAWarning)
{
    testkit::Responder r;
    T_FrmBancos f;
    primeiroBancoSalvo(f);
    testkit::clicarEm(f.btnovo);
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    testkit::digitarEnter(QStringLiteral("104"));
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("104"));
    testkit::digitar(QStringLiteral("CAIXA"));
    testkit::clicar(f, QStringLiteral("OK"));
    testkit::tecla(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    testkit::digitarEnter(QStringLiteral("237"));
    testkit::digitar(QStringLiteral("BRADESCO"));
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    EXPECT_EQ(bancos(), (QStringList{QStringLiteral("1|BANCO DO BRASIL"), QStringLiteral("104|CAIXA"),
                                     QStringLiteral("237|BRADESCO")}));
}

// The bank number "001" is kept as the number 1; the list and the alteration show it with the bank's
// three digits, as it was typed.
TEST_F(BancosTest, BankNumberShownWithItsThreeDigits)
{
    testkit::Responder r;
    T_FrmBancos f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Novo"));
    testkit::digitarEnter(QStringLiteral("001"));
    testkit::digitar(QStringLiteral("BANCO DO BRASIL"));
    testkit::clicar(f, QStringLiteral("OK"));
    testkit::tecla(Qt::Key_Escape);
    EXPECT_EQ(bancos(), QStringList{QStringLiteral("1|BANCO DO BRASIL")});
    EXPECT_EQ(f.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("001"));
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("001"));
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(bancos(), QStringList{QStringLiteral("1|BANCO DO BRASIL")});
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
}

// A cancelled entry leaves its text in the boxes; "Novo" selects it, so the next code typed replaces it
// instead of being added to it.
TEST_F(BancosTest, ANewEntryAfterACancelledOneReplacesTheTextLeftInTheBoxes)
{
    testkit::Responder r;
    T_FrmBancos f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Novo"));
    testkit::digitarEnter(QStringLiteral("341"));
    testkit::tecla(Qt::Key_Escape);
    testkit::clicar(f, QStringLiteral("Novo"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    testkit::digitarEnter(QStringLiteral("237"));
    testkit::digitar(QStringLiteral("BRADESCO"));
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(bancos(), QStringList{QStringLiteral("237|BRADESCO")});
}

TEST_F(BancosTest, CodeBoxWarningsAndTheRefusalOfADuplicateCode)
{
    banco(237, "BRADESCO");
    banco(341, "ITAU");
    testkit::Responder r;
    T_FrmBancos f;
    testkit::mostrar(f);
    // New: an empty code, then a code already there (warnings only; the database refuses the save).
    testkit::clicar(f, QStringLiteral("Novo"));
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    testkit::digitarEnter(QStringLiteral("341"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    // The warning does not block "OK" (leaving the box warns again); the database refuses the code.
    testkit::clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Código do banco não pode ser vázio !"),
                                      QStringLiteral("Código do banco já cadastrado !  'ITAU'"),
                                      QStringLiteral("Código do banco já cadastrado !  'ITAU'"),
                                      QStringLiteral("Código do banco já cadastrado ! Nada foi gravado.")}))
        << r.texts().join(u'\n').toStdString();
    EXPECT_EQ(r.messages()[0].tipo, u'C');
    EXPECT_EQ(r.messages()[1].tipo, u'I');
    EXPECT_EQ(r.messages()[3].tipo, u'E');
    testkit::clicar(f, QStringLiteral("Cancelar"));
    r.clear();

    // Alteration of BRADESCO (first by name) onto ITAU's code: warned, then refused; ITAU untouched.
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("237"));
    f.txtcodigo->selectAll();
    testkit::digitarEnter(QStringLiteral("341"));
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Código do banco já cadastrado ! = ITAU"),
                                      QStringLiteral("Código do banco já cadastrado ! = ITAU"),
                                      QStringLiteral("Código do banco já cadastrado ! Nada foi gravado.")}))
        << r.texts().join(u'\n').toStdString();
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Alterando);
    EXPECT_EQ(bancos(), (QStringList{QStringLiteral("237|BRADESCO"), QStringLiteral("341|ITAU")}));

    // Its own code again, with a new name: no warning, only that bank changes.
    r.clear();
    f.txtcodigo->setFocus();
    f.txtcodigo->selectAll();
    testkit::digitarEnter(QStringLiteral("238"));
    f.txtdescricao->selectAll();
    testkit::digitar(QStringLiteral("BRADESCO SA"));
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    EXPECT_EQ(bancos(), (QStringList{QStringLiteral("238|BRADESCO SA"), QStringLiteral("341|ITAU")}));
}

TEST_F(BancosTest, DeleteGoesByCodeNotByName)
{
    banco(1, "BANCO X");
    banco(2, "BANCO X");
    testkit::Responder r;
    T_FrmBancos f;
    testkit::mostrar(f);
    r.answer(false);
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(bancos().size(), 2);
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Apagar o banco 'BANCO X' ?"),
                                      QStringLiteral("Apagar o banco 'BANCO X' ?")}));
    EXPECT_EQ(r.messages()[0].tipo, u'Q');
    EXPECT_EQ(bancos(), QStringList{QStringLiteral("2|BANCO X")});
    testkit::clicar(f, QStringLiteral("Excluir"));
    r.clear();
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Tabela sem registros !")});
}

TEST_F(BancosTest, AlterationOfABankDeletedMeanwhileIsAnError)
{
    banco(1, "BANCO X");
    testkit::Responder r;
    T_FrmBancos f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Alterar"));
    testkit::db().exec(QStringLiteral("delete from bancos"));
    testkit::clicar(f, QStringLiteral("Alterar"));
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].tipo, u'E');
    EXPECT_TRUE(bancos().isEmpty());
}

TEST_F(BancosTest, WithoutTheRightTheOperatorSeesNoListAndCannotChange)
{
    for (const char* valor : {"N", ""}) {
        SCOPED_TRACE(valor);
        direito("outmovbanco", valor);
        testkit::Responder r;
        T_FrmBancos f;
        testkit::mostrar(f);
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Operador não tem acesso a movimento de banco. ")});
        EXPECT_EQ(r.messages()[0].tipo, u'E');
        EXPECT_FALSE(f.btnovo->isEnabled());
        EXPECT_FALSE(f.btalterar->isEnabled());
        EXPECT_FALSE(f.btexcluir->isEnabled());
        EXPECT_TRUE(f.DBGrid1->isHidden());
        EXPECT_TRUE(f.btsair->isEnabled());
    }
}

} // namespace
