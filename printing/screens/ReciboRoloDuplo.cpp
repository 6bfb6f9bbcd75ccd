// Roll layouts '03' (full receipt) and '05' (summary) printed twice side by side on 150 columns: every
// element goes into the left copy and, on the same row, into the right copy.

#include "printing/screens/ReciboRolo.h"

#include "printing/screens/TextoRolo.h"

#include <map>
#include <utility>

namespace printing {

namespace {

using report::TextReport;

// Printed from column 2, the 55 dashes of the left copy end at 56, clear of the right copy, which
// starts at 75 and ends at 129.
const QString separadorDuplo = QString(55, QLatin1Char('-'));

// Both copies of an element: at colE in the left copy and colD in the right one.
void par(TextReport& r, int colE, int colD, const QString& texto, unsigned estilo = report::Normal)
{
    // Neither print advances, so both land on the same row; the caller moves on with nextLine once
    // the row is complete. Both columns are passed in because the distance between the copies is
    // not constant: titles use 2 and 75, totals 46 and 121.
    r.print(r.line(), colE, texto, estilo);
    r.print(r.line(), colD, texto, estilo);
}

void parDireita(TextReport& r, int fimE, int fimD, const QString& texto)
{
    // fimE and fimD are the columns where the text ends, not where it starts.
    r.printRight(r.line(), fimE, texto);
    r.printRight(r.line(), fimD, texto);
}

void parValor(TextReport& r, int colE, int colD, const QString& mask, Currency valor)
{
    r.printValue(r.line(), colE, mask, valor);
    r.printValue(r.line(), colD, mask, valor);
}

void parCentro(TextReport& r, int colE, int colD, const QString& texto, unsigned estilo = report::Normal)
{
    rolo::centro(r, r.line(), colE, texto, estilo);
    rolo::centro(r, r.line(), colD, texto, estilo);
}

bool parceladoDuplo(const DadosCupom& d)
{
    // Same test as parcelado in ReciboRolo.cpp, which is local to that file. Changing one alone
    // would make '01' and '03' ask for a signature on different sales.
    return d.crediario > Currency() || d.cheque > Currency() || d.cartao > Currency();
}

// Items of both copies; cancelled rows are left out of '03' (which reads the live rows) and printed
// in '05' (which prints the rows as they were loaded). Returns the sum of the printed totals.
Currency itensDuplo(TextReport& r, const DadosCupom& d, bool resumo)
{
    Currency total;
    for (const ItemCupom& i : d.itens) {
        if (i.nrcontrole == 0 || (!resumo && i.cancelado))
            continue;
        // '05' identifies the item by codigobarras and falls back to codigo when that is empty;
        // '03' prints codigo.
        const QString codigo = resumo && !i.codigobarras.isEmpty() ? i.codigobarras : i.codigo;
        par(r, 1, 75, codigo + QStringLiteral("- ") + i.produto);
        r.nextLine();
        // '03' prints i.preco. '05' shows the price before the discount when encargos is zero:
        // precooriginal 9.00 and descontovalor 1.00 give 10.00.
        const Currency preco = resumo && d.encargos == Currency() ? i.precooriginal + i.descontovalor : i.preco;
        parDireita(r, 30, 105,
                   rolo::mascara(QStringLiteral("##0.00"), i.quantidade) + QStringLiteral(" X ") +
                       rolo::mascara(resumo ? QStringLiteral("#,##0.00") : QStringLiteral("#,#00.00"), preco));
        parValor(r, 38, 113, QStringLiteral("#0.00%"), i.descontoperc);
        parValor(r, 48, 123, QStringLiteral("#,##0.00"), i.total);
        r.nextLine();
        total += i.total;
    }
    return total;
}

void servicosDuplo(TextReport& r, const DadosCupom& d)
{
    // Returns before the blank row, so a sale without services leaves no gap.
    if (d.valorServicos <= Currency())
        return;
    r.nextLine();
    par(r, 1, 75, QStringLiteral("VALOR DOS SERVIÇOS ...."));
    // The gross is rebuilt from the net amount: 80.00 with 20.00 off prints 100.00, 20.00 and
    // 80.00.
    parValor(r, 25, 100, QStringLiteral("#,##0.00"), d.valorServicos + d.descontoServicos);
    parValor(r, 35, 113, QStringLiteral("#,##0.00"), d.descontoServicos);
    parValor(r, 48, 123, QStringLiteral("#,##0.00"), d.valorServicos);
    r.nextLine();
}

// The pen goes down once for each pair of copies. The amounts under the items start from the sum
// itensDuplo returns, so the items must be drawn before the totals.
void desenharP2(TextReport& r, const DadosCupom& d)
{
    r.setLine(1);
    if (d.cabecalho) {
        for (const QString& t :
             {d.fantasia, d.endereco, d.bairro + QLatin1Char('-') + d.cidade + QLatin1Char('-') + d.estado,
              QStringLiteral("Fone:") + d.telefone1}) {
            par(r, 2, 75, t, rolo::cpi17);
            r.nextLine();
        }
    }
    par(r, 2, 75,
        d.preVenda ? QStringLiteral("****  P R E - V E N D A  ****")
                   : QStringLiteral("****  C U P O M  D E   V E N D A  ****"));
    r.nextLine();
    par(r, 2, 75,
        QStringLiteral("Vendedor: ") + d.vendedor + QLatin1Char('-') + d.nomeVendedor +
            (d.preVenda ? QStringLiteral(" Pré-Venda.: ") : QStringLiteral(" Doc.: ")) + QString::number(d.documento));
    r.nextLine();
    par(r, 2, 75, d.dataHora + QStringLiteral("    Op.: ") + d.operador);
    r.nextLine();

    // A cheque brings the customer block here as well, whereas desenharP prints it for crediario
    // alone; cartao by itself does not.
    if (d.crediario != Currency() || d.cheque != Currency()) {
        const ClienteCupom& c = d.cliente;
        par(r, 2, 75, separadorDuplo);
        r.nextLine();
        for (const QString& t : {QStringLiteral("Cliente: ") + c.codigo + QLatin1Char('-') + c.nome,
                                 QStringLiteral("cpf/cnpj: ") + c.cpf + c.cnpj,
                                 QStringLiteral("Endereço: ") + c.endereco + QStringLiteral(", ") + c.numero,
                                 c.bairro + QLatin1Char('-') + c.cidade + QLatin1Char('-') + c.estado,
                                 QStringLiteral("Fone:") + c.telefone}) {
            par(r, 1, 75, t, rolo::cpi17);
            r.nextLine();
        }
        if (!d.classe.isEmpty()) {
            par(r, 1, 75, QStringLiteral("Classif..: ") + d.classe, rolo::cpi17);
            r.nextLine();
        }
    }

    par(r, 2, 75, separadorDuplo);
    r.nextLine();
    par(r, 1, 75, QStringLiteral("Produto           Qtd X Preço          Desc.      Total"));
    r.nextLine();
    par(r, 2, 75, separadorDuplo);
    r.nextLine();
    // The totals below come from this sum and not from d.soma: items of 100.00 with desconto 10.00
    // print 100.00 as gross and 90.00 as total.
    const Currency totalCupom = itensDuplo(r, d, false);
    servicosDuplo(r, d);

    par(r, 2, 75, separadorDuplo);
    r.nextLine();
    par(r, 1, 75, QStringLiteral("Valor total bruto ="));
    parValor(r, 46, 121, QStringLiteral("###,##0.00"), totalCupom);
    r.nextLine();
    par(r, 1, 75, QStringLiteral("(-) Descontos ="));
    parDireita(r, 56, 131, d.desconto.format(u"##0.00"));
    r.nextLine();
    par(r, 1, 75, QStringLiteral("PAGO EM DH ="));
    parValor(r, 52, 127, QStringLiteral("##.00"), d.totalPago);
    r.nextLine();
    par(r, 1, 75, QStringLiteral("TROCO ="));
    parDireita(r, 56, 131, d.troco.format(u"##0.00"));
    r.nextLine();
    par(r, 1, 75, QStringLiteral("TOTAL DO CUPOM ="));
    parValor(r, 46, 121, QStringLiteral("###,##0.00"), totalCupom - d.desconto);
    r.nextLine();
    par(r, 2, 75, separadorDuplo);
    r.nextLine();

    // The payment table, one line per due date and payment type carrying the sum of its lines.
    par(r, 1, 75, QStringLiteral("  PARCELA    TIPO       VENCIMENTO            VALOR R$"));
    r.nextLine();
    std::vector<PagamentoCupom> grupos;
    // posicao finds a group by date and type, while grupos keeps the order in which the groups
    // first appeared, which the map alone would lose by sorting its keys. It stores an index
    // because push_back may move the elements and leave a pointer dangling.
    std::map<std::pair<QDate, QString>, size_t> posicao;
    for (const PagamentoCupom& p : d.pagamentos) {
        const auto chave = std::make_pair(p.vencimento, p.tipopagamento);
        auto it = posicao.find(chave);
        if (it == posicao.end()) {
            // size() before push_back is the index the new group is about to get; swapping the two
            // lines would store one too many.
            posicao.emplace(chave, grupos.size());
            grupos.push_back(p);
        } else {
            // Only the amount is added up; nrparcela stays that of the group's first line. Cheque
            // 50.00, card 30.00 and cheque 20.00 on one date become two rows, 70.00 and 30.00.
            grupos[it->second].valor += p.valor;
        }
    }
    for (const PagamentoCupom& p : grupos) {
        par(r, 5, 80, p.nrparcela);
        par(r, 15, 90, p.tipopagamento);
        par(r, 25, 100, rolo::dataTexto(p.vencimento));
        parValor(r, 46, 121, QStringLiteral("###,##0.00"), p.valor);
        r.nextLine();
    }
    // Only the signature depends on this test; the payment table above prints either way, with
    // just its heading when pagamentos is empty.
    if (parceladoDuplo(d)) {
        parCentro(r, 28, 103, QStringLiteral("Estou ciente do débito acima relacionado"), rolo::cpi17);
        r.nextLine();
        par(r, 1, 75, QStringLiteral("Ass.:"));
        r.nextLine();
        par(r, 2, 75, separadorDuplo);
        r.nextLine();
    }
    if (d.encargos > Currency()) {
        r.nextLine();
        par(r, 1, 75, QStringLiteral("Capital financiado ="));
        parValor(r, 46, 121, QStringLiteral("###,##0.00"), totalCupom - d.encargos);
        r.nextLine();
    }
    for (const QString& obs : d.observacoes) {
        par(r, 2, 75, obs);
        r.nextLine();
    }
    par(r, 28, 103, QStringLiteral("***  SEM VALOR FISCAL  ***"));
    r.nextLine();

    const EntregaCupom& e = d.entrega;
    // ativa alone decides here, while entregaRolo also asks for an address.
    if (e.ativa) {
        r.nextLine(2);
        for (const QString& t : {QStringLiteral("Endereço de Entrega:"), QStringLiteral("Nome:") + e.responsavel,
                                 e.endereco + QStringLiteral(" ,") + e.numero, e.cep + QLatin1Char(' ') + e.bairro,
                                 e.cidade + QLatin1Char(' ') + e.uf,
                                 QStringLiteral("Data/Hora: ") + e.data + QStringLiteral("  ") + e.hora}) {
            par(r, 2, 77, t);
            r.nextLine();
        }
    }
    if (!e.observacao.isEmpty()) {
        r.nextLine(2);
        par(r, 2, 77, QStringLiteral("Obs:") + e.observacao.mid(0, 60));
        // Three more pieces start at 60, 120 and 180, so 240 characters fit and the rest is
        // dropped. A note of 130 characters prints 60, 60, 10 and an empty row, since mid past the
        // end gives an empty string.
        for (int inicio = 60; inicio < 240; inicio += 60) {
            r.nextLine();
            par(r, 2, 77, e.observacao.mid(inicio, 60));
        }
    }
    rolo::avancoFinal(r, d.avancoLinhas);
}

void desenharRes2(TextReport& r, const DadosCupom& d)
{
    r.setLine(1);
    if (d.cabecalho) {
        par(r, 2, 75, d.fantasia, rolo::cpi17);
        r.nextLine();
    }
    parCentro(r, 28, 103,
              d.preVenda ? QStringLiteral("****  P R E    V E N D A  ****")
                         : QStringLiteral("****  C U P O M  D E   V E N D A  ****"));
    r.nextLine();
    parCentro(r, 28, 103,
              QStringLiteral("Vendedor: ") + d.vendedor + QLatin1Char('-') + d.nomeVendedor +
                  (d.preVenda ? QStringLiteral(" Pré-Venda.: ") : QStringLiteral(" Doc.: ")) +
                  QString::number(d.documento));
    r.nextLine();
    parCentro(r, 28, 103, d.dataHora + QStringLiteral("    Op.: ") + d.operador);
    r.nextLine();
    if (d.crediario != Currency() || d.cheque != Currency()) {
        par(r, 2, 75, separadorDuplo);
        r.nextLine();
        par(r, 1, 75, QStringLiteral("Cliente: ") + d.cliente.codigo + QLatin1Char('-') + d.cliente.nome, rolo::cpi17);
        r.nextLine();
    }
    // Runs with or without a customer, so a blank row stands above the column heading in both
    // cases; the customer row has already been ended by its own nextLine.
    r.nextLine();
    par(r, 1, 75, QStringLiteral("Produto           Qtd X Preço          Desc.      Total"));
    r.nextLine();
    par(r, 2, 75, separadorDuplo);
    r.nextLine();
    // true selects the summary's rules in itensDuplo, among them codigobarras first and the price
    // before the discount.
    const Currency totalCupom = itensDuplo(r, d, true);
    par(r, 2, 75, separadorDuplo);
    r.nextLine();
    servicosDuplo(r, d);
    if (d.desconto != Currency()) {
        par(r, 1, 75, QStringLiteral("DESCONTO ="));
        parValor(r, 46, 121, QStringLiteral("###,##0.00"), d.desconto);
        r.nextLine();
    }
    par(r, 1, 75, QStringLiteral("TOTAL DO CUPOM ="));
    // desconto is subtracted here because totalCupom is the sum of the item totals; desenharResumo
    // prints d.soma, which is already net.
    parValor(r, 46, 121, QStringLiteral("###,##0.00"), totalCupom - d.desconto);
    r.nextLine();
    par(r, 28, 103, QStringLiteral("***  SEM VALOR FISCAL  ***"));
    rolo::avancoFinal(r, d.avancoLinhas);
}

} // namespace

TextReport Imprimir_p2(const DadosCupom& d)
{
    // 150 columns leave room for the right copy, whose rows start at column 75 and whose note,
    // with its label, can reach column 140.
    return rolo::montar(150, QStringLiteral("cupom de venda"), [&](TextReport& r) { desenharP2(r, d); });
}

TextReport Imprimir_res2(const DadosCupom& d)
{
    return rolo::montar(150, QStringLiteral("cupom de venda"), [&](TextReport& r) { desenharRes2(r, d); });
}

} // namespace printing
