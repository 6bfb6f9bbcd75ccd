/*
 * Draws the blocks of a receipt on a TextReport, taking amounts and texts from one DadosCupom. The
 * blocks share nothing but the report's current line, so the order in which a layout calls them is
 * their order on the page. A block whose condition fails returns without printing or moving that
 * line. Where a block takes `antes`, it goes through linha() before printing a row, which lets a
 * half sheet change page first. Several blocks end on a fresh row, but itemCurto, entrega and
 * observacaoEntrega stay on the last row they printed, so what follows them has to move down
 * first.
 */
#include "printing/screens/TextoCarta.h"

#include "printing/screens/TextoRolo.h"

#include <QDateTime>

namespace printing::carta {

using report::TextReport;

QString separador()
{
    // Printed from column 2, the run ends at column 78.
    return QString(77, QLatin1Char('-'));
}

QString valorOpcional(const QString& mask, Currency valor, bool preencher)
{
    // The decimals the mask requires: its '0's after the point.
    int minimo = 0;
    // A mask without a point leaves `minimo` at 0. "##0.00#" gives 2 and "#,##0.###" gives 0.
    const int pontoMascara = int(mask.indexOf(QLatin1Char('.')));
    if (pontoMascara >= 0)
        for (int i = pontoMascara + 1; i < mask.size() && mask.at(i) == QLatin1Char('0'); ++i)
            ++minimo;
    // The padding is taken off here and put back at the end, because shortening the decimals would
    // otherwise leave the text out of alignment.
    QString t = TextReport::formatMask(mask, valor).trimmed();
    const int ponto = int(t.indexOf(QLatin1Char('.')));
    if (ponto >= 0) {
        int fim = ponto + 1;
        // `fim` stops at the first character that is no digit, so a unit after the number survives
        // the cut: "1.500 KG" loses only "00" and becomes "1.5 KG".
        while (fim < t.size() && t.at(fim).isDigit())
            ++fim;
        int corte = fim;
        // Zeros are dropped from the right until another digit or the required decimals are
        // reached: with `minimo` 2, "2.500" stops at "2.50".
        while (corte > ponto + 1 + minimo && t.at(corte - 1) == QLatin1Char('0'))
            --corte;
        // No decimal is left, so the point goes too: "2.000 KG" becomes "2 KG".
        if (corte == ponto + 1)
            corte = ponto;
        t.remove(corte, fim - corte);
    }
    // trimmed() also removed a blank that belongs to the mask, as in "#,##0.### ", so it is put
    // back before padding.
    if (mask.endsWith(QLatin1Char(' ')) && !t.endsWith(QLatin1Char(' ')))
        t += QLatin1Char(' ');
    // rightJustified() only pads: "1.5 KG" gets six blanks to fill the 12 characters of "#,##0.###
    // KG", while a text longer than the mask keeps its full length.
    return preencher ? t.rightJustified(mask.size(), QLatin1Char(' ')) : t;
}

QString dataHoraCurta(const QString& dataHora)
{
    // The text must match this pattern exactly, seconds included: "05/03/2027 14:07:59" gives
    // "05/03/27 14:07". Anything else, an empty text too, is returned unchanged.
    const QDateTime dt = QDateTime::fromString(dataHora, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yy HH:mm")) : dataHora;
}

namespace {
// Before a row is printed.
void linha(TextReport& r, const AntesDaLinha& antes)
{
    // The blocks default `antes` to an empty function, and calling an empty std::function throws,
    // hence the test.
    if (antes)
        antes(r);
}
} // namespace

bool parcelado(const DadosCupom& d)
{
    // Only amounts above zero count here, whereas temCliente accepts any store credit or cheque
    // amount other than zero.
    return d.crediario > Currency() || d.cheque > Currency() || d.cartao > Currency();
}

bool temCliente(const DadosCupom& d)
{
    // A card sale alone does not bring the customer block. A loyalty card that is empty or not a
    // number converts to 0 and does not count either.
    return !d.crediario.isZero() || !d.cheque.isZero() || d.cartaoFidelidade.toLongLong() > 0;
}

void itemCurto(TextReport& r, const DadosCupom& d, const ItemCupom& item)
{
    // Without charges the price shown is rebuilt from the original price plus the unit discount,
    // so 9.00 and 1.00 print 10.00. With charges the item's own price is printed.
    const Currency preco = d.encargos > Currency() ? item.preco : item.precooriginal + item.descontovalor;
    // Forty characters at 12 cpi are as wide as about 33 at the page's 10 cpi, so the longest text
    // ends before the unit at column 40.
    r.print(r.line(), 2, (item.codigo + QStringLiteral("- ") + item.produto).left(40), cpi12);
    r.print(r.line(), 40, item.unidade, cpi12);
    r.printRight(r.line(), 56,
                 rolo::mascara(QStringLiteral("##0.00"), item.quantidade) + QStringLiteral(" X ") +
                     rolo::mascara(QStringLiteral("#,##0.00"), preco),
                 cpi12);
    // The discount is held per unit, so it is multiplied out for the row and rounded to cents:
    // 0.12 on 1.3 units is 0.156 and prints 0.16. The total is printed as stored, not
    // recalculated.
    r.printValue(r.line(), 59, QStringLiteral("#0.00"), (item.descontovalor * item.quantidade).rounded(2), cpi17);
    r.printValue(r.line(), 63, QStringLiteral("#0.0%"), item.descontoperc, cpi17);
    r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), item.total);
}

void servicos(TextReport& r, const DadosCupom& d, int colunaRotulo, const AntesDaLinha& antes)
{
    if (d.valorServicos <= Currency())
        return;
    // Moving down first keeps this row clear of an item row, since itemCurto leaves the line where
    // it printed.
    r.nextLine();
    linha(r, antes);
    r.print(r.line(), colunaRotulo, QStringLiteral("VALOR DOS SERVIÇOS ...."));
    // valorServicos is already net, so the discount is added back for the first column: 90.00 net
    // with 10.00 off prints 100.00, 10.00 and 90.00.
    r.printValue(r.line(), 50, QStringLiteral("#,##0.00"), d.valorServicos + d.descontoServicos);
    r.printValue(r.line(), 60, QStringLiteral("#,##0.00"), d.descontoServicos);
    r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), d.valorServicos);
    r.nextLine();
}

void totais(TextReport& r, const DadosCupom& d, int colunaRotulo, const AntesDaLinha& antes)
{
    // "PAGO" is the cash handed over: nothing for a sale wholly on store credit.
    linha(r, antes);
    r.print(r.line(), 2, separador());
    r.nextLine();
    linha(r, antes);
    r.print(r.line(), colunaRotulo, QStringLiteral("TOTAL BRUTO  ="));
    // `soma` is net of the discount: 95.00 with a discount of 5.00 prints 100.00 here and 95.00 as
    // the receipt's total on the next row.
    r.printValue(r.line(), 20, QStringLiteral("##,##0.00"), d.soma + d.desconto);
    r.print(r.line(), 30, QStringLiteral("PAGO  = "));
    r.printValue(r.line(), 40, QStringLiteral("##,##0.00"), d.totalPago);
    r.print(r.line(), 55, QStringLiteral("(-)DESCONTO = "));
    r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), d.desconto);
    r.nextLine();
    linha(r, antes);
    r.print(r.line(), 30, QStringLiteral("TROCO  = "));
    r.printValue(r.line(), 40, QStringLiteral("##,##0.00"), d.troco);
    r.print(r.line(), 55, QStringLiteral("TOTAL CUPOM ="));
    r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), d.soma);
    r.nextLine();
}

void prazos(TextReport& r, const DadosCupom& d, const AntesDaLinha& antes)
{
    if (!d.imprimePrazoDias)
        return;
    linha(r, antes);
    r.print(r.line(), 2, QStringLiteral("Prazo em dias :"));
    // Each term has a slot of four columns (20, 24, 28 and so on), enough for three digits and the
    // slash. A longer term would run into the next one.
    for (int k = 0; k < int(d.prazosDias.size()); ++k)
        r.print(r.line(), 20 + 4 * k, d.prazosDias.at(k) + QLatin1Char('/'), cpi10);
    r.nextLine();
}

void tabelaPagamentos(TextReport& r, const DadosCupom& d, const AntesDaLinha& antes)
{
    linha(r, antes);
    r.print(r.line(), 1, QStringLiteral("  PARCELA    TIPO       VENCIMENTO            VALOR R$"));
    r.nextLine();
    // One row per payment in the order of the list; with an empty list only the heading is
    // printed.
    for (const PagamentoCupom& p : d.pagamentos) {
        linha(r, antes);
        r.print(r.line(), 5, p.nrparcela);
        r.print(r.line(), 15, p.tipopagamento);
        r.print(r.line(), 25, rolo::dataTexto(p.vencimento));
        r.printValue(r.line(), 46, QStringLiteral("###,##0.00"), p.valor);
        r.nextLine();
    }
}

void reconhecimento(TextReport& r, const DadosCupom& d, int colunaAss, const AntesDaLinha& antes)
{
    if (!parcelado(d))
        return;
    linha(r, antes);
    // The sentence has 40 characters, so centring on 28 puts it in columns 9 to 48.
    rolo::centro(r, r.line(), 28, QStringLiteral("Estou ciente do débito acima relacionado"));
    r.nextLine();
    linha(r, antes);
    r.print(r.line(), colunaAss, QStringLiteral("Ass.:"));
    r.nextLine();
    linha(r, antes);
    r.print(r.line(), 2, separador());
    r.nextLine();
}

void capitalFinanciado(TextReport& r, const DadosCupom& d, const AntesDaLinha& antes)
{
    if (d.encargos <= Currency())
        return;
    r.nextLine();
    linha(r, antes);
    r.print(r.line(), 1, QStringLiteral("Capital financiado ="));
    // The charges are part of `soma`: 110.00 with 10.00 of charges was financed as 100.00.
    r.printValue(r.line(), 46, QStringLiteral("###,##0.00"), d.soma - d.encargos);
    r.nextLine();
}

void observacoes(TextReport& r, const DadosCupom& d, const AntesDaLinha& antes)
{
    for (const QString& obs : d.observacoes) {
        linha(r, antes);
        r.printCentered(r.line(), 40, obs, cpi12);
        r.nextLine();
    }
    // This row is skipped even when there are no observations. Nothing is printed on it, so
    // `antes` is left to the next block's first row.
    r.nextLine();
}

void pesos(TextReport& r, const DadosCupom& d, bool comQuantidade, Currency quantidade, const AntesDaLinha& antes)
{
    if (!d.imprimePeso)
        return;
    linha(r, antes);
    r.print(r.line(), 1, QStringLiteral("PESO BRUTO .:"));
    r.print(r.line(), 20, valorOpcional(QStringLiteral("#,##0.### KG"), d.pesoBruto));
    r.print(r.line(), 40, QStringLiteral("PESO LÍQUIDO .:"));
    r.print(r.line(), 60, valorOpcional(QStringLiteral("#,##0.### KG"), d.pesoLiquido));
    r.nextLine();
    // The quantity depends on imprimePeso as well: with weights switched off, comQuantidade has no
    // effect.
    if (comQuantidade) {
        linha(r, antes);
        r.print(r.line(), 2, QStringLiteral("Qtd. de ítens : "));
        r.print(r.line(), 20, valorOpcional(QStringLiteral("#,##0.### "), quantidade));
        r.nextLine();
    }
}

void entrega(TextReport& r, const DadosCupom& d, bool tituloCarta, const AntesDaLinha& antes)
{
    const EntregaCupom& e = d.entrega;
    // An active delivery still needs an address, otherwise not even the signature rows are
    // printed.
    if (!e.ativa || e.endereco.isEmpty())
        return;
    if (tituloCarta)
        r.nextLine(2);
    // The eight texts are built first and printed one per row, so an empty field still takes its
    // row and the block's height does not vary with the data.
    for (const QString& t :
         {tituloCarta ? QStringLiteral("Endereço de Entrega:") : QStringLiteral("ENDERECO DE ENTREGA:"),
          QStringLiteral("Nome:") + e.responsavel, e.endereco + QStringLiteral(" ,") + e.numero,
          e.cep + QLatin1Char(' ') + e.bairro, e.cidade + QLatin1Char(' ') + e.uf,
          QStringLiteral("Data/Hora: ") + e.data + QStringLiteral("  ") + e.hora, separador(),
          QStringLiteral(" Recebi as mercadorias constantes no pedido acima em ___/___/____ e não tenho nada a "
                         "reclamar.")}) {
        linha(r, antes);
        r.print(r.line(), 2, t);
        r.nextLine();
    }
    // Leaves two blank rows for signing above the rules. `antes` runs only after the move, so it
    // judges the row that will really be printed.
    r.nextLine(2);
    linha(r, antes);
    r.print(r.line(), 2, QStringLiteral(" ------------------------   -----------------------   ------------------------"));
    r.nextLine();
    linha(r, antes);
    // The line stays on this row; observacaoEntrega starts by going two rows down from it.
    r.print(r.line(), 2, QStringLiteral("      cliente                      separador                 conferente"));
}

void observacaoEntrega(TextReport& r, const DadosCupom& d, const AntesDaLinha& antes)
{
    const QString& obs = d.entrega.observacao;
    if (obs.isEmpty())
        return;
    r.nextLine(2);
    linha(r, antes);
    r.print(r.line(), 1, QStringLiteral("Obs: ") + obs.mid(0, 60));
    // mid() past the end gives an empty text, so four rows are used whatever the length: 130
    // characters print as 60, 60, 10 and an empty piece. Text beyond 240 characters is not
    // printed. A full piece centred on 15 is held at column 1.
    for (int k = 1; k < 4; ++k) {
        r.nextLine();
        linha(r, antes);
        rolo::centro(r, r.line(), 15, obs.mid(60 * k, 60));
    }
}

} // namespace printing::carta
