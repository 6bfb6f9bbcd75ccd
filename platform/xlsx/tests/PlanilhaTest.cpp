/*
 * Writes small workbooks into temporary folders and reads them back, to check what really reached
 * the file. Cells come back through celulasXlsx as a kind ("s", "n", "d") and a value; widths,
 * heights and styles are looked up in the XML of the parts, because the cells alone do not tell
 * them. Each workbook must be closed before it is read. Two further tests make the save fail, once
 * for want of a folder and once because the name is taken.
 */
#include "platform/testkit/LeitorXlsx.h"
#include "platform/xlsx/Planilha.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Planilha, WritesTextAndNumberCellsThatReadBack)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("p.xlsx"));
    xlsx::Planilha p(arquivo, QStringLiteral("Produtos"));
    p.texto(0, 0, QStringLiteral("CÓDIGO"));
    p.texto(1, 0, QStringLiteral("000123"));
    p.numero(1, 1, Currency::fromString(u"1234.5"));
    // Three decimals into two: the half is rounded away from zero, so -0.125 is stored as -0.13.
    p.numero(2, 1, Currency::fromString(u"-0.125"), 2);
    p.fechar();
    const auto c = testkit::celulasXlsx(arquivo);
    EXPECT_EQ(c.value(QStringLiteral("A1")), (testkit::CelulaXlsx{QStringLiteral("s"), QStringLiteral("CÓDIGO")}));
    // Kind "s" is what keeps the zeros; as a number the code would read back as 123.
    EXPECT_EQ(c.value(QStringLiteral("A2")), (testkit::CelulaXlsx{QStringLiteral("s"), QStringLiteral("000123")}));
    // The cell holds the bare number; the second decimal of 1234.50 exists only in its format.
    EXPECT_EQ(c.value(QStringLiteral("B2")), (testkit::CelulaXlsx{QStringLiteral("n"), QStringLiteral("1234.5")}));
    EXPECT_EQ(c.value(QStringLiteral("B3")), (testkit::CelulaXlsx{QStringLiteral("n"), QStringLiteral("-0.13")}));
}

// Dates are date cells, numbers with a format keep the number and show the format's text; a column is
// as wide as what it shows, at least the width set.
TEST(Planilha, DatesAndFormattedNumbersReadBackAsTheirKinds)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("d.xlsx"));
    xlsx::Planilha p(arquivo, QStringLiteral("Datas"));
    p.data(0, 0, QDate(2026, 12, 20));
    // An invalid date is skipped without an error, and A2 must then be absent from the file, not
    // present and empty.
    p.data(1, 0, QDate());
    // The percent sign stands inside the quoted part of the format, so it is plain text and does
    // not multiply the number by 100.
    p.numero(0, 1, Currency::fromString(u"1234.5"), QStringLiteral("#,##0.00\" (%12.34)\""),
             QStringLiteral("1,234.50 (%12.34)"));
    p.larguraColuna(1, 10);
    p.fechar();
    const auto c = testkit::celulasXlsx(arquivo);
    EXPECT_EQ(c.value(QStringLiteral("A1")), (testkit::CelulaXlsx{QStringLiteral("d"), QStringLiteral("2026-12-20")}));
    EXPECT_FALSE(c.contains(QStringLiteral("A2")));
    EXPECT_EQ(c.value(QStringLiteral("B1")), (testkit::CelulaXlsx{QStringLiteral("n"), QStringLiteral("1234.5")}));
    EXPECT_EQ(c.value(QStringLiteral("B1")).formato, QStringLiteral("#,##0.00\" (%12.34)\""));
    const QString aba = QString::fromUtf8(testkit::parteXlsx(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The shown text has 17 characters, plus 2 of margin is 19, above the 10 set. The library adds
    // 5 pixels of padding at 7 pixels a character: 138/7, cut to 1/256, is 19.7109375.
    EXPECT_TRUE(aba.contains(QStringLiteral("<col min=\"2\" max=\"2\" width=\"19.7109375\""))) << aba.toStdString();
}

TEST(Planilha, AFileThatCannotBeWrittenIsAnError)
{
    // The constructor and texto both succeed although the folder does not exist; the file is first
    // opened in fechar.
    xlsx::Planilha p(QStringLiteral("/pasta/que/nao/existe/p.xlsx"), QStringLiteral("Produtos"));
    p.texto(0, 0, QStringLiteral("X"));
    EXPECT_THROW(p.fechar(), std::runtime_error);
}

TEST(Planilha, AFailedWriteLeavesNoFileBehind)
{
    // The final name is taken by a folder: the finished workbook cannot be put in its place, and
    // neither it nor the half-way file stays in the folder.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("p.xlsx")));
    xlsx::Planilha p(dir.filePath(QStringLiteral("p.xlsx")), QStringLiteral("Produtos"));
    p.texto(0, 0, QStringLiteral("X"));
    EXPECT_THROW(p.fechar(), std::runtime_error);
    // Hidden is needed because the partial file's name begins with a dot. The folder p.xlsx itself
    // is not listed, since only files are asked for.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(Planilha, ARangeCarriesItsFontColoursAndSizes)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("f.xlsx"));
    xlsx::Planilha p(arquivo, QStringLiteral("Formatos"));
    xlsx::Formato f;
    f.fonte = QStringLiteral("Verdana");
    f.tamanho = 12;
    f.negrito = f.italico = true;
    f.cor = 0x0000FF;
    f.fundo = 0x9CCFFF;
    // Row 1, columns A to E. It comes before texto because a text takes its format at the moment
    // it is written.
    p.formatar(0, 0, 0, 4, f);
    p.larguraColuna(1, 27);
    p.alturaLinha(0, 25);
    p.texto(0, 0, QStringLiteral("Título"));
    // B2 lies outside the range, in the column whose width is set: its 13 characters would ask for
    // 15, less than 27.
    p.texto(1, 1, QStringLiteral("fora da faixa"));
    p.fechar();
    const auto c = testkit::celulasXlsx(arquivo);
    EXPECT_EQ(c.value(QStringLiteral("A1")).valor, QStringLiteral("Título"));
    const QString estilos = QString::fromUtf8(testkit::parteXlsx(arquivo, QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(estilos.contains(QStringLiteral("<name val=\"Verdana\"/>"))) << estilos.toStdString();
    EXPECT_TRUE(estilos.contains(QStringLiteral("<sz val=\"12\"/>")));
    // The file stores colours as ARGB, so the opaque FF goes before the RRGGBB given.
    EXPECT_TRUE(estilos.contains(QStringLiteral("<color rgb=\"FF0000FF\"/>")));
    EXPECT_TRUE(estilos.contains(QStringLiteral("<fgColor rgb=\"FF9CCFFF\"/>")));
    EXPECT_TRUE(estilos.contains(QStringLiteral("<b/>")) && estilos.contains(QStringLiteral("<i/>")));
    const QString aba = QString::fromUtf8(testkit::parteXlsx(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The empty cells of the range are there with its format; the width is the one set, not the text's.
    EXPECT_TRUE(aba.contains(QStringLiteral("<c r=\"E1\" s=\"1\"/>"))) << aba.toStdString();
    // s="1" is the range's style on the written cell as well; B2, checked next, carries no s
    // attribute because no range covers it.
    EXPECT_TRUE(aba.contains(QStringLiteral("<c r=\"A1\" s=\"1\" t=\"s\">")));
    EXPECT_TRUE(aba.contains(QStringLiteral("<c r=\"B2\" t=\"s\">")));
    EXPECT_TRUE(aba.contains(QStringLiteral("ht=\"25\"")));
    EXPECT_TRUE(aba.contains(QStringLiteral("<col min=\"2\" max=\"2\" width=\"27.7109375\"")));
}
