/*
 * Connection lines (ip.cnf) and company lines (contfil.cnf) are scrambled text in fixed columns,
 * and these tests check them from single characters up to the screen that offers them. Values pass
 * through pad into a line, through the Windows-1252 file, and back through field.
 * LerConfiguracaoConexao then copies one connection to the glb_ globals, while T_frmConexao
 * matches connections to companies by code. Both files sit in paths::home() and are shared by the
 * tests, so a test that depends on their content prepares them first.
 */
#include "core/tests/Apoio.h"
#include "core/ConnectionFile.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/screens/T_frmConexao.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Messages.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace connectionfile;

namespace {
// QFile::remove only returns false for a file that is not there, so this can be called in any
// state.
void removeFiles()
{
    QFile::remove(paths::home() + "/ip.cnf");
    QFile::remove(paths::home() + "/contfil.cnf");
}
} // namespace

TEST(ConnectionFile, EveryPrintableAndLatin1LetterSurvivesScramblingPaddingAndTrimming)
{
    QString all;
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        all += QChar(c);
    for (char16_t c = 0xC0; c <= 0xFF; ++c)
        all += QChar(c);
    // Every character alone and at both ends of a value (a blank too: it scrambles to a non-blank).
    for (QChar c : all) {
        // Padding is trimmed from the end of a field, so the last position is the delicate one: "x
        // " keeps its blank only because that blank was scrambled before the padding was added.
        for (const QString& v : {QString(c), QString(c) + "x", "x" + QString(c), QString(c) + QString(c)}) {
            const QString line = pad(v, 20);
            ASSERT_EQ(line.size(), 20);
            EXPECT_EQ(field(line, 1, 20), v) << int(c.unicode());
            // Through the file's own encoding as well.
            const QString back = textfiles::fromCp1252(textfiles::toCp1252(line));
            EXPECT_EQ(field(back, 1, 20), v) << int(c.unicode());
        }
    }
    // No scrambled character is a blank, a control character or a line end.
    const QString scrambled = EmbaralhaTexto(all, chave());
    for (QChar c : scrambled) {
        EXPECT_GT(c.unicode(), 0x20);
        EXPECT_NE(c, QChar('\r'));
        EXPECT_NE(c, QChar('\n'));
    }
}

TEST(ConnectionFile, LinesHaveTheFixedColumns)
{
    // The members follow the column order, with the password before the user: host, password,
    // user, database, code, port.
    LinhaConexao l{"192.168.0.10:3306", "s3nh@", "loja", "tolv", "01", "3306"};
    const QString line = formatarLinhaConexao(l);
    EXPECT_EQ(line.size(), 150);
    EXPECT_EQ(field(line, 1, 50), QString("192.168.0.10:3306"));
    EXPECT_EQ(field(line, 51, 20), QString("s3nh@"));
    EXPECT_EQ(field(line, 71, 20), QString("loja"));
    EXPECT_EQ(field(line, 91, 20), QString("tolv"));
    EXPECT_EQ(field(line, 111, 2), QString("01"));
    // mid counts from 0 and field from 1, so this is columns 113 to 130, the gap between code and
    // port. It holds plain blanks, not scrambled ones.
    EXPECT_EQ(line.mid(112, 18), QString(18, ' '));
    EXPECT_EQ(field(line, 131, 20), QString("3306"));
    // A short line gives empty fields for the columns it does not reach.
    EXPECT_EQ(lerLinhaConexao(line.left(60)).usuario, QString());
    // Sixty columns cover the host (1 to 50) and half of the password; the user starts at column
    // 71 and is therefore empty.
    EXPECT_EQ(lerLinhaConexao(line.left(60)).host, QString("192.168.0.10:3306"));

    LinhaEmpresa e{"Comércio Ágil Ltda", "07", "chave-mestra"};
    const QString le = formatarLinhaEmpresa(e);
    // The key starts at column 123 and is 50 wide, which ends the line at 122 + 50 = 172.
    EXPECT_EQ(le.size(), 172);
    EXPECT_EQ(field(le, 6, 50), QString("Comércio Ágil Ltda"));
    EXPECT_EQ(field(le, 121, 2), QString("07"));
    EXPECT_EQ(field(le, 123, 50), QString("chave-mestra"));
}

TEST(ConnectionFile, FilesAreWindowsTextAndReadBack)
{
    removeFiles();
    gravarIpCnf({{"servidor:3307", "pw", "u", "tolv", "", "3307"}});
    QFile f(paths::home() + "/ip.cnf");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // 150 columns at one byte each, plus CR LF.
    EXPECT_EQ(bytes.size(), 152);
    EXPECT_FALSE(bytes.contains("servidor")); // scrambled
    auto linhas = lerIpCnf();
    ASSERT_TRUE(linhas);
    EXPECT_EQ(linhas->at(0).host, QString("servidor:3307"));
}

TEST(ConnectionFile, LerConfiguracaoConexaoTakesTheLastLineOrTheGivenValues)
{
    removeFiles();
    gravarIpCnf({{"a:1", "pa", "ua", "ba", "01", "1"},
                 {"b:2", "pb", "ub", "bb", "02", "2"},
                 {"c:3", "pc", "uc", "bc", "", "3"}});
    // With false as the last argument the values come from the file, and the third line wins over
    // the first two.
    LerConfiguracaoConexao({}, {}, {}, {}, {}, false);
    EXPECT_EQ(glb_host, QString("c:3"));
    EXPECT_EQ(glb_senha, QString("pc"));
    EXPECT_EQ(glb_usuario, QString("uc"));
    EXPECT_EQ(glb_banco, QString("bc"));
    EXPECT_EQ(glb_porta, QString("3"));
    EXPECT_EQ(codigoUltimaLinha(*lerIpCnf()), QString()); // read as one database

    // With true the given values replace those of the file. The port global goes from "3" to
    // empty: it is not derived from the "h:9" host.
    LerConfiguracaoConexao("u", "s", "b", "h:9", "", true);
    EXPECT_EQ(glb_host, QString("h:9"));
    EXPECT_EQ(glb_porta, QString());

    // An existing file without lines clears the globals, whereas a missing file throws, as checked
    // below.
    textfiles::writeLines(paths::home() + "/ip.cnf", {});
    LerConfiguracaoConexao({}, {}, {}, {}, {}, false);
    EXPECT_EQ(glb_host, QString());
    EXPECT_EQ(glb_banco, QString());

    removeFiles();
    EXPECT_THROW(LerConfiguracaoConexao({}, {}, {}, {}, {}, false), std::runtime_error);
}

TEST(ConnectionFile, PosFirstLineInAnyCaseMakesAReprintTerminal)
{
    removeFiles();
    EXPECT_FALSE(terminalPOS());
    for (const char* first : {"POS", "pos", "Pos"}) {
        textfiles::writeLines(paths::home() + "/contfil.cnf", {first, "outra"});
        EXPECT_TRUE(terminalPOS()) << first;
    }
    // The comparison ignores case but not blanks, so "POS " does not count.
    for (const char* first : {"POS ", "PDV", ""}) {
        textfiles::writeLines(paths::home() + "/contfil.cnf", {first});
        EXPECT_FALSE(terminalPOS()) << first;
    }
}

TEST(Chooser, FillsOneRowPerConnectionLineWithTheCompanyOfItsCode)
{
    removeFiles();
    // Both files must be written before the form is constructed, because the constructor fills the
    // grid. Code 09 has no connection line and so adds no row.
    gravarIpCnf({{"srv1:3306", "p1", "usuario_de_dezoito", "banco_de_dezessete", "01", ""},
                 {"srv2:3306", "p2", "u2", "b2", "02", ""}});
    gravarContfil({{"Primeira Loja", "01", "k1"},
                   {"Segunda Loja", "02", "k2"},
                   {"Nome Novo", "02", "k3"},
                   {"Sem Conexão", "09", "k9"}});
    T_frmConexao f;
    ASSERT_EQ(f.numeroEntradas(), 2);
    EXPECT_EQ(f.windowTitle(), QString("ZK-Rorudara"));
    EXPECT_EQ(f.GridConexoes->columnCount(), 4);
    EXPECT_EQ(f.GridConexoes->horizontalHeaderItem(0)->text(), QString("CodDb"));
    EXPECT_EQ(f.GridConexoes->horizontalHeaderItem(1)->text(), QString("Empresa"));
    EXPECT_EQ(f.GridConexoes->horizontalHeaderItem(2)->text(), QString("Host"));
    EXPECT_EQ(f.GridConexoes->horizontalHeaderItem(3)->text(), QString("DataBase"));
    EXPECT_EQ(f.GridConexoes->item(0, 1)->text(), QString("Primeira Loja"));
    EXPECT_EQ(f.GridConexoes->item(1, 1)->text(), QString("Nome Novo")); // the later line wins
    // Matriz counts from 1 and the grid rows from 0: row 1 is Matriz[2], and selecting it below
    // sets Selecionado to 2.
    EXPECT_EQ(f.Matriz[2].chavemaster, QString("k3"));
    // User and database names are cut to 15 characters in the chooser.
    EXPECT_EQ(f.Matriz[1].usuario, QString("usuario_de_dezo"));
    EXPECT_EQ(f.Matriz[1].banco, QString("banco_de_dezess"));
    EXPECT_EQ(f.Fechar->text(), QString("Conectar"));
    EXPECT_EQ(f.BitBtn1->text(), QString("Sair"));

    f.GridConexoes->setCurrentCell(1, 0);
    f.FecharClick();
    EXPECT_EQ(f.Selecionado, 2);
    ASSERT_NE(f.escolhida(), nullptr);
    EXPECT_EQ(f.escolhida()->host, QString("srv2:3306"));

    // Leaving with this button discards the choice already made, so callers must be ready for a
    // null escolhida().
    f.BitBtn1Click();
    EXPECT_EQ(f.escolhida(), nullptr);
}

TEST(Chooser, MissingCompanyFileIsReportedAndTheGridStaysEmpty)
{
    removeFiles();
    gravarIpCnf({{"srv1:3306", "p1", "u1", "b1", "01", ""}});
    // Must exist before the form, since the message is shown during construction.
    testkit::Responder r;
    T_frmConexao f;
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].tipo, QChar('E'));
    EXPECT_EQ(f.GridConexoes->rowCount(), 0);
}
