#include "cash/screens/ImpressaoPeriodo.h"

namespace cash {

namespace impressao_periodo {

// Shared by the amount columns of both layouts; the margin and the coupon count have masks of
// their own.
const QString mascara = QStringLiteral("###,###,##0.00");

// The head of both printouts; returns the line of the rule that the body counts from.
int cabecalho(report::TextReport& rel, const TotaisPeriodo& t, const CabecalhoTotaisPeriodo& cab, const QString& tipo)
{
    const QString igual(80, QLatin1Char('='));
    rel.setTitle(QStringLiteral("Caixas Finalizados"));
    // Only the footer is a callback, and it keeps its own copy of cab. The head is printed
    // directly after open(), so it appears once.
    rel.setFooter([cab, igual](report::TextReport& r) {
        r.print(63, 1, igual);
        r.printRight(64, 80, QStringLiteral("Página: ") + QStringLiteral("%1").arg(r.page(), 3, 10, QLatin1Char('0')));
        r.print(64, 1, cab.titulo + QStringLiteral(" - ") + cab.versao, report::Condensed);
    });
    rel.open();
    rel.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
    rel.print(2, 1, QStringLiteral("CAIXAS ENCERRADOS POR PERÍODO - ") + tipo, report::Bold);
    rel.print(3, 1,
              QStringLiteral("período selecionado:  ") + cab.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral(" até ") + cab.fim.toString(QStringLiteral("dd/MM/yyyy")));
    rel.printRight(3, 80, QStringLiteral("Hora:   ") + cab.agora.time().toString(QStringLiteral("hh:mm:ss")));
    rel.printRight(4, 80, QStringLiteral("Op.:") + cab.emitente);
    int l = 4;
    if (!cab.operador.isEmpty()) {
        rel.print(4, 1,
                  QStringLiteral("Hora abertura/Fechamento: ") + t.abertura + QStringLiteral(" - ") + t.fechamento);
        l = 5;
    }
    rel.print(l, 1, QStringLiteral("Filial:  ") + cab.filial + QStringLiteral(" Operador selecionado:") + cab.operador);
    ++l;
    if (!t.caixasencerrados) {
        rel.print(l, 1, QStringLiteral("Existem caixas não encerrados no período selecionado"));
        ++l;
    }
    rel.print(l, 1, igual);
    return l;
}

// Prints the left-hand block: the label at column 1 and the amount at column 20 of the same line,
// so a label has to be short. The line is always given by the caller, which lets the right-hand
// block share it.
void valor(report::TextReport& rel, int l, const QString& rotulo, Currency v, unsigned estilo = report::Normal)
{
    rel.print(l, 1, rotulo, estilo);
    rel.printValue(l, 20, mascara, v, estilo);
}

// A line of the detail block at the right: label at column 40, value at column 52.
void direita(report::TextReport& rel, int l, const QString& rotulo, Currency v)
{
    rel.print(l, 40, rotulo);
    rel.printValue(l, 52, mascara, v);
}

void traco(report::TextReport& rel, int l)
{
    rel.print(l, 1, QString(80, QLatin1Char('-')));
}

} // namespace impressao_periodo

void imprimirPeriodoSimples(report::TextReport& rel, const TotaisPeriodo& t, const CabecalhoTotaisPeriodo& cab)
{
    using namespace impressao_periodo;
    const int r = cabecalho(rel, t, cab, QStringLiteral("simples"));
    valor(rel, r + 1, QStringLiteral("Saldo Inicial... R$"), t.saldoInicial);
    valor(rel, r + 2, QStringLiteral("Venda a vista... R$"), t.Dinheiro);
    // Cheques are split over two lines here, unlike the single figure of chequesTotal(): those at
    // sight first, then the post-dated ones together with EmprestimoCH.
    valor(rel, r + 3, QStringLiteral("Cheque a vista.. R$"), t.Cheque + t.ChequeFi);
    valor(rel, r + 4, QStringLiteral("Cheques Pre..... R$"), t.Chequepre + t.ChequepreFi + t.EmprestimoCH);
    valor(rel, r + 5, QStringLiteral("Cartão.......... R$"), t.cartoesTotal());
    valor(rel, r + 6, QStringLiteral("Ticket.......... R$"), t.ticket);
    valor(rel, r + 7, QStringLiteral("Recebimento..... R$"), t.recebimento);
    valor(rel, r + 8, QStringLiteral("Crediario....... R$"), t.crediarioTotal());
    traco(rel, r + 9);
    valor(rel, r + 10, QStringLiteral("Sangria......... R$"), t.sangria);
    valor(rel, r + 11, QStringLiteral("Sobra / Falta... R$"), t.diferenca);
    valor(rel, r + 12, QStringLiteral("Outras Receitas.. R$"), t.Receitas);
    traco(rel, r + 13);
    valor(rel, r + 14, QStringLiteral("Saldo em caixa.. R$"), t.saldoCaixa, report::Bold);
    // The second balance appears only when these two receipts add up to more than zero. With a
    // balance of 100.00, 30.00 in RecebimentoBl and 20.00 in Recebimentodc it shows 150.00. It
    // sits to the right of the plain balance because the next line is already taken.
    if (t.RecebimentoBl + t.Recebimentodc > Currency()) {
        rel.print(r + 14, 35, QStringLiteral("TOTAL(Bol+Dp.C/C) R$:"), report::Bold);
        rel.printValue(r + 14, 58, mascara, t.saldoCaixa + t.RecebimentoBl + t.Recebimentodc, report::Bold);
    }
    valor(rel, r + 15, QStringLiteral("Total de vendas. R$"), t.ReceitaVenda);
    valor(rel, r + 16, QStringLiteral("Juros recebidos. R$"), t.ReceitaJuros);
    traco(rel, r + 17);
    valor(rel, r + 18, QStringLiteral("Devoluções...... R$"), t.Devolucao);
    valor(rel, r + 19, QStringLiteral("Renegociações... R$"), t.Renegociacao);
    valor(rel, r + 20, QStringLiteral("Perdão.......... R$"), t.Perdao);
    traco(rel, r + 21);
    valor(rel, r + 22, QStringLiteral("Desconto vendas. R$"), t.DescontoVenda);
    valor(rel, r + 23, QStringLiteral("Desc.recebimento R$"), t.descontosRecebimento());
    rel.close();
}

// Works in two columns: valor() prints the main figures at the left and direita() their breakdown
// at the right, often on the same line. Gaps in the left-hand offsets are rows used by the
// right-hand block or left blank as spacing, so both sides must be checked before a line is moved.
void imprimirPeriodoDetalhe(report::TextReport& rel, const TotaisPeriodo& t, const CabecalhoTotaisPeriodo& cab)
{
    using namespace impressao_periodo;
    const int r = cabecalho(rel, t, cab, QStringLiteral("detalhado"));
    valor(rel, r + 1, QStringLiteral("Saldo Inicial... R$"), t.saldoInicial);
    // Dinheiro is taken to include EntradaDh, so the down payments are removed here and shown on
    // the next line. With 500.00 and 120.00 the two lines read 380.00 and 120.00, which add up to
    // Dinheiro again.
    valor(rel, r + 2, QStringLiteral("Venda a vista... R$"), t.Dinheiro - t.EntradaDh);
    valor(rel, r + 3, QStringLiteral("Entradas........ R$"), t.EntradaDh);
    // This block runs down to r + 7, which is why the left side goes on only at r + 8.
    rel.print(r + 3, 40, QStringLiteral("Detalhe das entradas:"), report::Bold);
    direita(rel, r + 4, QStringLiteral("Dinheiro"), t.EntradaDh);
    direita(rel, r + 5, QStringLiteral("Cheque"), t.EntradaCh);
    direita(rel, r + 6, QStringLiteral("Cartão"), t.EntradaCa);
    direita(rel, r + 7, QStringLiteral("Ticket"), t.entradati);
    valor(rel, r + 8, QStringLiteral("Entrada Cheque.. R$"), t.Cheque + t.ChequeFi);
    valor(rel, r + 9, QStringLiteral("Cheques Pre..... R$"), t.Chequepre + t.ChequepreFi + t.EmprestimoCH);
    // The same grouping of cheques as in the simple layout, so both printouts show equal figures.
    valor(rel, r + 10, QStringLiteral("Cartão.......... R$"), t.cartoesTotal());
    rel.print(r + 10, 40, QStringLiteral("Detalhe do cartão:"), report::Bold);
    // The ticket amount is not part of the card breakdown beside it. The three lines at the right,
    // r + 11 to r + 13, are the terms of cartoesTotal(): 200.00, 50.00 and 30.00 give 280.00 at
    // the left.
    valor(rel, r + 11, QStringLiteral("Ticket.......... R$"), t.ticket);
    direita(rel, r + 11, QStringLiteral("Cartão"), t.cartao);
    direita(rel, r + 12, QStringLiteral("Financiador"), t.agentefi);
    direita(rel, r + 13, QStringLiteral("Financeira"), t.financiamento);
    traco(rel, r + 14);
    valor(rel, r + 15, QStringLiteral("Recebimento..... R$"), t.recebimento);
    rel.print(r + 15, 40, QStringLiteral("Detalhe de Recebimentos:"), report::Bold);
    valor(rel, r + 16, QStringLiteral("Juros recebidos. R$"), t.ReceitaJuros);
    direita(rel, r + 16, QStringLiteral("Dinheiro"), t.RecebimentoDH);
    // Interest for late payment is not stored; it is what remains of ReceitaJuros after the cheque
    // and card parts. From 100.00 with 20.00 and 30.00 it leaves 50.00.
    valor(rel, r + 17, QStringLiteral("        De Mora  R$"), t.ReceitaJuros - t.JurosRecCh - t.JurosRecCA);
    direita(rel, r + 17, QStringLiteral("Cheque"), t.RecebimentoCh);
    valor(rel, r + 18, QStringLiteral("       De Cheque R$"), t.JurosRecCh);
    direita(rel, r + 18, QStringLiteral("Cartão"), t.RecebimentoCa);
    valor(rel, r + 19, QStringLiteral("       De Cartão R$"), t.JurosRecCA);
    valor(rel, r + 21, QStringLiteral("Desc.recebimento R$"), t.descontosRecebimento());
    rel.print(r + 21, 40, QStringLiteral("Detalhe Descontos no recebimento:"), report::Bold);
    // The two parts added by descontosRecebimento(), so they account for the whole figure at the
    // left.
    direita(rel, r + 22, QStringLiteral("Desc.Capital"), t.DescontoReceb);
    direita(rel, r + 23, QStringLiteral("Desc.Juros"), t.DescontoRecebJuros);
    valor(rel, r + 24, QStringLiteral("Perdão.......... R$"), t.Perdao);
    rel.print(r + 24, 40, QStringLiteral("Detalhe de perdões:"), report::Bold);
    // Perdao holds principal and interest together, so the principal is the difference: 80.00 with
    // 30.00 of interest prints 50.00 here and 30.00 below.
    direita(rel, r + 25, QStringLiteral("Capital"), t.Perdao - t.Jurosperdao);
    direita(rel, r + 26, QStringLiteral("Juros"), t.Jurosperdao);
    valor(rel, r + 27, QStringLiteral("Renegociações... R$"), t.Renegociacao);
    rel.print(r + 27, 40, QStringLiteral("Detalhe Renegociações:"), report::Bold);
    // Split in the same way as Perdao. DescontoCapRN on the next line is a figure of its own and
    // is not taken off this principal.
    direita(rel, r + 28, QStringLiteral("Capital"), t.Renegociacao - t.JurosRenegoc);
    direita(rel, r + 29, QStringLiteral("Desc.Capital"), t.DescontoCapRN);
    direita(rel, r + 30, QStringLiteral("Juros"), t.JurosRenegoc);
    valor(rel, r + 31, QStringLiteral("Devoluções...... R$"), t.Devolucao);
    rel.print(r + 31, 40, QStringLiteral("Detalhe devolucoes :"), report::Bold);
    direita(rel, r + 32, QStringLiteral("Dev. Prod."), t.Devolucaoprd);
    direita(rel, r + 33, QStringLiteral("Dev. Cred."), t.Devolucaocr);
    traco(rel, r + 34);
    valor(rel, r + 35, QStringLiteral("Crediario....... R$"), t.crediarioTotal());
    rel.print(r + 35, 40, QStringLiteral("Detalhe do crediário:"), report::Bold);
    direita(rel, r + 36, QStringLiteral("Cred. Vendas"), t.CrediarioVenda);
    direita(rel, r + 37, QStringLiteral("Financiamentos"), t.crediario);
    direita(rel, r + 38, QStringLiteral("Emprést. DH"), t.EmprestimoDH);
    // Listed for information: EmprestimoCH is counted in the "Cheques Pre" line above and is not a
    // term of crediarioTotal().
    direita(rel, r + 39, QStringLiteral("Emprést. CH"), t.EmprestimoCH);
    direita(rel, r + 40, QStringLiteral("Comp.Títulos"), t.CompraTI);
    valor(rel, r + 41, QStringLiteral("Encargos gerados.R$"), t.encargos);
    valor(rel, r + 43, QStringLiteral("Total de vendas. R$"), t.ReceitaVenda);
    rel.print(r + 43, 40, QStringLiteral("Detalhe Vendas:"), report::Bold);
    valor(rel, r + 44, QStringLiteral("Desconto vendas. R$"), t.DescontoVenda);
    direita(rel, r + 44, QStringLiteral("Custo"), t.CustosVenda);
    // The margin over cost; with no cost it cannot be computed and zeros stand in its place.
    if (t.CustosVenda != Currency()) {
        // Profit is sales less cost and the margin is relative to cost, not to sales: 150.00 sold
        // at a cost of 100.00 gives a profit of 50.00 and a margin of 50%. The test above also
        // keeps the division away from a zero cost.
        direita(rel, r + 45, QStringLiteral("Lucro"), t.ReceitaVenda - t.CustosVenda);
        const double margem = (t.ReceitaVenda.toDouble() / t.CustosVenda.toDouble() - 1.0) * 100.0;
        // The percentage is turned into a Currency only because printValue() takes its number in
        // that type.
        rel.printValue(r + 45, 70, QStringLiteral("##00.00%"), Currency::fromDouble(margem));
    } else {
        rel.print(r + 45, 40, QStringLiteral("Lucro"));
        rel.printRight(r + 45, 52, QStringLiteral("0,00"));
        rel.printRight(r + 45, 75, QStringLiteral("00.00%"));
    }
    traco(rel, r + 46);
    valor(rel, r + 47, QStringLiteral("Sangria......... R$"), t.sangria);
    valor(rel, r + 48, QStringLiteral("Sobra / Falta... R$"), t.diferenca);
    valor(rel, r + 49, QStringLiteral("Outras Receitas... R$"), t.Receitas);
    traco(rel, r + 50);
    valor(rel, r + 51, QStringLiteral("Saldo em caixa.. R$"), t.saldoCaixa, report::Bold);
    // The same condition and sum as in the simple layout, but on a line of its own, which stays
    // blank when there is nothing to add.
    if (t.RecebimentoBl + t.Recebimentodc > Currency())
        valor(rel, r + 52, QStringLiteral("TOTAL(Bol+Dp.C/C)R$:"), t.saldoCaixa + t.RecebimentoBl + t.Recebimentodc,
              report::Bold);
    rel.print(r + 53, 1, QStringLiteral("Qtd cupons :"));
    // The count goes through Currency for the sake of printValue(); the mask has no decimals.
    rel.printValue(r + 53, 20, QStringLiteral("###"), Currency::fromUnits(t.qtdcupons));
    // Repeats the condition inside mediaCupons(), so the label is left out in the cases where that
    // method would return zero for want of sales or coupons. Sales of 1,000.00 over 40 coupons
    // print 25.00.
    if (t.ReceitaVenda > Currency() && t.qtdcupons > 0) {
        rel.print(r + 54, 1, QStringLiteral("Média por cupom R$:"));
        rel.printValue(r + 54, 20, mascara, t.mediaCupons());
    }
    rel.close();
}

} // namespace cash
