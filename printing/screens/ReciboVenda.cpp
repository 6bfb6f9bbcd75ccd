#include "printing/screens/ReciboVenda.h"

#include "core/Globals.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/T_frmMensagens.h"
#include "printing/screens/ConfiguracaoImpressora.h"
#include "printing/screens/ReciboRolo.h"
#include "printing/screens/TextoRolo.h"

#include <map>

namespace printing {

namespace {

QString separadorCarta()
{
    return QString(77, QLatin1Char('-'));
}

// A number through a mask whose decimals are all optional ('#'): trailing zero decimals are left out
// ("151.5 KG", "3 "), padded on the left to the mask's length.
QString valorOpcional(const QString& mask, Currency valor)
{
    QString t = report::TextReport::formatMask(mask, valor).trimmed();
    const int ponto = int(t.indexOf(QLatin1Char('.')));
    if (ponto >= 0) {
        int fim = ponto + 1;
        while (fim < t.size() && t.at(fim).isDigit())
            ++fim;
        int corte = fim;
        while (corte > ponto + 1 && t.at(corte - 1) == QLatin1Char('0'))
            --corte;
        if (corte == ponto + 1)
            corte = ponto;
        t.remove(corte, fim - corte);
    }
    if (mask.endsWith(QLatin1Char(' ')) && !t.endsWith(QLatin1Char(' ')))
        t += QLatin1Char(' ');
    return t.rightJustified(mask.size(), QLatin1Char(' '));
}

} // namespace

report::TextReport Imprimir_g(Connection& c, const DadosRecibo& d)
{
    return Imprimir_g(carregarDadosCupom(c, d));
}

report::TextReport Imprimir_g(const DadosCupom& d)
{
    using rolo::centro;
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Impressão de cupom"));
    r.setHeader([](report::TextReport& rep) { rep.setLine(5); });
    r.open();
    r.print(2, 2, d.fantasia, report::Bold);
    r.print(3, 2, d.endereco);
    r.print(4, 2, d.bairro + QLatin1Char('-') + d.cidade + QLatin1Char('-') + d.estado);
    r.print(5, 2, QStringLiteral("Fone:") + d.telefone1);
    r.printRight(5, 79, d.dataHora + QStringLiteral("    Op.: ") + d.operador);
    r.printRight(2, 79, d.preVenda ? QStringLiteral("** PRE - VENDA (DAV) **") : QStringLiteral("** CUPOM DE VENDA **"),
                 report::Bold);
    r.printRight(3, 79,
                 (d.preVenda ? QStringLiteral(" N.º:") : QStringLiteral(" DOC.:")) + QString::number(d.documento),
                 report::Expanded);
    r.printRight(4, 79, QStringLiteral("Vendedor: ") + d.vendedor + QLatin1Char('-') + d.nomeVendedor);
    r.setLine(6);

    // The customer of a sale on store credit or cheques, or of its loyalty card.
    if (!d.crediario.isZero() || !d.cheque.isZero() || d.cartaoFidelidade.toLongLong() > 0) {
        const ClienteCupom& c = d.cliente;
        r.print(r.line(), 2, separadorCarta());
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Cliente: ") + c.codigo + QLatin1Char('-') + c.nome, report::Bold);
        r.nextLine();
        if (!c.apelido.isEmpty()) {
            r.print(r.line(), 10, QStringLiteral("Fantasia: ") + c.apelido, report::Bold);
            r.nextLine();
        }
        r.print(r.line(), 1, QStringLiteral("cpf/cnpj: ") + c.cpf + c.cnpj);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Endereço: ") + c.endereco + QStringLiteral(", ") + c.numero);
        r.nextLine();
        r.print(r.line(), 1, c.bairro + QLatin1Char('-') + c.cidade + QLatin1Char('-') + c.estado);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Fone:") + c.telefone);
        r.nextLine();
        if (!d.classe.isEmpty())
            r.print(r.line(), 1, QStringLiteral("Classif..: ") + d.classe);
        r.nextLine();
    }
    if (glb_PAF) {
        r.print(r.line(), 1,
                QStringLiteral("NÃO É DOCUMENTO FISCAL - NÃO É VÁLIDO COMO RECIBO E COMO GARANTIA DE MERCADORIA"),
                report::Bold);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("NÃO COMPROVA PAGAMENTO"), report::Bold);
        r.nextLine();
    }
    r.print(r.line(), 2, separadorCarta());
    r.nextLine();
    r.print(
        r.line(), 2,
        QStringLiteral("[COD-PRODUTO                       ]    [ UN ][ QTD X PRECO ]   [ DESCONTO R$ %][     TOTAL ]"),
        report::Condensed);
    r.nextLine();

    Currency quantidades;
    for (const ItemCupom& item : d.itens) {
        if (item.nrcontrole == 0)
            continue;
        if (r.line() > 60) {
            r.print(r.line(), 30, QStringLiteral("continua na próxima página..."));
            r.newPage();
        }
        const Currency qtd = item.quantidade;
        const Currency descUnit = item.descontovalor;
        const Currency preco = d.encargos > Currency() ? item.preco : item.precooriginal + descUnit;
        r.print(r.line(), 2, item.codigo.left(50) + QStringLiteral("- ") + item.produto, report::Condensed);
        r.print(r.line(), 37, item.unidade, report::Condensed);
        r.print(r.line(), 40, item.lote, report::Condensed);
        r.printRight(r.line(), 53,
                     report::TextReport::formatMask(QStringLiteral("##0.00"), qtd).trimmed() + QStringLiteral(" X ") +
                         report::TextReport::formatMask(QStringLiteral("#,##0.00"), preco).trimmed());
        r.printValue(r.line(), 58, QStringLiteral("#0.00"), (descUnit * qtd).rounded(2), report::Condensed);
        r.printValue(r.line(), 62, QStringLiteral("#0.0%"), item.descontoperc, report::Condensed);
        r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), item.total);
        r.nextLine();
        quantidades += qtd;
    }

    if (d.valorServicos > Currency()) {
        r.nextLine();
        r.print(r.line(), 2, QStringLiteral("VALOR DOS SERVIÇOS ...."));
        r.printValue(r.line(), 50, QStringLiteral("#,##0.00"), d.valorServicos + d.descontoServicos);
        r.printValue(r.line(), 60, QStringLiteral("#,##0.00"), d.descontoServicos);
        r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), d.valorServicos);
        r.nextLine();
    }

    // "PAGO" is the cash handed over: nothing for a sale wholly on store credit.
    r.print(r.line(), 2, separadorCarta());
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("TOTAL BRUTO  ="));
    r.printValue(r.line(), 20, QStringLiteral("##,##0.00"), d.soma + d.desconto);
    r.print(r.line(), 30, QStringLiteral("PAGO  = "));
    r.printValue(r.line(), 40, QStringLiteral("##,##0.00"), d.totalPago);
    r.print(r.line(), 55, QStringLiteral("(-)DESCONTO = "));
    r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), d.desconto);
    r.nextLine();
    r.print(r.line(), 30, QStringLiteral("TROCO  = "));
    r.printValue(r.line(), 40, QStringLiteral("##,##0.00"), d.troco);
    r.print(r.line(), 55, QStringLiteral("TOTAL CUPOM ="));
    r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), d.soma);
    r.nextLine();
    r.print(r.line(), 2, separadorCarta());
    r.nextLine();

    if (d.imprimePrazoDias) {
        r.print(r.line(), 2, QStringLiteral("Prazo em dias :"));
        for (int k = 0; k < int(d.prazosDias.size()); ++k)
            r.print(r.line(), 20 + 4 * k, d.prazosDias.at(k) + QLatin1Char('/'));
        r.nextLine();
    }

    r.print(r.line(), 1, QStringLiteral("  PARCELA    TIPO       VENCIMENTO            VALOR R$"));
    r.nextLine();
    for (const PagamentoCupom& p : d.pagamentos) {
        r.print(r.line(), 5, p.nrparcela);
        r.print(r.line(), 15, p.tipopagamento);
        r.print(r.line(), 25, rolo::dataTexto(p.vencimento));
        r.printValue(r.line(), 46, QStringLiteral("###,##0.00"), p.valor);
        r.nextLine();
    }

    // The customer's acknowledgement of a debt, with the line to sign.
    if (d.crediario > Currency() || d.cheque > Currency() || d.cartao > Currency()) {
        centro(r, r.line(), 28, QStringLiteral("Estou ciente do débito acima relacionado"));
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Ass.:"));
        r.nextLine();
        r.print(r.line(), 2, separadorCarta());
        r.nextLine();
    }
    if (d.encargos > Currency()) {
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("Capital financiado ="));
        r.printValue(r.line(), 46, QStringLiteral("###,##0.00"), d.soma - d.encargos);
        r.nextLine();
    }
    for (const QString& obs : d.observacoes) {
        centro(r, r.line(), 40, obs);
        r.nextLine();
    }
    r.nextLine();
    if (d.imprimePeso) {
        r.print(r.line(), 1, QStringLiteral("PESO BRUTO .:"));
        r.print(r.line(), 20, valorOpcional(QStringLiteral("#,##0.### KG"), d.pesoBruto));
        r.print(r.line(), 40, QStringLiteral("PESO LÍQUIDO .:"));
        r.print(r.line(), 60, valorOpcional(QStringLiteral("#,##0.### KG"), d.pesoLiquido));
        r.nextLine();
        r.print(r.line(), 2, QStringLiteral("Qtd. de ítens : "));
        r.print(r.line(), 20, valorOpcional(QStringLiteral("#,##0.### "), quantidades));
        r.nextLine();
    }
    centro(r, r.line(), 40, QStringLiteral("***  SEM VALOR FISCAL  ***"));

    const EntregaCupom& e = d.entrega;
    if (e.ativa && !e.endereco.isEmpty()) {
        r.nextLine(2);
        for (const QString& t :
             {QStringLiteral("Endereço de Entrega:"), QStringLiteral("Nome:") + e.responsavel,
              e.endereco + QStringLiteral(" ,") + e.numero, e.cep + QLatin1Char(' ') + e.bairro,
              e.cidade + QLatin1Char(' ') + e.uf,
              QStringLiteral("Data/Hora: ") + e.data + QStringLiteral("  ") + e.hora, separadorCarta(),
              QStringLiteral(" Recebi as mercadorias constantes no pedido acima em ___/___/____ e não tenho nada a "
                             "reclamar.")}) {
            r.print(r.line(), 2, t);
            r.nextLine();
        }
        r.nextLine(2);
        r.print(r.line(), 2,
                QStringLiteral(" ------------------------   -----------------------   ------------------------"));
        r.nextLine();
        r.print(r.line(), 2, QStringLiteral("      cliente                      separador                 conferente"));
    }
    if (!e.observacao.isEmpty()) {
        r.nextLine(2);
        r.print(r.line(), 1, QStringLiteral("Obs: ") + e.observacao.mid(0, 60));
        for (int k = 1; k < 4; ++k) {
            r.nextLine();
            centro(r, r.line(), 15, e.observacao.mid(60 * k, 60));
        }
    }
    if (!d.avancoLinhas.isEmpty() && d.direto) {
        r.nextLine(d.avancoLinhas.toInt());
        r.print(r.line(), 1, QStringLiteral(" "));
    }
    r.close();
    return r;
}

SaidaRolo& saidaRolo()
{
    static SaidaRolo saida;
    return saida;
}

void definirSaidaRolo(SaidaRolo saida)
{
    saidaRolo() = std::move(saida);
}

void imprimirRecibo(Connection& c, const QString& modeloCupom, const DadosRecibo& dados)
{
    using LayoutRolo = report::TextReport (*)(const DadosCupom&);
    static const std::map<QString, LayoutRolo> rolos{{QStringLiteral("01"), &Imprimir_p},
                                                     {QStringLiteral("03"), &Imprimir_p2},
                                                     {QStringLiteral("04"), &Imprimir_res1},
                                                     {QStringLiteral("05"), &Imprimir_res2}};
    const bool carta = modeloCupom == QLatin1String("02");
    const auto it = rolos.find(modeloCupom);
    if (!carta && it == rolos.end())
        return;
    const DadosCupom dc = carregarDadosCupom(c, dados);
    const report::TextReport r = carta ? Imprimir_g(dc) : it->second(dc);
    // The letter page goes to the preview unless the workstation prints straight to the printer; the
    // roll always goes straight. Bypassing the print manager sends plain text to the device.
    const bool direto = !carta || dc.direto;
    report::PrintOptions opcoes;
    opcoes.usePrintManager = dc.usaGerenciador && !(carta && dc.direto);
    if (dc.setupImpressora && !configurarImpressora(opcoes))
        return;
    if (!direto) {
        report::PreviewWindow::preview(r.document(), opcoes, QStringLiteral("Prévia de impressão"));
        return;
    }
    if (saidaRolo()) {
        saidaRolo()(r.document(), opcoes);
        return;
    }
    const report::PrintResult res = report::printDocument(r.document(), opcoes);
    if (!res.ok)
        T_frmMensagens::Mensagem(res.error, QLatin1Char('E'), {mbOk});
}

} // namespace printing
