/*
 * Writes the sales-by-product workbook from top to bottom: optional group lines, headings, detail
 * rows, then the summary. One row counter, linha, is moved by hand through the whole sheet, and
 * the small lambdas write at its current value without advancing it. The summary mixes amounts
 * already computed in Totais with the quantity and tax bases added up here while the data rows are
 * read. The file is closed once the last cell is in place.
 */
#include "sales_reports/PlanilhaVendas.h"

#include "platform/xlsx/Planilha.h"

#include <optional>

namespace vendasprodutos {

namespace {

// a / b x 100 - deslocamento x 100, to the cent; nothing when the divisor is zero.
std::optional<Currency> pct(Currency a, Currency b, double deslocamento)
{
    if (b == Currency())
        return std::nullopt;
    // With deslocamento 0 the result is a share: 5 of 100 gives 5.00. With 1 it is a margin over
    // the divisor: 150 against 100 gives (1.5 - 1) x 100 = 50.00.
    return Currency::fromDouble((a.toDouble() / b.toDouble() - deslocamento) * 100.0).rounded(2);
}

} // namespace

void exportarPlanilha(const QString& caminho, const DataSet& d, const Totais& t, const OpcoesPlanilha& o)
{
    xlsx::Planilha p(caminho, QStringLiteral("Venda de Produtos"));
    p.titulo(QStringLiteral("TOLV.net - Venda de Produtos"));
    // Rows and columns counted from 1, as the spreadsheet shows them. Texts are text cells; quantities,
    // amounts and percentages number cells (a percentage shown with its sign after it).
    const auto cel = [&p](int linha, int coluna, const QString& texto) {
        // Empty texts leave the cell unwritten; the subtotal lines of the summary rely on this for
        // their missing label.
        if (!texto.isEmpty())
            p.texto(linha - 1, coluna - 1, texto);
    };
    const auto num = [&p](int linha, int coluna, Currency v) { p.numero(linha - 1, coluna - 1, v); };
    // The suffix is quoted inside the number format because a bare % would make the spreadsheet
    // multiply the value by 100 again. Without a value, nothing is written.
    const auto percentual = [&p](int linha, int coluna, std::optional<Currency> v, const QString& sufixo) {
        if (v)
            p.numero(linha - 1, coluna - 1, *v, QStringLiteral("0.00\"") + sufixo + QLatin1Char('"'),
                     v->toString(2) + sufixo);
    };
    // Headings go on row 1, or on row 4 under the two group lines with row 3 left blank.
    int linha = 1;
    if (o.grupos) {
        cel(1, 2, QStringLiteral("GRUPO: ") + o.grupo);
        cel(2, 2, QStringLiteral("SUB GRUPO: ") + o.subgrupo);
        linha = 4;
    }
    const QStringList titulos = {QStringLiteral("CODIGO"), QStringLiteral("PRODUTO"), QStringLiteral("QUANTIDADE"),
                                 QStringLiteral("CUSTO"),  QStringLiteral("VENDA"),   QStringLiteral("LUCRO")};
    for (int c = 0; c < titulos.size(); ++c)
        cel(linha, c + 1, titulos[c]);
    ++linha;
    const QString colunaVenda = o.somaEncargos ? QStringLiteral("totalcupom") : QStringLiteral("totalsemencargos");
    Currency qtd, baseCofins, basePis, baseDespesas;
    for (int i = 0; i < d.recordCount(); ++i) {
        // The three bases add the row's whole totalcupom when the matching field is above zero,
        // whichever sale column somaEncargos selects.
        const Currency cupom = d.field(i, QStringLiteral("totalcupom")).asCurrency();
        if (d.field(i, QStringLiteral("cofins")).asCurrency() > Currency())
            baseCofins += cupom;
        if (d.field(i, QStringLiteral("pis")).asCurrency() > Currency())
            basePis += cupom;
        if (d.field(i, QStringLiteral("despesasacessorias")).asCurrency() > Currency())
            baseDespesas += cupom;
        const Currency q = quantidade(d, i);
        // Only the writing of the row depends on analitico; the quantity and the bases are added
        // up either way, so the summary is the same in both layouts.
        if (o.analitico) {
            const Currency custo = d.field(i, QStringLiteral("Valorcustos")).asCurrency();
            const Currency venda = d.field(i, colunaVenda).asCurrency();
            cel(linha, 1, d.field(i, QStringLiteral("codigo")).asString());
            cel(linha, 2, d.field(i, QStringLiteral("produto")).asString());
            num(linha, 3, q);
            num(linha, 4, custo);
            num(linha, 5, venda);
            num(linha, 6, venda - custo);
            ++linha;
        }
        qtd += q;
    }
    // linha already points at the next free row, so this leaves one blank row before the summary.
    ++linha;
    const Currency vp = t.vendaPeriodo(o.somaEncargos);
    const auto item = [&](const QString& rotulo, std::optional<Currency> v) {
        cel(linha, 2, rotulo);
        if (v)
            num(linha, 3, *v);
    };
    if (o.abaterPerdas) {
        cel(linha, 2, QStringLiteral("* Totais estão sendo abatidos as perdas e doações "));
        linha += 2;
    }
    item(QStringLiteral("Qtd. Produtos:"), qtd);
    linha += 2;
    // The losses are added back here and, with discriminar, listed and taken off again: 900 for
    // the period and 100 of losses print as 1000, 100, 900.
    item(QStringLiteral("Total Vendas:"), vp + t.perdasVenda);
    ++linha;
    if (o.discriminar) {
        item(QStringLiteral("Total perdas:"), t.perdasVenda);
        ++linha;
        item(QString(), vp);
        linha += 2;
    }
    item(QStringLiteral("Total Custos:"), t.custo + t.perdasCusto);
    ++linha;
    if (o.discriminar) {
        item(QStringLiteral("Custo Perdas:"), t.perdasCusto);
        ++linha;
        item(QString(), t.custo);
        linha += 2;
        item(QStringLiteral("Custo Médio:"), t.customedio + t.perdasCustomedio);
        ++linha;
        item(QStringLiteral("Médio perdas:"), t.perdasCustomedio);
        ++linha;
        item(QString(), t.customedio);
        ++linha;
    }
    item(QStringLiteral("Descontos R$:"), t.descontos);
    // Goes on the same row as the amount, since linha has not moved yet. The discount is measured
    // against t.venda, not against vp.
    percentual(linha, 4, pct(t.descontos, t.venda, 0), QStringLiteral("%"));
    linha += 2;
    item(QStringLiteral("Lucro Bruto:"), vp - t.custo);
    percentual(linha, 4, pct(vp, t.custo, 1), QStringLiteral(" %"));
    if (o.discriminar) {
        linha += 2;
        item(QStringLiteral("Lucro s/ custo médio R$:"), vp - t.customedio);
        percentual(linha, 4, pct(vp, t.customedio, 1), QStringLiteral(" %"));
    }
    linha += 2;
    item(QStringLiteral("B.CALC COFINS R$:"), baseCofins);
    num(linha, 4, t.cofins);
    ++linha;
    item(QStringLiteral("B.CALC PIS    R$:"), basePis);
    num(linha, 4, t.pis);
    ++linha;
    item(QStringLiteral("DESP.ACESSÓRIAS R$:"), baseDespesas);
    num(linha, 4, t.despesas);
    ++linha;
    item(QStringLiteral("TOTAL CSLL (") + o.csll + QStringLiteral("%)"), t.venda - t.custo);
    num(linha, 4, t.csll);
    ++linha;
    // Taxes have no base of their own, so column 3 stays blank and the sum goes in column 4.
    item(QStringLiteral("TOTAL TRIBUTOS....:"), std::nullopt);
    num(linha, 4, t.tributos);
    linha += 2;
    item(QStringLiteral("LUCRO (-)TRIBUTOS:"), vp - t.custo - t.tributos);
    // Taxes leave the sale before the division, in step with the amount beside it: sale 150, cost
    // 100 and taxes 10 give 40 and 40.00 %.
    percentual(linha, 4, pct(vp - t.tributos, t.custo, 1), QStringLiteral(" %"));
    p.fechar();
}

} // namespace vendasprodutos
