// The chat users register, driven with keys and clicks.
#include "AccessFixture.h"

#include "core/access/UsuariosChat.h"
#include "core/access/screens/T_frmZKChatCadastro.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>

using namespace accesstest;

namespace {

// Gives the tests a known start: no chat users, two branches (00001 Matriz and 00002 Centro) and
// ADMIN as the operator in use. A test that needs another operator changes the globals before it
// builds the form.
class UsuariosChatTest : public AccessTest {
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        testkit::clearTables({"usuariochat", "filiais"});
        testkit::db().exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values "
                                          "('00001', 'Matriz', 'LOJA'), ('00002', 'Centro', 'LOJA 2')"));
        criarOperador(QStringLiteral("ADMIN"), QStringLiteral("adm"));
        glb_operador = QStringLiteral("ADMIN");
    }

    // Sorted by nickname so that row numbers are predictable: with ANA and BETO stored, row 0 is
    // ANA and row 1 is BETO.
    DataSet usuarios() { return testkit::db().select(QStringLiteral("select * from usuariochat order by apelido")); }

    // Types a new user into the entry group as a person does: Enter moves from field to field.
    void digitarUsuario(T_frmZKChatCadastro& f, const QString& apelido, const QString& senha, const QString& conf)
    {
        // Keys go to whichever field has the focus, so the focus is checked along the way. A
        // broken tab order then fails at its own step instead of typing the password into the
        // wrong field.
        testkit::clicar(f, QStringLiteral("Adicionar"));
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("edtApelido"));
        testkit::digitarEnter(apelido);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cbFilial"));
        // Enter alone leaves the branch box on the choice it already shows, so the saved branch is
        // the form's own default.
        testkit::tecla(Qt::Key_Return);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("edtSenha"));
        testkit::digitarEnter(senha);
        testkit::digitarEnter(conf);
        testkit::clicar(f, QStringLiteral("OK"));
    }

    // Plays the person who answers the message boxes and keeps their texts. Answers are used up in
    // the order they were queued.
    testkit::Responder respostas;
};

TEST_F(UsuariosChatTest, AddsAUserWithAnArgon2PasswordAndClosesTheEntry)
{
    T_frmZKChatCadastro f;
    testkit::mostrar(f);
    // Both answers must be queued before the typing starts, because the boxes come up while the
    // click on OK is still being handled.
    respostas.answer(true);  // Confirma dados ?
    respostas.answer(false); // Incluir mais ?
    digitarUsuario(f, QStringLiteral("caixa1"), QStringLiteral("s3nh@"), QStringLiteral("s3nh@"));
    EXPECT_EQ(respostas.texts(), (QStringList{QStringLiteral("Confirma dados ?"), QStringLiteral("Incluir mais ?")}));
    const DataSet d = usuarios();
    ASSERT_EQ(d.recordCount(), 1);
    // Typed as "caixa1" and stored in capitals.
    EXPECT_EQ(d.field(0, "apelido").asString(), QStringLiteral("CAIXA1"));
    EXPECT_EQ(d.field(0, "codigofilial").asString(), QStringLiteral("00001"));
    // An Argon2 string carries its own salt, so there is no fixed text to compare with. The test
    // looks at the prefix and then verifies the password against the stored value.
    EXPECT_TRUE(d.field(0, "senha").asString().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(acesso::confereSenha(d.field(0, "senha").asString(), QStringLiteral("s3nh@")));
    EXPECT_EQ(f.modelo->rowCount(), 1);
    // Answering no to "Incluir mais ?" ends the entry: the group is disabled, the window has its
    // narrow width and the nickname is cleared.
    EXPECT_FALSE(f.GroupBox1->isEnabled());
    EXPECT_EQ(f.width(), 353);
    EXPECT_TRUE(f.edtApelido->text().isEmpty());
}

TEST_F(UsuariosChatTest, ATakenNicknameAnEmptyPasswordAndNoBranchGiveThreeMessages)
{
    acesso::incluirUsuarioChat(testkit::db(), {QStringLiteral("ANA"), QStringLiteral("00001 Matriz"),
                                               QStringLiteral("x"), QStringLiteral("x")});
    // An operator of one branch that has no filiais row: the branch box stays empty.
    criarOperador(QStringLiteral("LOJA9"), QStringLiteral("l9"), {}, QStringLiteral("00009"));
    glb_operador = QStringLiteral("LOJA9");
    glb_filial = QStringLiteral("00009");
    T_frmZKChatCadastro f;
    testkit::mostrar(f);
    // The password and its confirmation are both empty, hence equal, so the blank password is
    // reported and not a mismatch. The three faults come out of a single OK.
    digitarUsuario(f, QStringLiteral("ANA"), QString(), QString());
    EXPECT_EQ(respostas.texts(),
              (QStringList{QStringLiteral("Já existe um usuário com esse apelido!"), QStringLiteral("Senha em branco!"),
                           QStringLiteral("Filial em branco!")}));
    for (const auto& m : respostas.messages())
        EXPECT_EQ(m.tipo, QLatin1Char('I'));
    // The one row is the ANA inserted above; the refused entry added nothing.
    EXPECT_EQ(usuarios().recordCount(), 1);
    EXPECT_TRUE(f.GroupBox1->isEnabled());
}

TEST_F(UsuariosChatTest, TheChecksRunInOrderAndTheBranchKeepsItsCode)
{
    Connection& c = testkit::db();
    // This call returns the messages as a list without a form. "a" against "b" gives the mismatch
    // first, then come the nickname and the branch.
    EXPECT_EQ(acesso::conferirUsuarioChat(c, {QString(), QString(), QStringLiteral("a"), QStringLiteral("b")}),
              (QStringList{QStringLiteral("Senha e confirmação devem ser iguais!"),
                           QStringLiteral("Apelido em branco!"), QStringLiteral("Filial em branco!")}));
    acesso::incluirUsuarioChat(
        c, {QStringLiteral("BETO"), QStringLiteral("001"), QStringLiteral("b"), QStringLiteral("b")});
    // A branch text with no description after the code is stored as it came: "001" is neither cut
    // nor padded to five digits.
    EXPECT_EQ(usuarios().field(0, "codigofilial").asString(), QStringLiteral("001"));
    EXPECT_EQ(acesso::filiaisUsuarioChat(c, QStringLiteral("ADMIN"), QStringLiteral("00001")),
              (QStringList{QStringLiteral("00001 Matriz"), QStringLiteral("00002 Centro")}));
}

TEST_F(UsuariosChatTest, OffAndDeleteActOnTheRowUnderTheCursor)
{
    Connection& c = testkit::db();
    for (const char* a : {"ANA", "BETO"})
        acesso::incluirUsuarioChat(
            c, {QString::fromLatin1(a), QStringLiteral("00001"), QStringLiteral("x"), QStringLiteral("x")});
    // Both users start online, so ANA still being online afterwards shows that OFF touched the
    // chosen row alone.
    c.exec(QStringLiteral("update usuariochat set status='Online'"));
    T_frmZKChatCadastro f;
    testkit::mostrar(f);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo->index(1, 0));
    respostas.answer(true);
    testkit::clicar(f, QStringLiteral("OFF"));
    EXPECT_EQ(respostas.lastText(), QStringLiteral("Definir como offline?"));
    DataSet d = usuarios();
    EXPECT_EQ(d.field(0, "status").asString(), QStringLiteral("Online"));
    EXPECT_EQ(d.field(1, "status").asString(), QStringLiteral("Offline"));

    f.DBGrid1->setCurrentIndex(f.modelo->index(0, 0));
    respostas.answer(true);
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(respostas.lastText(), QStringLiteral("Excluir apelido?"));
    d = usuarios();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field(0, "apelido").asString(), QStringLiteral("BETO"));
    EXPECT_EQ(f.modelo->rowCount(), 1);
}

// No answer is queued and no text may be recorded: with no row to act on, both buttons must give
// up before asking anything.
TEST_F(UsuariosChatTest, DeleteOnAnEmptyListChangesNothing)
{
    T_frmZKChatCadastro f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Excluir"));
    testkit::clicar(f, QStringLiteral("OFF"));
    EXPECT_TRUE(respostas.texts().isEmpty());
}

} // namespace
