// The label runs without a window: labels per product, the label-printer checks, where the labels of a
// run go on the pages, the warehouse counters, the bar codes chosen per text and the bytes a text
// label sends to the matrix printer.

#include "platform/report/Printing.h"
#include "products/Etiquetas.h"
#include "products/screens/LayoutsEtiquetas.h"
#include "products/tests/EtiquetasApoio.h"
#include "products/tests/Fixture.h"

#include <gtest/gtest.h>

namespace etiquetas_teste {

using etiquetas::TipoQtd;

namespace {

// The texts of a page (in drawing order).
QStringList textos(const report::Page& p)
{
    QStringList out;
    for (const report::Op& op : p.ops)
        if (auto* t = std::get_if<report::TextOp>(&op))
            out << t->text;
    return out;
}

// The (x, y) in centimetres of the texts equal to s.
QStringList posicoes(const report::Page& p, const QString& s)
{
    QStringList out;
    for (const report::Op& op : p.ops)
        if (auto* t = std::get_if<report::TextOp>(&op); t && t->text == s)
            out << n(t->x) + QLatin1Char(',') + n(t->y);
    return out;
}

} // namespace

TEST(Etiquetas, LabelsPerProduct)
{
    struct Caso {
        TipoQtd tipo;
        double estoque;
        int personalizada;
        int etiquetas;
    };
    const Caso casos[] = {
        {TipoQtd::EmEstoque, 2.5, 1, 2},   {TipoQtd::EmEstoque, 3.5, 1, 4},     {TipoQtd::EmEstoque, 2.4, 1, 2},
        {TipoQtd::EmEstoque, 2.6, 1, 3},   {TipoQtd::EmEstoque, 0, 1, 0},       {TipoQtd::EmEstoque, -1, 1, -1},
        {TipoQtd::Personalizada, 0, 3, 3}, {TipoQtd::Personalizada, 7.2, 3, 3}, {TipoQtd::UmPorProduto, 9, 3, 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(etiquetas::etiquetasDoProduto(c.tipo, Currency::fromDouble(c.estoque), c.personalizada), c.etiquetas)
            << c.estoque;
}

TEST(Etiquetas, InstalmentsAndCashPrice)
{
    struct Caso {
        const char* preco;
        int parcelas;
        const char* parcela;
    };
    const Caso casos[] = {{"100", 3, "33.33"}, {"110", 3, "36.67"}, {"100", 6, "16.67"},   {"0.05", 3, "0.02"},
                          {"0.05", 2, "0.03"}, {"10", 4, "2.50"},   {"99.99", 30, "3.33"}, {"12.50", 1, "12.50"}};
    for (const Caso& c : casos)
        EXPECT_EQ(etiquetas::parcela(Currency::fromString(QString::fromLatin1(c.preco)), c.parcelas).toString(2),
                  QString::fromLatin1(c.parcela))
            << c.preco << "/" << c.parcelas;
    auto p = produto();
    p.precovenda = Currency::fromUnits(50);
    EXPECT_EQ(etiquetas::precoAVista(p).toString(2), QStringLiteral("45.00"));
    // The program's number format: thousands grouped, its decimal separator.
    auto o = opcoes(4);
    EXPECT_EQ(etiquetas::valor(Currency::fromDouble(1234.5), QStringLiteral("#,##0.00"), o),
              QStringLiteral("1,234.50"));
    EXPECT_EQ(etiquetas::valorNoCampo(Currency::fromDouble(1234.5), QStringLiteral("##,###0.00"), o),
              QStringLiteral("  R$1,234.50"));
    o.separadorDecimal = u',';
    EXPECT_EQ(etiquetas::valor(Currency::fromDouble(1234.5), QStringLiteral("#,##0.00"), o),
              QStringLiteral("1.234,50"));
}

TEST(Etiquetas, ProductsWithoutStockPrintNothingAndLeaveNoGap)
{
    // A first product without stock, then 2.5, 3.5 and -1: model 9 prints 2 + 4 labels, one per page.
    std::vector<etiquetas::Produto> lista = {produto(QStringLiteral("1"), 0), produto(QStringLiteral("2"), 2.5),
                                             produto(QStringLiteral("3"), 3.5), produto(QStringLiteral("4"), -1)};
    auto o = opcoes(9);
    o.tipoQtd = TipoQtd::EmEstoque;
    const report::Document d = etiquetas::etiquetasGraficas(lista, o);
    ASSERT_EQ(d.pageCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(textos(d.pages[size_t(i)]).last(), i < 2 ? QStringLiteral("cod 2") : QStringLiteral("cod 3"));

    // "Personalisar..." 3: three labels each, whatever the stock; model 3 one per product always.
    o.tipoQtd = TipoQtd::Personalizada;
    o.qtdPersonalizada = 3;
    EXPECT_EQ(etiquetas::etiquetasGraficas(lista, o).pageCount(), 12);
    o.modelo = 3;
    const report::Document gondola = etiquetas::etiquetasGraficas(lista, o);
    ASSERT_EQ(gondola.pageCount(), 1);
    EXPECT_EQ(posicoes(gondola.pages[0], QStringLiteral("PC")).size(), 4);
}

TEST(Etiquetas, PrinterChecks)
{
    struct Caso {
        int modelo;
        const char* impressora;
        const char* mensagem;
    };
    const char* argox = "Impressora argox não foi configurada no sistema";
    const char* zebra = "Impressora Zebra não foi configurada no sistema";
    const char* nenhuma = "Impressora não foi configurada no sistema";
    std::vector<Caso> casos;
    for (int m : {7, 8, 9, 10, 12, 14, 15, 16, 19, 20, 22}) {
        casos.push_back({m, "0", argox});
        casos.push_back({m, "1 - Argox 204", ""});
        casos.push_back({m, "2", argox});
    }
    for (int m : {0, 1, 2, 3, 4, 5, 6, 11, 13, 17, 24, 25, 26})
        for (const char* i : {"0", "1", "2"})
            casos.push_back({m, i, ""});
    casos.insert(
        casos.end(),
        {{18, "0", nenhuma}, {18, "1", ""}, {18, "2", ""}, {21, "0", zebra}, {21, "1", zebra}, {21, "2-  Zebra", ""}});
    for (const Caso& c : casos)
        EXPECT_EQ(etiquetas::recusaImpressora(c.modelo, QString::fromUtf8(c.impressora), QStringLiteral("0")),
                  QString::fromUtf8(c.mensagem))
            << c.modelo << " " << c.impressora;
    // The designer's labels: refused without an Argox only when a layout is named.
    EXPECT_EQ(etiquetas::recusaImpressora(23, QStringLiteral("0"), QStringLiteral("4")),
              QStringLiteral("Impressora argox/zebra não foi configurada no sistema"));
    EXPECT_EQ(etiquetas::recusaImpressora(23, QStringLiteral("1"), QStringLiteral("4")), QString());
    EXPECT_EQ(etiquetas::recusaImpressora(23, QStringLiteral("0"), QStringLiteral("0")), QString());
}

TEST(Etiquetas, GraphicPlacement)
{
    struct Caso {
        int modelo;
        int etiquetas;
        std::vector<QStringList> porPagina; // where each page's labels are, by the position of "cod " text
    };
    auto o = opcoes(0);
    o.tipoQtd = TipoQtd::Personalizada;
    // Model 5: 66 labels fill one A4 sheet of 13 rows of 5 and put the last at the top left of sheet 2.
    o.modelo = 5;
    o.qtdPersonalizada = 66;
    report::Document d = etiquetas::etiquetasGraficas({produto()}, o);
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(posicoes(d.pages[0], QStringLiteral("123")).size(), 65);
    EXPECT_EQ(posicoes(d.pages[0], QStringLiteral("123")).last(), QStringLiteral("17.00,28.20"));
    EXPECT_EQ(posicoes(d.pages[1], QStringLiteral("123")), QStringList{QStringLiteral("0.60,3.00")});
    EXPECT_NEAR(d.pages[1].width, 595.28, 0.01);
    // Model 7: 4 labels, a row of three and one at the left of the second page.
    o.modelo = 7;
    o.qtdPersonalizada = 4;
    d = etiquetas::etiquetasGraficas({produto()}, o);
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(posicoes(d.pages[0], QStringLiteral("cod.: 123")),
              (QStringList{QStringLiteral("0.70,1.60"), QStringLiteral("4.10,1.60"), QStringLiteral("7.50,1.60")}));
    EXPECT_EQ(posicoes(d.pages[1], QStringLiteral("cod.: 123")), QStringList{QStringLiteral("0.70,1.60")});
    // Model 20: 3 labels, two across then one on the left.
    o.modelo = 20;
    o.qtdPersonalizada = 3;
    d = etiquetas::etiquetasGraficas({produto()}, o);
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(posicoes(d.pages[0], QStringLiteral("123")),
              (QStringList{QStringLiteral("0.10,3.00"), QStringLiteral("4.10,3.00")}));
    EXPECT_EQ(posicoes(d.pages[1], QStringLiteral("123")), QStringList{QStringLiteral("0.10,3.00")});
    // Model 24 on Letter paper, 3 across and 10 rows.
    o.modelo = 24;
    o.qtdPersonalizada = 31;
    d = etiquetas::etiquetasGraficas({produto()}, o);
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_NEAR(d.pages[0].width / report::PointsPerCm, 21.59, 0.001);
    EXPECT_NEAR(d.pages[0].height / report::PointsPerCm, 27.94, 0.001);
}

TEST(Etiquetas, TextPlacement)
{
    auto o = opcoes(2);
    o.tipoQtd = TipoQtd::Personalizada;
    o.qtdPersonalizada = 7;
    o.imprimirPreco = false;
    // Model 2: 7 labels make a row of 5 and a row of 2 with the rest empty.
    report::TextReport r = etiquetas::etiquetasTexto({produto()}, o);
    ASSERT_EQ(r.page(), 2);
    EXPECT_EQ(r.pageLines(1).at(1),
              QStringLiteral("123                    123                    123                    "
                             "123                    123"));
    EXPECT_EQ(r.pageLines(2).at(1), QStringLiteral("123                    123"));

    // Models 4, 11 and 13: a product with labels, one without, one with: each fills the left position of
    // a row of its own.
    o.tipoQtd = TipoQtd::EmEstoque;
    const std::vector<etiquetas::Produto> lista = {produto(QStringLiteral("A1"), 1), produto(QStringLiteral("B2"), 0),
                                                   produto(QStringLiteral("C3"), 1)};
    for (int m : {4, 11, 13}) {
        o.modelo = m;
        r = etiquetas::etiquetasTexto(lista, o);
        ASSERT_EQ(r.page(), 2) << m;
        EXPECT_TRUE(r.pageLines(1).at(1).startsWith(QStringLiteral("A1-"))) << m;
        EXPECT_TRUE(r.pageLines(2).at(1).startsWith(QStringLiteral("C3-"))) << m;
        EXPECT_EQ(r.pageLines(1).at(0), QStringLiteral("LOJA EXEMPLO")) << m; // no right-hand label
    }
    // Without the product in between, the two share a row.
    o.modelo = 4;
    r = etiquetas::etiquetasTexto({lista[0], lista[2]}, o);
    ASSERT_EQ(r.page(), 1);
    EXPECT_EQ(r.pageLines(1).at(1).mid(40, 3), QStringLiteral("C3-"));
}

TEST(Etiquetas, WarehouseCounters)
{
    struct Caso {
        int modelo;
        TipoQtd tipo;
        int personalizada;
        double estoque;
        int volumes;
        QStringList contadores;
    };
    const QString v33 = QStringLiteral("volumes :3/3"), v23 = QStringLiteral("volumes :2/3"),
                  v13 = QStringLiteral("volumes :1/3");
    const Caso casos[] = {
        {10, TipoQtd::UmPorProduto, 1, 5, 0, {QStringLiteral("volumes :1/1")}},
        {10, TipoQtd::UmPorProduto, 1, 5, 1, {QStringLiteral("volumes :1/1")}},
        {16, TipoQtd::UmPorProduto, 1, 5, 0, {QStringLiteral("volumes :1/1")}},
        {10, TipoQtd::EmEstoque, 1, 2, 3, {v33, v23, v13, v33, v23, v13}},
        {14,
         TipoQtd::Personalizada,
         2,
         0,
         2,
         {QStringLiteral("volumes :2/2"), QStringLiteral("Qtd.: 1/4"), QStringLiteral("volumes :1/2"),
          QStringLiteral("Qtd.: 2/4"), QStringLiteral("volumes :2/2"), QStringLiteral("Qtd.: 3/4"),
          QStringLiteral("volumes :1/2"), QStringLiteral("Qtd.: 4/4")}},
    };
    for (const Caso& c : casos) {
        auto o = opcoes(c.modelo);
        o.tipoQtd = c.tipo;
        o.qtdPersonalizada = c.personalizada;
        auto p = produto(QStringLiteral("123"), c.estoque);
        p.volumes = c.volumes;
        const report::Document d = etiquetas::etiquetasGraficas({p}, o);
        QStringList lidos;
        for (const report::Page& pg : d.pages)
            for (const QString& t : textos(pg))
                if (t.startsWith(QStringLiteral("volumes")) || t.startsWith(QStringLiteral("Qtd.")))
                    lidos << t;
        EXPECT_EQ(lidos, c.contadores) << c.modelo;
    }
}

class EtiquetasGrade : public produtos_teste::ProdutosTeste {};

TEST_F(EtiquetasGrade, GradeModelsCountPerGrade)
{
    testkit::db().exec(QStringLiteral("insert into produtosgrade (codigofilial, codigo, grade, quantidade) values "
                                      "('00001', '123', 'P', 2), ('00001', '123', 'G', 1), ('00001', '123', 'M', 0), "
                                      "('00002', '123', 'GG', 5)"));
    const std::vector<etiquetas::Produto> lista = {produto(QStringLiteral("123"), 9), produto(QStringLiteral("77"), 2)};
    const etiquetas::GradesPorProduto grades = etiquetas::lerGrades(testkit::db(), lista, QStringLiteral("00001"));
    auto o = opcoes(19);
    o.tipoQtd = TipoQtd::EmEstoque;
    report::Document d = etiquetas::etiquetasGraficas(lista, o, grades);
    QStringList lidos;
    for (const report::Page& pg : d.pages)
        lidos << textos(pg).last();
    // G once, M none, P twice, in the grades' order; the product without grades its stock with none.
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("grade : G"), QStringLiteral("grade : P"), QStringLiteral("grade : P"),
                                  QStringLiteral("grade : "), QStringLiteral("grade : ")}));
    // Model 20 with "1 por produto": one per grade row, two across.
    o.modelo = 20;
    o.tipoQtd = TipoQtd::UmPorProduto;
    d = etiquetas::etiquetasGraficas(lista, o, grades);
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(textos(d.pages[0]).filter(QStringLiteral("123")).size(), 2);
    EXPECT_TRUE(textos(d.pages[0]).contains(QStringLiteral("G")));
    EXPECT_TRUE(textos(d.pages[0]).contains(QStringLiteral("M")));
    EXPECT_TRUE(textos(d.pages[1]).contains(QStringLiteral("P")));
    EXPECT_TRUE(textos(d.pages[1]).contains(QStringLiteral("77")));
}

TEST(Etiquetas, BarCodePerText)
{
    struct Caso {
        QString texto;
        const char* barras; // the dump line of the bars, empty when none is drawn
    };
    // 13 digits: EAN-13, 95 modules of 0.03; 8 digits (and 7, with a leading "0"): Interleaved 2 of 5,
    // 30 narrow elements of 0.02 and 17 wide of 0.05; 14 digits, letters or nothing: no bars.
    const Caso casos[] = {
        {QStringLiteral("7891000000007"), "B 1.00 2.00 2.85 0.50"},
        {QStringLiteral("12345670"), "B 1.00 2.00 1.45 0.50"},
        {QStringLiteral("1234567"), "B 1.00 2.00 1.45 0.50"},
        {QStringLiteral("78910000000071"), ""},
        {QStringLiteral("7891A"), ""},
        {QString(), ""},
    };
    for (const Caso& c : casos) {
        report::Page p;
        etiquetas::ImprimeCodigoBarras(p, c.texto, 1, 2);
        EXPECT_EQ(dump(p).join(u'|'), QString::fromLatin1(c.barras)) << c.texto.toStdString();
    }
    // Model 18: "Código barras" gives the EAN-13 of codigobarras with its digits, "Código" Code 39 of the code.
    auto o = opcoes(18);
    o.barrasDoCodigoBarras = true;
    QStringList d = dump(etiquetas::etiquetasGraficas({produto()}, o).pages[0]);
    EXPECT_EQ(d.mid(d.size() - 2).join(u'|'),
              QStringLiteral("B 0.50 1.20 2.66 0.90|T 0.81 2.38 Helvetica 8 |7891000000007|"));
    o.barrasDoCodigoBarras = false;
    d = dump(etiquetas::etiquetasGraficas({produto()}, o).pages[0]);
    EXPECT_EQ(d.mid(d.size() - 2).join(u'|'), QStringLiteral("B 0.50 1.20 1.79 0.90|T 1.16 2.38 Helvetica 8 |123|"));
}

TEST(Etiquetas, TextLabelBytesForTheMatrixPrinter)
{
    // Model 2 with one label and no price: 4 lines of 125 columns at 20 cpi.
    auto o = opcoes(2);
    o.imprimirPreco = false;
    auto p = produto();
    p.descricao = QStringLiteral("FEIJÃO PRETO");
    const report::TextReport r = etiquetas::etiquetasTexto({p}, o);
    auto esc = [](std::initializer_list<int> b) {
        QByteArray out;
        for (int x : b)
            out += char(x);
        return out;
    };
    const QByteArray em20 = esc({0x1B, '$', 0, 0, 0x1B, 'M', 0x0F});
    EXPECT_EQ(report::rawText(r.document()), esc({0x1B, '@', 0x1B, '2', 0x1B, 'C', 4}) + em20 + "LOJA EXEMPLO\r\n" +
                                                 em20 + "123\r\n" + em20 + "FEIJAO PRETO\r\n\f");
    // Model 17 sends its letters in code page 850.
    o.modelo = 17;
    const QByteArray cp850 = report::rawText(etiquetas::etiquetasTexto({p}, o).document());
    EXPECT_TRUE(cp850.contains(QByteArray("FEIJ") + char(0xC7) + "O PRETO"));
}

} // namespace etiquetas_teste
