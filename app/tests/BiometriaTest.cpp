// The program's fingerprint reader: "4 - Gerência" > "Operadores" > "Capturar Biometria" enrols through
// the library's reader that the program installs (here its virtual reader), and reports the Part's
// errors on a workstation without one.
#include "app/tests/JanelaPrincipalFixture.h"
#include "core/access/screens/T_frmUsuarios.h"
#include "session/LeitorBiometrico.h"
#include "session/tests/DedoVirtual.h"
#include "platform/testkit/Usuario.h"

#include <QTableView>
#include <QTest>

namespace {

class BiometriaTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::db().exec("update senhas set rotcadoper='S', trocarsenha='N' where operador='ANA'");
    }
    void TearDown() override
    {
        instalarLeitorBiometrico(nullptr);
        JanelaPrincipalTest::TearDown();
    }
    // Opens "Operadores" from the main window's menu and clicks "Capturar Biometria" on ANA's row.
    QStringList capturarPeloMenu()
    {
        testkit::Responder r;
        bool aberta = false;
        r.onDialog([&aberta](QDialog& d) {
            auto* f = qobject_cast<T_frmUsuarios*>(&d);
            EXPECT_NE(f, nullptr) << d.metaObject()->className();
            if (!f)
                return int(QDialog::Rejected);
            aberta = true;
            testkit::mostrar(*f);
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
        return testkit::db().scalar("select coalesce(biometria, '') from senhas where operador='ANA'").toString();
    }
};

TEST_F(BiometriaTest, TheProgramsReaderEnrolsFromTheOperatorsRegister)
{
    DedoVirtual pessoa;
    app::instalarBiometria();
    auto* leitor = dynamic_cast<LeitorFprint*>(&leitorBiometrico());
    ASSERT_NE(leitor, nullptr);
    pessoa.atender(*leitor);
    EXPECT_EQ(capturarPeloMenu(), QStringList({QStringLiteral("Cadastro biométrico efetuado com sucesso !")}));
    EXPECT_EQ(pessoa.pedidos.size(), 5);
    const QString modelo = biometria();
    EXPECT_FALSE(modelo.isEmpty());
    // The stored template is the one the login's check accepts for that finger.
    testkit::Responder r;
    pessoa.pedidos.clear();
    EXPECT_TRUE(verificarDigitalOperador(QStringLiteral("ANA"), modelo));
    EXPECT_EQ(pessoa.pedidos, QStringList({"0/1"}));
    EXPECT_TRUE(r.texts().isEmpty());
}

TEST_F(BiometriaTest, WithoutAReaderTheRegisterReportsItAndStoresNothing)
{
    app::instalarBiometria();
    EXPECT_EQ(capturarPeloMenu(),
              QStringList({QStringLiteral("Inicialização da biometria com erro, verifique ! [1]"),
                           QStringLiteral(" Erro ao cadastrar biometria ! [1]")}));
    EXPECT_TRUE(biometria().isEmpty());
}

} // namespace
