// The fingerprint reader through the library, on its virtual reader: a socket (FP_VIRTUAL_DEVICE) that
// takes one command per connection, "SCAN <finger>" being a finger placed on the reader. Each time the
// reader asks for a finger, the person of the test places the one it holds. An operator's finger is
// enrolled from the operators register ("Capturar Biometria") and then logs him in by keys, a wrong
// finger is refused, and "Cancelar" on the prompt gives a capture up.

#include "core/access/screens/T_frmUsuarios.h"
#include "session/LeitorBiometrico.h"
#include "session/T_frmLogin.h"
#include "session/tests/Apoio.h"
#include "session/tests/DedoVirtual.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QTableView>
#include <QTest>

using namespace testkit;

namespace {

class LeitorVirtual : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        auto novo = std::make_unique<LeitorFprint>();
        ASSERT_TRUE(novo->presente());
        pessoa.atender(*novo);
        instalarLeitorBiometrico(std::move(novo));
        anterior = T_frmUsuarios::capturarDigital();
        T_frmUsuarios::capturarDigital() = capturarDigitalOperador;
        responder = std::make_unique<Responder>();
    }
    void TearDown() override
    {
        responder.reset();
        T_frmUsuarios::capturarDigital() = anterior;
        instalarLeitorBiometrico(nullptr);
        T_frmLogin::abrirMain = nullptr;
    }
    QString biometria(const QString& operador)
    {
        return testkit::db()
            .scalar(QStringLiteral("select biometria from senhas where operador = :o"), {{"o", operador}})
            .toString();
    }
    // "Capturar Biometria" for the operator, picked with the mouse in the register's list.
    void capturarNoCadastro(const QString& operador)
    {
        T_frmUsuarios f;
        f.FormShow();
        mostrar(f);
        int linha = -1;
        for (int i = 0; i < f.modelo->rowCount(); ++i)
            if (f.modelo->dataSet().field(i, "operador").asString() == operador)
                linha = i;
        ASSERT_GE(linha, 0);
        QTest::mouseClick(f.gridUsuarios->viewport(), Qt::LeftButton, {},
                          f.gridUsuarios->visualRect(f.modelo->index(linha, 0)).center());
        clicar(f, QStringLiteral("Capturar Biometria"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the prompt closes with the capture";
    }

    DedoVirtual pessoa;
    std::function<acesso::CapturaDigital(const QString&)> anterior;
    std::unique_ptr<Responder> responder;
};

TEST_F(LeitorVirtual, FingerEnrolledInTheRegisterLogsTheOperatorInAndNoOtherFinger)
{
    testkit::db().exec("update senhas set rotcadoper = 'S' where operador = 'ANA'");
    testkit::db().exec("insert into senhas (operador, senha, grupo, filialacesso) values ('BIA', '', 'Todos', 'Todas')");
    glb_operador = QStringLiteral("ANA");
    capturarNoCadastro(QStringLiteral("BIA"));
    EXPECT_EQ(responder->texts(), QStringList({QStringLiteral("Cadastro biométrico efetuado com sucesso !")}));
    // The reader asks for the finger once per capture of the enrolment, the prompt saying which.
    EXPECT_EQ(pessoa.pedidos, QStringList({"0/5", "1/5", "2/5", "3/5", "4/5"}));
    EXPECT_EQ(pessoa.avisos.first(), QStringLiteral("Posicione o dedo no leitor biométrico\n(leitura 1 de 5)"));
    EXPECT_EQ(pessoa.avisos.last(), QStringLiteral("Posicione o dedo no leitor biométrico\n(leitura 5 de 5)"));
    const QString modelo = biometria(QStringLiteral("BIA"));
    ASSERT_FALSE(modelo.isEmpty());
    EXPECT_TRUE(biometria(QStringLiteral("ANA")).isEmpty());
    // The library's serialised print, as text; it carries the operator's name.
    EXPECT_TRUE(QByteArray::fromBase64(modelo.toLatin1()).contains("BIA"));

    // The login: with the fingerprint flag set, leaving the user field asks for the finger; the right
    // finger enters without a password, any other is refused and the cursor goes back to the user.
    testkit::db().exec("update senhas set ativabiometria = 'S' where operador = 'BIA'");
    int principal = 0;
    T_frmLogin::abrirMain = [&principal](T_frmLogin&) { ++principal; };
    textfiles::writeLines(paths::home() + "/tolv.cnf", {"000011"});
    struct Caso {
        QByteArray dedo;
        QString modelo;
        int pedidosDeDedo;
        QStringList mensagens;
        int entrou;
    };
    const QString naoConfere = QStringLiteral("Biometria não confere");
    const Caso casos[] = {
        {"outro-dedo", modelo, 1, {naoConfere}, 0},
        {"indicador-direito", modelo, 1, {}, 1},
        // A stored text that is no print of this reader: refused without asking for a finger.
        {"indicador-direito", QStringLiteral("bW9kZWxv"), 0, {naoConfere}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dedo.toStdString());
        testkit::db().exec("update senhas set biometria = :b where operador = 'BIA'", {{"b", c.modelo}});
        pessoa.dedo = c.dedo;
        pessoa.pedidos.clear();
        principal = 0;
        responder->clear();
        T_frmLogin login;
        mostrar(login);
        ASSERT_EQ(nomeFocado(), QStringLiteral("txtUsuario"));
        digitarEnter(QStringLiteral("BIA"));
        EXPECT_EQ(pessoa.pedidos.size(), c.pedidosDeDedo);
        EXPECT_EQ(responder->texts(), c.mensagens);
        EXPECT_EQ(principal, c.entrou);
        if (!c.entrou) {
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtUsuario"));
        } else {
            EXPECT_EQ(glb_operador, QStringLiteral("BIA"));
        }
    }
}

TEST_F(LeitorVirtual, CancelarOnThePromptGivesTheCaptureUp)
{
    // In the middle of an enrolment: nothing stored, the reader's "cancelled" code in the message; at the
    // login the operator is not let in. The reader is usable again afterwards.
    testkit::db().exec("update senhas set rotcadoper = 'S' where operador = 'ANA'");
    glb_operador = QStringLiteral("ANA");
    pessoa.cancelarNa = 2;
    capturarNoCadastro(QStringLiteral("ANA"));
    EXPECT_EQ(responder->texts(), QStringList({QStringLiteral(" Erro ao cadastrar biometria ! [319]")}));
    EXPECT_EQ(pessoa.pedidos, QStringList({"0/5", "1/5", "2/5"}));
    EXPECT_TRUE(biometria(QStringLiteral("ANA")).isEmpty());

    pessoa.cancelarNa = -1;
    responder->clear();
    capturarNoCadastro(QStringLiteral("ANA"));
    EXPECT_EQ(responder->texts(), QStringList({QStringLiteral("Cadastro biométrico efetuado com sucesso !")}));
    const QString modelo = biometria(QStringLiteral("ANA"));
    ASSERT_FALSE(modelo.isEmpty());

    pessoa.cancelarNa = 0;
    pessoa.pedidos.clear();
    responder->clear();
    EXPECT_FALSE(verificarDigitalOperador(QStringLiteral("ANA"), modelo));
    EXPECT_EQ(pessoa.pedidos, QStringList({"0/1"}));
    EXPECT_EQ(responder->texts(), QStringList({QStringLiteral("Biometria não confere")}));
}

} // namespace
