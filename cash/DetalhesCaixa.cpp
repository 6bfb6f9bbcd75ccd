/*
 * Builds the contents of the detail windows: for a requested kind, a caption, a height and rows of
 * label and formatted value. Two overloads do the same work over different sources, one over a
 * single cash summary and one over the totals of a period. Most rows copy a stored part, while
 * profit, late interest and the capital parts are worked out by subtraction. The functions keep no
 * state and query nothing, so the result is as current as the totals passed in.
 */
#include "cash/DetalhesCaixa.h"

namespace cash {

namespace detalhes_caixa {
// Formats a part with two decimals and no thousands grouping. At least one digit stands before the
// decimals, so a zero part shows as a zero and not as an empty cell.
QString v(Currency c)
{
    return c.format(u"##0.00");
}
} // namespace detalhes_caixa

// Each kind but the last returns from inside the switch. DescontosRecebimento breaks out to the
// final return, which also serves a value without a case, so a new kind needs its own case or it
// will show the receipt discounts. relvendas matters to the TotalVendas window alone.
Detalhe detalhe(DetalheCaixa qual, const ResumoCaixa& r, bool relvendas)
{
    using detalhes_caixa::v;
    switch (qual) {
    case DetalheCaixa::Saldo:
        // The braces fill Detalhe in the order of its fields: caption, height, rows. The width is
        // left out and keeps its default of 340.
        return {QStringLiteral("Detalhes - > Saldo inicial e suprimento"),
                80,
                {{QStringLiteral("Suprimento"), v(r.suprimento)}}};
    case DetalheCaixa::Entradas:
        // The height is a constant and is not derived from the rows: 170 here for five rows, 80
        // above for one. Adding a row means choosing the height again.
        return {QStringLiteral("Detalhes - > Entradas"),
                170,
                {{QStringLiteral("Dinheiro"), v(r.EntradaDh)},
                 {QStringLiteral("Cheque"), v(r.EntradaCh)},
                 {QStringLiteral("Cartão"), v(r.EntradaCa)},
                 {QStringLiteral("Ticket"), v(r.entradaTI)},
                 {QStringLiteral("Agente Fin."), v(r.EntradaFI)}}};
    case DetalheCaixa::Cheques:
        // A row with an empty label is a sub-heading, with its text in the value column. The two
        // cheque labels occur twice, and just the sub-heading above them tells sale from
        // financing, so the order of the rows carries meaning.
        return {QStringLiteral("Detalhes - > Cheques"),
                220,
                {{QString(), QStringLiteral("Detalhe da venda")},
                 {QStringLiteral("Cheque à vista"), v(r.Cheque)},
                 {QStringLiteral("Cheque Pré-datado"), v(r.Chequepre)},
                 {QString(), QStringLiteral("Detalhe do financiamento")},
                 {QStringLiteral("Cheque à vista"), v(r.Chequefi)},
                 {QStringLiteral("Cheque Pré-datado"), v(r.Chequeprefi)},
                 {QStringLiteral("Troca ( factoring )"), v(r.TrocaCH)},
                 {QStringLiteral("Empréstimo"), v(r.EmprestimoCH)}}};
    case DetalheCaixa::Cartao:
        return {QStringLiteral("Detalhes - > Cartão de crédito"),
                120,
                {{QStringLiteral("Cartão de crédito"), v(r.cartao)},
                 {QStringLiteral("Agente financiador"), v(r.agentefi)},
                 {QStringLiteral("Financeira"), v(r.financiamento)}}};
    case DetalheCaixa::Crediario:
        return {QStringLiteral("Detalhes - > Crediário"),
                180,
                {{QStringLiteral("Vendas"), v(r.CrediarioVenda)},
                 {QStringLiteral("Financimentos"), v(r.crediario)},
                 {QStringLiteral("Empréstimo DH"), v(r.EmprestimoDH)},
                 {QStringLiteral("Compra títulos"), v(r.CompraTI)},
                 {QStringLiteral("Serviços"), v(r.CrediarioServicos)}}};
    case DetalheCaixa::Recebimento:
        // The first five rows split the receipts by means of payment; the charges and AV follow as
        // rows of their own. No total is computed or checked against them.
        return {QStringLiteral("Detalhes - > Recebimento"),
                300,
                {{QStringLiteral("Dinheiro"), v(r.RecebimentoDH)},
                 {QStringLiteral("Cheque"), v(r.RecebimentoCh)},
                 {QStringLiteral("Cartão"), v(r.RecebimentoCa)},
                 {QStringLiteral("Boleto"), v(r.RecebimentoBL)},
                 {QStringLiteral("Depósito"), v(r.RecebimentoDC)},
                 {QStringLiteral("Encargos"), v(r.encargosrecebidos)},
                 {QStringLiteral("AV"), v(r.recebimentoAV)}}};
    case DetalheCaixa::TotalVendas:
        // Without relvendas both cost and profit are masked, because either one would give away
        // the other by subtraction from the sales total. With sales of 1000.00 and a cost of
        // 600.00 the rows read 600.00 and 400.00, or "***" twice. The charges are shown in both
        // cases.
        return {QStringLiteral("Detalhes - > Total de vendas"),
                120,
                {{QStringLiteral("Custo"), relvendas ? v(r.CustosVenda) : QStringLiteral("***")},
                 {QStringLiteral("Lucro"), relvendas ? v(r.ReceitaVenda - r.CustosVenda) : QStringLiteral("***")},
                 {QStringLiteral("Encargos gerados"), v(r.encargos)}}};
    case DetalheCaixa::JurosRecebidos:
        // Late interest is what remains of the interest total after the cheque and card parts, so
        // the three rows add up to ReceitaJuros: 50.00 in total with 20.00 and 5.00 leaves 25.00.
        return {QStringLiteral("Detalhes - > Juros recebidos"),
                120,
                {{QStringLiteral("Juros de mora"), v(r.ReceitaJuros - r.JurosRecCh - r.JurosRecCA)},
                 {QStringLiteral("Juros de cheque"), v(r.JurosRecCh)},
                 {QStringLiteral("Juros de Cartão"), v(r.JurosRecCA)}}};
    case DetalheCaixa::Devolucoes:
        return {QStringLiteral("Detalhes - > Devoluções"),
                100,
                {{QStringLiteral("Troca por produtos"), v(r.Devolucaoprd)},
                 {QStringLiteral("Abatimento no crediário"), v(r.Devolucaocr)}}};
    case DetalheCaixa::Renegociacoes:
        // The renegotiated total includes its interest, so capital is the difference: 500.00 with
        // 80.00 of interest gives 420.00. The capital discount is shown beside it and takes no
        // part in the subtraction.
        return {QStringLiteral("Detalhes - > Renegociações"),
                100,
                {{QStringLiteral("Capital"), v(r.Renegociacao - r.JurosRenegoc)},
                 {QStringLiteral("Desc. Capital"), v(r.DescontoCapRN)},
                 {QStringLiteral("Juros"), v(r.JurosRenegoc)}}};
    case DetalheCaixa::Perdao:
        // Capital is again the total less its interest: 200.00 forgiven with 30.00 of interest
        // shows 170.00 and 30.00.
        return {
            QStringLiteral("Detalhes - > Perdão"),
            100,
            {{QStringLiteral("Capital"), v(r.Perdao - r.Jurosperdao)}, {QStringLiteral("Juros"), v(r.Jurosperdao)}}};
    // Leaves the switch for the return below, which builds this window.
    case DetalheCaixa::DescontosRecebimento:
        break;
    }
    return {QStringLiteral("Detalhes - > Descontos no recebimento"),
            100,
            {{QStringLiteral("Capital"), v(r.DescontoReceb)}, {QStringLiteral("Juros"), v(r.DescontoRecebJuros)}}};
}

// Mirrors the overload above for the period totals. TotaisPeriodo is a separate type whose fields
// partly differ in letter case, such as entradati for entradaTI or RecebimentoBl for
// RecebimentoBL, so the rows are written out again. A changed caption, label or row has to be
// changed in both overloads to keep the windows alike.
Detalhe detalhe(DetalheCaixa qual, const TotaisPeriodo& t)
{
    using detalhes_caixa::v;
    switch (qual) {
    case DetalheCaixa::Saldo:
        return {QStringLiteral("Detalhes - > Saldo inicial e suprimento"),
                80,
                {{QStringLiteral("Suprimento"), v(t.suprimento)}}};
    case DetalheCaixa::Entradas:
        return {QStringLiteral("Detalhes - > Entradas"),
                170,
                {{QStringLiteral("Dinheiro"), v(t.EntradaDh)},
                 {QStringLiteral("Cheque"), v(t.EntradaCh)},
                 {QStringLiteral("Cartão"), v(t.EntradaCa)},
                 {QStringLiteral("Ticket"), v(t.entradati)},
                 {QStringLiteral("Agente Fin."), v(t.EntradaFI)}}};
    case DetalheCaixa::Cheques:
        // ChequeFi and ChequepreFi are the counterparts of Chequefi and Chequeprefi in the
        // summary. The sub-heading rows work the same way and must stay directly above their
        // group.
        return {QStringLiteral("Detalhes - > Cheques"),
                220,
                {{QString(), QStringLiteral("Detalhe da venda")},
                 {QStringLiteral("Cheque à vista"), v(t.Cheque)},
                 {QStringLiteral("Cheque Pré-datado"), v(t.Chequepre)},
                 {QString(), QStringLiteral("Detalhe do financiamento")},
                 {QStringLiteral("Cheque à vista"), v(t.ChequeFi)},
                 {QStringLiteral("Cheque Pré-datado"), v(t.ChequepreFi)},
                 {QStringLiteral("Troca ( factoring )"), v(t.TrocaCH)},
                 {QStringLiteral("Empréstimo"), v(t.EmprestimoCH)}}};
    case DetalheCaixa::Cartao:
        return {QStringLiteral("Detalhes - > Cartão de crédito"),
                120,
                {{QStringLiteral("Cartão de crédito"), v(t.cartao)},
                 {QStringLiteral("Agente financiador"), v(t.agentefi)},
                 {QStringLiteral("Financeira"), v(t.financiamento)}}};
    case DetalheCaixa::Crediario:
        return {QStringLiteral("Detalhes - > Crediário"),
                180,
                {{QStringLiteral("Vendas"), v(t.CrediarioVenda)},
                 {QStringLiteral("Financimentos"), v(t.crediario)},
                 {QStringLiteral("Empréstimo DH"), v(t.EmprestimoDH)},
                 {QStringLiteral("Compra títulos"), v(t.CompraTI)},
                 {QStringLiteral("Serviços"), v(t.CrediarioServicos)}}};
    case DetalheCaixa::Recebimento:
        return {QStringLiteral("Detalhes - > Recebimento"),
                300,
                {{QStringLiteral("Dinheiro"), v(t.RecebimentoDH)},
                 {QStringLiteral("Cheque"), v(t.RecebimentoCh)},
                 {QStringLiteral("Cartão"), v(t.RecebimentoCa)},
                 {QStringLiteral("Boleto"), v(t.RecebimentoBl)},
                 {QStringLiteral("Depósito"), v(t.Recebimentodc)},
                 {QStringLiteral("Encargos"), v(t.encargosrecebidos)},
                 {QStringLiteral("AV"), v(t.recebimentoAV)}}};
    case DetalheCaixa::TotalVendas:
        // There is no masking flag in this overload, so cost and profit come out as numbers: sales
        // of 1500.00 less a cost of 900.00 show a profit of 600.00.
        return {QStringLiteral("Detalhes - > Total de vendas"),
                120,
                {{QStringLiteral("Custo"), v(t.CustosVenda)},
                 {QStringLiteral("Lucro"), v(t.ReceitaVenda - t.CustosVenda)},
                 {QStringLiteral("Encargos gerados"), v(t.encargos)}}};
    case DetalheCaixa::JurosRecebidos:
        // The same remainder as in the summary: interest not attributed to cheques or cards counts
        // as late interest.
        return {QStringLiteral("Detalhes - > Juros recebidos"),
                120,
                {{QStringLiteral("Juros de mora"), v(t.ReceitaJuros - t.JurosRecCh - t.JurosRecCA)},
                 {QStringLiteral("Juros de cheque"), v(t.JurosRecCh)},
                 {QStringLiteral("Juros de Cartão"), v(t.JurosRecCA)}}};
    case DetalheCaixa::Devolucoes:
        return {QStringLiteral("Detalhes - > Devoluções"),
                100,
                {{QStringLiteral("Troca por produtos"), v(t.Devolucaoprd)},
                 {QStringLiteral("Abatimento no crediário"), v(t.Devolucaocr)}}};
    case DetalheCaixa::Renegociacoes:
        // This window has its own size, 125 high and 320 wide, against 100 and the default 340 in
        // the summary's overload. The width follows the rows because largura is the last field of
        // Detalhe.
        return {QStringLiteral("Detalhes - > Renegociações"),
                125,
                {{QStringLiteral("Capital"), v(t.Renegociacao - t.JurosRenegoc)},
                 {QStringLiteral("Desc. Capital"), v(t.DescontoCapRN)},
                 {QStringLiteral("Juros"), v(t.JurosRenegoc)}},
                320};
    case DetalheCaixa::Perdao:
        return {
            QStringLiteral("Detalhes - > Perdão"),
            100,
            {{QStringLiteral("Capital"), v(t.Perdao - t.Jurosperdao)}, {QStringLiteral("Juros"), v(t.Jurosperdao)}}};
    case DetalheCaixa::DescontosRecebimento:
        break;
    }
    // Reached through the break above. Capital and interest discounts are stored separately here,
    // so neither is derived from the other.
    return {QStringLiteral("Detalhes - > Descontos no recebimento"),
            100,
            {{QStringLiteral("Capital"), v(t.DescontoReceb)}, {QStringLiteral("Juros"), v(t.DescontoRecebJuros)}}};
}

} // namespace cash
