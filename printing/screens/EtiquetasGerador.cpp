/*
 * Draws product labels by combining three things: the fields of the layout, the label positions
 * and the current product's data. desenharEtiquetas first checks the layout, then has lerCampos
 * sort its fields into prices, bars and plain texts, and takes the label positions already worked
 * out for the products. It walks those positions in order, adding pages as they call for them, and
 * rebuilds the texts when the product changes. The sorted field list and the text list run in
 * parallel, so an index means the same field in both.
 */
#include "printing/screens/EtiquetasGerador.h"

#include "printing/EtiquetasGerador.h"
#include "printing/Gerador.h"
#include "printing/GeradorLayouts.h"
#include "platform/report/Barcode.h"
#include "platform/report/TextReport.h"

namespace printing {

namespace {

// A field of the layout, read once for the whole run.
struct CampoEtiqueta {
    // Decides how the field is drawn; lerCampos drops those left as Nada, so the drawing loop
    // never meets one.
    enum class Tipo { Preco, Barras, Texto, Nada } tipo = Tipo::Nada;
    int linhaCampo = 0; // row of the field dataset (for its text)
    double linha = 0, coluna = 0;
    QString campo, mascara;
    report::Font fonte;
};

// Keeps the fields that can be printed, in dataset order. Fields of tables other than PRODUTOS,
// FILIAIS and TEXTO are left out.
std::vector<CampoEtiqueta> lerCampos(const DataSet& campos, bool imppreco)
{
    std::vector<CampoEtiqueta> out;
    for (int i = 0; i < campos.recordCount(); ++i) {
        const CampoGerador g = campoDaLinha(campos, i);
        CampoEtiqueta c;
        // The row number is stored because dropped fields make positions in the result differ from
        // rows in the dataset, and RetStringDataset is called with the dataset row.
        c.linhaCampo = i;
        c.linha = g.linha;
        c.coluna = g.coluna;
        c.campo = g.campo.trimmed();
        c.mascara = g.mascara.trimmed();
        c.fonte.family = familiaDaFonte(g.fonte);
        // Sizes outside 8 to 72 fall back to 8: a 6 and an 80 both become 8, while 72 stays.
        c.fonte.size = g.fonteTamanho >= 8 && g.fonteTamanho <= 72 ? g.fonteTamanho : 8;
        const QString tabela = g.tabela.trimmed().toUpper();
        // This test comes first so that a decimal product field with prices turned off ends as
        // Nada. Further down it would be taken as plain text and the price would still be printed.
        if (tabela == QLatin1String("PRODUTOS") && g.tipocampo.trimmed().toUpper() == QLatin1String("DEC"))
            c.tipo = imppreco ? CampoEtiqueta::Tipo::Preco : CampoEtiqueta::Tipo::Nada;
        else if (tabela == QLatin1String("PRODUTOS") && c.campo.toUpper() == QLatin1String("CODIGOBARRAS") &&
                 c.mascara == QLatin1String("||BARRAS||"))
            c.tipo = CampoEtiqueta::Tipo::Barras;
        else if (tabela == QLatin1String("PRODUTOS") || tabela == QLatin1String("FILIAIS") ||
                 tabela == QLatin1String("TEXTO"))
            c.tipo = CampoEtiqueta::Tipo::Texto;
        if (c.tipo != CampoEtiqueta::Tipo::Nada)
            out.push_back(c);
    }
    return out;
}

// The kind of bars follows from the code itself; a code that fits neither kind leaves its place on
// the label empty.
void barras(report::Page& pagina, const QString& codigo, double x, double y)
{
    switch (barrasDoCodigo(codigo)) {
    case TipoBarras::Interleaved2of5: {
        report::BarcodeStyle estilo;
        estilo.wideRatio = 2.5;
        report::drawBarcode(pagina, report::BarcodeKind::Interleaved2of5, codigo, x, y, 0.02, 0.5, estilo);
        break;
    }
    case TipoBarras::Ean13:
        // A code whose check digit is wrong draws nothing.
        report::drawBarcode(pagina, report::BarcodeKind::Ean13, codigo, x, y, 0.03, 0.5);
        break;
    case TipoBarras::Nenhuma:
        break;
    }
}

} // namespace

report::FontFamily familiaDaFonte(const QString& familia)
{
    // The order of the tests matters. "DejaVu Sans Mono" is caught as Courier before anything
    // else, and "MS Sans Serif" contains "serif" but also "sans", so it ends as Helvetica.
    const QString f = familia.toLower();
    if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono")) ||
        f.contains(QLatin1String("consol")) || f.contains(QLatin1String("fixed")))
        return report::FontFamily::Courier;
    if (f.contains(QLatin1String("times")) || f.contains(QLatin1String("georgia")) ||
        f.contains(QLatin1String("garamond")) ||
        (f.contains(QLatin1String("serif")) && !f.contains(QLatin1String("sans"))))
        return report::FontFamily::Times;
    return report::FontFamily::Helvetica;
}

QString textoPreco(const QString& mascara, const DataSet& produtos, int linha, const QString& coluna)
{
    // A missing column or a row out of range gives an empty text, which the drawing loop skips,
    // rather than a lone "R$".
    if (!produtos.hasField(coluna) || linha < 0 || linha >= produtos.recordCount())
        return {};
    const Field f = produtos.field(linha, coluna);
    const QString valor =
        mascara.isEmpty() ? f.asString() : report::TextReport::formatMask(mascara, f.asCurrency()).trimmed();
    return QStringLiteral("R$") + valor;
}

report::Document desenharEtiquetas(const DataSet& master, const DataSet& campos, const DataSet& produtos,
                                   const DataSet& filial, const OpcoesEtiquetas& opcoes)
{
    report::Document doc;
    doc.title = QStringLiteral("ReportPrinter Report");
    // A refused layout returns the titled document with no pages, before any measure of the layout
    // is used.
    if (!recusaLayoutEtiqueta(master, QString()).isEmpty())
        return doc;
    const LayoutEtiqueta layout = layoutEtiqueta(master);
    const std::vector<CampoEtiqueta> lista = lerCampos(campos, opcoes.imppreco);
    const std::vector<PosicaoEtiqueta> posicoes = posicoesEtiquetas(layout, produtos, opcoes.tipoqtd, opcoes.qtd);
    const bool temBarras = produtos.hasField(QStringLiteral("codigobarras"));
    FontesGerador fontes;
    fontes.produtos = &produtos;
    fontes.filiais = &filial;
    // Each product's texts are the same on all its labels: worked out once per product.
    int produtoAtual = -1;
    std::vector<QString> textos(lista.size());
    QString codigo;
    doc.pages.reserve(posicoes.empty() ? 0 : size_t(posicoes.back().pagina));
    for (const PosicaoEtiqueta& p : posicoes) {
        // One page at most is added per position, so the positions must come in page order,
        // counted from 1 and without gaps. The page reference is taken after the addition, as
        // adding a page may move the others.
        if (p.pagina > doc.pageCount())
            doc.addPage();
        report::Page& pagina = doc.pages.back();
        if (p.produto != produtoAtual) {
            produtoAtual = p.produto;
            // The product row has to be set before the loop below, because RetStringDataset
            // receives it through `fontes`.
            fontes.linhaProduto = p.produto;
            codigo = temBarras ? produtos.field(p.produto, QStringLiteral("codigobarras")).asString().trimmed()
                               : QString();
            for (size_t k = 0; k < lista.size(); ++k) {
                const CampoEtiqueta& c = lista[k];
                if (c.tipo == CampoEtiqueta::Tipo::Preco)
                    textos[k] = textoPreco(c.mascara, produtos, p.produto, c.campo);
                else if (c.tipo == CampoEtiqueta::Tipo::Texto)
                    textos[k] = RetStringDataset(campos, c.linhaCampo, fontes);
            }
        }
        for (size_t k = 0; k < lista.size(); ++k) {
            const CampoEtiqueta& c = lista[k];
            // A field's place is measured from the corner of its label: a label at x = 7 with a
            // field at column 0.5 prints at 7.5.
            const double x = p.x + c.coluna;
            const double y = p.y + c.linha;
            if (c.tipo == CampoEtiqueta::Tipo::Barras)
                barras(pagina, codigo, x, y);
            else if (!textos[k].isEmpty())
                pagina.text(x, y, textos[k], c.fonte);
        }
    }
    return doc;
}

} // namespace printing
