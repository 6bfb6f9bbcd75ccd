// The program's own process as a shop's shutdown finds it: started on a database that does not exist yet,
// it waits at the first start's first window for a person that never comes. SIGTERM ends it with code 0,
// the workstation's lock gone and nothing registered.

#include "core/ConnectionSetup.h"
#include "platform/db/Connection.h"
#include "platform/files/Paths.h"
#include "platform/testkit/TestDatabase.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(FimDoPrograma, SigtermAtTheFirstStartsWindowEndsTheProgramCleanly)
{
    const QString banco = QStringLiteral("t_sinal_%1").arg(QCoreApplication::applicationPid());
    Connection servidor(QStringLiteral("fimdoprograma"));
    servidor.setSettings(testkit::serverSettings());
    testkit::dropDatabaseNamed(servidor, banco);

    // The workstation's program folder holds only the connection file, as the run script leaves it.
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    const QString casaDosTestes = paths::home();
    paths::setHomeForTests(casa.path());
    const ConnectionSettings s = testkit::serverSettings();
    gravarConexaoUnica(s.host + QLatin1Char(':') + QString::number(s.port), s.user, s.password, banco);
    paths::setHomeForTests(casaDosTestes);

    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TOLV_HOME"), casa.path());
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.remove(QStringLiteral("TOLV_ADMIN_SENHA"));
    programa.setProcessEnvironment(ambiente);
    programa.setProcessChannelMode(QProcess::MergedChannels);
    programa.start(QStringLiteral(TOLV_PROGRAMA), {});
    ASSERT_TRUE(programa.waitForStarted()) << programa.errorString().toStdString();

    // The login's first show writes the workstation's identifier, right before the first start's welcome.
    const QString identificador = casa.filePath(QStringLiteral("idTerminal.txt"));
    QFileSystemWatcher vigia({casa.path()});
    QEventLoop espera;
    QObject::connect(&vigia, &QFileSystemWatcher::directoryChanged, &espera, [&] {
        if (QFile::exists(identificador))
            espera.quit();
    });
    QObject::connect(&programa, &QProcess::finished, &espera, &QEventLoop::quit);
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, &espera, &QEventLoop::quit);
    prazo.start(240000);
    if (!QFile::exists(identificador))
        espera.exec();
    ASSERT_TRUE(QFile::exists(identificador)) << programa.readAll().toStdString();
    ASSERT_EQ(programa.state(), QProcess::Running) << programa.readAll().toStdString();
    ASSERT_TRUE(QFile::exists(casa.filePath(QStringLiteral("tolv.lock"))));

    ASSERT_EQ(::kill(static_cast<pid_t>(programa.processId()), SIGTERM), 0);
    ASSERT_TRUE(programa.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << programa.readAll().toStdString();
    EXPECT_EQ(programa.exitCode(), 0) << programa.readAll().toStdString();
    EXPECT_FALSE(QFile::exists(casa.filePath(QStringLiteral("tolv.lock")))) << "the workstation is free";

    Connection criado(QStringLiteral("fimdoprograma_banco"));
    ConnectionSettings b = testkit::serverSettings();
    b.database = banco;
    criado.setSettings(b);
    EXPECT_EQ(criado.scalar(QStringLiteral("select count(*) from filiais")).toInt(), 0);
    criado.close();
    testkit::dropDatabaseNamed(servidor, banco);
}

} // namespace
