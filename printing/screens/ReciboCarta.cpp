// The receipts on a letter page of 66 lines by 80 columns: '02' (Imprimir_g), and its variants '06'
// (Imprimir_g2, short customer block), '07' (Imprimir_g3, code-quantity-product columns) and '09'
// (Imprimir_g4, item and quantity totals). One drawing with the variants' differences in place; a new
// page (items past row 60) starts at row 5 without header.

#include "core/Globals.h"
#include "printing/screens/ReciboVenda.h"
#include "printing/screens/TextoCarta.h"
#include "printing/screens/TextoRolo.h"

namespace printing {

namespace recibo_carta {

using report::TextReport;
using namespace carta;

enum class Variante { G, G2, G3, G4 };

// '02' and '09' share header, column titles, item row and margins; what '09' has of its own is
// tested as G4 where it applies.
bool comoG(Variante v)
{
    return v == Variante::G || v == Variante::G4;
}

// '02' and '09': company and title block at fixed rows 2 to 5.
void cabecalhoFixo(TextReport& r, const DadosCupom& d)
{
    r.print(2, 2, d.fantasia, report::Bold);
    r.print(3, 2, d.endereco, cpi12);
    r.print(4, 2, d.bairro + QLatin1Char('-') + d.cidade + QLatin1Char('-') + d.estado, cpi12);
    r.print(5, 2, QStringLiteral("Fone:") + d.telefone1, cpi12);
    r.printRight(5, 79, d.dataHora + QStringLiteral("    Op.: ") + d.operador);
    r.printRight(2, 79, d.preVenda ? QStringLiteral("** PRE - VENDA (DAV) **") : QStringLiteral("** CUPOM DE VENDA **"),
                 report::Bold);
    r.printRight(3, 79,
                 (d.preVenda ? QStringLiteral(" N.º:") : QStringLiteral(" DOC.:")) + QString::number(d.documento),
                 report::Expanded);
    r.printRight(4, 79, QStringLiteral("Vendedor: ") + d.vendedor + QLatin1Char('-') + d.nomeVendedor);
    // The rows above were addressed by number and not in order, so the cursor is put explicitly
    // below them for the blocks that follow.
    r.setLine(6);
}

// '06' and '07': the header row by row from row 2.
void cabecalhoCorrido(TextReport& r, const DadosCupom& d, Variante v)
{
    // The rows follow the cursor because the company block can be switched off: with it the title
    // falls on row 5, without it on row 2.
    r.setLine(2);
    if (d.cabecalho) {
        r.print(r.line(), 2, d.fantasia, report::Expanded);
        r.nextLine();
        r.print(r.line(), 2,
                d.endereco + QStringLiteral(" bairro ") + d.bairro + QLatin1Char('-') + d.cidade + QLatin1Char('-') +
                    d.estado);
        r.nextLine();
        r.print(r.line(), 2, QStringLiteral("Fone:") + d.telefone1);
        r.nextLine();
    }
    const QString vendedor = QStringLiteral("VENDEDOR : ") + d.vendedor + QLatin1Char('-') + d.nomeVendedor;
    if (d.preVenda) {
        r.print(r.line(), 2, QStringLiteral("PRE-VENDA (PEDIDO)"), report::Expanded);
        r.nextLine();
        r.print(r.line(), 2, vendedor + QStringLiteral("   NUMERO :") + QString::number(d.documento), report::Bold);
    } else {
        r.print(r.line(), 2, QStringLiteral("CUPOM DE VENDA "), report::Expanded);
        if (v == Variante::G3)
            r.printRight(r.line(), 80, QStringLiteral("***  SEM VALOR FISCAL  ***"), cpi12);
        r.nextLine();
        r.print(r.line(), 2, vendedor + QStringLiteral(" DOC.: ") + QString::number(d.documento), report::Bold);
    }
    // Both branches leave the cursor on the seller's row, so date and operator share that row at
    // the right margin.
    r.printRight(r.line(), 80, dataHoraCurta(d.dataHora) + QStringLiteral("    Op.: ") + d.operador);
    r.nextLine();
}

// Prints the customer from the cursor on and leaves it on the row after the block. foneNaCidade
// selects the form of '07', which returns early with the phone on the city row.
void clienteCompleto(TextReport& r, const DadosCupom& d, bool foneNaCidade)
{
    const ClienteCupom& c = d.cliente;
    r.print(r.line(), 2, separador());
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Cliente: ") + c.codigo + QLatin1Char('-') + c.nome, report::Bold);
    r.nextLine();
    if (!c.apelido.isEmpty()) {
        r.print(r.line(), 10, QStringLiteral("Fantasia: ") + c.apelido, report::Bold);
        r.nextLine();
    }
    // The two numbers are joined without a separator, so a customer with one of them filled shows
    // just that one.
    r.print(r.line(), 1, QStringLiteral("cpf/cnpj: ") + c.cpf + c.cnpj);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Endereço: ") + c.endereco + QStringLiteral(", ") + c.numero);
    r.nextLine();
    const QString cidade = c.bairro + QLatin1Char('-') + c.cidade + QLatin1Char('-') + c.estado;
    if (foneNaCidade) {
        // '07': the phone joined to the city line, the class only when there is one.
        r.print(r.line(), 1, cidade + QStringLiteral(" [ FONE ] :") + c.telefone);
        r.nextLine();
        if (!d.classe.isEmpty()) {
            r.print(r.line(), 1, QStringLiteral("Classif..: ") + d.classe);
            r.nextLine();
        }
        return;
    }
    r.print(r.line(), 1, cidade);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Fone:") + c.telefone);
    r.nextLine();
    if (!d.classe.isEmpty())
        r.print(r.line(), 1, QStringLiteral("Classif..: ") + d.classe);
    // Advances with or without a class, so here a missing class leaves a blank row; the '07'
    // branch above closes the gap.
    r.nextLine();
}

// Takes three rows, or four when the customer has an apelido.
void clienteCurto(TextReport& r, const DadosCupom& d)
{
    const ClienteCupom& c = d.cliente;
    r.print(r.line(), 2, separador());
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("Cliente: ") + c.codigo + QLatin1Char('-') + c.nome, report::Bold);
    r.nextLine();
    if (!c.apelido.isEmpty()) {
        r.print(r.line(), 10, QStringLiteral("FANTASIA: ") + c.apelido, report::Bold);
        r.nextLine();
    }
    r.print(r.line(), 2, QStringLiteral("FONE:") + c.telefone);
    r.nextLine();
}

// The titles must match the columns of the item routine chosen in desenhar: itemCompleto for '02'
// and '09', itemCurto for '06', itemColunas for '07'. A column moved in one has to move in the
// other.
void cabecalhoColunas(TextReport& r, Variante v)
{
    r.print(r.line(), 2, separador());
    r.nextLine();
    if (comoG(v)) {
        r.print(r.line(), 2,
                QStringLiteral(
                    "[COD-PRODUTO                       ]    [ UN ][ QTD X PRECO ]   [ DESCONTO R$ %][     TOTAL ]"),
                cpi12);
        r.nextLine();
    } else if (v == Variante::G2) {
        r.print(r.line(), 2,
                QStringLiteral("PRODUTO                               UN  [QTD X PRECO][ DESC. R$ %]    TOTAL"));
        r.nextLine();
        r.print(r.line(), 2, separador());
        r.nextLine();
    } else {
        r.print(r.line(), 2,
                QStringLiteral("COD.           QTD. UN. PRODUTO                              UNIT.      TOTAL"));
        r.nextLine();
    }
}

// Writes one item on the cursor's row and does not advance; the loop in desenhar does that.
void itemCompleto(TextReport& r, const DadosCupom& d, const ItemCupom& item)
{
    // Without charges the unit price shown is the original price plus the unit discount: 9.00 and
    // 1.00 print as 10.00. With charges the item's own price is shown.
    const Currency preco = d.encargos > Currency() ? item.preco : item.precooriginal + item.descontovalor;
    // Cut to 50 characters to stop ahead of the unit at column 37; it is the condensed type that
    // lets 50 characters fit in those 35 columns.
    r.print(r.line(), 2, (item.codigo + QStringLiteral("- ") + item.produto).left(50), cpi17);
    r.print(r.line(), 37, item.unidade, cpi17);
    r.print(r.line(), 40, item.lote, cpi17);
    r.printRight(r.line(), 53,
                 rolo::mascara(QStringLiteral("##0.00"), item.quantidade) + QStringLiteral(" X ") +
                     rolo::mascara(QStringLiteral("#,##0.00"), preco),
                 cpi12);
    // The discount is held per unit and shown for the row: 0.50 on 3 pieces prints 1.50.
    r.printValue(r.line(), 58, QStringLiteral("#0.00"), (item.descontovalor * item.quantidade).rounded(2), cpi17);
    r.printValue(r.line(), 62, QStringLiteral("#0.0%"), item.descontoperc, cpi17);
    r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), item.total);
}

// Quantity and price are aligned by their right edge, at columns 20 and 68, so that the decimals
// line up under one another. The price is item.preco as it stands, without the choice itemCompleto
// makes on charges.
void itemColunas(TextReport& r, const ItemCupom& item)
{
    r.print(r.line(), 2, item.codigo);
    r.printRight(r.line(), 20, valorOpcional(QStringLiteral("##0.00#"), item.quantidade));
    r.print(r.line(), 22, item.unidade);
    r.print(r.line(), 26, item.produto.left(50), cpi17);
    r.printRight(r.line(), 68, rolo::mascara(QStringLiteral("#,##0.00"), item.preco));
    r.printValue(r.line(), 71, QStringLiteral("#,##0.00"), item.total);
}

// Draws the whole receipt for one variant and returns it closed. The blocks pass the position on
// through the report's line cursor, so their order here is their order on paper, and a block that
// is left out lets the later ones move up.
TextReport desenhar(const DadosCupom& d, Variante v)
{
    TextReport r(80, 66);
    r.setTitle(QStringLiteral("Impressão de cupom"));
    // The new-page event: continuation pages carry no header.
    r.setHeader([](TextReport& rep) { rep.setLine(5); });
    r.open();
    // Both headers set their own starting row, so the first page does not depend on the row 5 of
    // the new-page event.
    if (comoG(v))
        cabecalhoFixo(r, d);
    else
        cabecalhoCorrido(r, d, v);

    if (temCliente(d)) {
        if (v == Variante::G2)
            clienteCurto(r, d);
        else
            clienteCompleto(r, d, v == Variante::G3);
    }
    // The PAF notice belongs to '02' and '09'; '06' and '07' go straight to the column titles.
    if (comoG(v) && glb_PAF) {
        r.print(r.line(), 1,
                QStringLiteral("NÃO É DOCUMENTO FISCAL - NÃO É VÁLIDO COMO RECIBO E COMO GARANTIA DE MERCADORIA"),
                report::Bold);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("NÃO COMPROVA PAGAMENTO"), report::Bold);
        r.nextLine();
    }
    cabecalhoColunas(r, v);

    Currency quantidades;
    int itens = 0;
    for (const ItemCupom& item : d.itens) {
        // Skipped before the page check and the sums, so an item with control number 0 takes no
        // row and is not counted.
        if (item.nrcontrole == 0)
            continue;
        // Tested before an item is drawn, so row 60 can still hold one. At 61 the notice is
        // printed there and the item goes to row 5 of the next page, which has room for 56 one-row
        // items, from 5 to 60.
        if (r.line() > 60) {
            r.print(r.line(), 30, QStringLiteral("continua na próxima página..."));
            r.newPage();
        }
        if (comoG(v))
            itemCompleto(r, d, item);
        else if (v == Variante::G2)
            itemCurto(r, d, item);
        else
            itemColunas(r, item);
        r.nextLine();
        // Adds up quantities whatever their unit; the sum serves the '09' totals and the weights
        // block.
        quantidades += item.quantidade;
        ++itens;
    }

    servicos(r, d, comoG(v) ? 2 : 1);
    totais(r, d, comoG(v) ? 2 : 1);
    // Rows are counted apart from quantities: two items of 3 and 2.5 give 2 for the items and 5.5
    // for the quantity.
    if (v == Variante::G4) {
        r.print(r.line(), 2, QStringLiteral("TOTAL ITENS / VOLUMES = ") + QString::number(itens));
        r.nextLine();
        r.print(r.line(), 2,
                QStringLiteral("QUANTIDADE TOTAL = ") + valorOpcional(QStringLiteral("######.##"), quantidades, false));
        r.nextLine();
    }
    r.print(r.line(), 2, separador());
    r.nextLine();

    prazos(r, d);
    tabelaPagamentos(r, d);
    reconhecimento(r, d, comoG(v) ? 1 : 2);
    capitalFinanciado(r, d);
    // '07' leaves this block out because its messages are written after the delivery blocks, in
    // the loop near the end.
    if (v != Variante::G3)
        observacoes(r, d);
    pesos(r, d, v != Variante::G4, quantidades);
    if (comoG(v))
        rolo::centro(r, r.line(), 40, QStringLiteral("***  SEM VALOR FISCAL  ***"));
    entrega(r, d, comoG(v));
    observacaoEntrega(r, d);
    if (v == Variante::G3) {
        // '07' prints the receipt message last, each line one row further down.
        r.nextLine();
        for (const QString& obs : d.observacoes) {
            r.print(r.line() + 1, 2, obs, cpi10);
            r.nextLine();
        }
    }
    // The end feed of direct printing: a blank the set number of rows further down ('09' too).
    if (!d.avancoLinhas.isEmpty() && d.direto) {
        // A setting of 8 moves the cursor 8 rows on; a text that is not a number converts to 0,
        // and the blank then stays on the current row. The blank is needed so that the fed rows
        // end in something printed.
        r.nextLine(d.avancoLinhas.toInt());
        r.print(r.line(), 1, QStringLiteral(" "));
    }
    r.close();
    return r;
}

} // namespace recibo_carta

// Builds the report without sending it anywhere; preview or printing is left to whoever receives
// it. The three functions below do the same for their variants.
report::TextReport Imprimir_g(const DadosCupom& dados)
{
    return recibo_carta::desenhar(dados, recibo_carta::Variante::G);
}

report::TextReport Imprimir_g2(const DadosCupom& dados)
{
    return recibo_carta::desenhar(dados, recibo_carta::Variante::G2);
}

report::TextReport Imprimir_g3(const DadosCupom& dados)
{
    return recibo_carta::desenhar(dados, recibo_carta::Variante::G3);
}

report::TextReport Imprimir_g4(const DadosCupom& dados)
{
    return recibo_carta::desenhar(dados, recibo_carta::Variante::G4);
}

} // namespace printing
