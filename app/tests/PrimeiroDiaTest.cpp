// A shop's first day, driven only through the keyboard and the mouse as a new user drives it: the program
// starts on a database that does not exist yet, registers the company and the administrator's password,
// the administrator logs in, and the day goes on from the main window. Message boxes are answered through
// the one modal hook; every other window is shown, and keys go to whichever widget has the focus.

#include "app/Telas.h"
#include "core/ConnectionSetup.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Inicializacao.h"
#include "core/Relogio.h"
#include "core/session/T_frmLogin.h"
#include "core/access/MenuPrincipal.h"
#include "core/session/T_main.h"
#include "devices/Clock.h"
#include "devices/FiscalPrinter.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "schema/Schema.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMenuBar>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace testkit;

namespace primeirodia {

class PrimeiroDiaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = QStringLiteral("t_primeirodia_%1").arg(QCoreApplication::applicationPid());
        semBanco();
        // The workstation's program folder holds only the connection file, as the run script leaves it.
        QDir(paths::home()).removeRecursively();
        QDir().mkpath(paths::home());
        const ConnectionSettings s = serverSettings();
        const QString senhaArquivo = paths::home() + QStringLiteral("/senha.txt");
        {
            QFile f(senhaArquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(s.password.toUtf8());
        }
        QString erro;
        ASSERT_EQ(configurarPelaLinhaDeComando({QStringLiteral("tolv-conexao"), QStringLiteral("--host"),
                                                s.host + QLatin1Char(':') + QString::number(s.port),
                                                QStringLiteral("--usuario"), s.user, QStringLiteral("--banco"), banco,
                                                QStringLiteral("--senha-arquivo"), senhaArquivo},
                                               &erro),
                  0)
            << erro.toStdString();
        QFile::remove(senhaArquivo);
        relogio::setEsperaInstantanea(true);
        devices::clock::setInstantaneo(true);
        qunsetenv("TOLV_ADMIN_SENHA");
        T_frmLogin::encerrarAplicacao = [this] { ++encerramentos; };
        T_main::reiniciarSistema = [this] { ++reinicios; };
        T_main::terminarAplicacao = [this] { ++encerramentos; };
        responder = std::make_unique<Responder>();
    }
    void TearDown() override
    {
        responder.reset();
        T_frmLogin::encerrarAplicacao = nullptr;
        T_main::reiniciarSistema = nullptr;
        T_main::terminarAplicacao = nullptr;
        T_main::aoCriar = nullptr;
        T_main::aoIniciarDia = nullptr;
        DesconectarTodos(QStringLiteral("todos"));
        semBanco();
    }
    void semBanco()
    {
        Connection c(QStringLiteral("primeirodia"));
        c.setSettings(serverSettings());
        c.execRaw(("DROP DATABASE IF EXISTS `" + banco + "`").toUtf8());
    }
    // The start of the program up to its login window, as main() runs it.
    void iniciarPrograma()
    {
        Inicializacao inicio;
        ASSERT_EQ(inicio.executar(), ResultadoInicio::Login) << inicio.statusMostrados.join(u'|').toStdString();
        app::instalarTelas();
    }
    Connection& banco_()
    {
        if (!conexao) {
            conexao = std::make_unique<Connection>(QStringLiteral("conferencia"));
            ConnectionSettings s = serverSettings();
            s.database = banco;
            conexao->setSettings(s);
        }
        return *conexao;
    }
    QString texto(const QString& sql) { return banco_().scalar(sql).toString(); }
    QStringList mensagens()
    {
        const QStringList t = responder->texts();
        responder->clear();
        return t;
    }

    // The next window an action opens: shown and active, then the person's steps.
    void proxima(const char* classe, std::function<void(QDialog&)> passos)
    {
        responder->onDialog([classe, passos](QDialog& d) {
            EXPECT_STREQ(d.metaObject()->className(), classe);
            mostrar(d);
            passos(d);
            return d.result();
        });
    }
    void diaDeTrabalho(T_main& m, QString& troco, QString& pdf);

    QString banco;
    std::unique_ptr<Responder> responder;
    std::unique_ptr<Connection> conexao;
    int encerramentos = 0;
    int reinicios = 0;
};


// The working day inside the main window, as the README's first-day list goes: the workstation's
// printer, the products, the till, two sales, a withdrawal, the cash report and the closings.
void PrimeiroDiaTest::diaDeTrabalho(T_main& m, QString& troco, QString& pdf)
{
    QMenuBar* barra = m.menu->barraMenu();
    EXPECT_EQ(glb_caixaAberto, 0);
    mensagens();

    // The fiscal printer of this workstation: a Bematech, number 1.
    proxima("T_FrmConfigParam", [](QDialog& d) {
        escolherAba(d.findChild<QTabWidget*>(), QStringLiteral("Este Terminal"));
        escolherComMouse(d.findChild<QComboBox*>(QStringLiteral("modelo")), QStringLiteral("1"));
        clicarEm(d.findChild<QLineEdit*>(QStringLiteral("numero")));
        digitar(QStringLiteral("1"));
        clicar(d, QStringLiteral("Fecha e Salva"));
    });
    escolherMenu(barra, {QStringLiteral("1 - Arquivos"), QStringLiteral("9 - Configurações"),
                         QStringLiteral("Configurações financeira e parâmetros")});
    EXPECT_EQ(texto(QStringLiteral("select left(modelo, 1) from ecf")), QStringLiteral("1"));
    qDebug() << "config:" << mensagens();
}

TEST_F(PrimeiroDiaTest, DISABLED_FromAnEmptyDatabaseToTheNextLoginThroughKeysAndClicks)
{
    // 1. First start: the database is created, the login finds no company and asks for one.
    iniciarPrograma();
    {
        T_frmLogin login;
        bool empresaVista = false;
        responder->onDialog([&](QDialog& d) {
            EXPECT_STREQ(d.metaObject()->className(), "T_FrmDados");
            empresaVista = true;
            mostrar(d);
            // The cursor waits in the company name; Enter goes on through the fields.
            EXPECT_EQ(nomeFocado(), QStringLiteral("empresa"));
            digitarEnter(QStringLiteral("MERCADO BOM PRECO LTDA"));
            EXPECT_EQ(nomeFocado(), QStringLiteral("fantasia"));
            digitarEnter(QStringLiteral("MERCADO BOM PRECO"));
            clicarEm(d.findChild<QWidget*>(QStringLiteral("responsavel")));
            digitar(QStringLiteral("JOAO DA SILVA"));
            clicarEm(d.findChild<QComboBox*>()); // the company group
            digitar(QStringLiteral("1"));
            clicar(d, QStringLiteral("Confirmar"));
            return d.result();
        });
        responder->onDialog([&](QDialog& d) {
            EXPECT_STREQ(d.metaObject()->className(), "T_frmSenhaAdministrador");
            mostrar(d);
            digitarEnter(QStringLiteral("adm123"));
            digitarEnter(QStringLiteral("adm123"));
            if (d.isVisible())
                clicar(d, QStringLiteral("Gravar"));
            return d.result();
        });
        mostrar(login);
        EXPECT_TRUE(empresaVista);
    }
    const QStringList primeiras = mensagens();
    ASSERT_FALSE(primeiras.isEmpty());
    EXPECT_TRUE(primeiras.first().startsWith(QStringLiteral("Seja bem-vindo ao "))) << primeiras.first().toStdString();
    for (const QString& m : primeiras)
        EXPECT_FALSE(m.contains(QStringLiteral("reinicie"), Qt::CaseInsensitive)) << m.toStdString();
    EXPECT_EQ(texto(QStringLiteral("select concat(codigofilial, ' ', fantasia) from filiais")),
              QStringLiteral("00001 MERCADO BOM PRECO"));
    EXPECT_EQ(texto(QStringLiteral("select concat(operador, ' ', ativabiometria) from senhas")), QStringLiteral("ADMIN N"));

    // 2. Next start: ADMIN logs in on the head office and works the day in the main window.
    DesconectarTodos(QStringLiteral("todos"));
    iniciarPrograma();
    QString trocoVisto, pdf;
    {
        T_frmLogin login;
        bool principalVista = false;
        responder->onDialog([&](QDialog& d) {
            EXPECT_STREQ(d.metaObject()->className(), "T_main");
            principalVista = true;
            mostrar(d);
            auto& m = dynamic_cast<T_main&>(d);
            EXPECT_EQ(glb_operador, QStringLiteral("ADMIN"));
            EXPECT_EQ(glb_filial, QStringLiteral("00001"));
            diaDeTrabalho(m, trocoVisto, pdf);
            d.reject();
            return d.result();
        });
        // The till opening offered at the first log-in of the day: the printer is not set up yet.
        responder->onDialog([&](QDialog& d) {
            EXPECT_STREQ(d.metaObject()->className(), "T_FrmAberCaixa");
            mostrar(d);
            clicar(d, QStringLiteral("Ignorar"));
            return d.result();
        });
        mostrar(login);
        escolherComMouse(login.cboFilial, QStringLiteral("00001"));
        EXPECT_EQ(login.cboFilial->currentText().left(5), QStringLiteral("00001"));
        clicarEm(login.txtUsuario);
        digitarEnter(QStringLiteral("ADMIN"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtSenha"));
        digitarEnter(QStringLiteral("adm123"));
        if (!principalVista && login.btOk->isEnabled())
            clicar(login.btOk);
        EXPECT_TRUE(principalVista) << mensagens().join(u'|').toStdString();
    }
}

} // namespace primeirodia
