/*
 * Turns generated labels into plain text lines, so that a layout can be compared as text. A case
 * names a model and an adjustment; dumpCaso builds the default options, applies the adjustment,
 * runs two products through the graphic or the text generator according to the model's family, and
 * dumps the first page. Product, options and print time are fixed, so two runs of one case differ
 * only if the layout code does.
 */
#pragma once
// Shared by the label tests: one fixture product and a readable dump of a page (texts with their
// position in centimetres, type and size; each bar code as one line with its extent; pictures; frames).

#include "platform/report/Document.h"
#include "platform/report/TextReport.h"
#include "products/Etiquetas.h"
#include "products/screens/LayoutsEtiquetas.h"

#include <QBuffer>
#include <QImage>
#include <functional>

#include <QStringList>
#include <variant>

namespace etiquetas_teste {

// The three prices differ (100 for sale, 110 without financing, 90 wholesale), so a dump shows
// which of them a layout printed.
inline etiquetas::Produto produto(const QString& codigo = QStringLiteral("123"), double estoque = 1)
{
    etiquetas::Produto p;
    p.codigo = codigo;
    p.codigobarras = QStringLiteral("7891000000007");
    p.descricao = QStringLiteral("ARROZ PARBOILIZADO TIPO 1 PACOTE 5KG");
    p.unidade = QStringLiteral("PC");
    p.lote = QStringLiteral("L01");
    p.quantidade = Currency::fromDouble(estoque);
    p.precovenda = Currency::fromUnits(100);
    p.precosemfinanciamento = Currency::fromUnits(110);
    p.precoatacado = Currency::fromUnits(90);
    p.descontomaximo = Currency::fromUnits(10);
    p.volumes = 0;
    return p;
}

inline etiquetas::Opcoes opcoes(int modelo)
{
    etiquetas::Opcoes o;
    o.modelo = modelo;
    o.menTopo = QStringLiteral("LOJA EXEMPLO");
    o.menRodape = QStringLiteral("VOLTE SEMPRE");
    o.fantasia = QStringLiteral("LOJA EXEMPLO COMERCIO DE ALIMENTOS LTDA ME");
    // A fixed moment instead of the current time keeps the dumps repeatable; its single-digit day,
    // month, hour and minute also show whether a layout pads with zeros.
    o.emissao = QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7));
    return o;
}

// A small picture standing for the logo.
inline QByteArray logoTeste()
{
    // Twice as wide as high, so a logo stretched out of proportion can be told from its P line.
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// Converts points to centimetres, rounded to two decimals, so differences too small to change the
// second decimal don't alter a dump.
inline QString n(double pontos)
{
    return QString::number(pontos / report::PointsPerCm, 'f', 2);
}

// A family other than Times or Courier is written as Helvetica. Bold joins the name, as in
// "Courier-Bold 8".
inline QString fonte(const report::Font& f)
{
    const char* nome = f.family == report::FontFamily::Times     ? "Times"
                       : f.family == report::FontFamily::Courier ? "Courier"
                                                                 : "Helvetica";
    return QString::fromLatin1(nome) + (f.bold ? QStringLiteral("-Bold ") : QStringLiteral(" ")) +
           QString::number(f.size);
}

// One line per element: "T x y font size |text|", "B x y w h" (the bars of one code), "P x y w h",
// "R x y w h" (a frame).
inline QStringList dump(const report::Page& p)
{
    QStringList out;
    // The bar code being gathered: left edge, top, right edge and height. A negative bx means that
    // none is open.
    double bx = -1, by = 0, bRight = 0, bh = 0;
    // Writes the open bar code, if there is one, and marks it closed, so calling it twice in a row
    // adds nothing.
    auto fecharBarras = [&] {
        if (bx >= 0)
            out << QStringLiteral("B %1 %2 %3 %4").arg(n(bx), n(by), n(bRight - bx), n(bh));
        bx = -1;
    };
    for (const report::Op& op : p.ops) {
        if (auto* b = std::get_if<report::BoxOp>(&op); b && b->filled) {
            // A filled box continues the open code when it has the same top, starts at or after
            // the right edge, and leaves a gap under 20 points. After a bar from 10 to 12, one at
            // 14 extends the code, while one at 40 leaves a gap of 28 and starts another.
            if (bx >= 0 && std::abs(b->y - by) < 1e-6 && b->x >= bRight - 1e-6 && b->x - bRight < 20) {
                bRight = b->x + b->w;
                continue;
            }
            fecharBarras();
            // The height comes from the first bar; the bars that join later move only the right
            // edge.
            bx = b->x, by = b->y, bRight = b->x + b->w, bh = b->h;
            continue;
        }
        // Anything but a filled box ends the code, so its B line comes out before the element that
        // follows it in the page.
        fecharBarras();
        // The text goes in the same arg call as the other values, which Qt fills in one pass, so a
        // "%1" inside a label's text is not replaced.
        if (auto* t = std::get_if<report::TextOp>(&op))
            out << QStringLiteral("T %1 %2 %3 |%4|").arg(n(t->x), n(t->y), fonte(t->font), t->text);
        else if (auto* b = std::get_if<report::BoxOp>(&op))
            out << QStringLiteral("R %1 %2 %3 %4").arg(n(b->x), n(b->y), n(b->w), n(b->h));
        else if (auto* i = std::get_if<report::ImageOp>(&op))
            out << QStringLiteral("P %1 %2 %3 %4").arg(n(i->x), n(i->y), n(i->w), n(i->h));
    }
    // A code whose bars are the last elements of the page has nothing after it to close it;
    // without this call its line would be lost.
    fecharBarras();
    return out;
}

// The texts of a text-printer page: "line column type |text|", the type as its pitch (the page's when
// none), "bold" and "expanded".
inline QStringList dumpTexto(const std::vector<report::TextRun>& runs)
{
    QStringList out;
    // The style is a set of flags tested one by one, so several can apply: condensed and bold give
    // "17cpi+bold", and no flag gives "default".
    for (const report::TextRun& r : runs) {
        QStringList tipo;
        if (r.style & report::Pitch10)
            tipo << QStringLiteral("10cpi");
        if (r.style & report::Pitch12)
            tipo << QStringLiteral("12cpi");
        if (r.style & report::Pitch20)
            tipo << QStringLiteral("20cpi");
        if (r.style & report::Condensed)
            tipo << QStringLiteral("17cpi");
        if (r.style & report::Bold)
            tipo << QStringLiteral("bold");
        if (r.style & report::Expanded)
            tipo << QStringLiteral("expanded");
        out << QStringLiteral("%1 %2 %3 |%4|")
                   .arg(r.line)
                   .arg(r.column)
                   .arg(tipo.isEmpty() ? QStringLiteral("default") : tipo.join(u'+'), r.text);
    }
    return out;
}

// The layouts' cases: the fixture product with the panel's default options, and the variants the
// layouts print differently.
struct CasoLayout {
    const char* nome;
    int modelo;
    // Changes the options that opcoes returns for the model. It has to hold a function even when
    // there is nothing to change, since calling an empty std::function throws.
    std::function<void(etiquetas::Opcoes&)> ajuste;
};

inline std::vector<CasoLayout> casosLayout()
{
    auto nada = [](etiquetas::Opcoes&) {};
    auto parcelas3 = [](etiquetas::Opcoes& o) { o.parcelas = 3; };
    auto parcelas4 = [](etiquetas::Opcoes& o) { o.parcelas = 4; };
    auto financiado3 = [](etiquetas::Opcoes& o) {
        o.parcelas = 3;
        o.financiamento = true;
    };
    // Changes more than the price: it also sets a logo and empties the top message, so these cases
    // cover the three differences together.
    auto semPreco = [](etiquetas::Opcoes& o) {
        o.imprimirPreco = false;
        o.logo = logoTeste();
        o.menTopo.clear();
    };
    // Each name starts with the model number and then says what was changed, so a failing case can
    // be recognised from its name alone.
    std::vector<CasoLayout> c = {
        {"0", 0, nada},
        {"0 parcelas 3", 0, parcelas3},
        {"0 financiado parcelas 3", 0, financiado3},
        {"1", 1, nada},
        {"1 parcelas 3", 1, parcelas3},
        {"2", 2, nada},
        {"4", 4, nada},
        {"4 sem a vista", 4, [](etiquetas::Opcoes& o) { o.aVista = false; }},
        {"4 atacado", 4, [](etiquetas::Opcoes& o) { o.mostrarAtacado = true; }},
        {"4 financiado parcelas 3", 4, financiado3},
        {"4 financiado", 4, [](etiquetas::Opcoes& o) { o.financiamento = true; }},
        {"11 parcelas 3", 11, parcelas3},
        {"11 financiado", 11, [](etiquetas::Opcoes& o) { o.financiamento = true; }},
        {"13", 13, nada},
        {"13 parcelas 3", 13, parcelas3},
        {"17", 17, nada},
        {"3", 3, nada},
        {"3 parcelas 4", 3, parcelas4},
        {"5", 5, nada},
        {"5 sem preco", 5, semPreco},
        {"6", 6, nada},
        {"6 parcelas 4", 6, parcelas4},
        {"24", 24, nada},
        {"24 sem preco", 24, semPreco},
        {"7", 7, nada},
        {"8", 8, [](etiquetas::Opcoes& o) { o.logo = logoTeste(); }},
        {"9", 9, nada},
        {"9 sem preco", 9, semPreco},
        {"12", 12, nada},
        {"15", 15, nada},
        {"18", 18, nada},
        {"21", 21, nada},
        {"21 sem preco", 21, semPreco},
        {"22", 22, nada},
        {"25", 25, nada},
        {"26", 26, nada},
        {"26 sem preco", 26, semPreco},
        {"10", 10, [](etiquetas::Opcoes& o) { o.logo = logoTeste(); }},
        {"14", 14, nada},
        {"16", 16, nada},
        {"19", 19, nada},
        {"20", 20, nada},
    };
    return c;
}

// The first page of a case's run, as a dump.
inline QString dumpCaso(const CasoLayout& c)
{
    // The adjustment comes after the defaults, so what it sets is what the generator receives.
    etiquetas::Opcoes o = opcoes(c.modelo);
    c.ajuste(o);
    // Two products, so the two-across text layouts show their right-hand label.
    const std::vector<etiquetas::Produto> lista = {produto(), produto(QStringLiteral("45"))};
    // The model number is used as an index into modelos(), so a case must name a model within that
    // list. The entry's family decides which generator runs.
    if (etiquetas::modelos()[size_t(c.modelo)].familia == etiquetas::Familia::Texto) {
        const report::TextReport r = etiquetas::etiquetasTexto(lista, o);
        // at(0) throws if the run produced no page, instead of reading past the end.
        return dumpTexto(r.document().textRuns.at(0)).join(u'\n');
    }
    const report::Document d = etiquetas::etiquetasGraficas(lista, o);
    // The page size in centimetres heads the dump, so a change of label size shows even when no
    // element moves.
    return QStringLiteral("page %1x%2\n").arg(n(d.pages[0].width), n(d.pages[0].height)) + dump(d.pages[0]).join(u'\n');
}

} // namespace etiquetas_teste
