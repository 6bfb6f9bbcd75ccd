/*
 * Checks the path mapping, the Windows text files and the INI routines against real files. The
 * tests of one process share the folder given by paths::home(), so each uses file names of its own
 * and writes its fixture before reading it. File contents are compared as raw bytes where line
 * ends and encoding matter. The last two tests form a pair: one redirects the home folder and
 * leaves it so, the next expects the run's folder again.
 */
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened gives an empty array, just as an empty file does, so compare
// against content that is not empty.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(Paths, WindowsPathsMapIntoTheProgramFolder)
{
    const QString h = paths::home();
    // The installation prefix is dropped whatever its case. Any other drive becomes a folder named
    // by its lower-case letter, so "C:\x\y" ends in /c/x/y.
    EXPECT_EQ(paths::map("c:\\vorudavara\\tolv.net\\a\\b.txt"), h + "/a/b.txt");
    EXPECT_EQ(paths::map("C:\\VORUDAVARA\\TOLV.NET\\"), h);
    EXPECT_EQ(paths::map("C:\\x\\y"), h + "/c/x/y");
    EXPECT_EQ(paths::map("D:\\dados"), h + "/d/dados");
    EXPECT_EQ(paths::map("ip.cnf"), h + "/ip.cnf");
    EXPECT_EQ(paths::map("/tmp/abs"), QString("/tmp/abs"));
}

TEST(Paths, ResolveMatchesNamesWithoutRegardToCase)
{
    QDir().mkpath(paths::home() + "/Dumper/SQL");
    QFile f(paths::home() + "/Dumper/SQL/Pv.sql");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Both folders and the file name differ in case from what is on disk; the result must carry
    // the spelling on disk.
    EXPECT_EQ(paths::resolve("c:\\vorudavara\\tolv.net\\dumper\\sql\\PV.SQL"), paths::home() + "/Dumper/SQL/Pv.sql");
    // A file that does not exist keeps the spelling given (for writing).
    EXPECT_EQ(paths::resolve("novo\\Arquivo.txt"), paths::home() + "/novo/Arquivo.txt");
}

TEST(Paths, TypedNamesStayInsideTheirFolder)
{
    const QString base = paths::home() + "/exportar";
    EXPECT_EQ(paths::inside(base, "arquivo.txt"), base + "/arquivo.txt");
    EXPECT_EQ(paths::inside(base, "sub\\arquivo.txt"), base + "/sub/arquivo.txt");
    // "a/../../fora" goes down one folder and up two, so it leaves the base even though it does
    // not start with "..".
    for (const char* ruim : {"../fora.txt", "a/../../fora", "/etc/passwd", "c:\\windows\\x", "", "  "})
        EXPECT_EQ(paths::inside(base, ruim), QString()) << ruim;
    // A volume mounted at the root takes names as any other folder.
    EXPECT_EQ(paths::inside("/", "backup_sexta"), "/backup_sexta");
    // The base "/" already ends in a slash, so joining must not produce "//dados".
    EXPECT_EQ(paths::inside("/", "dados\\loja 1"), "/dados/loja 1");
    EXPECT_EQ(paths::inside("/", "../etc"), QString());
    EXPECT_EQ(paths::inside("/mnt/pendrive/", "copia"), "/mnt/pendrive/copia");
}

TEST(TextFiles, Cp1252AndCrlfRoundTrip)
{
    const QString path = paths::home() + "/texto.txt";
    textfiles::writeLines(path, {"Ação – “citação” €", "", "fim"});
    const QByteArray b = bytesOf(path);
    // The literal is split after \x93 because a hex escape takes every hex digit that follows, and
    // the "c" of "cita" is one.
    EXPECT_EQ(b, QByteArray("A\xE7\xE3o \x96 \x93"
                            "cita\xE7\xE3o\x94 \x80\r\n\r\nfim\r\n"));
    bool ok = false;
    EXPECT_EQ(textfiles::readLines(path, &ok), QStringList({"Ação – “citação” €", "", "fim"}));
    EXPECT_TRUE(ok);
    // Characters outside Windows-1252 become '?'.
    EXPECT_EQ(textfiles::toCp1252(QString::fromUtf8("a😀b")), QByteArray("a??b"));
    // Lines split at CRLF, LF or CR.
    QFile f(path);
    // Opening for writing truncates the file, so the earlier lines do not mix with this fixture.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("um\r\ndois\ntres\rquatro");
    f.close();
    EXPECT_EQ(textfiles::readLines(path), QStringList({"um", "dois", "tres", "quatro"}));
    // The fixture's last line has no line end, and appendLine adds its text exactly where the file
    // stops: "quatro" and "cinco" become one line.
    textfiles::appendLine(path, "cinco");
    EXPECT_TRUE(bytesOf(path).endsWith("quatrocinco\r\n"));
    textfiles::readLines(paths::home() + "/nao_existe.txt", &ok);
    EXPECT_FALSE(ok);
}

TEST(IniFile, ReadsAndWritesLikeTheProfileRoutines)
{
    const QString path = paths::home() + "/teste.ini";
    // The file does not exist yet: reading gives an empty value, not an error.
    EXPECT_EQ(ini::read(path, "Geral", "Porta"), QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; comentario\r\n[Geral]\r\nPorta = COM1 \r\nNome=\"Loja Central\"\r\n\r\n[Outra]\r\nPorta=COM9\r\n");
    f.close();
    EXPECT_EQ(ini::read(path, "geral", "PORTA"), QString("COM1"));
    EXPECT_EQ(ini::read(path, "Geral", "Nome"), QString("Loja Central"));
    EXPECT_EQ(ini::read(path, "Outra", "Porta"), QString("COM9"));
    EXPECT_EQ(ini::read(path, "Geral", "Falta"), QString());
    ini::write(path, "Geral", "Porta", "COM2");
    ini::write(path, "Geral", "Velocidade", "9600");
    ini::write(path, "Nova", "Chave", "Sim");
    // Only the changed line is rewritten: Porta loses the blanks around "=", while Nome keeps its
    // quotes. A new key goes before the blank line closing its section; a new section is set off
    // by a blank line.
    EXPECT_EQ(bytesOf(path),
              QByteArray("; comentario\r\n[Geral]\r\nPorta=COM2\r\nNome=\"Loja Central\"\r\nVelocidade=9600\r\n"
                         "\r\n[Outra]\r\nPorta=COM9\r\n\r\n[Nova]\r\nChave=Sim\r\n"));
    EXPECT_EQ(ini::read(path, "Outra", "Porta"), QString("COM9"));
}

TEST(IniFile, RefusedWriteThrows)
{
    // A plain file stands where a folder is needed, so the write fails even for a user with full
    // permissions.
    QFile blocker(paths::home() + "/arquivo_comum");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(ini::write(paths::home() + "/arquivo_comum/x.ini", "A", "B", "C"), std::runtime_error);
}

// A test that points the program folder at a folder of its own and forgets to point it back: the next
// test works in the run's folder again, never in the first one's (gone by then, and created anew by
// any write there, so it would outlive the run).
TEST(PastaDoPrograma, AUmTesteQueEsqueceDeVoltar)
{
    QTemporaryDir propria;
    paths::setHomeForTests(propria.path());
    EXPECT_EQ(paths::home(), QDir(propria.path()).absolutePath());
}

TEST(PastaDoPrograma, ETornaAPastaDaExecucao)
{
    // This proves something only after the test above in the same process; on its own it passes
    // without any redirection to undo.
    EXPECT_EQ(paths::home(), QDir(qEnvironmentVariable("TOLV_HOME")).absolutePath());
}
