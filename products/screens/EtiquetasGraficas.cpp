// The graphic label layouts: sheets of labels on A4 or Letter paper, thermal label rolls (a page per
// row of labels) and the warehouse labels with their volume and grade counters. Positions are
// centimetres from the page's top-left corner, (x, y) the label's origin.

#include "products/screens/LayoutsEtiquetas.h"

#include "platform/report/Barcode.h"

namespace etiquetas {

using namespace report;

// Arial and Verdana are names from the layouts: both functions return the Helvetica family and
// give identical fonts for equal arguments.
Font arial(double pontos, bool negrito)
{
    return Font{FontFamily::Helvetica, pontos, negrito};
}

Font verdana(double pontos, bool negrito)
{
    return Font{FontFamily::Helvetica, pontos, negrito};
}

// Also Helvetica, with bold fixed, which is why it takes no weight argument.
Font impact(double pontos)
{
    return Font{FontFamily::Helvetica, pontos, true};
}

Font times(double pontos)
{
    return Font{FontFamily::Times, pontos, false};
}

namespace {

// Accepts only the ASCII digits 0 to 9, where QChar::isDigit would also let through digits of
// other scripts. Empty text fails too, so a product without a code gets no bars.
bool soDigitos(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

// Chooses the symbology by length: 13 digits go out as EAN-13 and 1 to 12 as Interleaved 2 of 5,
// so an 8-digit code is printed as 2 of 5. Longer or non-numeric text returns false and draws
// nothing.
bool ImprimeCodigoBarras(Page& p, const QString& texto, double x, double y)
{
    if (!soDigitos(texto) || texto.size() > 13)
        return false;
    if (texto.size() == 13)
        return drawBarcode(p, BarcodeKind::Ean13, texto, x, y, 0.03, 0.5);
    return drawBarcode(p, BarcodeKind::Interleaved2of5, texto, x, y, 0.02, 0.5, BarcodeStyle{2.5, false});
}

// Code 39 itself can carry letters, but this accepts digits alone: a code such as 12A returns
// false and leaves the space blank.
bool ImprimeCode39(Page& p, const QString& texto, double x, double y)
{
    if (!soDigitos(texto))
        return false;
    return drawBarcode(p, BarcodeKind::Code39, texto, x, y, 0.028, 0.9, BarcodeStyle{2.0, true});
}

// Only the characters are checked here. The length is left to drawBarcode, whose result is
// returned.
bool ImprimeEAN13(Page& p, const QString& texto, double x, double y)
{
    if (!soDigitos(texto))
        return false;
    return drawBarcode(p, BarcodeKind::Ean13, texto, x, y, 0.028, 0.9, BarcodeStyle{3.0, true});
}

namespace {

constexpr double A4W = 21.0, A4H = 29.7;
constexpr double CartaW = 21.59, CartaH = 27.94;

// Where the labels of a model go: labels across, rows per page, the origins, the page.
struct Colocacao {
    int across = 1;
    int linhas = 1;
    // x0 and y0 place the first label, dx and dy are the steps to the next column and row. A step
    // of 0 goes with a single column or row.
    double x0 = 0, dx = 0, y0 = 0, dy = 0;
    double largura = A4W, altura = A4H; // the page in centimetres
};

// The values follow the field order of Colocacao: labels across, rows, x0, dx, y0, dy and then the
// page size, which falls back to A4 when left out.
Colocacao colocacao(int modelo)
{
    switch (modelo) {
    case 3:
    case 6:
        // Twelve labels a page: the second column starts at 1.5 + 7.9 = 9.4 cm and the sixth row
        // at 1.6 + 5 x 4.1 = 22.1 cm.
        return {2, 6, 1.5, 7.9, 1.6, 4.1};
    case 5:
        return {5, 13, 0.6, 4.1, 1.7, 2.1};
    case 24:
        return {3, 10, 0.6, 7.1, 1.7, 2.6, CartaW, CartaH};
    case 7:
        return {3, 1, 0.7, 3.4, 0.5, 0};
    case 8:
        return {1, 1, 0.1, 0, 0.5, 0, 10, 7};
    case 9:
        return {1, 1, 0.8, 0, 0.5, 0, 8, 3};
    case 10:
    case 19:
        return {1, 1, 0.1, 0, 0.5, 0, 10, 7};
    case 12:
        return {3, 1, 0.7, 3.4, 2, 0, 10.9, 5.9};
    case 14:
        return {1, 1, 0.1, 0, 0.5, 0, 10, 10};
    case 15:
        return {2, 1, 0.7, 4, 0.5, 0, 8.7, 6};
    case 16:
        return {1, 1, 0.1, 0, 0.5, 0, 7, 3};
    case 18:
        return {2, 1, 0.5, 4.2, 0, 0, 8.9, 2.5};
    case 20:
        return {2, 1, 0.1, 4, 0.5, 0, 8.1, 8};
    case 21:
        return {1, 1, 0.5, 0, 0.2, 0, 6, 3};
    case 22:
        return {1, 1, 0.4, 0, 0.3, 0, 8.8, 1.3};
    case 25:
        return {2, 1, 0.6, 5.3, 0.5, 0, 11.2, 3};
    case 26:
        return {1, 1, 1, 0, 0.2, 0, 10, 3};
    }
    // A model without a case gets the defaults, one label a page, which also keeps the page
    // arithmetic in etiquetasGraficas from dividing by zero.
    return {};
}

// Everything needed to draw one label, held by reference. It is built for a single desenhar call
// and must not be kept, since adding a page to the document may move the page it refers to.
struct Desenho {
    Page& pg;
    double x, y;
    const Produto& p;
    const Etiqueta& e;
    const Opcoes& o;

    void t(double dx, double dy, const QString& s, const Font& f) const { pg.text(x + dx, y + dy, s, f); }
    // Takes page coordinates, unlike the other helpers, which add the label's origin. Callers
    // therefore add d.y themselves and pass a fixed cx, which suits them because their models have
    // one label across.
    void centro(double cx, double baseline, const QString& s, const Font& f) const
    {
        pg.text(cx, baseline, s, f, Align::Center);
    }
    // The result is dropped, so a code that cannot be encoded leaves the label without bars and
    // the rest is still drawn.
    void barras(double dx, double dy, const QString& s) const { ImprimeCodigoBarras(pg, s, x + dx, y + dy); }
    // The arguments are two opposite corners relative to the origin, turned into a width and
    // height: 1.5, 1.1 to 3.2, 1.6 gives a picture of 1.7 by 0.5 cm.
    void logo(double x1, double y1, double x2, double y2) const
    {
        if (!o.logo.isEmpty())
            pg.picture(x + x1, y + y1, x2 - x1, y2 - y1, o.logo);
    }
    QString preco(const QString& mascara) const { return valor(p.precovenda, mascara, o); }
    QString fantasia(int n) const { return o.fantasia.left(n); }
};

// Sheet models.

void modelo5(const Desenho& d)
{
    // The negative offset lifts the text above the origin, clear of the bars that start there.
    d.t(0, -0.1, d.p.descricao.left(20), arial(8));
    d.barras(0, 0, d.p.codigobarras);
    d.t(0, 1.3, d.p.codigo, arial(8));
    // Price and logo compete for the same corner, so just one of them is drawn.
    if (d.o.imprimirPreco)
        d.t(2, 1.3, d.o.moeda + d.preco(QStringLiteral("##0.00")), arial(8));
    else
        d.logo(1.5, 1.1, 3.2, 1.6);
}

// Called only when there is more than one instalment. With 3, the text begins "Parcelado em 3 X "
// and goes on with the currency sign and the amount from parcela.
QString parcelado(const Desenho& d)
{
    return QStringLiteral("Parcelado em ") + QString::number(d.o.parcelas) + QStringLiteral(" X ") + d.o.moeda +
           valor(parcela(d.p.precovenda, d.o.parcelas), QStringLiteral("##0.00"), d.o);
}

void modelo3(const Desenho& d)
{
    // The frame reaches outside the origin. With the spacing of model 3 the first box spans 0.5 to
    // 8.0 cm and the second starts at 8.4; downwards, 1.1 to 5.1 is followed by 5.2. A larger box
    // would overlap its neighbours.
    d.pg.roundedBox(d.x - 1, d.y - 0.5, d.x + 6.5, d.y + 3.5, 0.25);
    d.t(0, -0.1, d.o.fantasia, arial(12));
    d.barras(0, 0, d.p.codigobarras);
    d.logo(3.3, 0, 5.5, 0.7);
    d.t(0, 1.9, d.p.unidade, arial(12));
    d.t(0, 1.3, d.p.descricao.left(30), arial(10));
    // With instalments the price shrinks from 32 to 26 points and moves up, making room for the
    // instalment line beneath it.
    if (d.o.parcelas > 1) {
        d.t(1.2, 2.1, d.o.moeda + d.preco(QStringLiteral("##0.00")), verdana(26, true));
        d.t(0, 2.9, parcelado(d), verdana(12, true));
    } else {
        d.t(0, 3.1, d.o.moeda + d.preco(QStringLiteral("##0.00")), verdana(32, true));
    }
}

void modelo6(const Desenho& d)
{
    d.t(0, -0.1, d.o.fantasia, arial(12));
    d.t(0, 0.5, d.p.codigo, arial(10));
    d.t(0, 1, d.p.descricao.left(30), arial(10));
    d.t(0, 1.4, d.p.unidade, arial(12));
    if (d.o.parcelas > 1) {
        d.t(1.2, 1.7, d.o.moeda + d.preco(QStringLiteral("##0.00")), verdana(24, true));
        d.t(0, 2.3, parcelado(d), verdana(12, true));
    } else {
        d.t(0, 2.5, d.o.moeda, arial(12, true));
        d.t(1, 2.5, d.preco(QStringLiteral("##0.00")), verdana(30, true));
        d.t(5, 2.5, QStringLiteral("a prazo "), verdana(12, true));
        // The cash price needs both the option and a maximum discount above zero, and it appears
        // only on labels without instalments.
        if (d.o.aVista && d.p.descontomaximo > Currency())
            d.t(0, 3,
                QStringLiteral("A Vista ") + d.o.moeda + QLatin1Char(' ') +
                    valor(precoAVista(d.p), QStringLiteral("##0.00"), d.o),
                verdana(8));
    }
    d.t(0, 3.4, d.o.menRodape, verdana(8));
}

void modelo24(const Desenho& d)
{
    d.t(0, -0.1, d.p.descricao.left(35), arial(8));
    d.barras(1, 0, d.p.codigobarras);
    if (!d.o.imprimirPreco)
        d.logo(3.5, 1.5, 4.2, 1.6);
    d.t(0, 1, d.p.codigo, arial(8));
    if (d.o.imprimirPreco)
        d.t(2, 1, d.o.moeda + QLatin1Char(' ') + d.preco(QStringLiteral("##0.00")), arial(8));
    if (!d.o.menTopo.isEmpty())
        d.t(0, 1.5, d.o.menTopo, arial(8));
}

// Thermal models.

QString precoTermico(const Desenho& d)
{
    return d.o.moeda + QLatin1Char(' ') + d.preco(QStringLiteral("#0.00"));
}

void modelo7(const Desenho& d)
{
    d.t(0, -0.1, d.fantasia(20), arial(7));
    d.barras(0, 0, d.p.codigobarras);
    d.t(0, 0.8, d.p.descricao.left(18), verdana(6));
    d.t(0, 1.1, QStringLiteral("cod.: ") + d.p.codigo, verdana(6));
    if (d.o.imprimirPreco)
        d.t(0, 1.35, precoTermico(d), verdana(6));
}

void modelo12(const Desenho& d)
{
    d.t(0, 0, d.p.descricao.left(18), verdana(6));
    d.t(0, 0.5, QStringLiteral("cod.: ") + d.p.codigo, verdana(6));
    d.barras(0, 1, d.p.codigobarras);
    d.t(0, 1.8, d.p.codigobarras, verdana(6));
    if (d.o.imprimirPreco)
        d.t(0, 3, precoTermico(d), verdana(9));
}

void modelo15(const Desenho& d)
{
    d.t(0, 0.5, d.fantasia(20), arial(7));
    d.t(0, 1, d.p.descricao.left(18), verdana(6));
    if (d.o.imprimirPreco)
        d.t(0, 1.5, precoTermico(d), verdana(6));
    // The bars and their number are printed twice, the second pair 1.5 cm below the first.
    d.barras(0, 2.5, d.p.codigobarras);
    d.t(0, 3.2, d.p.codigobarras, verdana(6));
    d.barras(0, 4, d.p.codigobarras);
    d.t(0, 4.7, d.p.codigobarras, verdana(6));
}

void modelo18ou25(const Desenho& d)
{
    d.t(0, 0.3, d.fantasia(20), arial(7));
    d.t(0, 0.8, d.p.descricao.left(18), verdana(6));
    if (d.o.imprimirPreco)
        d.t(0, 1, precoTermico(d), verdana(6));
    // The option picks the data as well as the symbology: EAN-13 from the barcode field, or Code
    // 39 from the product code. These functions take page coordinates, so the origin is added
    // here.
    if (d.o.barrasDoCodigoBarras)
        ImprimeEAN13(d.pg, d.p.codigobarras, d.x, d.y + 1.2);
    else
        ImprimeCode39(d.pg, d.p.codigo, d.x, d.y + 1.2);
}

void modelo8(const Desenho& d)
{
    d.t(2.2, 1, d.fantasia(40), arial(10));
    d.logo(0.5, 0, 1.8, 1.4);
    d.centro(5, d.y + 2, d.p.descricao.left(30) + QStringLiteral(" - ") + d.p.unidade, verdana(12));
    d.t(1, 4, d.o.moeda, arial(16));
    d.centro(5, d.y + 4, d.preco(QStringLiteral("#0.00")), arial(36));
    d.t(1, 6, QStringLiteral("cod.: ") + d.p.codigo, verdana(10));
    d.barras(6, 5, d.p.codigobarras);
    d.t(6, 6, d.p.codigobarras, verdana(10));
}

void modelo9ou26(const Desenho& d, bool m26)
{
    // Model 26 moves the description, unit and price down by 0.5 cm while the bars stay at 1.5, so
    // the number printed above them in model 9 goes below them, at 2.4.
    const double dy = m26 ? 0.5 : 0;
    d.t(0, 0.2 + dy, d.p.descricao.left(40), impact(16));
    d.t(0.5, 0.7 + dy, d.p.unidade, impact(12));
    // When prices are off, the product code takes the large centred place of the price.
    d.centro(7, d.y + 1.4 + dy, d.o.imprimirPreco ? d.preco(QStringLiteral("#0.00")) : d.p.codigo, impact(32));
    d.barras(m26 ? 1 : 0.5, 1.5, d.p.codigobarras);
    d.t(0.5, m26 ? 2.4 : 1.3, d.p.codigobarras, verdana(8));
    d.t(6.5, m26 ? 2.4 : 1.9, d.o.imprimirPreco ? QStringLiteral("cod ") + d.p.codigo : QStringLiteral("cod "),
        verdana(8));
}

void modelo21(const Desenho& d)
{
    d.t(0, 0.2, d.p.descricao.left(40), impact(10));
    d.t(0.5, 0.7, d.p.unidade, impact(10));
    d.t(1.5, 0.7, d.o.imprimirPreco ? QStringLiteral("R$ ") + d.preco(QStringLiteral("#0.00")) : d.p.codigo,
        impact(12));
    d.barras(0.5, 1.5, d.p.codigobarras);
    d.t(0.5, 1.3, d.p.codigobarras, verdana(8));
}

void modelo22(const Desenho& d)
{
    // One label carries the same code and price twice, 2 cm apart. Both copies belong to a single
    // entry of the label list.
    for (double dx : {0.0, 2.0}) {
        d.t(dx, 0.2, d.p.codigo.left(12), impact(12));
        if (d.o.imprimirPreco)
            d.t(dx, 0.7, QStringLiteral("R$ ") + d.preco(QStringLiteral("#0.00")), impact(10));
    }
}

// Warehouse models.

void cabecalhoDeposito(const Desenho& d)
{
    // Common top of models 10, 14 and 19. It leaves the left side at 5 cm down free, where each of
    // them writes its own line.
    d.t(2.2, 1, d.fantasia(40), arial(10));
    d.logo(0.5, 0, 1.8, 1.4);
    d.centro(5, d.y + 2, d.p.descricao.left(30) + QStringLiteral(" - ") + d.p.unidade, arial(12));
    d.t(1, 4, QStringLiteral("Cod "), times(11));
    d.t(2, 4, d.p.codigo, times(42));
    // A barcode of one character or none is left out, both the number and the bars.
    if (d.p.codigobarras.size() > 1) {
        d.t(6, 5, d.p.codigobarras, arial(12));
        d.barras(6, 5.5, d.p.codigobarras);
    }
}

// The second of five volumes reads "volumes :2/5".
QString volumes(const Etiqueta& e)
{
    return QStringLiteral("volumes :") + QString::number(e.volume) + QLatin1Char('/') + QString::number(e.volumes);
}

void modelo10(const Desenho& d)
{
    cabecalhoDeposito(d);
    d.t(1, 5, volumes(d.e), times(16));
}

void modelo14(const Desenho& d)
{
    // Model 14 is model 10 with two lines added at 7 and 8 cm, so a change to modelo10 shows on
    // both.
    modelo10(d);
    d.t(1, 7, QStringLiteral("Lote: ") + d.p.lote, times(10));
    d.t(1, 8, QStringLiteral("Qtd.: ") + QString::number(d.e.numero) + QLatin1Char('/') + QString::number(d.e.total),
        times(10));
}

void modelo16(const Desenho& d)
{
    d.t(0.5, 0, d.fantasia(40), arial(10));
    d.t(0.5, 0.5, d.p.descricao.left(30) + QStringLiteral(" - ") + d.p.unidade, arial(9));
    d.t(1, 1.5, QStringLiteral("Cod "), times(10));
    d.t(2, 1.5, d.p.codigo, times(30));
    d.t(3, 2.2, volumes(d.e), times(10));
}

void modelo19(const Desenho& d)
{
    cabecalhoDeposito(d);
    d.t(1, 5, QStringLiteral("grade : ") + d.e.grade, times(16));
}

void modelo20(const Desenho& d)
{
    // The text sits above two copies of the barcode, which are 1.5 cm apart like those of model
    // 15.
    d.t(0, 2.5, d.p.codigo, arial(7));
    d.t(0, 3.1, d.e.grade, arial(7));
    d.t(0, 3.6, d.p.descricao.left(20), arial(7));
    d.barras(1, 4.1, d.p.codigobarras);
    d.t(1, 4.8, d.p.codigobarras, verdana(6));
    d.barras(1, 5.6, d.p.codigobarras);
    d.t(1, 6.3, d.p.codigobarras, verdana(6));
}

// A new model needs a case here and one in colocacao, and also a place in the list selection of
// etiquetasGraficas if it counts volumes or grades.
void desenhar(const Desenho& d)
{
    switch (d.o.modelo) {
    case 3:
        return modelo3(d);
    case 5:
        return modelo5(d);
    case 6:
        return modelo6(d);
    case 24:
        return modelo24(d);
    case 7:
        return modelo7(d);
    case 8:
        return modelo8(d);
    case 9:
        return modelo9ou26(d, false);
    case 26:
        return modelo9ou26(d, true);
    case 12:
        return modelo12(d);
    case 15:
        return modelo15(d);
    case 18:
    case 25:
        return modelo18ou25(d);
    case 21:
        return modelo21(d);
    case 22:
        return modelo22(d);
    case 10:
        return modelo10(d);
    case 14:
        return modelo14(d);
    case 16:
        return modelo16(d);
    case 19:
        return modelo19(d);
    case 20:
        return modelo20(d);
    }
}

} // namespace

// Expands the products into a list with one entry per printed label, then places the entries left
// to right and top to bottom, page after page.
Document etiquetasGraficas(const std::vector<Produto>& produtos, const Opcoes& o, const GradesPorProduto& grades)
{
    std::vector<Etiqueta> lista;
    if (o.modelo == 10 || o.modelo == 14 || o.modelo == 16)
        lista = etiquetasPorVolume(produtos, o);
    else if (o.modelo == 19 || o.modelo == 20)
        lista = etiquetasPorGrade(produtos, o, grades);
    else
        lista = etiquetasDaLista(produtos, o);

    const Colocacao c = colocacao(o.modelo);
    Document doc;
    doc.title = QStringLiteral("Etiquetas de produtos");
    // Dividing and adding one never falls short: 130 labels at 65 a page reserve 3 places for 2
    // pages.
    doc.pages.reserve(lista.size() / size_t(c.across * c.linhas) + 1);
    const int porPagina = c.across * c.linhas;
    for (int i = 0; i < int(lista.size()); ++i) {
        // The first label always opens a page, so pages.back() below is valid. An empty list gives
        // a document with a title and no pages.
        if (i % porPagina == 0)
            doc.addPage(cm(c.largura), cm(c.altura));
        // For model 5, label index 67 falls on the second page: column 67 % 5 = 2 and row (67 / 5)
        // % 13 = 0, which puts its origin at 0.6 + 2 x 4.1 = 8.8 cm across and 1.7 cm down.
        const int coluna = i % c.across;
        const int linha = (i / c.across) % c.linhas;
        const Etiqueta& e = lista[size_t(i)];
        // Each entry refers to its product by index, so the list must have been built from this
        // same produtos vector.
        desenhar(
            Desenho{doc.pages.back(), c.x0 + c.dx * coluna, c.y0 + c.dy * linha, produtos[size_t(e.produto)], e, o});
    }
    return doc;
}

} // namespace etiquetas
