// The program's fingerprint reader: "4 - Gerência" > "Operadores" > "Capturar Biometria" enrols through
// the library's reader that the program installs (here its virtual reader), and reports the Part's
// errors on a workstation without one.
#include "app/tests/JanelaPrincipalFixture.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/screens/T_frmUsuarios.h"
#include "session/LeitorBiometrico.h"
#include "session/tests/DedoVirtual.h"
#include "platform/testkit/Usuario.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// The tests install the program's reader, let a DedoVirtual answer its requests where one is
// present, and drive the real dialogs through a testkit::Responder. They then compare the messages
// shown, the requests made to the finger and the rows left in senhas.
class BiometriaTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        // Follows the base set-up so that these two flags on ANA's row have the last word.
        testkit::db().exec("update senhas set rotcadoper='S', trocarsenha='N' where operador='ANA'");
    }
    void TearDown() override
    {
        // The reader is reached through a global accessor, so one left installed would carry over
        // into the next test.
        instalarLeitorBiometrico(nullptr);
        JanelaPrincipalTest::TearDown();
    }
    // Opens "Operadores" from the main window's menu and clicks "Capturar Biometria" on ANA's row.
    QStringList capturarPeloMenu()
    {
        // Must exist before the menu runs: the handler below is called while executar is still
        // waiting on the modal dialog.
        testkit::Responder r;
        bool aberta = false;
        r.onDialog([&aberta](QDialog& d) {
            auto* f = qobject_cast<T_frmUsuarios*>(&d);
            EXPECT_NE(f, nullptr) << d.metaObject()->className();
            // A plain return stands in for ASSERT_NE, whose bare return would not compile in a
            // lambda that returns int.
            if (!f)
                return int(QDialog::Rejected);
            aberta = true;
            testkit::mostrar(*f);
            // Item views take their mouse events on the viewport, and visualRect gives coordinates
            // relative to it. Row 0 is assumed to be ANA; the next check confirms it before the
            // capture is clicked.
            QTest::mouseClick(f->gridUsuarios->viewport(), Qt::LeftButton, {},
                              f->gridUsuarios->visualRect(f->modelo->index(0, 0)).center());
            EXPECT_EQ(f->selecionado(), QStringLiteral("ANA"));
            testkit::clicar(*f, QStringLiteral("Capturar Biometria"));
            return int(QDialog::Rejected);
        });
        T_main m;
        m.iniciarAoMostrar = false;
        EXPECT_TRUE(m.menu->executar(QStringLiteral("ActOperadores")));
        EXPECT_TRUE(aberta);
        return r.texts();
    }
    QString biometria()
    {
        // With coalesce, a NULL template and an empty one both read as an empty string, so
        // isEmpty() covers either.
        return testkit::db().scalar("select coalesce(biometria, '') from senhas where operador='ANA'").toString();
    }
};

TEST_F(BiometriaTest, TheProgramsReaderEnrolsFromTheOperatorsRegister)
{
    DedoVirtual pessoa;
    app::instalarBiometria();
    // The finger attends a LeitorFprint, not the general interface. The pointer cast gives null
    // for another kind of reader, and the assertion stops the test before it is dereferenced.
    auto* leitor = dynamic_cast<LeitorFprint*>(&leitorBiometrico());
    ASSERT_NE(leitor, nullptr);
    pessoa.atender(*leitor);
    EXPECT_EQ(capturarPeloMenu(), QStringList({QStringLiteral("Cadastro biométrico efetuado com sucesso !")}));
    EXPECT_EQ(pessoa.pedidos.size(), 5);
    const QString modelo = biometria();
    EXPECT_FALSE(modelo.isEmpty());
    // The stored template is the one the login's check accepts for that finger.
    testkit::Responder r;
    // Drops the five requests of the enrolment, so the list compared below holds just what the
    // check asked for.
    pessoa.pedidos.clear();
    EXPECT_TRUE(verificarDigitalOperador(QStringLiteral("ANA"), modelo));
    EXPECT_EQ(pessoa.pedidos, QStringList({"0/1"}));
    EXPECT_TRUE(r.texts().isEmpty());
}

TEST_F(BiometriaTest, WithoutAReaderTheRegisterReportsItAndStoresNothing)
{
    // No DedoVirtual attends the reader here; the menu path is otherwise the same as in the test
    // above.
    app::instalarBiometria();
    EXPECT_EQ(capturarPeloMenu(),
              QStringList({QStringLiteral("Inicialização da biometria com erro, verifique ! [1]"),
                           QStringLiteral(" Erro ao cadastrar biometria ! [1]")}));
    EXPECT_TRUE(biometria().isEmpty());
}

// "Senha de liberação": a supervisor whose "Ativa Biometria" is set releases by his finger as soon as the
// cursor reaches the password; another finger is refused and leaves the cursor on the user; the finger
// of an operator without the right is refused as his password would be. Each release names him.
TEST_F(BiometriaTest, TheSupervisorReleasesByHisFingerInsteadOfThePassword)
{
    DedoVirtual pessoa;
    app::instalarBiometria();
    auto* leitor = dynamic_cast<LeitorFprint*>(&leitorBiometrico());
    ASSERT_NE(leitor, nullptr);
    pessoa.atender(*leitor);
    // Enrols directly, without the screens, using the finger pessoa starts with. The cases below
    // count on that being indicador-direito.
    const acesso::CapturaDigital enrolada = capturarDigitalOperador(QStringLiteral("ANA"));
    ASSERT_EQ(enrolada.erro, 0);
    ASSERT_TRUE(acesso::gravarBiometria(testkit::db(), QStringLiteral("ANA"), enrolada.modelo));
    testkit::db().exec("update senhas set ativabiometria='S', vendesconto='S' where operador='ANA'");
    testkit::db().exec("insert into senhas (operador, codigofilial) values ('CAIO', '00001')");
    // CAIO asks and ANA releases, so the audit line can show which name goes in which column.
    glb_operador = QStringLiteral("CAIO");
    testkit::clearTables({"auditoria"});

    // An empty focoDepois means that the dialog closed; otherwise it names the field the cursor
    // must be left on.
    struct Caso {
        const char* dedo;
        const char* direitoDeAna;
        bool liberado;
        QStringList mensagens;
        const char* focoDepois;
    };
    const QString naoAutorizado = QStringLiteral("Usuário inválido ou não autorizado!\rContacte o gerente ou o "
                                                 "funcionário autorizado para liberar esta operação.");
    // Each refusal changes one thing from the released case: the second uses another finger with
    // the right kept, the third the enrolled finger with the right taken away.
    for (const Caso& c : {Caso{"indicador-direito", "S", true, {}, ""},
                          Caso{"polegar-esquerdo", "S", false, {QStringLiteral("Biometria não confere")}, "txtUsuario"},
                          Caso{"indicador-direito", "N", false, {naoAutorizado}, "txtUsuario"}}) {
        SCOPED_TRACE(std::string(c.dedo) + " " + c.direitoDeAna);
        testkit::db().exec("update senhas set vendesconto=:d where operador='ANA'",
                           {{"d", QString::fromLatin1(c.direitoDeAna)}});
        pessoa.dedo = c.dedo;
        pessoa.pedidos.clear();
        testkit::Responder r;
        QString foco;
        r.onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_FrmLogon&>(d);
            testkit::mostrar(f);
            EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtUsuario"));
            testkit::digitarEnter(QStringLiteral("ANA"));
            // Read while the dialog still exists. A visible dialog with result 0 has not been
            // accepted, so its focused field counts; a release gives the empty string.
            foco = f.isVisible() && f.result() == 0 ? testkit::nomeFocado() : QString();
            return f.result();
        });
        const bool liberado = acesso::pedirLiberacao(QStringLiteral("vendesconto"), QStringLiteral("Desconto de 15%"));
        EXPECT_EQ(liberado, c.liberado);
        // One request in every case: even without the right the finger is read once, and the
        // refusal follows.
        EXPECT_EQ(pessoa.pedidos, QStringList({"0/1"}));
        EXPECT_EQ(r.texts(), c.mensagens);
        EXPECT_EQ(foco, QString::fromLatin1(c.focoDepois));
        if (c.liberado) {
            EXPECT_EQ(glb_operadorLiberacao, QStringLiteral("ANA"));
        }
    }
    // The column usuario holds the operator at the desk and usuariosolicitante the one who
    // released, hence CAIO before ANA.
    EXPECT_EQ(testkit::db()
                  .scalar("select concat(usuario, ' ', usuariosolicitante, ' ', acao) from auditoria")
                  .toString(),
              QStringLiteral("CAIO ANA Desconto de 15%"));
}

// Without a reader the release asks for the password, also of an operator who uses his finger.
TEST_F(BiometriaTest, WithoutAReaderTheReleaseTakesThePassword)
{
    app::instalarBiometria();
    // ANA has the flag set and a template stored, so the absent reader is what sends her to the
    // password. It is stored through hashSenha so that the typed 1234 matches.
    testkit::db().exec("update senhas set ativabiometria='S', biometria='QUJD', vendesconto='S', senha=:s "
                       "where operador='ANA'",
                       {{"s", acesso::hashSenha("1234")}});
    glb_operador = QStringLiteral("ANA");
    testkit::Responder r;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmLogon&>(d);
        testkit::mostrar(f);
        testkit::digitarEnter(QStringLiteral("ANA"));
        // The cursor resting here shows that Enter on the user neither closed the dialog nor sent
        // the cursor back.
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("TxtSenha"));
        testkit::digitarEnter(QStringLiteral("1234"));
        testkit::clicar(f.BitBtn1);
        return f.result();
    });
    EXPECT_TRUE(acesso::pedirLiberacao(QStringLiteral("vendesconto"), QStringLiteral("Desconto de 15%")));
    // Unlike the operators' register, which reports the absent reader twice, the release passes to
    // the password without a message.
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
}

} // namespace
