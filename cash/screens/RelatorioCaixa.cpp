/*
 * Lays the cash summary out as text, in a simple and a detailed version, on a report 80 columns
 * wide. Both printers open the report, let the shared heading write its lines, and place the body
 * relative to the line number L that the heading returns, so the longer heading of the operator
 * scope moves the whole body down by one. The figures come ready from ResumoCaixa; only a few
 * remainders and the profit margin are worked out here. Line numbers are fixed, so an optional row
 * that is left out leaves a gap and nothing below it moves. Each printer also closes the report
 * itself.
 */
#include "cash/screens/RelatorioCaixa.h"

namespace cash {

namespace relatorio_caixa {

// Filled during static initialization, before main runs, so mascaraCaixa() must not depend on a
// global of another source file that may not be set yet.
const QString mascara = mascaraCaixa();

// Lines 1 to L+1 of both reports; returns L.
int cabecalho(report::TextReport& rel, const CabecalhoCaixa& cab, bool detalhado)
{
    const QString tipo = detalhado ? QStringLiteral(" - Detalhado") : QStringLiteral(" - Simples");
    // Date and time are both taken from cab.agora, so they belong to one instant even when the
    // printing runs past midnight.
    const QString quando = cab.agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" | ") +
                           cab.agora.time().toString(QStringLiteral("hh:mm:ss"));
    rel.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
    int l = 3;
    switch (cab.escopo) {
    case TipoEscopo::Operador:
        rel.print(2, 1, QStringLiteral("CAIXA POR OPERADOR") + tipo, report::Bold);
        rel.print(3, 1, QStringLiteral("Op.:") + cab.operador);
        rel.printRight(3, 80, (detalhado ? QStringLiteral("data : ") : QStringLiteral("Data : ")) + quando);
        rel.print(4, 1, QStringLiteral("Abertura do caixa : ") + cab.abertura + QStringLiteral(" - ") + cab.fechamento);
        l = 4;
        break;
    case TipoEscopo::Terminal:
        rel.print(2, 1, QStringLiteral("CAIXAS DESTE TERMINAL") + tipo, report::Bold);
        rel.print(3, 1, QStringLiteral("Op.:") + cab.operador + QStringLiteral("  Terminal:  ") + cab.ip);
        rel.printRight(3, 80, QStringLiteral("data : ") + quando);
        break;
    case TipoEscopo::Filial:
        rel.print(2, 1, QStringLiteral("TODOS OS CAIXAS") + tipo, report::Bold);
        rel.print(3, 1, QStringLiteral("Op.:") + cab.operador);
        rel.printRight(3, 80, QStringLiteral("data : ") + quando);
        break;
    }
    rel.print(l + 1, 1, QString(80, QLatin1Char('=')));
    return l;
}

void separador(report::TextReport& rel, int linha)
{
    rel.print(linha, 1, QString(80, QLatin1Char('-')));
}

// Writes a label and its amount on one line in the same style. The default columns 1 and 20 are
// the left half of the page; the detailed report passes 40 and 52 for its right half.
void item(report::TextReport& rel, int linha, const QString& rotulo, Currency valor, int colRotulo = 1,
          int colValor = 20, unsigned estilo = report::Normal)
{
    rel.print(linha, colRotulo, rotulo, estilo);
    rel.printValue(linha, colValor, mascara, valor, estilo);
}

void abrir(report::TextReport& rel, const CabecalhoCaixa& cab)
{
    // The reports have no page foot: the detailed one of a single operator uses the page down to its
    // 64th line.
    rel.setTitle(QStringLiteral("Relatório de Caixa"));
    rel.open();
}

} // namespace relatorio_caixa

// Fills one column of labels and amounts, from L + 2 down to L + 37. When a row is added, every
// offset below it has to be raised by hand, as nothing counts the lines.
void imprimirSimples(report::TextReport& rel, const ResumoCaixa& r, const CabecalhoCaixa& cab)
{
    using namespace relatorio_caixa;
    abrir(rel, cab);
    const int L = cabecalho(rel, cab, false);
    item(rel, L + 2, QStringLiteral("Saldo Inicial(+) R$"), r.saldo);
    item(rel, L + 3, QStringLiteral("Venda a vista(+) R$"), r.Dinheiro);
    item(rel, L + 4, QStringLiteral("Cheque a vista(+)R$"), r.chequesAVista());
    item(rel, L + 5, QStringLiteral("Cheques Pre(+).. R$"), r.chequesPre());
    item(rel, L + 6, QStringLiteral("Cartão(+)....... R$"), r.cartoesTotal());
    item(rel, L + 7, QStringLiteral("Ticket(+)....... R$"), r.ticket);
    item(rel, L + 8, QStringLiteral("Recebimento(+).. R$"), r.recebimento);
    item(rel, L + 9, QStringLiteral("Crediario....... R$"), r.crediarioTotal());
    separador(rel, L + 10);
    item(rel, L + 11, QStringLiteral("Sangria(-)...... R$"), r.sangria);
    item(rel, L + 12, QStringLiteral("Sobra / Falta... R$"), r.diferenca);
    item(rel, L + 13, QStringLiteral("Out. Receitas(+).R$"), r.Receitas);
    separador(rel, L + 14);
    item(rel, L + 15, QStringLiteral("Saldo em caixa(=) R$"), r.saldoCaixa, 1, 20, report::Bold);
    item(rel, L + 16, QStringLiteral("Saldo Líquido R$"), r.saldoLiquido(), 1, 20, report::Bold);
    // Without bills or account deposits line L + 17 stays empty and the sales total keeps its
    // place at L + 18. The row is set further right, at 35 and 58, so it stands apart from the
    // balances above it.
    if (r.temBoletosOuDepositos())
        item(rel, L + 17, QStringLiteral("TOTAL(Bol+Dp.C/C) R$:"), r.totalComBoletos(), 35, 58, report::Bold);
    item(rel, L + 18, QStringLiteral("Total de vendas. R$"), r.ReceitaVenda);
    item(rel, L + 19, QStringLiteral("Juros recebidos. R$"), r.ReceitaJuros);
    separador(rel, L + 20);
    item(rel, L + 21, QStringLiteral("Devoluções...... R$"), r.Devolucao);
    item(rel, L + 22, QStringLiteral("Renegociações... R$"), r.Renegociacao);
    item(rel, L + 23, QStringLiteral("Perdão.......... R$"), r.Perdao);
    separador(rel, L + 24);
    item(rel, L + 25, QStringLiteral("Desc.Total Cupom R$"), r.DescontoVenda);
    item(rel, L + 26, QStringLiteral("Desc.recebimento R$"), r.descontosRecebimento());
    rel.print(L + 28, 1, QStringLiteral("Qtd cupons :"));
    // The count is turned into a Currency only because printValue formats that type; fromUnits
    // takes whole units, so 12 coupons print as 12 under a mask without decimals.
    rel.printValue(L + 28, 20, QStringLiteral("###"), Currency::fromUnits(r.QtdCupons));
    rel.print(L + 29, 1, QStringLiteral("Média por cupom R$:"));
    // The label is printed in any case; the amount stays blank when the summary has no average to
    // give.
    if (r.temMediaCupons())
        rel.printValue(L + 29, 20, mascara, r.mediaCupons());
    rel.print(L + 37, 1, QStringLiteral(" "));
    rel.close();
}

void imprimirDetalhe(report::TextReport& rel, const ResumoCaixa& r, const CabecalhoCaixa& cab, bool relvendas)
{
    using namespace relatorio_caixa;
    abrir(rel, cab);
    const int L = cabecalho(rel, cab, true);
    // Entry of the right half, the counterpart of item() with its default columns.
    auto dir = [&rel](int linha, const QString& rotulo, Currency valor) { item(rel, linha, rotulo, valor, 40, 52); };
    auto titulo = [&rel](int linha, const QString& t) { rel.print(linha, 40, t, report::Bold); };

    item(rel, L + 2, QStringLiteral("Saldo Inicial... R$"), r.saldo);
    item(rel, L + 3, QStringLiteral("Venda à vista... R$"), r.Dinheiro - r.EntradaDh);
    item(rel, L + 4, QStringLiteral("Entradas........ R$"), r.EntradaDh);
    titulo(L + 4, QStringLiteral("Detalhe das entradas:"));
    dir(L + 5, QStringLiteral("Dinheiro"), r.EntradaDh);
    dir(L + 6, QStringLiteral("Cheque"), r.EntradaCh);
    dir(L + 7, QStringLiteral("Cartão"), r.EntradaCa);
    dir(L + 8, QStringLiteral("Ticket"), r.entradaTI);
    item(rel, L + 9, QStringLiteral("Cheque a vista.. R$"), r.chequesAVista());
    item(rel, L + 10, QStringLiteral("Cheques Pre..... R$"), r.chequesPre());
    item(rel, L + 11, QStringLiteral("Cartão.......... R$"), r.cartoesTotal());
    titulo(L + 11, QStringLiteral("Detalhe do cartão:"));
    // The two halves are unrelated on this line: the ticket total stands at the left while the
    // card breakdown, begun one line higher, goes on at the right.
    item(rel, L + 12, QStringLiteral("Ticket.......... R$"), r.ticket);
    dir(L + 12, QStringLiteral("Cartão"), r.cartao);
    dir(L + 13, QStringLiteral("Financiador"), r.agentefi);
    dir(L + 14, QStringLiteral("Financeira"), r.financiamento);
    separador(rel, L + 15);
    item(rel, L + 16, QStringLiteral("Recebimento..... R$"), r.recebimento);
    titulo(L + 16, QStringLiteral("Detalhe de Recebimentos:"));
    dir(L + 17, QStringLiteral("Dinheiro"), r.RecebimentoDH);
    dir(L + 18, QStringLiteral("Cheque"), r.RecebimentoCh);
    item(rel, L + 19, QStringLiteral("Juros recebidos. R$"), r.ReceitaJuros);
    dir(L + 19, QStringLiteral("Cartão"), r.RecebimentoCa);
    // Late-payment interest is the remainder after cheque and card interest, so the three parts
    // add up to the total on L + 19. Interest of 100 with 30 from cheques and 20 from cards leaves
    // 50 here.
    item(rel, L + 20, QStringLiteral("        De Mora  R$"), r.ReceitaJuros - r.JurosRecCh - r.JurosRecCA);
    dir(L + 20, QStringLiteral("Boleto"), r.RecebimentoBL);
    item(rel, L + 21, QStringLiteral("       De Cheque R$"), r.JurosRecCh);
    dir(L + 21, QStringLiteral("Dep.Conta:"), r.RecebimentoDC);
    item(rel, L + 22, QStringLiteral("       De Cartao R$"), r.JurosRecCA);
    item(rel, L + 24, QStringLiteral("Desc.recebimento R$"), r.descontosRecebimento());
    titulo(L + 24, QStringLiteral("Detalhe Descontos no recebimento:"));
    dir(L + 25, QStringLiteral("Desc.Capital"), r.DescontoReceb);
    dir(L + 26, QStringLiteral("Desc.Juros"), r.DescontoRecebJuros);
    item(rel, L + 28, QStringLiteral("Perdão.......... R$"), r.Perdao);
    titulo(L + 28, QStringLiteral("Detalhe de perdões:"));
    // Perdao covers capital and interest together, so the capital is what is left without the
    // interest: 80 forgiven with 15 of interest gives 65.
    dir(L + 29, QStringLiteral("Capital"), r.Perdao - r.Jurosperdao);
    dir(L + 30, QStringLiteral("Juros"), r.Jurosperdao);
    item(rel, L + 32, QStringLiteral("Renegociações... R$"), r.Renegociacao);
    titulo(L + 32, QStringLiteral("Detalhe Renegociações:"));
    // Only the interest is taken off: 300 renegotiated with 40 of interest gives 260 of capital,
    // whatever the discount on the next line is.
    dir(L + 33, QStringLiteral("Capital"), r.Renegociacao - r.JurosRenegoc);
    dir(L + 34, QStringLiteral("Desc.Cap"), r.DescontoCapRN);
    dir(L + 35, QStringLiteral("Juros"), r.JurosRenegoc);
    item(rel, L + 36, QStringLiteral("Devoluções...... R$"), r.Devolucao);
    titulo(L + 36, QStringLiteral("Detalhe devolucoes :"));
    dir(L + 37, QStringLiteral("Dev. Prod."), r.Devolucaoprd);
    dir(L + 38, QStringLiteral("Dev. Cred."), r.Devolucaocr);
    separador(rel, L + 39);
    item(rel, L + 40, QStringLiteral("Crediario....... R$"), r.crediarioTotal());
    titulo(L + 40, QStringLiteral("Detalhe do crediário:"));
    dir(L + 41, QStringLiteral("Cred. Vendas"), r.CrediarioVenda);
    dir(L + 42, QStringLiteral("Financiamentos"), r.crediario);
    dir(L + 43, QStringLiteral("Emprést. DH"), r.EmprestimoDH);
    dir(L + 44, QStringLiteral("Emprést. CH"), r.EmprestimoCH);
    dir(L + 45, QStringLiteral("Comp.Títulos"), r.CompraTI);
    item(rel, L + 46, QStringLiteral("Encargos gerados.R$"), r.encargos);
    item(rel, L + 48, QStringLiteral("Total de vendas. R$"), r.ReceitaVenda);
    titulo(L + 48, QStringLiteral("Detalhe Vendas:"));
    item(rel, L + 49, QStringLiteral("Desc.Total Cupom R$"), r.DescontoVenda);
    rel.print(L + 49, 40, QStringLiteral("Custo"));
    rel.print(L + 50, 40, QStringLiteral("Lucro"));
    // The labels for cost and profit are printed for everyone; without the right, asterisks take
    // the place of the figures. The right is not checked here, the caller passes it in.
    if (!relvendas) {
        rel.print(L + 49, 52, QStringLiteral("****"));
        rel.print(L + 50, 52, QStringLiteral("****    **,00%"));
    } else {
        rel.printValue(L + 49, 52, mascara, r.CustosVenda);
        // Keeps a zero cost away from the division below; fixed zero texts are printed for profit
        // and percentage instead.
        if (r.CustosVenda.isZero()) {
            rel.printRight(L + 50, 52, QStringLiteral("0,00"));
            rel.printRight(L + 50, 75, QStringLiteral("00.00%"));
        } else {
            rel.printValue(L + 50, 52, mascara, r.ReceitaVenda - r.CustosVenda);
            // Profit as a percentage of the cost, not of the sales: sales of 150 on a cost of 100
            // give (1.5 - 1) * 100 = 50. Sales below cost give a negative figure.
            const Currency margem = (r.ReceitaVenda / r.CustosVenda - Currency::fromUnits(1)) * 100;
            rel.printValue(L + 50, 70, QStringLiteral("##00.00%"), margem);
        }
    }
    separador(rel, L + 51);
    item(rel, L + 52, QStringLiteral("Sangria......... R$"), r.sangria);
    item(rel, L + 53, QStringLiteral("Sobra / Falta... R$"), r.diferenca);
    item(rel, L + 54, QStringLiteral("Outras Receitas... R$"), r.Receitas);
    separador(rel, L + 55);
    item(rel, L + 56, QStringLiteral("Saldo em caixa.. R$"), r.saldoCaixa, 1, 20, report::Bold);
    item(rel, L + 57, QStringLiteral("Saldo Líquido R$"), r.saldoLiquido(), 1, 20, report::Bold);
    // Here the row stays in the left half, in line with the two balances above it. When it is left
    // out, L + 58 is blank and the coupon lines do not move up.
    if (r.temBoletosOuDepositos())
        item(rel, L + 58, QStringLiteral("TOTAL(Bol+Dp.C/C)R$:"), r.totalComBoletos(), 1, 20, report::Bold);
    rel.print(L + 59, 1, QStringLiteral("Qtd cupons :"));
    rel.printValue(L + 59, 20, QStringLiteral("###"), Currency::fromUnits(r.QtdCupons));
    rel.print(L + 60, 1, QStringLiteral("Média por cupom R$:"));
    // The last line of the report: 64 for the operator scope, 63 for the others. As in the simple
    // report, the amount is left blank when there is no average.
    if (r.temMediaCupons())
        rel.printValue(L + 60, 20, mascara, r.mediaCupons());
    rel.close();
}

} // namespace cash
