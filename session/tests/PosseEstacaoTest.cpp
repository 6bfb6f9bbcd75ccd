// Two programs of one workstation key (two program folders of one machine, machines behind one
// address) never work at once: the login whose key another live session holds is refused with how to
// give the workstation its own key (id.txt), and logs in once the other is gone; a program folder with
// id.txt has a key of its own, taken beside the address's.

#include "core/Estacao.h"
#include "core/Servidor.h"
#include "session/PosseEstacao.h"
#include "session/T_frmLogin.h"
#include "session/tests/Apoio.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace testkit;

namespace {

class PosseEstacaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        paths::setHomeForTests(pasta.path());
        prepararSessao();
        T_frmLogin::aplicacaoEncerrada = false;
        T_frmLogin::encerrarAplicacao = [] {};
        T_frmLogin::abrirMain = [this](T_frmLogin&) {
            ++mainAberta;
            chaveDaSessao = glb_ip;
        };
    }
    void TearDown() override
    {
        T_frmLogin::abrirMain = nullptr;
        paths::setHomeForTests(QString());
    }
    static int contar(const char* sql) { return testkit::db().scalar(QString::fromLatin1(sql)).toInt(); }

    QTemporaryDir pasta;
    int mainAberta = 0;
    QString chaveDaSessao;
};

TEST_F(PosseEstacaoTest, AnotherLiveSessionOfTheKeyRefusesTheLoginAndTellsHow)
{
    // The other program of this address, logged in and working.
    const QString chave = chaveEstacao();
    auto outra = std::make_unique<session::PosseEstacao>(settingsFromGlobals(), chave);

    Responder r;
    T_frmLogin login;
    mostrar(login);
    escolherComMouse(login.cboFilial, QStringLiteral("00001"));
    digitarEnter(QStringLiteral("ANA"));
    digitarEnter(QStringLiteral("1234"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("btOk"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(mainAberta, 0);
    ASSERT_EQ(r.texts().size(), 1) << r.texts().join(u'|').toStdString();
    const QString aviso = r.texts().at(0);
    EXPECT_EQ(aviso, session::EstacaoEmUso(chave, pasta.path()).mensagem());
    EXPECT_TRUE(aviso.contains(QStringLiteral("\"%1\" já está em uso").arg(chave))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("crie o arquivo vazio id.txt na pasta do programa dela (%1)")
                                   .arg(pasta.path())))
        << aviso.toStdString();
    EXPECT_EQ(r.messages().at(0).tipo, QLatin1Char('E'));
    // Nothing of a login was written.
    EXPECT_EQ(contar("select count(*) from acessooperadores"), 0);
    EXPECT_EQ(contar("select count(*) from auditoria"), 0);
    EXPECT_EQ(contar("select count(*) from senhas where logado='S'"), 0);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtUsuario"));

    // The other program ends: the same workstation logs in.
    outra.reset();
    r.clear();
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("1234"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(mainAberta, 1);
    EXPECT_EQ(chaveDaSessao, chave);
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
    // The working period over (the main window closed), the key is free again.
    EXPECT_NO_THROW({ session::PosseEstacao livre(settingsFromGlobals(), chave); });
}

// Two programs of one address starting at the same moment: one holds the key, the other is refused;
// with id.txt in its program folder the second has a key of its own, which it takes beside the first.
TEST_F(PosseEstacaoTest, TwoProgramsOfOneAddressAtOnceAndTheSecondsOwnKey)
{
    const QString endereco = chaveEstacao();
    std::vector<std::unique_ptr<session::PosseEstacao>> posses(2);
    const auto desfechos = aoMesmoTempo(2, [&](int i, Connection&) {
        posses[i] = std::make_unique<session::PosseEstacao>(settingsFromGlobals(), endereco);
    });
    int ganhas = 0;
    for (const auto& d : desfechos) {
        if (d.ok) {
            ++ganhas;
        } else {
            EXPECT_EQ(d.erro, session::EstacaoEmUso(endereco, pasta.path()).mensagem());
        }
    }
    EXPECT_EQ(ganhas, 1) << descrever(desfechos).toStdString();

    // The second program's folder gets id.txt: its key is its identifier's, not the address.
    QTemporaryDir segunda;
    paths::setHomeForTests(segunda.path());
    textfiles::writeLines(paths::resolve(QStringLiteral("id.txt")), {});
    const QString propria = chaveEstacao();
    EXPECT_NE(propria, endereco);
    EXPECT_EQ(propria, chaveDoIdentificador(RetornaIdTerminal()));
    EXPECT_NO_THROW({ session::PosseEstacao sua(settingsFromGlobals(), propria); });
}

} // namespace
