// Roll layouts '01' (full receipt) and '04' (summary), 55 columns, and '12', the summary on the
// 40 columns of the MP-4200.

#include "printing/screens/ReciboRolo.h"

#include "printing/screens/TextoRolo.h"

namespace printing {

namespace {

using report::TextReport;
using namespace rolo;

// Must stay above resumo04, which copies it: these globals are initialised in the order of their
// definitions, so a later one would be read before it is built. The 53 dashes, printed from column
// 2, end at column 54 of the 55.
const QString separadorRolo = QString(53, QLatin1Char('-'));

bool parcelado(const DadosCupom& d)
{
    // One positive amount is enough. With all three at zero desenharP leaves out the payment table
    // and the signature.
    return d.crediario > Currency() || d.cheque > Currency() || d.cartao > Currency();
}

// The items of layouts '01' and '04': the live numbered rows, each on two rows; returns their total.
Currency itensRolo(TextReport& r, const DadosCupom& d, bool precoAntesDoDesconto)
{
    Currency total;
    for (const ItemCupom& i : d.itens) {
        // Both tests come before the first print, so a skipped item takes no row and adds nothing
        // to total.
        if (i.nrcontrole == 0 || i.cancelado)
            continue;
        r.print(r.line(), 1, i.codigo + QStringLiteral("- ") + i.produto);
        r.nextLine();
        // The price before the discount needs both the flag and encargos at zero: precooriginal
        // 9.00 plus descontovalor 1.00 gives 10.00. In the other cases i.preco is printed as it
        // stands.
        const Currency preco =
            precoAntesDoDesconto && d.encargos == Currency() ? i.precooriginal + i.descontovalor : i.preco;
        // The text ends at column 30 and grows to the left, so a long quantity or unit does not
        // push into the percentage at 38.
        r.printRight(r.line(), 30,
                     mascara(QStringLiteral("##0.00"), i.quantidade) + QLatin1Char(' ') + i.unidade +
                         QStringLiteral(" X ") + mascara(QStringLiteral("#,##0.00"), preco));
        r.printValue(r.line(), 38, QStringLiteral("#0.00%"), i.descontoperc);
        r.printValue(r.line(), 47, QStringLiteral("#,##0.00"), i.total);
        r.nextLine();
        total += i.total;
    }
    return total;
}

void servicosRolo(TextReport& r, const DadosCupom& d, int c1, int c2, int c3)
{
    // Without services the pen does not move, not even by the blank row below, so both callers can
    // call this unconditionally.
    if (d.valorServicos <= Currency())
        return;
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("VALOR DOS SERVIÇOS ...."));
    // valorServicos is the net amount, so the gross is rebuilt from it: 80.00 net with 20.00 off
    // prints 100.00, 20.00 and 80.00.
    r.printValue(r.line(), c1, QStringLiteral("#,##0.00"), d.valorServicos + d.descontoServicos);
    r.printValue(r.line(), c2, QStringLiteral("#,##0.00"), d.descontoServicos);
    r.printValue(r.line(), c3, QStringLiteral("#,##0.00"), d.valorServicos);
    r.nextLine();
}

void entregaRolo(TextReport& r, const DadosCupom& d)
{
    const EntregaCupom& e = d.entrega;
    // The address block needs both an active delivery and an address; the note further down
    // depends on neither and prints whenever it has text.
    if (e.ativa && !e.endereco.isEmpty()) {
        r.nextLine(2);
        r.print(r.line(), 2, QStringLiteral("Endereço de Entrega:"), cpi12);
        r.nextLine();
        r.print(r.line(), 2, QStringLiteral("Nome:") + e.responsavel, cpi12);
        r.nextLine();
        r.print(r.line(), 2, e.endereco + QStringLiteral(" ,") + e.numero, cpi12);
        r.nextLine();
        r.print(r.line(), 2, e.cep + QLatin1Char(' ') + e.bairro, cpi12);
        r.nextLine();
        r.print(r.line(), 2, e.cidade + QLatin1Char(' ') + e.uf, cpi12);
        r.nextLine();
        r.print(r.line(), 2, QStringLiteral("Data/Hora: ") + e.data + QStringLiteral("  ") + e.hora, cpi12);
        r.nextLine(2);
        r.print(r.line(), 2, QStringLiteral(" Recebi as mercadorias constantes no pedido acima em ___/___/____ "),
                cpi12);
        r.nextLine(3);
        r.print(r.line(), 2,
                QStringLiteral(" ------------------------   -----------------------   ------------------------"),
                cpi12);
        r.nextLine();
        r.print(r.line(), 2, QStringLiteral("      cliente                      separador                 conferente"),
                cpi12);
    }
    if (!e.observacao.isEmpty()) {
        r.nextLine(2);
        // The note is cut into four pieces of 30 characters and whatever follows the 120th is
        // dropped. mid past the end gives an empty string, so a note of 70 characters prints 30,
        // 30, 10 and an empty row.
        r.print(r.line(), 1, QStringLiteral("Obs: ") + e.observacao.mid(0, 30), cpi12);
        r.nextLine();
        r.print(r.line(), 15, e.observacao.mid(30, 30));
        r.nextLine();
        r.print(r.line(), 15, e.observacao.mid(60, 30));
        r.nextLine();
        centro(r, r.line(), 15, e.observacao.mid(90, 30));
    }
}

// The blocks print at r.line() and then advance, so the pen stands on a free row when the next one
// starts. A block added here must do the same, or the next text lands on its last row.
void desenharP(TextReport& r, const DadosCupom& d)
{
    r.setLine(1);
    // Switches only the separator and the company rows; date, title, seller and document number
    // print in either case.
    if (d.cabecalho) {
        r.print(r.line(), 2, separadorRolo);
        r.nextLine();
        // An empty field still takes its row, as nextLine runs for each text.
        for (const QString& t :
             {d.fantasia, d.endereco, d.bairro + QLatin1Char('-') + d.cidade + QLatin1Char('-') + d.estado,
              QStringLiteral("Fone:") + d.telefone1}) {
            centro(r, r.line(), 28, t);
            r.nextLine();
        }
    }
    centro(r, r.line(), 28, d.dataHora + QStringLiteral("    Op.: ") + d.operador);
    r.nextLine();
    centro(r, r.line(), 28,
           d.preVenda ? QStringLiteral("****  P R É - V E N D A  ****")
                      : QStringLiteral("****  C U P O M  D E   V E N D A  ****"));
    r.nextLine();
    centro(r, r.line(), 28, QStringLiteral("Vendedor: ") + d.vendedor + QLatin1Char('-') + d.nomeVendedor);
    r.nextLine();
    centro(r, r.line(), 28,
           (d.preVenda ? QStringLiteral("N. pre-venda: ") : QStringLiteral("Documento: ")) +
               QString::number(d.documento),
           cpi10);
    r.nextLine();

    // Only crediario brings the full customer block. A sale on cheque or cartao alone skips it and
    // names the customer under the signature instead, through parcelado.
    if (d.crediario != Currency()) {
        const ClienteCupom& c = d.cliente;
        r.print(r.line(), 2, separadorRolo);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Cliente: ") + c.codigo + QLatin1Char('-') + c.nome);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("cpf/cnpj: ") + c.cpf + c.cnpj, cpi17);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Endereço: ") + c.endereco + QLatin1Char(',') + c.numero, cpi17);
        r.nextLine();
        r.print(r.line(), 1, c.bairro + QLatin1Char('-') + c.cidade + QLatin1Char('-') + c.estado, cpi17);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Fone:") + c.telefone, cpi17);
        r.nextLine();
        if (!d.classe.isEmpty()) {
            r.print(r.line(), 1, QStringLiteral("Classif..: ") + d.classe, cpi17);
            r.nextLine();
        }
    }

    r.print(r.line(), 2, separadorRolo);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Produto           Qtd X Preço         Desc.     Total"));
    r.nextLine();
    // false makes '01' show i.preco as the unit price whatever encargos holds, unlike
    // desenharResumo.
    itensRolo(r, d, false);
    servicosRolo(r, d, 30, 38, 47);

    r.print(r.line(), 2, separadorRolo);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Valor total bruto ="));
    // soma is what remains after the discount: 90.00 with desconto 10.00 prints 100.00 here and
    // 90.00 as the coupon total.
    r.printValue(r.line(), 46, QStringLiteral("#,##0.00"), d.soma + d.desconto);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("(-) Descontos ="));
    r.printValue(r.line(), 46, QStringLiteral("#,##0.00"), d.desconto);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("TOTAL PAGO EM DH ="));
    r.printValue(r.line(), 46, QStringLiteral("#,##0.00"), d.totalPago);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("TROCO ="));
    r.printValue(r.line(), 46, QStringLiteral("#,##0.00"), d.troco);
    r.nextLine(2);
    r.print(r.line(), 1, QStringLiteral("TOTAL DO CUPOM ="));
    r.printValue(r.line(), 34, QStringLiteral("#,##0.00"), d.soma, cpi10);
    r.nextLine();
    r.print(r.line(), 2, separadorRolo);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("  Op.: ") + d.operador);
    if (!d.preVenda)
        centro(r, r.line(), 38, QStringLiteral(" Doc.: ") + QString::number(d.documento), cpi10);
    r.nextLine();

    // pagamentos does not decide this: with the three amounts at zero its lines stay unprinted,
    // even if there are some.
    if (parcelado(d)) {
        r.print(r.line(), 1, QStringLiteral("  PARCELA    TIPO       VENCIMENTO            VALOR R$"));
        r.nextLine();
        for (const PagamentoCupom& p : d.pagamentos) {
            r.print(r.line(), 5, p.nrparcela);
            r.print(r.line(), 15, p.tipopagamento);
            r.print(r.line(), 25, dataTexto(p.vencimento));
            r.printValue(r.line(), 46, QStringLiteral("#,##0.00"), p.valor);
            r.nextLine();
        }
        centro(r, r.line(), 28, QStringLiteral("Estou ciente do débito acima relacionado"), cpi17);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Ass.:"));
        r.nextLine();
        r.print(r.line(), 2, separadorRolo);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Cliente: ") + d.cliente.codigo + QLatin1Char('-') + d.cliente.nome);
        r.nextLine();
    }
    if (d.encargos > Currency()) {
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Capital financiado ="));
        // soma carries encargos, so 110.00 with encargos 10.00 prints 100.00.
        r.printValue(r.line(), 43, QStringLiteral("###,##0.00"), d.soma - d.encargos);
        r.nextLine();
    }
    for (const QString& obs : d.observacoes) {
        centro(r, r.line(), 28, obs);
        r.nextLine();
    }
    r.nextLine();
    entregaRolo(r, d);
    avancoFinal(r, d.avancoLinhas);
}

// The summary's measures: '04' on 55 columns, '12' (the MP-4200) on 40.
struct MedidasResumo {
    // Both tables below fill these fields by position, and many are plain int: a field moved or
    // inserted here can shift the values silently, so change the struct and both initialisers
    // together.
    QString separador;
    int centro;                           // column the header, title, seller and date lines centre on
    bool separadorNoCabecalho;            // '04' opens with the separator, '12' with a single blank
    QString tituloVenda, tituloPreVenda;
    QString colunas;                      // the column heading
    int limiteDescricao;                  // characters of code and product on the item's first row (0: all)
    int fimQuantidade, colPercentual, colTotal; // the item's second row
    int servico1, servico2, servico3;
    int colValor;                         // "DESCONTO =" and "TOTAL DO CUPOM =" values
};

// The item columns 30, 38 and 47 are those of itensRolo, but the service values sit at 25, 35 and
// 47, where desenharP passes 30, 38 and 47.
const MedidasResumo resumo04{separadorRolo,
                             28,
                             true,
                             QStringLiteral("****  C U P O M  D E   V E N D A  ****"),
                             QStringLiteral("****  P R E - V E N D A  ****"),
                             QStringLiteral("Produto           Qtd X Preço          Desc.      Total"),
                             0,
                             30,
                             38,
                             47,
                             25,
                             35,
                             47,
                             46};

// Measured for 40 columns: the 35 dashes from column 2 end at 36, the description is cut at 40
// characters, and the item values sit at 20, 26 and 30.
const MedidasResumo resumo12{QString(35, QLatin1Char('-')),
                             20,
                             false,
                             QStringLiteral("*  C U P O M  D E   V E N D A  *"),
                             QStringLiteral("*  P R E - V E N D A  *"),
                             QStringLiteral("Produto   Qtd X Preço     Desc      Total"),
                             40,
                             20,
                             26,
                             30,
                             25,
                             35,
                             40,
                             30};

// Draws both summaries with the same steps. What differs between '04' and '12' comes from m, so
// another width needs another table and not another branch.
void desenharResumo(TextReport& r, const DadosCupom& d, const MedidasResumo& m)
{
    r.setLine(1);
    if (d.cabecalho) {
        if (m.separadorNoCabecalho)
            r.print(r.line(), 2, m.separador);
        else
            r.print(r.line(), 2, QStringLiteral(" "));
        r.nextLine();
        centro(r, r.line(), m.centro, d.fantasia);
        r.nextLine();
    }
    centro(r, r.line(), m.centro, d.preVenda ? m.tituloPreVenda : m.tituloVenda);
    r.nextLine();
    centro(r, r.line(), m.centro,
           QStringLiteral("Vendedor: ") + d.vendedor + QLatin1Char('-') + d.nomeVendedor +
               (d.preVenda ? QStringLiteral(" Pré-Venda.: ") : QStringLiteral(" Doc.: ")) +
               QString::number(d.documento));
    r.nextLine();
    centro(r, r.line(), m.centro, d.dataHora + QStringLiteral("    Op.: ") + d.operador);
    r.nextLine();
    if (d.crediario != Currency()) {
        r.print(r.line(), 2, m.separador);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Cliente: ") + d.cliente.codigo + QLatin1Char('-') + d.cliente.nome);
    }
    // This advance serves both cases: after a customer it ends that row, and without one it leaves
    // a blank row above the column heading.
    r.nextLine();
    r.print(r.line(), 1, m.colunas);
    r.nextLine();
    r.print(r.line(), 2, m.separador);
    r.nextLine();
    for (const ItemCupom& i : d.itens) {
        if (i.nrcontrole == 0 || i.cancelado)
            continue;
        const QString descricao = i.codigo + QStringLiteral("- ") + i.produto;
        // The test for 0 is needed because left(0) would give an empty text instead of the whole
        // one.
        r.print(r.line(), 1, m.limiteDescricao > 0 ? descricao.left(m.limiteDescricao) : descricao);
        r.nextLine();
        // The same choice that itensRolo makes with its flag set: the price before the discount,
        // unless there are encargos.
        const Currency preco = d.encargos == Currency() ? i.precooriginal + i.descontovalor : i.preco;
        r.printRight(r.line(), m.fimQuantidade,
                     mascara(QStringLiteral("##0.00"), i.quantidade) + QLatin1Char(' ') + i.unidade +
                         QStringLiteral(" X ") + mascara(QStringLiteral("#,##0.00"), preco));
        r.printValue(r.line(), m.colPercentual, QStringLiteral("#0.00%"), i.descontoperc);
        r.printValue(r.line(), m.colTotal, QStringLiteral("#,##0.00"), i.total);
        r.nextLine();
    }
    r.print(r.line(), 2, m.separador);
    r.nextLine();
    servicosRolo(r, d, m.servico1, m.servico2, m.servico3);
    // The discount row is for information: soma is already net, so 90.00 prints as the total under
    // a discount of 10.00 and nothing is subtracted here.
    if (d.desconto != Currency()) {
        r.print(r.line(), 1, QStringLiteral("DESCONTO ="));
        r.printValue(r.line(), m.colValor, QStringLiteral("###,##0.00"), d.desconto);
        r.nextLine();
    }
    r.print(r.line(), 1, QStringLiteral("TOTAL DO CUPOM ="));
    r.printValue(r.line(), m.colValor, QStringLiteral("###,##0.00"), d.soma);
    r.nextLine();
    centro(r, r.line(), m.centro, QStringLiteral("*** CUPOM SEM VALOR FISCAL ***"));
    // The last text is not followed by nextLine, so avancoFinal takes over on its row.
    avancoFinal(r, d.avancoLinhas);
}

} // namespace

TextReport Imprimir_p(const DadosCupom& d)
{
    // The width has to match the columns written into desenharP, whose separator reaches column
    // 54. The lambda holds d by reference, so it must run before this call returns.
    return montar(55, QStringLiteral("cupom de venda"), [&](TextReport& r) { desenharP(r, d); });
}

TextReport Imprimir_res1(const DadosCupom& d)
{
    return montar(55, QStringLiteral("cupom de venda"), [&](TextReport& r) { desenharResumo(r, d, resumo04); });
}

TextReport Imprimir_cupom_mp4200(const DadosCupom& d)
{
    // 40 and resumo12 belong together: with resumo04 the totals at column 47 would lie beyond the
    // width.
    return montar(40, QStringLiteral("cupom de venda"), [&](TextReport& r) { desenharResumo(r, d, resumo12); });
}

} // namespace printing
