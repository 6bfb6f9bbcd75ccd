// The scale's item file (MGV5), the price checkers' files (ELGIN, GERTEC) byte by byte, the export
// screen driven with clicks, and the spreadsheet of the grid read back.

#include "platform/files/Paths.h"
#include "platform/testkit/LeitorXlsx.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/ExportacoesProdutos.h"
#include "products/PlanilhaProdutos.h"
#include "products/screens/T_frmExportaTermPesquisa.h"
#include "products/tests/ListagensApoio.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace exportacoes_teste {

using namespace testkit;

// Each expected line is a fixed-width record: 0101, one unit digit, six digits of code, six of
// price in cents, three of days and 25 characters of description. The first case reads 0101, 1,
// 000123, 001250, 005 and ARROZ filled up with blanks.
TEST(Mgv5, ItemLinesByCase)
{
    struct Caso {
        const char* unidade;
        const char* barras;
        const char* descricao;
        const char* preco;
        const char* dias;
        const char* linha;
    };
    // A code longer than six digits keeps its first six, so 7891000315507 becomes 789100. Shorter
    // codes, prices and days are filled with zeros on the left, and empty days become 000. The
    // unit digit is 1 for UN, UND and UNID and 0 for KG; lower-case "un" also gets 0, so the
    // comparison depends on case.
    const Caso casos[] = {
        {"UN", "123", "ARROZ", "12.50", "5", "01011000123001250005ARROZ                    "},
        {"UND", "7891000315507", "ARROZ", "1234.56", "", "01011789100123456000ARROZ                    "},
        {"UNID", "1", "X", "0", "0", "01011000001000000000X                        "},
        {"KG", "20", "QUEIJO PRATO FATIADO KG DA CASA 1234567890", "12.5", "30",
         "01010000020001250030QUEIJO PRATO FATIADO KG D"},
        {"un", "20", "ABCDEFGHIJ", "9999.99", "999", "01010000020999999999ABCDEFGHIJ               "},
    };
    for (const Caso& k : casos) {
        mgv5::Item i;
        i.unidade = QString::fromLatin1(k.unidade);
        i.codigobarras = QString::fromLatin1(k.barras);
        i.descricao = QString::fromLatin1(k.descricao);
        i.precovenda = Currency::fromString(QString::fromLatin1(k.preco));
        i.diasparavencimento = QString::fromLatin1(k.dias);
        EXPECT_EQ(mgv5::linha(i), QString::fromLatin1(k.linha)) << k.unidade;
        // Twenty digits plus 25 characters of description make 45. Short descriptions are padded
        // and long ones cut, as with QUEIJO PRATO, so the length holds whatever the product.
        EXPECT_EQ(mgv5::linha(i).size(), 45) << k.unidade;
        // The last case, 9999.99 with 999 days, fills both numeric fields completely and must
        // still be accepted; the next test goes past those limits.
        EXPECT_FALSE(mgv5::recusa(i)) << k.unidade;
    }
}

TEST(Mgv5, RefusesWhatTheScaleWouldReadWrongNamingTheProduct)
{
    // Each pair breaks one field: 10000.00 is 1000000 cents, seven digits where six fit; -1.00 has
    // a sign the field has no place for; 1000 days need four digits where three fit.
    const std::pair<const char*, const char*> casos[] = {{"10000.00", "5"}, {"-1.00", "5"}, {"1.00", "1000"}};
    for (const auto& [preco, dias] : casos) {
        DataSet ds({{QStringLiteral("codigo"), FieldType::String, 0},
                    {QStringLiteral("unidade"), FieldType::String, 0},
                    {QStringLiteral("codigobarras"), FieldType::String, 0},
                    {QStringLiteral("descricao"), FieldType::String, 0},
                    {QStringLiteral("precovenda"), FieldType::Decimal, 2},
                    {QStringLiteral("diasparavencimento"), FieldType::Integer, 0}});
        // A valid product comes first, so the refusal has to come from the second row and has to
        // discard what the first one had already contributed.
        ds.appendRow({QStringLiteral("1"), QStringLiteral("UN"), QStringLiteral("1"), QStringLiteral("BOM"),
                      QStringLiteral("1.00"), 1});
        ds.appendRow({QStringLiteral("77"), QStringLiteral("UN"), QStringLiteral("2"), QStringLiteral("QUEIJO"),
                      QString::fromLatin1(preco), QString::fromLatin1(dias).toInt()});
        const mgv5::Arquivo a = mgv5::montar(ds);
        // An assertion that stops the test, because the next line reads through the optional.
        ASSERT_TRUE(a.recusa) << preco;
        // The message must name product 77, the row at fault, and not product 1, which was read
        // before it.
        EXPECT_TRUE(a.recusa->startsWith(QStringLiteral("O produto 77 - QUEIJO"))) << a.recusa->toStdString();
        EXPECT_TRUE(a.bytes.isEmpty());
    }
}

// The same values go through both layouts. Elgin separates with ";" and keeps the decimal point;
// Gertec separates with "|", uses a decimal comma and closes the record with one more "|".
TEST(TerminalPesquisa, RecordsOfBothLayouts)
{
    struct Caso {
        const char* barras;
        const char* descricao;
        const char* preco; // nullptr: null
        const char* elgin;
        const char* gertec;
    };
    // Prices lose their trailing zeros, 12.50 becoming 12.5 and 3.00 becoming 3. The description
    // is cut at 18 characters, so the long one ends in "DESCRICAO LO". A missing price leaves its
    // field empty instead of writing 0, and an empty barcode keeps its separator.
    const Caso casos[] = {
        {"B", "ARROZ TIPO 1 5KG", "12.50", "B;ARROZ TIPO 1 5KG;12.5", "B|ARROZ TIPO 1 5KG|12,5|"},
        {"789", "CAFE", "3.00", "789;CAFE;3", "789|CAFE|3|"},
        {"789", "CAFE", "234.56", "789;CAFE;234.56", "789|CAFE|234,56|"},
        {"", "SEM BARRAS", "0.99", ";SEM BARRAS;0.99", "|SEM BARRAS|0,99|"},
        {"1", "A;B|C DESCRICAO LONGA DEMAIS", "10.00", "1;A;B|C DESCRICAO LO;10", "1|A;B|C DESCRICAO LO|10|"},
        {"1", "SEM PRECO", nullptr, "1;SEM PRECO;", "1|SEM PRECO||"},
        {"1", "NEGATIVO", "-2.50", "1;NEGATIVO;-2.5", "1|NEGATIVO|-2,5|"},
    };
    for (const Caso& k : casos) {
        const std::optional<Currency> p =
            k.preco ? std::optional<Currency>(Currency::fromString(QString::fromLatin1(k.preco))) : std::nullopt;
        EXPECT_EQ(terminalPesquisa::registro(terminalPesquisa::Layout::Elgin, QString::fromLatin1(k.barras),
                                             QString::fromLatin1(k.descricao), p),
                  QString::fromLatin1(k.elgin));
        EXPECT_EQ(terminalPesquisa::registro(terminalPesquisa::Layout::Gertec, QString::fromLatin1(k.barras),
                                             QString::fromLatin1(k.descricao), p),
                  QString::fromLatin1(k.gertec));
    }
}

// Adds a private home folder to the listings fixture. The file that names the export folder and
// the exported files both land there, so a test can write the first and read the second without
// touching the machine's own folders.
class TerminalTeste : public listagens_teste::ListagensTeste {
protected:
    void SetUp() override
    {
        ListagensTeste::SetUp();
        paths::setHomeForTests(home.path());
    }
    // Writes raw bytes, so a test decides the line ends and stray blanks itself. Opening for
    // writing empties the file first, so a second call replaces the earlier folder instead of
    // adding a line.
    void pasta(const QByteArray& conteudo)
    {
        QFile f(home.filePath(QStringLiteral("caminho_arquivo_pesquisa.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // The marker for a file that cannot be opened keeps a missing export distinct from an empty
    // one in the comparison.
    static QByteArray ler(const QString& caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    // The test framework builds a new fixture for each test, so each one starts with an empty
    // folder, which is removed when the fixture goes.
    QTemporaryDir home;
};

TEST_F(TerminalTeste, FolderFromTheLastLineOfItsFile)
{
    // With no file yet written in the new home, the built-in folder applies.
    EXPECT_EQ(terminalPesquisa::pastaExportacao(), QStringLiteral("c:\\vorudavara\\tolv.net\\exportacao\\pesquisa\\"));
    // The first line is ignored, the blanks around the second are trimmed, and the line end after
    // it does not count as a further, empty line.
    pasta("c:\\primeira\\\r\n  c:\\consulta\\   \r\n");
    EXPECT_EQ(terminalPesquisa::pastaExportacao(), QStringLiteral("c:\\consulta\\"));
    pasta("");
    EXPECT_EQ(terminalPesquisa::pastaExportacao(), QStringLiteral("c:\\vorudavara\\tolv.net\\exportacao\\pesquisa\\"));
}

TEST_F(TerminalTeste, BranchRowsInWindows1252WithCrLfAfterEveryRecord)
{
    // With no products the result is an empty array, without even a line end.
    EXPECT_EQ(terminalPesquisa::montar(c, QStringLiteral("00001"), terminalPesquisa::Layout::Elgin), QByteArray());
    produto(QStringLiteral("1"), QStringLiteral("AÇÚCAR"),
            {{QStringLiteral("codigobarras"), QStringLiteral("789")}, {QStringLiteral("precovenda"), 3}});
    produto(QStringLiteral("1"), QStringLiteral("FILIAL"),
            {{QStringLiteral("codigobarras"), QStringLiteral("1")}, {QStringLiteral("precovenda"), 2}},
            QStringLiteral("produtosfilial"), QStringLiteral("00002"));
    // Shares the table produtosfilial with the row of branch 00002, so the last check fails if the
    // branch is not part of the selection.
    produto(QStringLiteral("2"), QStringLiteral("OUTRA"), {{QStringLiteral("precovenda"), 2}},
            QStringLiteral("produtosfilial"), QStringLiteral("00003"));
    // Ç and Ú are the single bytes C7 and DA in Windows-1252. The literal is split after DA
    // because a hexadecimal escape takes in as many hex digits as follow, and the C and A of "CAR"
    // are hex digits too.
    EXPECT_EQ(terminalPesquisa::montar(c, QStringLiteral("00001"), terminalPesquisa::Layout::Elgin),
              QByteArray("789;A\xC7\xDA"
                         "CAR;3\r\n"));
    EXPECT_EQ(terminalPesquisa::montar(c, QStringLiteral("00002"), terminalPesquisa::Layout::Gertec),
              QByteArray("1|FILIAL|2|\r\n"));
}

TEST_F(TerminalTeste, ExportScreenWritesTheChosenLayoutInTheFolder)
{
    produto(QStringLiteral("1"), QStringLiteral("CAFE"),
            {{QStringLiteral("codigobarras"), QStringLiteral("789")},
             {QStringLiteral("precovenda"), QStringLiteral("234.56")}});
    QDir(home.path()).mkpath(QStringLiteral("c/consulta"));
    pasta("c:\\consulta\\\r\n");
    Responder r;
    T_frmExportaTermPesquisa t;
    mostrar(t);
    EXPECT_EQ(t.lblLocal->text(), QStringLiteral("Local do arquivo : c:\\consulta\\"));
    clicar(t.rbGertec);
    r.onDialog([](QDialog&) { return int(QDialog::Rejected); }); // the save dialog cancelled: the proposed name
    clicar(t, QStringLiteral("Exportar"));
    // The chosen layout decides the file name too: Gertec proposes PRICETAB.TXT, while the second
    // screen, where no layout is clicked, proposes produtos.txt.
    EXPECT_EQ(r.texts(),
              QStringList({QStringLiteral("Confirma exportação dos produtos para   'c:\\consulta\\PRICETAB.TXT' ?"),
                           QStringLiteral("Produto(s) exportado(s) com sucesso! em \n\rc:\\consulta\\PRICETAB.TXT")}));
    EXPECT_EQ(ler(home.filePath(QStringLiteral("c/consulta/PRICETAB.TXT"))), QByteArray("789|CAFE|234,56|\r\n"));
    EXPECT_FALSE(t.pnlAguarde->isVisible());

    // A folder that does not exist: the error, nothing written, the screen usable again.
    r.clear();
    pasta("c:\\nao\\existe\\\r\n");
    T_frmExportaTermPesquisa t2;
    mostrar(t2);
    r.onDialog([](QDialog&) { return int(QDialog::Rejected); });
    clicar(t2, QStringLiteral("Exportar"));
    // Stops the test when a message is missing, since the following checks index the second one.
    ASSERT_EQ(r.messages().size(), 2u);
    EXPECT_TRUE(
        r.messages()[1].texto.startsWith(QStringLiteral("Erro ao salvar arquivo em \n\rc:\\nao\\existe\\produtos.txt")))
        << r.messages()[1].texto.toStdString();
    EXPECT_EQ(r.messages()[1].tipo, u'E');
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("c/nao/existe/produtos.txt"))));
    EXPECT_TRUE(t2.btExportar->isEnabled());
    EXPECT_FALSE(t2.pnlAguarde->isVisible());
}

TEST_F(TerminalTeste, SpreadsheetCellsReadBackWithTheCostPerRight)
{
    produto(QStringLiteral("007"), QStringLiteral("CAFE"),
            {{QStringLiteral("quantidade"), QStringLiteral("2.5")},
             {QStringLiteral("qtdretida"), 1},
             {QStringLiteral("custo"), QStringLiteral("3.1234")},
             {QStringLiteral("precovenda"), QStringLiteral("9.9")}});
    const DataSet ds = c.select(QStringLiteral("select * from produtos"));
    // With the right to see costs and without it; custo is part of the file name, so the two
    // passes do not overwrite each other.
    for (bool custo : {true, false}) {
        const QString arquivo = home.filePath(QStringLiteral("p%1.xlsx").arg(custo));
        planilhaProdutos::exportar(ds, custo, arquivo);
        const auto cel = celulasXlsx(arquivo);
        const QStringList titulos = {QStringLiteral("CODIGO"),     QStringLiteral("DESCRICAO"),
                                     QStringLiteral("UNIDADE"),    QStringLiteral("QUANTIDADE"),
                                     QStringLiteral("QTD.RETIDA"), QStringLiteral("CUSTO"),
                                     QStringLiteral("PREÇO VENDA")};
        // The index gives the column letter, 0 for A1 up to 6 for G1. The title CUSTO is expected
        // in both passes, also when its cells are left out.
        for (int i = 0; i < titulos.size(); ++i)
            EXPECT_EQ(cel.value(QString(QChar(u'A' + i)) + u'1').valor, titulos[i]);
        // The code is stored as text, since as a number 007 would lose its zeros.
        EXPECT_EQ(cel.value(QStringLiteral("A2")), (CelulaXlsx{QStringLiteral("s"), QStringLiteral("007")}));
        EXPECT_EQ(cel.value(QStringLiteral("C2")), (CelulaXlsx{QStringLiteral("s"), QStringLiteral("UN")}));
        // Quantities and prices are numeric cells, which the spreadsheet can add up, with no
        // padding to two decimals.
        EXPECT_EQ(cel.value(QStringLiteral("D2")), (CelulaXlsx{QStringLiteral("n"), QStringLiteral("2.5")}));
        EXPECT_EQ(cel.value(QStringLiteral("E2")), (CelulaXlsx{QStringLiteral("n"), QStringLiteral("1")}));
        // Without the right the cost cell must be absent altogether, not blank or zero, and the
        // price stays in column G instead of moving left.
        EXPECT_EQ(cel.contains(QStringLiteral("F2")), custo);
        if (custo)
            EXPECT_EQ(cel.value(QStringLiteral("F2")).valor, QStringLiteral("3.1234"));
        EXPECT_EQ(cel.value(QStringLiteral("G2")), (CelulaXlsx{QStringLiteral("n"), QStringLiteral("9.9")}));
    }
}

} // namespace exportacoes_teste
