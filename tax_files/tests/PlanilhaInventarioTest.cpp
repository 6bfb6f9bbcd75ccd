// The inventory spreadsheet read back cell by cell; a file that cannot be written is an error.

#include "platform/testkit/LeitorXlsx.h"
#include "tax_files/PlanilhaInventario.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace planilha_inventario_test {

// Exports a small item set to an xlsx file in a temporary folder, then reads the cells back with
// their type and text. The two rows built here feed both tests and carry the cases that matter: a
// code with leading zeros, an empty ncm, an accent and numbers with spare decimals. The second
// test checks that an impossible path raises an exception.
DataSet itens()
{
    DataSet d({{QStringLiteral("codigo")},
               {QStringLiteral("ncm")},
               {QStringLiteral("descricao")},
               {QStringLiteral("unidade")},
               {QStringLiteral("quantidade")},
               {QStringLiteral("customedio")},
               {QStringLiteral("custototal")},
               {QStringLiteral("ultcusto")}});
    d.appendRow({QStringLiteral("0012"), QStringLiteral("10063021"), QStringLiteral("ARROZ"), QStringLiteral("KG"),
                 QStringLiteral("12.00"), QStringLiteral("1.23456"), QStringLiteral("14.81"), QStringLiteral("1.5")});
    d.appendRow({QStringLiteral("7"), QString(), QStringLiteral("CAFÉ"), QStringLiteral("UN"), QStringLiteral("2"),
                 QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("0")});
    return d;
}

TEST(PlanilhaInventarioTest, CelulasLidasDeVolta)
{
    // The folder and the file in it are removed when dir goes out of scope, so each run starts
    // without an old file.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("inv.xlsx"));
    // The 100.5 is handed in by the caller and written as given in E5; the quantities here would
    // add up to 14. F5 is worked out from the items: 14.81 + 16 = 30.81.
    inventario::exportarPlanilha(arquivo, itens(), Currency::fromString(u"100.5"));
    const auto c = testkit::celulasXlsx(arquivo);
    using C = testkit::CelulaXlsx;
    // In each pair s stands for a text cell and n for a number. Code 0012 must be text to keep its
    // zeros, while the quantity 12.00 comes back as 12.
    const std::pair<const char*, C> casos[] = {
        {"A1", {QStringLiteral("s"), QStringLiteral("CODIGO")}},
        {"H1", {QStringLiteral("s"), QStringLiteral("ULTIMO CUSTO")}},
        {"A2", {QStringLiteral("s"), QStringLiteral("0012")}},
        {"B2", {QStringLiteral("s"), QStringLiteral("10063021")}},
        {"C3", {QStringLiteral("s"), QStringLiteral("CAFÉ")}},
        {"E2", {QStringLiteral("n"), QStringLiteral("12")}},
        {"G2", {QStringLiteral("n"), QStringLiteral("14.81")}},
        {"D5", {QStringLiteral("s"), QStringLiteral("Soma")}},
        {"E5", {QStringLiteral("n"), QStringLiteral("100.5")}},
        {"F5", {QStringLiteral("n"), QStringLiteral("30.81")}},
    };
    for (const auto& [celula, esperado] : casos)
        EXPECT_EQ(c.value(QLatin1String(celula)), esperado) << celula;
    // Row 4 stays empty between the items in rows 2 and 3 and the sums in row 5.
    EXPECT_FALSE(c.contains(QStringLiteral("A4")));
}

TEST(PlanilhaInventarioTest, ArquivoQueNaoPodeSerGravado)
{
    EXPECT_THROW(inventario::exportarPlanilha(QStringLiteral("/pasta/que/nao/existe/i.xlsx"), itens(), Currency()),
                 std::runtime_error);
}

} // namespace planilha_inventario_test
