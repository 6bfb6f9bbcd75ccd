/*
 * Turns a layout's header row and a product list into label positions: the row becomes a geometry,
 * each product a label count, and one running label number over the whole list gives page and
 * column. Nothing is drawn and no state is kept between calls. The bars are chosen apart from
 * this, from the code's characters alone.
 */
#include "printing/EtiquetasGerador.h"

#include <algorithm>
#include <cmath>

namespace printing {

LayoutEtiqueta layoutEtiqueta(const DataSet& m)
{
    LayoutEtiqueta l;
    if (m.isEmpty())
        return l;
    l.esquerda = m.field(0, QStringLiteral("MargemEsquerda")).asFloat();
    l.superior = m.field(0, QStringLiteral("MargemSuperior")).asFloat();
    l.largura = m.field(0, QStringLiteral("tamanhoLargura")).asFloat();
    l.altura = m.field(0, QStringLiteral("tamanhoAltura")).asFloat();
    l.colunas = int(m.field(0, QStringLiteral("EtiquetaColunas")).asFloat());
    return l;
}

int etiquetasDoProduto(int tipoqtd, int qtd, const DataSet& produtos, int linha)
{
    switch (tipoqtd) {
    case PorEstoque: {
        if (!produtos.hasField(QStringLiteral("quantidade")))
            return 0;
        // Cut towards zero: a stock of 2.7 gives 2 labels, and -1.5 gives -1, for which the loop
        // in posicoesEtiquetas runs zero times.
        const double q = std::trunc(produtos.field(linha, QStringLiteral("quantidade")).asFloat());
        return q > 1000000 ? 1000000 : int(q); // a count an int holds
    }
    case Personalizada:
        return qtd;
    default:
        return 1;
    }
}

std::vector<PosicaoEtiqueta> posicoesEtiquetas(const LayoutEtiqueta& layout, const DataSet& produtos, int tipoqtd,
                                               int qtd)
{
    std::vector<PosicaoEtiqueta> out;
    // The count divides n below, so a header holding 0 columns must become 1 here.
    const int colunas = std::max(1, layout.colunas);
    int n = 0;
    for (int p = 0; p < produtos.recordCount(); ++p) {
        const int etiquetas = etiquetasDoProduto(tipoqtd, qtd, produtos, p);
        // n runs on across products, so the next product takes the next free column: with 3
        // columns, label n = 4 lands on page 2, column 1.
        for (int e = 0; e < etiquetas; ++e, ++n)
            out.push_back({n / colunas + 1, p, (n % colunas) * layout.largura + layout.esquerda, layout.superior});
    }
    return out;
}

TipoBarras barrasDoCodigo(const QString& codigo)
{
    if (codigo.isEmpty())
        return TipoBarras::Nenhuma;
    for (QChar ch : codigo)
        if (ch < u'0' || ch > u'9')
            return TipoBarras::Nenhuma;
    if (codigo.size() < 13)
        return TipoBarras::Interleaved2of5;
    if (codigo.size() == 13)
        return TipoBarras::Ean13;
    return TipoBarras::Nenhuma;
}

} // namespace printing
