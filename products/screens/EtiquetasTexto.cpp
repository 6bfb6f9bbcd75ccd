// The text-printer label layouts: continuous label stock in a matrix printer, one page per row of
// labels.

#include "products/screens/LayoutsEtiquetas.h"

namespace etiquetas {

namespace {

using namespace report;

// A page is one row of labels, so linhas is the height of a label and colunasEtiqueta holds the
// left print column of each label across the row. The number of entries there is also the number
// of labels on a page.
struct Geometria {
    int linhas;
    int colunas;
    int cpi;
    std::vector<int> colunasEtiqueta;
    bool fimDeLinhaSemEtiquetas; // a product without labels ends a started row (models 4, 11, 13)
};

// A model without a case shares model 0's page. Models 0 and 1 must keep a single label column,
// because their layouts print at fixed columns and ignore the one they are given.
Geometria geometria(int modelo)
{
    switch (modelo) {
    case 0:
        return {6, 40, 20, {1}, false};
    case 1:
        return {9, 40, 20, {1}, false};
    case 2:
        // Labels start 23 columns apart, and modelo2 cuts its description to 15 characters, which
        // stays inside that step.
        return {4, 125, 20, {1, 24, 47, 70, 93}, false};
    case 4:
        return {6, 80, 10, {1, 41}, true};
    case 11:
        return {6, 70, 10, {1, 36}, true};
    case 13:
        return {6, 60, 10, {1, 30}, true};
    case 17:
        return {4, 70, 10, {1, 13, 25, 37, 49}, false};
    }
    return {6, 40, 20, {1}, false};
}

// "P ou nx [moeda]parcela" of the instalment lines.
QString precoOuParcelas(Currency preco, Currency base, const Opcoes& o, bool moedaNaParcela)
{
    // preco is the price quoted first and base the one split into instalments. They can differ:
    // modelo4 may quote precosemfinanciamento and still split precovenda. The first price gets no
    // currency sign here, so modelo4 and modelo11ou13 put o.moeda in front themselves. Every
    // caller checks that parcelas is above 1 first.
    return valor(preco, QStringLiteral("#,##0.00"), o) + QStringLiteral(" ou ") + QString::number(o.parcelas) +
           QStringLiteral("x ") + (moedaNaParcela ? o.moeda : QString()) +
           valor(parcela(base, o.parcelas), QStringLiteral("#,##0.00"), o);
}

// Each text has a fixed line, so leaving out the price or the date leaves a blank line and the
// rest does not move up.
void modelo0(TextReport& r, int, const Produto& p, const Opcoes& o)
{
    r.print(1, 1, o.menTopo, Pitch10 | Expanded);
    r.print(2, 1, p.codigo + QLatin1Char('-') + p.descricao);
    if (o.imprimirPreco) {
        const Currency preco = precoTexto(p, o);
        if (o.parcelas > 1)
            r.print(3, 1, precoOuParcelas(preco, preco, o, usaPrecoSemFinanciamento(o)), Bold | Pitch12);
        else
            r.print(3, 1, valorNoCampo(preco, QStringLiteral("##,###0.00"), o), Bold | Expanded);
    }
    if (o.dataEmissao)
        r.print(4, 1, dataHora(o));
    r.print(5, 1, o.menRodape);
}

void modelo1(TextReport& r, int, const Produto& p, const Opcoes& o)
{
    const unsigned grande = Pitch10 | Expanded;
    r.print(1, 2, o.menTopo, grande);
    r.print(2, 2, p.codigo + QLatin1Char('-') + p.descricao);
    if (o.imprimirPreco) {
        const Currency preco = precoTexto(p, o);
        if (o.parcelas > 1) {
            r.print(3, 1, o.moeda + valor(preco, QStringLiteral("#,##0.00"), o), grande);
            r.print(4, 1,
                    QString::number(o.parcelas) + QStringLiteral("x ") + o.moeda +
                        valor(parcela(preco, o.parcelas), QStringLiteral("#,##0.00"), o),
                    grande);
        } else {
            r.print(3, 2, valorNoCampo(preco, QStringLiteral("##,###0.00"), o), grande);
        }
    }
    if (o.dataEmissao)
        r.print(5, 2, dataHora(o));
    r.print(6, 2, o.menRodape);
}

// This layout has no line for the date or the bottom message, so dataEmissao and menRodape have no
// effect on it.
void modelo2(TextReport& r, int c, const Produto& p, const Opcoes& o)
{
    r.print(1, c, o.menTopo);
    r.print(2, c, p.codigo);
    if (o.imprimirPreco)
        r.print(2, c + 5, valorNoCampo(precoTexto(p, o), QStringLiteral("#,##0.00"), o));
    r.print(3, c, p.descricao.left(15));
}

void modelo4(TextReport& r, int c, const Produto& p, const Opcoes& o)
{
    r.print(1, c, o.menTopo, Bold);
    r.print(2, c, p.codigo + QLatin1Char('-') + p.descricao.left(30), Pitch12);
    bool linhaAVista = false;
    if (o.imprimirPreco) {
        // With this option the price quoted is precosemfinanciamento, but the instalments are
        // still worked out from precovenda. No wholesale or cash price is printed in this branch.
        if (usaPrecoSemFinanciamento(o)) {
            if (o.parcelas > 1)
                r.print(3, c + 2, o.moeda + precoOuParcelas(p.precosemfinanciamento, p.precovenda, o, false), Bold);
            else
                r.print(3, c, valorNoCampo(p.precosemfinanciamento, QStringLiteral("##,###0.00"), o), Bold);
        } else {
            bool atacado = false;
            if (o.parcelas > 1) {
                r.print(3, c + 2, o.moeda + precoOuParcelas(p.precovenda, p.precovenda, o, false), Bold);
            } else if (!o.mostrarAtacado) {
                r.print(3, c, valorNoCampo(p.precovenda, QStringLiteral("##,###0.00"), o), Bold);
            } else {
                atacado = true;
                r.print(3, c,
                        QStringLiteral("V: ") + o.moeda + valor(p.precovenda, QStringLiteral("#,##0.00"), o) +
                            QStringLiteral(" A:") + o.moeda + valor(p.precoatacado, QStringLiteral("#,##0.00"), o),
                        Bold);
            }
            if (!atacado && o.aVista && p.descontomaximo > Currency()) {
                linhaAVista = true;
                r.print(4, c, QStringLiteral("à vista ") + o.moeda + valor(precoAVista(p), QStringLiteral("##0.00"), o),
                        Bold);
            }
        }
    }
    // The date shares line 4 with the cash line: it is printed only on a label without that line.
    if (o.dataEmissao && !linhaAVista)
        r.print(4, c, dataHora(o), Pitch12);
    r.print(5, c, o.menRodape, Pitch12);
}

// Models 11 and 13 differ here only in descricao, the number of characters kept of the
// description; the distance between their labels comes from geometria.
void modelo11ou13(TextReport& r, int c, const Produto& p, const Opcoes& o, int descricao)
{
    r.print(1, c, o.menTopo, Bold);
    r.print(2, c, p.codigo + QLatin1Char('-') + p.descricao.left(descricao), Condensed);
    if (o.imprimirPreco) {
        const bool semFinanciamento = usaPrecoSemFinanciamento(o);
        const Currency preco = semFinanciamento ? p.precosemfinanciamento : p.precovenda;
        // The instalment text varies in length, so it is aligned by its right edge at c + 25:
        // columns 26 and 61 on model 11, 26 and 55 on model 13.
        if (o.parcelas > 1)
            r.printRight(3, c + 25, o.moeda + precoOuParcelas(preco, p.precovenda, o, false), Bold);
        else if (semFinanciamento)
            r.print(3, c, valorNoCampo(preco, QStringLiteral("##,###0.00"), o), Bold | Expanded);
        else
            r.print(3, c, valorNoCampo(preco, QStringLiteral("##,###0.00"), o), Bold | Pitch12);
    }
    if (o.dataEmissao)
        r.print(4, c, dataHora(o));
    r.print(5, c, o.menRodape);
}

void modelo17(TextReport& r, int c, const Produto& p, const Opcoes& o)
{
    r.print(1, c, p.codigo, Pitch20);
    if (o.imprimirPreco)
        r.print(1, c + 3, valorNoCampo(precoTexto(p, o), QStringLiteral("#,##0.00"), o), Pitch20);
    r.print(2, c, p.descricao.left(15), Pitch20);
}

// Draws one label with its left edge at column c of the current page. A model without a case draws
// nothing, so a new model needs an entry both here and in geometria.
void etiqueta(TextReport& r, int c, const Produto& p, const Opcoes& o)
{
    switch (o.modelo) {
    case 0:
        return modelo0(r, c, p, o);
    case 1:
        return modelo1(r, c, p, o);
    case 2:
        return modelo2(r, c, p, o);
    case 4:
        return modelo4(r, c, p, o);
    case 11:
        return modelo11ou13(r, c, p, o, 45);
    case 13:
        return modelo11ou13(r, c, p, o, 40);
    case 17:
        return modelo17(r, c, p, o);
    }
}

} // namespace

// Places the labels from left to right and starts a page when a row is full. posicao is the slot
// of the next label, from 0 to porLinha, where porLinha means that the row is closed.
report::TextReport etiquetasTexto(const std::vector<Produto>& produtos, const Opcoes& o)
{
    const Geometria g = geometria(o.modelo);
    TextReport r;
    // The columns go first here, while Geometria lists the lines first.
    r.setPageGeometry(g.colunas, g.linhas, g.cpi);
    // Model 17's printer takes accented letters in its code page; the others print them without accents.
    r.setEscP(o.modelo == 17);
    r.setTitle(QStringLiteral("Etiquetas de produtos"));
    r.open();
    const int porLinha = int(g.colunasEtiqueta.size());
    int posicao = 0;
    for (const Produto& p : produtos) {
        const int n = etiquetasDoProduto(o.tipoQtd, p.quantidade, o.qtdPersonalizada);
        // On model 4, quantities of 1, 0 and 2 print the first label at column 1, close the row,
        // and put the last two at columns 1 and 41 of the next page. On model 2 the second product
        // would simply be passed over.
        if (n < 1) {
            // The next label starts a new row (no empty row is left at the end of the run).
            if (g.fimDeLinhaSemEtiquetas && posicao > 0)
                posicao = porLinha;
            continue;
        }
        for (int k = 0; k < n; ++k) {
            // The page is broken only when another label is waiting, so a run that ends on a full
            // row adds no blank page.
            if (posicao == porLinha) {
                r.newPage();
                posicao = 0;
            }
            etiqueta(r, g.colunasEtiqueta[size_t(posicao)], p, o);
            ++posicao;
        }
    }
    r.close();
    return r;
}

} // namespace etiquetas
