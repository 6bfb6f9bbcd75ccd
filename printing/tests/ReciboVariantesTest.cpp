// The letter variants '06', '07', '09', the half sheet '08' and the MP-4200 roll '12' read back as the
// text of their pages: whole dumps of a long sale kept in recibos/, and the rules they follow.

#include "printing/screens/ReciboRolo.h"
#include "printing/screens/ReciboVenda.h"

#include "core/Globals.h"

#include "ReciboFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using printing::DadosCupom;
using recibotest::paginas;
using recibotest::vendaCurta;
using recibotest::vendaLonga;

class ReciboVariantes : public ::testing::Test {
protected:
    void SetUp() override
    {
        glb_titulo = QStringLiteral("TOLV.net - Enterprise");
        glb_versao = QStringLiteral("1.0.0");
        glb_PAF = false;
    }
};

// The first row (0-based) of a page whose text matches, or -1.
int linhaCom(const QStringList& linhas, const QString& padrao)
{
    const QRegularExpression re(padrao);
    for (int i = 0; i < linhas.size(); ++i)
        if (re.match(linhas.at(i)).hasMatch())
            return i;
    return -1;
}

bool vaziasDesde(const QStringList& linhas, int primeira)
{
    for (int i = primeira; i < linhas.size(); ++i)
        if (!linhas.at(i).trimmed().isEmpty())
            return false;
    return true;
}

TEST_F(ReciboVariantes, DumpsOfALongSaleWithCustomerDeliveryWeightsAndCard)
{
    using Layout = report::TextReport (*)(const DadosCupom&);
    const struct {
        const char* nome;
        Layout desenhar;
        int paginas;
    } casos[] = {{"06", &printing::Imprimir_g2, 2},
                 {"07", &printing::Imprimir_g3, 2},
                 {"08", &printing::Imprimir_gr, 7},
                 {"09", &printing::Imprimir_g4, 2},
                 {"12", &printing::Imprimir_cupom_mp4200, 1}};
    for (const auto& c : casos) {
        const report::TextReport r = c.desenhar(vendaLonga());
        const QString atual = paginas(r);
        EXPECT_EQ(atual, recibotest::esperado(QString::fromLatin1(c.nome), atual)) << c.nome;
        EXPECT_EQ(r.page(), c.paginas) << c.nome;
        EXPECT_EQ(r.outsideCount(), 0) << c.nome;
        // Every item once, and no other line of the sale lost.
        for (int n = 1; n <= 48; ++n)
            EXPECT_EQ(atual.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(1000 + n))), 1) << c.nome << n;
    }
}

TEST_F(ReciboVariantes, LetterVariantsBreakBeforeRow61WithoutHeader)
{
    for (auto desenhar : {&printing::Imprimir_g2, &printing::Imprimir_g3, &printing::Imprimir_g4}) {
        const report::TextReport r = desenhar(vendaLonga());
        const QStringList p1 = r.pageLines(1);
        const QStringList p2 = r.pageLines(2);
        ASSERT_GE(p1.size(), 61);
        EXPECT_EQ(p1.value(60).indexOf(QStringLiteral("continua na próxima página...")), 29) << p1.value(60).toStdString();
        EXPECT_TRUE(vaziasDesde(p1, 61)); // nothing below the notice
        // Page 2 goes on at row 5 with the next item: no company, title or column heading.
        for (int l = 0; l < 4; ++l)
            EXPECT_TRUE(p2.value(l).trimmed().isEmpty()) << l;
        EXPECT_FALSE(p2.join(QLatin1Char('\n')).contains(QStringLiteral("MERCADO BOM PRECO")));
        EXPECT_FALSE(p2.join(QLatin1Char('\n')).contains(QStringLiteral("PRODUTO      ")));
        EXPECT_FALSE(p2.value(4).trimmed().isEmpty());
    }
}

TEST_F(ReciboVariantes, WeightsThenDeliveryOnTheNextRowIn06And07)
{
    for (auto desenhar : {&printing::Imprimir_g2, &printing::Imprimir_g3}) {
        const QStringList l = desenhar(vendaLonga()).pageLines(2);
        const int qtd = linhaCom(l, QStringLiteral("^ Qtd\\. de ítens : +66 *$"));
        ASSERT_GE(qtd, 0) << l.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(l.value(qtd + 1), QStringLiteral(" ENDERECO DE ENTREGA:"));
        EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("SEM VALOR FISCAL")) &&
                     desenhar == &printing::Imprimir_g2);
    }
}

TEST_F(ReciboVariantes, ItemAndQuantityTotalsOf09)
{
    const QStringList l = printing::Imprimir_g4(vendaCurta()).pageLines(1);
    const int troco = linhaCom(l, QStringLiteral("TROCO  ="));
    ASSERT_GE(troco, 0);
    EXPECT_EQ(l.value(troco + 1), QStringLiteral(" TOTAL ITENS / VOLUMES = 3"));
    EXPECT_EQ(l.value(troco + 2), QStringLiteral(" QUANTIDADE TOTAL = 4"));
    EXPECT_EQ(l.value(troco + 3), QStringLiteral(" ") + QString(77, QLatin1Char('-')));
}

TEST_F(ReciboVariantes, PreSaleTitlesOf06And08)
{
    DadosCupom d = vendaCurta();
    d.preVenda = true;
    const QString g2 = printing::Imprimir_g2(d).pageLines(1).join(QLatin1Char('\n'));
    EXPECT_TRUE(g2.contains(QStringLiteral("PRE-VENDA (PEDIDO)")));
    EXPECT_TRUE(g2.contains(QStringLiteral("VENDEDOR : 001-JOAO   NUMERO :41")));
    EXPECT_FALSE(g2.contains(QStringLiteral("CUPOM DE VENDA")));
    const QString gr = printing::Imprimir_gr(d).pageLines(1).join(QLatin1Char('\n'));
    EXPECT_TRUE(gr.contains(QStringLiteral("VENDEDOR : 001-JOAO   NUMERO :41")));
}

// Half sheets: 12 items fill rows 14 to 25; the 13th goes to page 2 after the notice on row 26; every
// page has its header and its footer; a cash sale names no customer.
TEST_F(ReciboVariantes, HalfSheetOf13ItemsAndACashSale)
{
    DadosCupom d = vendaCurta();
    d.itens.clear();
    for (int n = 1; n <= 13; ++n)
        d.itens.push_back(recibotest::item(n, QString::number(100 + n), QStringLiteral("ITEM"), "1", "1.00", "0", "0"));
    const report::TextReport r = printing::Imprimir_gr(d);
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    const QStringList p2 = r.pageLines(2);
    EXPECT_TRUE(p1.value(13).startsWith(QStringLiteral(" 101- ITEM")));
    EXPECT_TRUE(p1.value(24).startsWith(QStringLiteral(" 112- ITEM")));
    EXPECT_EQ(p1.value(25), QString(29, QLatin1Char(' ')) + QStringLiteral("continua na próxima página..."));
    EXPECT_TRUE(p2.value(13).startsWith(QStringLiteral(" 113- ITEM")));
    for (const QStringList& p : {p1, p2}) {
        EXPECT_TRUE(p.value(1).contains(QStringLiteral("MERCADO BOM PRECO")));
        EXPECT_EQ(p.value(7), QStringLiteral(" Cliente: à vista"));
        EXPECT_EQ(p.value(9), QStringLiteral(" FONE:"));
        EXPECT_EQ(p.value(28), QString(80, QLatin1Char('=')));
        EXPECT_EQ(p.value(30), QStringLiteral("TOLV.net - Enterprise - 1.0.0"));
    }
    EXPECT_TRUE(p1.value(29).endsWith(QStringLiteral("Página: 001")));
    EXPECT_TRUE(p2.value(29).endsWith(QStringLiteral("Página: 002")));
}

// The preview shows each half sheet as a half sheet: an A4 page's width and half its height, the 33
// lines filling it from its top, not the middle of a whole A4 page.
TEST_F(ReciboVariantes, HalfSheetIsPreviewedOnAPageOfItsOwnSize)
{
    const report::Document doc = printing::Imprimir_gr(vendaCurta()).document();
    ASSERT_GE(doc.pageCount(), 1);
    const report::Page& p = doc.pages[0];
    EXPECT_NEAR(p.width, 595.28, 0.01);
    EXPECT_NEAR(p.height, 841.89 / 2, 0.01);
    double primeira = p.height, ultima = 0;
    for (const report::Op& op : p.ops)
        if (const auto* t = std::get_if<report::TextOp>(&op)) {
            primeira = std::min(primeira, t->y);
            ultima = std::max(ultima, t->y);
        }
    // Row 2 (the trade name) near the top edge, row 31 (the version) near the bottom edge.
    EXPECT_LT(primeira, 40.0);
    EXPECT_GT(ultima, p.height - 60.0);
    EXPECT_LE(ultima, p.height);
}

// The blocks after the totals never print over the footer: what reaches row 29 goes on a continuation
// page below the header, in order, and every payment line is printed once.
TEST_F(ReciboVariantes, HalfSheetCarriesALongPaymentTableBelowTheNextHeader)
{
    DadosCupom d = vendaCurta();
    d.crediario = recibotest::valor("240.00");
    d.pagamentos.clear();
    for (int n = 1; n <= 24; ++n)
        d.pagamentos.push_back(recibotest::pagamento(QStringLiteral("%1/24").arg(n).toLatin1().constData(), "CR",
                                                     "10.00", QDate(2027, 1, 10).addMonths(n - 1)));
    const report::TextReport r = printing::Imprimir_gr(d);
    QString tudo;
    for (int p = 1; p <= r.page(); ++p) {
        const QStringList l = r.pageLines(p);
        EXPECT_EQ(l.value(28), QString(80, QLatin1Char('='))) << p;
        EXPECT_TRUE(l.value(29).trimmed().startsWith(QStringLiteral("Página: "))) << p << l.value(29).toStdString();
        EXPECT_EQ(l.value(30), QStringLiteral("TOLV.net - Enterprise - 1.0.0")) << p;
        EXPECT_TRUE(vaziasDesde(l, 31)) << p;
        // The body keeps to rows 14 to 25, the notice of a next page on row 26.
        EXPECT_TRUE(l.value(25).trimmed().isEmpty() ||
                    l.value(25).trimmed() == QStringLiteral("continua na próxima página..."))
            << p;
        EXPECT_TRUE(l.value(26).trimmed().isEmpty() && l.value(27).trimmed().isEmpty()) << p;
        tudo += l.mid(13, 12).join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(tudo.count(QStringLiteral(" %1/24 ").arg(n)), 1) << n;
    EXPECT_LT(tudo.indexOf(QStringLiteral("24/24")), tudo.indexOf(QStringLiteral("Estou ciente")));
    EXPECT_GE(r.page(), 3);
}

TEST_F(ReciboVariantes, Mp4200WithoutCompanyHeaderStartsWithTheTitle)
{
    DadosCupom d = vendaCurta();
    d.cabecalho = false;
    const report::TextReport r = printing::Imprimir_cupom_mp4200(d);
    const QStringList l = r.pageLines(1);
    EXPECT_EQ(r.columns(), 40);
    EXPECT_EQ(l.value(0).trimmed(), QStringLiteral("*  C U P O M  D E   V E N D A  *"));
    EXPECT_EQ(l.value(0).indexOf(QLatin1Char('*')), 20 - 1 - (32 - 1) / 2); // centred on column 20
    EXPECT_EQ(l.value(1).trimmed(), QStringLiteral("Vendedor: 001-JOAO Doc.: 41"));
    EXPECT_EQ(l.value(4), QStringLiteral("Produto   Qtd X Preço     Desc      Total"));
    EXPECT_EQ(l.value(5), QStringLiteral(" ") + QString(35, QLatin1Char('-')));
    // The price before the item discount: 9.00 + 1.00.
    // The percentage at 26 under the total's blanks from 30, as the roll's columns place them.
    EXPECT_TRUE(l.contains(QStringLiteral("     1.00 UN X 10.00     10.0    9.00"))) << l.join(QLatin1Char('\n')).toStdString();
}

} // namespace
