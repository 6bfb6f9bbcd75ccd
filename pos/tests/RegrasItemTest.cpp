// The item rules of the cash desk, without windows or database.

#include "pos/RegrasItem.h"

#include <gtest/gtest.h>

namespace {

// Feeds fixed inputs to the rule functions and compares exact results; the tests share no state
// and can run in any order. They follow an item's path: splitting the typed text, choosing the
// search column, reading a scale label, pricing, classifying and printing its lines. This helper
// turns decimal text into Currency, so amounts enter without passing through floating point.
Currency c(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

// The star counts as a separator after one to three characters. In "1234*10" it comes fifth, so
// the whole text stays the code and the quantity is 1.
TEST(SepararQuantidade, PrefixOfUpToThreeCharacters)
{
    struct Caso {
        const char* texto;
        const char* quantidade;
        const char* codigo;
        // Tells a quantity that was typed from the default of 1, which the quantity text alone
        // cannot do.
        bool separado;
    };
    for (const Caso& k :
         {Caso{"3*12345", "3", "12345", true}, Caso{"12*10", "12", "10", true}, Caso{"123*10", "123", "10", true},
          Caso{"1234*10", "1", "1234*10", false}, Caso{"789", "1", "789", false}, Caso{"5*789", "5", "789", true}}) {
        pos::CodigoDigitado d = pos::separarQuantidade(QString::fromLatin1(k.texto));
        EXPECT_EQ(d.quantidade, QString::fromLatin1(k.quantidade)) << k.texto;
        EXPECT_EQ(d.codigo, QString::fromLatin1(k.codigo)) << k.texto;
        EXPECT_EQ(d.separado, k.separado) << k.texto;
    }
}

// Seven characters is the ambiguous length, searched as code or barcode; six goes to the code and
// eight to the barcode.
TEST(ColunaBusca, ByLength)
{
    EXPECT_EQ(pos::colunaBusca(QStringLiteral("123456")), pos::BuscaProduto::Codigo);
    EXPECT_EQ(pos::colunaBusca(QStringLiteral("1234567")), pos::BuscaProduto::CodigoOuBarras);
    EXPECT_EQ(pos::colunaBusca(QStringLiteral("12345678")), pos::BuscaProduto::CodigoBarras);
}

TEST(EtiquetaBalanca, EmbeddedCodeAndWeighedQuantity)
{
    // Position 2, length 5; the label starts with the scale digit 2 and carries 15.00 at 8..12.
    const QString etiqueta = QStringLiteral("2123450015003");
    EXPECT_EQ(pos::codigoNaEtiqueta(etiqueta, QStringLiteral("25"), QStringLiteral("2")), QStringLiteral("12345"));
    // A first digit other than the scale's means this is no scale label, and the result is empty.
    // Without a scale digit, as in the next line, that check does not apply.
    EXPECT_EQ(pos::codigoNaEtiqueta(etiqueta, QStringLiteral("25"), QStringLiteral("9")), QString());
    EXPECT_EQ(pos::codigoNaEtiqueta(etiqueta, QStringLiteral("25"), QString()), QStringLiteral("12345"));
    // A position that is not a number yields an empty code, not a wrong piece of the label.
    EXPECT_EQ(pos::codigoNaEtiqueta(etiqueta, QStringLiteral("x"), QStringLiteral("2")), QString());
    // The label carries an amount, not a weight: 15.00 / 10.00 per unit = 1.500.
    EXPECT_EQ(pos::quantidadeDaEtiqueta(etiqueta, c("10.00")).format(u"##0.000"), QStringLiteral("1.500"));
    // A zero price gives a quantity of zero instead of a division by zero.
    EXPECT_EQ(pos::quantidadeDaEtiqueta(etiqueta, Currency()), Currency());
}

TEST(Precos, PromotionLimitDiscountAndTotal)
{
    // The second argument is a percentage: 5.00 less 10% is 4.50.
    EXPECT_EQ(pos::precoDeVenda(c("5.00"), c("10")), c("4.50"));
    EXPECT_EQ(pos::precoDeVenda(c("10.00"), c("0")), c("10.00"));
    EXPECT_EQ(pos::descontoValor(c("10.00"), c("9.00")), c("1.00"));
    // A price raised above the original is no negative discount; the result stops at zero.
    EXPECT_EQ(pos::descontoValor(c("10.00"), c("12.00")), Currency());
    // Quantity times price against the limit: 3 x 400 = 1200 exceeds 1000, while 2 x 400 = 800
    // does not.
    EXPECT_TRUE(pos::excedeLimite(c("3"), c("400"), c("1000")));
    EXPECT_FALSE(pos::excedeLimite(c("2"), c("400"), c("1000")));
}

// 0.5 x 0.99 = 0.495 is below the unit price and is cut to 0.49; 2.5 x 0.33 = 0.825 is above it
// and is rounded to 0.83. A total equal to the unit price, as with quantity 1, falls on the
// cutting side.
TEST(Precos, ItemTotalCutToTheCentUnlessAboveTheUnitPrice)
{
    struct Caso {
        const char *qtd, *preco, *total;
        // Tells which way applies, not whether a cent changed: 3 x 0.10 is exactly 0.30 and still
        // counts as rounded.
        bool arredondado;
    };
    for (const Caso& k :
         {Caso{"0.5", "0.99", "0.49", false}, Caso{"0.333", "1.00", "0.33", false}, Caso{"2.5", "0.33", "0.83", true},
          Caso{"3", "0.10", "0.30", true}, Caso{"0.857", "0.35", "0.29", false}, Caso{"1", "10.50", "10.50", false},
          Caso{"1.5", "10.00", "15.00", true}, Caso{"0.999", "12.99", "12.97", false}}) {
        SCOPED_TRACE(std::string(k.qtd) + " x " + k.preco);
        EXPECT_EQ(pos::totalItem(c(k.qtd), c(k.preco)), c(k.total));
        EXPECT_EQ(pos::totalArredondado(c(k.qtd), c(k.preco)), k.arredondado);
    }
}

TEST(Classificacao, TaxKindQuantityBoxAndGeneralItems)
{
    EXPECT_EQ(pos::tipoImposto(QStringLiteral("1 - Servico")), QStringLiteral("ISS"));
    EXPECT_EQ(pos::tipoImposto(QStringLiteral("0 - Produto")), QStringLiteral("ICMS"));
    EXPECT_TRUE(pos::precisaQuantidade(QStringLiteral("FR"), QString(), false));
    EXPECT_TRUE(pos::precisaQuantidade(QStringLiteral("KG"), QStringLiteral("item da balança"), false));
    // The flag is enough by itself; the unit UN with no situation would not ask for a quantity.
    EXPECT_TRUE(pos::precisaQuantidade(QStringLiteral("UN"), QString(), true));
    EXPECT_FALSE(pos::precisaQuantidade(QStringLiteral("UN"), QStringLiteral("Normal"), false));
    EXPECT_TRUE(pos::ehItemGeral(QStringLiteral("Item Geral")));
    EXPECT_TRUE(pos::exigeDireitoItemGeral(QStringLiteral("Item Geral")));
    // The spelling must match exactly, capitals included, for the right to be demanded.
    EXPECT_FALSE(pos::exigeDireitoItemGeral(QStringLiteral("item geral")));
}

TEST(LinhasItem, ThreeLines)
{
    // The quantity arrives already formatted and is printed as given, while price and total are
    // formatted here: 4.5 becomes 4.50.
    QStringList l = pos::linhasItem(2, QStringLiteral("789"), QStringLiteral("ARROZ"), QStringLiteral("3.000"),
                                    c("4.5"), c("13.5"));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], QStringLiteral("2   789 ARROZ"));
    EXPECT_EQ(l[1], QString(15, QLatin1Char(' ')) + QStringLiteral("3.000x4.50") + QString(13, QLatin1Char(' ')) +
                        QStringLiteral("13.50"));
    EXPECT_EQ(l[2], QString(37, QLatin1Char('_')));
}

} // namespace
