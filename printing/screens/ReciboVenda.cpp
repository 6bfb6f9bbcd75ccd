#include "printing/screens/ReciboVenda.h"

#include "core/Globals.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/T_frmMensagens.h"
#include "printing/screens/ReciboRolo.h"

#include <map>

namespace printing {

namespace {

QString separadorCarta()
{
    return QString(77, QLatin1Char('-'));
}

} // namespace

report::TextReport Imprimir_g(Connection& c, const DadosRecibo& d)
{
    return Imprimir_g(carregarDadosCupom(c, d));
}

report::TextReport Imprimir_g(const DadosCupom& d)
{
    const Currency pago = d.totalPago > Currency() ? d.totalPago : d.soma;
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
    }

    r.print(r.line(), 2, separadorCarta());
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("TOTAL BRUTO  ="));
    r.printValue(r.line(), 20, QStringLiteral("##,##0.00"), d.soma + d.desconto);
    r.print(r.line(), 30, QStringLiteral("PAGO  = "));
    r.printValue(r.line(), 40, QStringLiteral("##,##0.00"), pago);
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

    r.print(r.line(), 1, QStringLiteral("  PARCELA    TIPO       VENCIMENTO            VALOR R$"));
    r.nextLine();
    for (const PagamentoCupom& p : d.pagamentos) {
        r.print(r.line(), 5, p.nrparcela);
        r.print(r.line(), 15, p.tipopagamento);
        r.print(r.line(), 25, p.vencimento.isValid() ? p.vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        r.printValue(r.line(), 46, QStringLiteral("###,##0.00"), p.valor);
        r.nextLine();
    }
    const QString semValor = QStringLiteral("***  SEM VALOR FISCAL  ***");
    r.print(r.line(), 40 - int(semValor.size()) / 2, semValor);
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
    if (modeloCupom == QLatin1String("02")) {
        report::TextReport r = Imprimir_g(c, dados);
        report::PreviewWindow::preview(r.document(), {}, QStringLiteral("Prévia de impressão"));
        return;
    }
    const auto it = rolos.find(modeloCupom);
    if (it == rolos.end())
        return;
    const DadosCupom dc = carregarDadosCupom(c, dados);
    const report::TextReport r = it->second(dc);
    report::PrintOptions opcoes;
    opcoes.usePrintManager = dc.usaGerenciador;
    if (saidaRolo()) {
        saidaRolo()(r.document(), opcoes);
        return;
    }
    const report::PrintResult res = report::printDocument(r.document(), opcoes);
    if (!res.ok)
        T_frmMensagens::Mensagem(res.error, QLatin1Char('E'), {mbOk});
}

} // namespace printing
