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
    p.numero(2, 1, Currency::fromString(u"-0.125"), 2);
    p.fechar();
    const auto c = testkit::celulasXlsx(arquivo);
    EXPECT_EQ(c.value(QStringLiteral("A1")), (testkit::CelulaXlsx{QStringLiteral("s"), QStringLiteral("CÓDIGO")}));
    EXPECT_EQ(c.value(QStringLiteral("A2")), (testkit::CelulaXlsx{QStringLiteral("s"), QStringLiteral("000123")}));
    EXPECT_EQ(c.value(QStringLiteral("B2")), (testkit::CelulaXlsx{QStringLiteral("n"), QStringLiteral("1234.5")}));
    EXPECT_EQ(c.value(QStringLiteral("B3")), (testkit::CelulaXlsx{QStringLiteral("n"), QStringLiteral("-0.13")}));
}

TEST(Planilha, AFileThatCannotBeWrittenIsAnError)
{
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
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
