/*
 * Turns a sale or pre-sale into an ordered list of texts and feeds them to the thermal printer.
 * linhasCupomTermica only reads DadosCupom and touches no device, so its result can be checked
 * without a printer. ImprimirCupomBematechTermica walks that list between the logo and the paper
 * cut, passing each answer through one lambda that fills the result. The two share no state beyond
 * the data passed in.
 */
#include "printing/screens/ReciboTermica.h"

#include "fiscal/ImpressoraTermica.h"
#include "platform/files/Paths.h"
#include "printing/screens/TextoRolo.h"

namespace printing {

namespace recibo_termica {

const QString crlf = QStringLiteral("\r\n");

QString valor(const QString& mask, Currency v)
{
    return rolo::mascara(mask, v);
}

} // namespace recibo_termica

std::vector<LinhaTermica> linhasCupomTermica(const DadosCupom& d)
{
    using recibo_termica::crlf;
    using recibo_termica::valor;
    std::vector<LinhaTermica> l;
    // Each text ends with CR LF; those ending in a blank line carry one CR LF more.
    const auto add = [&](const QString& texto, int tipo, bool negrito, bool sublinhado = false) {
        // The struct takes underline before bold, the reverse of this lambda's own parameters, so
        // add(x, 2, true) is bold and not underlined.
        l.push_back(LinhaTermica{texto + crlf, tipo, sublinhado, negrito});
    };
    const QString separador(45, QLatin1Char('-'));
    // One positive amount among the three is enough to print the instalment table and the
    // signature block; a sale with none of them gets neither.
    const bool parcelado = d.crediario > Currency() || d.cheque > Currency() || d.cartao > Currency();

    add(d.fantasia, 2, true, true);
    // Three lines travel as one text: address, district-city-state and phone. The closing CR LF
    // plus the one from add leaves a blank line below.
    add(d.endereco + crlf + d.bairro + QLatin1Char('-') + d.cidade + QLatin1Char('-') + d.estado + crlf +
            QStringLiteral("Fone : ") + d.telefone1 + crlf,
        1, false);
    if (!d.preVenda) {
        add(QStringLiteral("****  C U P O M  D E   V E N D A  ****"), 2, true);
        add(QStringLiteral("Vendedor: ") + d.vendedor + QLatin1Char('-') + d.nomeVendedor + QStringLiteral(" Doc.: ") +
                QString::number(d.documento),
            2, true);
    } else {
        add(QStringLiteral("****  P R E - V E N D A  ****"), 2, true);
        add(QStringLiteral("Vendedor: ") + d.vendedor + QLatin1Char('-') + d.nomeVendedor +
                QStringLiteral(" Pré-Venda.: ") + QString::number(d.documento),
            2, true);
    }
    add(d.dataHora + QStringLiteral("Op.:") + d.operador, 2, true);
    // Depends on crediario alone: a sale by cheque or card names the customer only in the
    // signature block further down.
    if (!d.crediario.isZero())
        add(QStringLiteral("Cliente: ") + d.cliente.codigo + QLatin1Char('-') + d.cliente.nome, 2, true);
    add(QStringLiteral("Produto        Qtd X Preço      Desc.      Total"), 1, true);
    add(separador, 2, true);
    for (const ItemCupom& i : d.itens) {
        // Skipped items leave no trace on the paper, and the total below is d.soma as received,
        // not a sum of the lines printed here.
        if (i.nrcontrole == 0 || i.cancelado)
            continue;
        // With charges the item's own price is shown. Without them the discount is added back: an
        // original price of 9.00 with a discount value of 1.00 shows 10.00, next to the discount
        // percentage.
        const Currency preco = d.encargos > Currency() ? i.preco : i.precooriginal + i.descontovalor;
        // Only the product name is cut, at 40 characters; the code in front of it keeps its full
        // length.
        add(i.codigo + QStringLiteral("- ") + i.produto.left(40), 1, false);
        add(QString(15, QLatin1Char(' ')) + valor(QStringLiteral("##0.00"), i.quantidade) + QLatin1Char(' ') +
                i.unidade + QStringLiteral(" X ") + valor(QStringLiteral("#,##0.00"), preco) + QStringLiteral("   ") +
                valor(QStringLiteral("#0.00%"), i.descontoperc) + QStringLiteral("   ") +
                valor(QStringLiteral("##0.00"), i.total),
            d.encargos > Currency() ? 2 : 1, false);
    }
    add(separador, 2, true);
    if (!d.desconto.isZero())
        add(QStringLiteral("DESCONTO =") + valor(QStringLiteral("##0.00"), d.desconto), 2, true);
    add(QStringLiteral("TOTAL DO CUPOM =R$ ") + valor(QStringLiteral("##0.00"), d.soma), 2, true);
    if (parcelado) {
        add(QStringLiteral("PARCELA   TIPO    VENCIMENTO       VALOR R$"), 2, true);
        const QString sete(7, QLatin1Char(' '));
        for (const PagamentoCupom& p : d.pagamentos)
            add(p.nrparcela + sete + p.tipopagamento + sete + rolo::dataTexto(p.vencimento) + sete +
                    valor(QStringLiteral("##0.00"), p.valor),
                2, false);
        add(QStringLiteral("Estou ciente do débito acima relacionado"), 1, false);
        add(QStringLiteral("Ass.:"), 1, false);
        add(QString(39, QLatin1Char('-')), 2, false);
        add(QStringLiteral("Cliente: ") + d.cliente.codigo + QLatin1Char('-') + d.cliente.nome + crlf, 1, false);
    }
    for (const QString& obs : d.observacoes)
        add(obs, 1, false);
    const EntregaCupom& e = d.entrega;
    // The block needs both the active flag and an address; a flagged delivery with an empty
    // address prints nothing here.
    if (e.ativa && !e.endereco.isEmpty()) {
        add(QStringLiteral("** E n d e r e ç o  d e  E n t r e g a ** "), 2, true);
        add(QStringLiteral("Nome:") + e.responsavel, 1, false);
        add(e.endereco + QStringLiteral(" ,") + e.numero, 1, false);
        add(e.cep + QLatin1Char(' ') + e.bairro, 1, false);
        add(e.cidade + QLatin1Char(' ') + e.uf, 1, false);
        add(QStringLiteral("Data/Hora: ") + e.data + QStringLiteral("  ") + e.hora, 1, false);
        add(QStringLiteral("Recebi as mercadorias constantes no pedido acima em ___/___/____ ") + crlf, 1, false);
        add(QStringLiteral(" -----------------------------------  "), 2, false);
        add(QStringLiteral("Cliente  "), 1, false);
    }
    // Stands outside the delivery block, so the note prints even when there is no active delivery.
    if (!e.observacao.isEmpty()) {
        add(QStringLiteral("Obs: ") + e.observacao.mid(0, 30), 1, false);
        // The note takes four texts of up to 30 characters, and anything past 120 is dropped. A
        // 45-character note gives 30, then 15, then two empty lines, because mid past the end
        // returns an empty string.
        for (int k = 1; k < 4; ++k)
            add(e.observacao.mid(30 * k, 30), 1, false);
    }
    add(QStringLiteral("*** CUPOM SEM VALOR FISCAL ***"), 2, true);
    return l;
}

ResultadoTermica ImprimirCupomBematechTermica(const DadosCupom& d)
{
    ResultadoTermica r;
    // Returns true when the caller must stop. It writes code and message straight into r, so
    // callers just return r; answer 1 leaves r at its defaults, which mean success.
    const auto falhou = [&](int codigo) {
        if (codigo == 1)
            return false;
        r.codigo = codigo;
        r.mensagem = (d.preVenda ? QStringLiteral("A pré-venda ") : QStringLiteral("O cupom ")) +
                     QString::number(d.documento) + QStringLiteral(" não foi impresso na impressora térmica.\r") +
                     fiscal::termica::mensagemRetorno(codigo) +
                     (d.preVenda ? QStringLiteral("\rA pré-venda está gravada.")
                                 : QStringLiteral("\rA venda está gravada: reimprima o cupom pela lista de documentos."));
        return true;
    };
    if (falhou(fiscal::termica::imprimirLogotipo(
            paths::resolve(QStringLiteral("C:\\vorudavara\\tolv.net\\logos\\cupom.bmp")))))
        return r;
    for (const LinhaTermica& l : linhasCupomTermica(d))
        if (falhou(fiscal::termica::imprimirTexto(l.texto, l.tipoLetra, false, l.sublinhado, false, l.negrito)))
            return r;
    // Reached only after every text was accepted, so a receipt that stopped halfway is not cut.
    if (falhou(fiscal::termica::cortarPapel()))
        return r;
    falhou(fiscal::termica::abrirGaveta());
    return r;
}

} // namespace printing
