// Backups: the SQL script restored into an empty database, the zip archive opened with its password,
// the failures of the outside tools, and the window driven with clicks and keys.
#include "core/Backup.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Servidor.h"
#include "core/screens/T_frmBackup.h"
#include "core/tests/Apoio.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An outside program run by the test, its output as text (stdin from a file when given).
QString rodar(const QString& programa, const QStringList& args, int* codigo = nullptr, const QString& entrada = {})
{
    QProcess p;
    // Standard error is mixed into the output, so the failure messages printed from this text also
    // show what the tool complained about.
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!entrada.isEmpty())
        p.setStandardInputFile(entrada);
    p.start(programa, args);
    p.waitForFinished(-1);
    // A program that crashed or was killed gives -1, so it cannot pass for an exit with code 0.
    if (codigo)
        *codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

// Creates the file, or empties it if it exists, and closes it on return, so the caller may run it
// or change its permissions at once. The ASSERT inside ends this function and not the calling
// test, though the test is still marked as failed.
void escrever(const QString& caminho, const QByteArray& bytes)
{
    // The parent folders are made first, because callers pass paths such as scripts/db.sh inside a
    // temporary folder that is still empty.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A script standing in for a program: records its arguments (and, for the dump, the options file's
// mode and text) in a log and ends with the code given.
QString substituto(const QTemporaryDir& pasta, const QString& nome, int codigo)
{
    const QString caminho = pasta.filePath(nome);
    // The first arg() fills each %1 with the log's path and the second fills %2 with the exit
    // code; stat's %a is left alone, as it has no digit. The log is appended to, one line of
    // arguments per run, so two runs with stop and start leave "stop\nstart\n". The options file
    // is copied while the script runs, since the caller may delete it afterwards.
    escrever(caminho, QStringLiteral("#!/bin/sh\n"
                                     "echo \"$@\" >> \"%1\"\n"
                                     "for a in \"$@\"; do case \"$a\" in --defaults-extra-file=*) f=\"${a#*=}\";"
                                     " stat -c %a \"$f\" >> \"%1\"; cat \"$f\" >> \"%1\";; esac; done\n"
                                     "echo falhou de proposito >&2\n"
                                     "exit %2\n")
                          .arg(pasta.filePath(nome + ".log"))
                          .arg(codigo)
                          .toUtf8());
    // Without the owner's execute bit the script could not be started as a program.
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return caminho;
}

// Reads the log that substituto() placed beside the script, under the same name plus ".log". If
// the script never ran there is no log and the text is empty.
QString logDe(const QTemporaryDir& pasta, const QString& nome)
{
    QFile f(pasta.filePath(nome + ".log"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Common ground of the backup tests: a temporary folder per test, a clock stopped on Tuesday, 10
// March 2026, and the default outside tools. The stopped date is what makes names such as
// bkp_tolv_10032026.zip and \backup_terça-feira predictable.
class BackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apontarParaBancoDeTeste();
        relogio::fixarAgora(QDateTime(QDate(2026, 3, 10), QTime(18, 0)));
        relogio::setEsperaInstantanea(true);
        backup::ferramentas() = {};
        glb_data = QDate(2026, 3, 10);
    }
    void TearDown() override
    {
        backup::ferramentas() = {};
        relogio::fixarAgora(QDateTime());
        // JanelaBackupTest sets this variable. It must be gone before a test that uses the plain
        // fixture, which expects the window of a machine without the server script.
        qunsetenv("TOLV_DB_SCRIPT");
        DesconectarTodos();
    }
    // Removed with its contents when the fixture is destroyed, so what a test writes below it
    // needs no cleaning up.
    QTemporaryDir pasta;
};

TEST(GeracaoServidor, MariaDBContaComoCincoEPosterior)
{
    // The two-digit major version is the case to watch: "10.11.6-MariaDB" must give 5, which a
    // reading of its first digit alone would miss. Versions below 4 and an empty text give 0.
    const std::pair<const char*, int> casos[] = {
        {"4.1.22-community", 4}, {"5.0.51a", 5}, {"5.7.44-log", 5}, {"8.0.36", 5}, {"10.11.6-MariaDB-0+deb12u1", 5},
        {"3.23.58", 0},          {"", 0}};
    for (const auto& [versao, geracao] : casos)
        EXPECT_EQ(GeracaoServidor(versao), geracao) << versao;
}

// What a database holds, as text to compare with another's: each table's columns and rows counted, the
// rows of the agenda, the views, routines, triggers and scheduled events with their definitions (the
// database's own name taken out of them).
QStringList conteudoDe(Connection& c, const QString& banco)
{
    const Params b{{"b", banco}};
    // One line per table, its columns in their defined order, so a column moved or retyped shows
    // up. coalesce is needed because concatenating a null gives null and group_concat leaves nulls
    // out: a column without a default would vanish from the line.
    QStringList l = testkit::linhas(c,
                                    "select table_name, table_type, group_concat(column_name, ' ', column_type, ' ', "
                                    "is_nullable, ' ', coalesce(column_default, '-') order by ordinal_position) "
                                    "from information_schema.tables t join information_schema.columns k using "
                                    "(table_schema, table_name) where table_schema = :b group by table_name, "
                                    "table_type order by table_name",
                                    b);
    // The rows of every table counted in one statement.
    QStringList contagens;
    for (const QString& t : testkit::linhas(c,
                                            "select table_name from information_schema.tables where table_schema = :b "
                                            "and table_type = 'BASE TABLE' order by table_name",
                                            b))
        contagens << "select '" + t + "', count(*) from `" + banco + "`.`" + t + "`";
    // Joined with union all, the pieces read like select 'agenda', count(*) from `banco`.`agenda`.
    // Real counts are used because the row figure in information_schema is just an estimate for
    // InnoDB tables.
    l << testkit::linhas(c, contagens.join(" union all "));
    // The agenda is compared by content and not just by count, since the restore test puts its
    // difficult texts there.
    l << testkit::linhas(c, "select usuario, data, hora, resumo, texto, tipo from `" + banco + "`.agenda order by id");
    l << testkit::linhas(c, "select table_name, view_definition from information_schema.views "
                            "where table_schema = :b order by 1", b);
    l << testkit::linhas(c, "select routine_type, routine_name, routine_definition from information_schema.routines "
                            "where routine_schema = :b order by 1, 2", b);
    l << testkit::linhas(c, "select trigger_name, event_object_table, action_timing, event_manipulation, "
                            "action_statement from information_schema.triggers where trigger_schema = :b order by 1",
                         b);
    l << testkit::linhas(c, "select event_name, event_definition, interval_value, interval_field, status "
                            "from information_schema.events where event_schema = :b order by 1", b);
    // View definitions carry the name of their database, which differs between the original and
    // the copy; both become `banco` so that equal definitions compare equal. Joining and splitting
    // again also spreads a definition of several lines over several entries, so a difference is
    // reported close to where it is.
    return l.join('\n').replace("`" + banco + "`", "`banco`").split('\n');
}

// Restores the script into a new empty database beside the test database, as a shop restores it on a
// new server, and compares the two; the restored database is dropped afterwards.
void restaurarEComparar(const QString& arquivo)
{
    const ConnectionSettings origem = testkit::databaseSettings();
    const QString restaurado = origem.database + "_r";
    Connection c("restauracao");
    c.setSettings(testkit::serverSettings());
    // A run that stopped before its final DROP leaves the copy behind, and CREATE DATABASE would
    // then fail.
    c.execRaw(("DROP DATABASE IF EXISTS `" + restaurado + "`; ").toUtf8());
    c.execRaw(("CREATE DATABASE `" + restaurado + "`").toUtf8());
    int codigo = -1;
    // --no-defaults has to come first for the MariaDB client to accept it; it keeps the option
    // files of the machine from changing the connection.
    QStringList args{"--no-defaults", "-uroot"};
    if (!origem.unixSocket.isEmpty())
        args << "--socket=" + origem.unixSocket;
    else
        args << "--host=" + origem.host << "--port=" + QString::number(origem.port);
    // The script goes in through standard input, and the database named last is the one its
    // unqualified statements act on.
    const QString saida = rodar("mariadb", args << restaurado, &codigo, arquivo);
    // Ends this helper before the comparison, which would say little about a script that stopped
    // halfway.
    ASSERT_EQ(codigo, 0) << saida.toStdString();

    const QStringList esperado = conteudoDe(c, origem.database);
    const QStringList obtido = conteudoDe(c, restaurado);
    c.execRaw(("DROP DATABASE `" + restaurado + "`").toUtf8());
    // Two lists that both lack an object would still be equal, so the original is first checked to
    // hold these names at all.
    EXPECT_TRUE(esperado.filter("ev_assistentegerencial").size() == 1) << esperado.join('\n').toStdString();
    EXPECT_FALSE(esperado.filter("produtos_codigoinc").isEmpty());
    EXPECT_FALSE(esperado.filter("v_assistentegerencial").isEmpty());
    // Runs to the end of the longer list. value(i) gives an empty text past the end, so lines
    // found on one side alone count as differences.
    for (qsizetype i = 0; i < std::max(esperado.size(), obtido.size()); ++i)
        if (esperado.value(i) != obtido.value(i)) {
            ADD_FAILURE() << "a partir da linha " << i << ":\n  original:   " << esperado.value(i).left(300).toStdString()
                          << "\n  restaurado: " << obtido.value(i).left(300).toStdString();
            // One line too many or too few shifts the lines after it, so the first difference is
            // the one that tells something.
            break;
        }
}

TEST_F(BackupTest, SenhaDoDumpSoNumArquivoDeOpcoesPrivado)
{
    backup::ferramentas().dump = substituto(pasta, "dump", 0);
    ConnectionSettings c;
    c.host = "servidor.loja";
    c.port = 3310;
    c.user = "tolv";
    // The quote in the middle is there to test the escaping in the options file.
    c.password = "s3gr\"edo";
    c.database = "tolv";
    const QString arquivo = pasta.filePath("b.sql");
    backup::Resultado r = backup::dumpSql(c, arquivo);
    // The stand-in writes no file: renaming what it did not write fails.
    EXPECT_FALSE(r.ok);
    const QStringList l = logDe(pasta, "dump").split('\n');
    ASSERT_GE(l.size(), 4);
    // The MariaDB tools accept this option only ahead of the others.
    EXPECT_TRUE(l[0].startsWith("--defaults-extra-file=")) << l[0].toStdString();
    // The dump writes to a name ending in .parcial, which takes the final name afterwards, so an
    // interrupted dump does not look like a finished backup.
    EXPECT_TRUE(l[0].endsWith("--host=servidor.loja --port=3310 --user=tolv --complete-insert --single-transaction "
                              "--routines --triggers --events --result-file=" +
                              arquivo + ".parcial tolv"))
        << l[0].toStdString();
    // Arguments can be read by other users in the system's process list, which is why the password
    // travels in a file instead.
    EXPECT_FALSE(l[0].contains("s3gr"));
    // Mode 600 means that the owner alone can read and write the file.
    EXPECT_EQ(l[1], "600");
    EXPECT_EQ(l[2], "[client]");
    EXPECT_EQ(l[3], "password=\"s3gr\\\"edo\"");
    // The first word of the line is --defaults-extra-file=path; what follows the equals sign is
    // the path. The file has to be gone once the dump has ended.
    const QString opcoes = l[0].section(' ', 0, 0).section('=', 1);
    EXPECT_FALSE(QFile::exists(opcoes));
}

TEST_F(BackupTest, FerramentaAusenteOuDumpQueFalhaDaoErroESemArquivo)
{
    const QString arquivo = pasta.filePath("b.sql");
    // The folder does not exist either, so the program cannot be started and the error is about
    // starting it, not about an exit code.
    backup::ferramentas().dump = pasta.filePath("nao-existe/mariadb-dump");
    backup::Resultado r = backup::dumpSql(testkit::databaseSettings(), arquivo);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.startsWith("Não foi possível executar")) << r.erro.toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));

    backup::ferramentas() = {};
    ConnectionSettings c = testkit::databaseSettings();
    // Here the real tool starts and then fails. Its own message, which names the database, has to
    // reach the user through erro.
    c.database = "banco_que_nao_existe";
    r = backup::dumpSql(c, arquivo);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains("banco_que_nao_existe")) << r.erro.toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));
    // The partial file must not be left behind either.
    EXPECT_FALSE(QFile::exists(arquivo + ".parcial"));
}

TEST_F(BackupTest, ZipComSenhaSubstituiOArquivoDoMesmoDia)
{
    const QString origem = pasta.filePath("dados");
    escrever(origem + "/tolv/agenda.ibd", "conteudo");
    // The date goes into the name as day, month and year: 10 March 2026 gives 10032026. Two
    // backups on one day therefore share a name.
    const QString arquivo = backup::nomeArquivoZip(pasta.filePath("destino/"), QDate(2026, 3, 10));
    EXPECT_EQ(arquivo, pasta.filePath("destino/bkp_tolv_10032026.zip"));
    QDir().mkpath(pasta.filePath("destino"));
    ASSERT_TRUE(backup::compactar(origem, arquivo, "bjaw.yud").ok);
    // The second backup of the day: the old file is gone from the archive.
    QFile::remove(origem + "/tolv/agenda.ibd");
    escrever(origem + "/tolv/novo.ibd", "outro");
    // Adding to an archive that already exists would keep its old entries, and agenda.ibd would
    // still be listed below.
    ASSERT_TRUE(backup::compactar(origem, arquivo, "bjaw.yud").ok);
    int codigo = -1;
    const QString lista = rodar("7z", {"l", "-pbjaw.yud", arquivo}, &codigo);
    EXPECT_EQ(codigo, 0) << lista.toStdString();
    EXPECT_TRUE(lista.contains("dados/tolv/novo.ibd")) << lista.toStdString();
    EXPECT_FALSE(lista.contains("agenda.ibd"));
    // The switch is -p with the password glued to it, so this tries the password "errada". The
    // test has to fail, which shows that the contents really are encrypted.
    rodar("7z", {"t", "-perrada", arquivo}, &codigo);
    EXPECT_NE(codigo, 0);
    EXPECT_EQ(rodar("7z", {"t", "-pbjaw.yud", arquivo}, &codigo).contains("Everything is Ok"), true);
    EXPECT_EQ(backup::senhaArquivo(), "bjaw.yud");
}

TEST(BackupNomes, DestinoPadraoEPastas)
{
    // Names keep their capitals: a folder typed with them is that folder, not a new lower-case one.
    EXPECT_EQ(backup::nomeDestino(" Backup "), "\\Backup");
    // A name that already starts with a backslash is kept as it is, while the one above is trimmed
    // and gets its backslash.
    EXPECT_EQ(backup::nomeDestino("\\copias\\LojaCentro"), "\\copias\\LojaCentro");
    // The default name carries the weekday in Portuguese, so a week of backups uses seven
    // different folders.
    EXPECT_EQ(backup::destinoInicial(QDate(2026, 3, 10)), "\\backup_terça-feira");
    for (QChar c : QString("aZ09 _"))
        EXPECT_TRUE(backup::caractereNomePadrao(c)) << int(c.unicode());
    // Accented letters are refused along with the hyphen, the slashes and the dot; plain letters,
    // digits, the space and the underscore pass.
    for (QChar c : QString("-çé/\\."))
        EXPECT_FALSE(backup::caractereNomePadrao(c)) << int(c.unicode());
    EXPECT_EQ(backup::pastaLocal("/var/backup/"), "/var/backup");
    EXPECT_EQ(backup::pastaLocal("c:\\mysql\\data"), paths::map("c:\\mysql\\data"));
}

// The window over a stand-in of this machine's server script: the connection reaches the test server
// through the loopback port the script's server is said to have.
class JanelaBackupTest : public BackupTest {
protected:
    void SetUp() override
    {
        // The base goes first: it sets the test connection and the default tools, part of which is
        // replaced below.
        BackupTest::SetUp();
        const ConnectionSettings s = testkit::databaseSettings();
        ConnectionSettings tcp = s;
        tcp.unixSocket.clear();
        tcp.host = "127.0.0.1";
        // The TCP port comes from the environment; if the variable is not set, toUInt() gives 0.
        tcp.port = qEnvironmentVariable("TOLV_TEST_DB_PORT").toUInt();
        definirConexao(tcp);
        glb_porta.clear();
        // Done after the new settings are in place, so that the next use connects through the port
        // and not through a connection opened before.
        DesconectarTodos();
        script = substituto(pasta, "scripts/db.sh", 0);
        qputenv("TOLV_DB_SCRIPT", script.toUtf8());
        qputenv("TOLV_DB_NAME", "loja");
        qputenv("TOLV_DB_PORT", QByteArray::number(tcp.port));
        // The data folder lies at .run/loja/data, seen from the folder above scripts, with "loja"
        // taken from TOLV_DB_NAME. The window is expected to find it by itself and offer it as the
        // source.
        escrever(pasta.filePath(".run/loja/data/tolv/agenda.ibd"), "dados");
        QDir().mkpath(pasta.filePath("volume"));
        T_frmBackup::volumes() = [this] { return QStringList{pasta.filePath("volume")}; };
        T_frmBackup::bipe() = [this](int f, int d) { bipes << qMakePair(f, d); };
    }
    void TearDown() override
    {
        // The recorder set in SetUp refers to this fixture, which is about to be destroyed, so it
        // is replaced by one that holds no reference.
        T_frmBackup::bipe() = [](int, int d) { relogio::esperar(d); };
        qunsetenv("TOLV_DB_NAME");
        qunsetenv("TOLV_DB_PORT");
        BackupTest::TearDown();
    }
    QString script;
    // The arguments of each beep in the order received; the second one is the time that the
    // replacement in TearDown waits.
    QList<QPair<int, int>> bipes;
};

TEST_F(JanelaBackupTest, ZipComOServidorParadoEReiniciado)
{
    testkit::Responder r;
    T_frmBackup f;
    testkit::mostrar(f);
    EXPECT_TRUE(f.lblVersao->text().contains("MariaDB"));
    EXPECT_TRUE(f.pgBackup->isTabEnabled(2));
    EXPECT_EQ(f.edOrigem->text(), QDir::cleanPath(pasta.filePath(".run/loja/data")));
    testkit::escolherAba(f.pgBackup, "Tipo 3");
    testkit::clicar(f, "Iniciar Backup");
    // The source is asked for before the destination, and one missing field stops the backup with
    // its own message.
    EXPECT_EQ(r.lastText(), "Escolha uma origem de dados para backup!");
    testkit::clicarEm(f.edOrigem3);
    testkit::digitar(pasta.filePath(".run/loja/data"));
    testkit::clicar(f, "Iniciar Backup");
    EXPECT_EQ(r.lastText(), "Escolha um destino para o arquivo de backup!");
    testkit::clicarEm(f.edDestino3);
    testkit::digitar(pasta.filePath("volume"));
    // Drops the two refusals, so that texts() holds just the messages of the backup itself.
    r.clear();
    testkit::clicar(f, "Iniciar Backup");
    const QString zip = pasta.filePath("volume/bkp_tolv_10032026.zip");
    EXPECT_EQ(r.texts(), QStringList({"Para iniciar o backup tenha certeza de que nenhum terminal está sendo "
                                      "utilizado.\r\n\r\n Inciar backup agora ? ",
                                      "Backup concluído com sucesso !\r\n\r\n Arquivo salvo em :'" + zip + "'"}));
    // The script ran exactly twice, stopping the server first and starting it again later.
    EXPECT_EQ(logDe(pasta, "scripts/db.sh"), "stop\nstart\n");
    EXPECT_EQ(bipes, (QList<QPair<int, int>>{{2450, 150}, {3000, 150}, {2000, 150}, {2450, 150}}));
    int codigo = -1;
    EXPECT_TRUE(rodar("7z", {"l", "-pbjaw.yud", zip}, &codigo).contains("data/tolv/agenda.ibd"));
    EXPECT_FALSE(f.pnlEspera->isVisible());

    // The archive tool missing: the error, the server started again, no beeps, no archive.
    QFile::remove(zip);
    QFile::remove(pasta.filePath("scripts/db.sh.log"));
    bipes.clear();
    backup::ferramentas().zip = pasta.filePath("sem/7z");
    r.clear();
    testkit::clicar(f, "Iniciar Backup");
    // The question and the error; the assertion also protects the index 1 used below.
    ASSERT_EQ(r.texts().size(), 2);
    EXPECT_TRUE(r.texts()[1].startsWith("Erro !\rNão foi possível executar")) << r.texts()[1].toStdString();
    EXPECT_EQ(r.messages()[1].tipo, QChar('E'));
    // The server has to come back even when the archive fails, otherwise the shop would be left
    // without its database.
    EXPECT_EQ(logDe(pasta, "scripts/db.sh"), "stop\nstart\n");
    EXPECT_TRUE(bipes.isEmpty());
    EXPECT_FALSE(QFile::exists(zip));
}

// The SQL script made through the window, restored into an empty database: everything the schema
// creates comes back, and a row of texts with quotes, backslashes and a line break as it was.
TEST_F(JanelaBackupTest, ScriptSqlPeloDialogoDeArquivoRestauradoNumBancoVazio)
{
    testkit::clearTables({"agenda"});
    testkit::db().exec("insert into agenda (usuario, data, hora, resumo, texto, tipo, visibilidade, status) values "
                       "('ANA', '2026-03-10', '08:00', 'O''BRIEN; \\\\ \"X\"', 'linha 1\nlinha 2', 'META', 'Todos', "
                       "'PENDENTE')");
    testkit::Responder r;
    T_frmBackup f;
    testkit::mostrar(f);
    testkit::escolherAba(f.pgBackup, "Tipo 2");
    const QString arquivo = pasta.filePath("copia");
    // Registered before the click, because the dialog opens and has to be answered while the click
    // is still being handled.
    r.onDialog([&](QDialog& d) {
        auto& dlg = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(dlg.defaultSuffix(), "sql");
        // The name is chosen without an extension; the default suffix turns copia into copia.sql.
        dlg.selectFile(arquivo);
        return int(QDialog::Accepted);
    });
    testkit::clicar(f, "Iniciar Backup");
    EXPECT_EQ(r.lastText(), "Backup concluído !\r Arquivo salvo em :'" + arquivo + ".sql'");
    QFile sql(arquivo + ".sql");
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
    // Makes sure the script has content before it is restored.
    EXPECT_TRUE(sql.readAll().contains("CREATE TABLE `agenda`"));
    restaurarEComparar(arquivo + ".sql");
}

TEST_F(JanelaBackupTest, CopiaDaPastaDeDadosParaOVolume)
{
    testkit::Responder r;
    T_frmBackup f;
    testkit::mostrar(f);
    EXPECT_EQ(f.edDestino->text(), "\\backup_terça-feira");
    testkit::clicarEm(f.edDestino);
    f.edDestino->selectAll();
    testkit::digitar("TOLV");
    EXPECT_EQ(f.edDestino->text(), "TOLV");
    // Leaving the destination field is what checks it: "TOLV" draws the warning and still gets its
    // leading backslash.
    testkit::clicarEm(f.edPadrao);
    EXPECT_EQ(r.lastText(), "Nome padrão do Banco de Dados. Não é recomendado usar este nome !");
    EXPECT_EQ(f.edDestino->text(), "\\TOLV");
    // The hyphen and the é are dropped while typing, which leaves "Loja 1". Typing also ticks the
    // check box and copies the name into the destination.
    testkit::digitar("Loja-é 1");
    EXPECT_EQ(f.edPadrao->text(), "Loja 1");
    EXPECT_TRUE(f.chkPadrao->isChecked());
    EXPECT_EQ(f.edDestino->text(), "\\Loja 1");
    r.clear();
    testkit::clicar(f, "Iniciar Backup");
    EXPECT_EQ(r.texts().last(), "Fim do backup!");
    // The default name is kept in backup.cnf, where the second window below finds it.
    EXPECT_EQ(textfiles::readLines(paths::map("backup.cnf")), QStringList{"Loja 1"});
    // Written into the folder as typed, capitals kept; no lower-case twin is made beside it.
    QFile copia(pasta.filePath("volume/Loja 1/tolv/agenda.ibd"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), "dados");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("volume/loja 1")));
    EXPECT_EQ(logDe(pasta, "scripts/db.sh"), "stop\nstart\n");
    // The window remembers the default name.
    T_frmBackup outra;
    EXPECT_EQ(outra.edPadrao->text(), "Loja 1");
}

// A volume mounted at the root of the file system ("/") takes the destination typed as any other.
TEST_F(JanelaBackupTest, CopiaParaOVolumeDaRaiz)
{
    // The process number keeps two test runs on one machine from writing to the same folder.
    const QString nome = "tolv-backup-raiz-" + QString::number(QCoreApplication::applicationPid());
    const QString temporaria = QDir::tempPath();
    const QString destino = QDir::cleanPath(temporaria + "/" + nome);
    // Replaced before the window is built, so that its list of drives offers the root.
    T_frmBackup::volumes() = [] { return QStringList{"/"}; };
    testkit::Responder r;
    T_frmBackup f;
    testkit::mostrar(f);
    EXPECT_EQ(f.cbUnidade->currentText(), "/");
    testkit::clicarEm(f.edDestino);
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    // Typed the Windows way: /tmp/x becomes \tmp\x, and together with the volume "/" it must lead
    // back to /tmp/x.
    testkit::digitar(QString(destino).replace('/', '\\'));
    testkit::clicar(f, "Iniciar Backup");
    EXPECT_EQ(r.texts().last(), "Fim do backup!") << r.texts().join(" | ").toStdString();
    QFile copia(destino + "/tolv/agenda.ibd");
    EXPECT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), "dados");
    // This folder lies outside pasta, so it has to be removed by hand.
    QDir(destino).removeRecursively();
}

// Uses the plain fixture, which sets no TOLV_DB_SCRIPT. The two backups that need the data folder
// are switched off and the window opens on the SQL tab.
TEST_F(BackupTest, ForaDoServidorPrivadoSoOScriptSql)
{
    testkit::Responder r;
    T_frmBackup f;
    testkit::mostrar(f);
    EXPECT_FALSE(f.pgBackup->isTabEnabled(0));
    EXPECT_FALSE(f.pgBackup->isTabEnabled(2));
    EXPECT_EQ(f.pgBackup->currentIndex(), 1);
    // isHidden() looks at the label's own state; isVisible() would also depend on the widgets
    // around it.
    EXPECT_FALSE(f.lblLocal1->isHidden());
}

} // namespace
