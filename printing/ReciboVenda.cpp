/*
 * Builds the non-fiscal receipt of a sale as an 80-column text report and shows it in the preview.
 * The payment screen reaches it through a callback set by instalarRecibos, which gathers the
 * session's values and passes them to imprimirRecibo. That one accepts a single layout code, has
 * Imprimir_g turn the database rows into a report, and deletes the document's payment rows after
 * the preview. The report is drawn from top to bottom with a running line counter, so the blocks
 * depend on the order in which they are printed.
 */
#include "printing/ReciboVenda.h"

#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/report/PreviewWindow.h"
#include "pos/ReciboVenda.h"
#include "pos/VendaAtual.h"

namespace printing {

namespace {

QString separadorCarta()
{
    // 77 hyphens printed from column 2 end at column 78.
    return QString(77, QLatin1Char('-'));
}

} // namespace

report::TextReport Imprimir_g(Connection& c, const DadosRecibo& d)
{
    // The same parameters serve the delete here and the item query further down.
    const Params porIp{{QStringLiteral("ip"), d.ip}};
    // Items never numbered are not part of the sale.
    c.exec(QStringLiteral("delete from vendas where id=:ip and nrcontrole=0"), porIp);
    // When no header row matches both document and workstation, the fields read from it fall back
    // to empty text and zero amounts, and the receipt is still built.
    DataSet cab = c.select(QStringLiteral("select vendedor, desconto, total, totalbruto, encargos, valorservicos "
                                          "from contdocs where documento=:doc and ip=:ip"),
                           {{QStringLiteral("doc"), d.documento}, {QStringLiteral("ip"), d.ip}});
    const QString vendedor = cab.isEmpty() ? QString() : cab.field(0, QStringLiteral("vendedor")).asString();
    const Currency desconto = cab.isEmpty() ? Currency() : cab.field(0, QStringLiteral("desconto")).asCurrency();
    const Currency total = cab.isEmpty() ? Currency() : cab.field(0, QStringLiteral("total")).asCurrency();
    const Currency encargos = cab.isEmpty() ? Currency() : cab.field(0, QStringLiteral("encargos")).asCurrency();
    // Change exists only when more than the total was paid: 100.00 on a total of 87.50 gives
    // 12.50. A payment equal to or below the total gives zero, not a negative amount.
    const Currency troco = d.totalPago > total ? d.totalPago - total : Currency();
    // Without a paid amount the total is shown as paid, so the PAGO field does not read zero for a
    // sale settled exactly.
    const Currency pago = d.totalPago > Currency() ? d.totalPago : total;

    QString nomeVendedor;
    try {
        DataSet v = c.select(QStringLiteral("select nome from vendedores where codigo=:c and codigofilial=:f"),
                             {{QStringLiteral("c"), vendedor}, {QStringLiteral("f"), d.filial}});
        if (!v.isEmpty())
            nomeVendedor = v.field(0, QStringLiteral("nome")).asString();
    } catch (const DbError&) {
        // The seller register is not installed yet: the name stays empty, as for an unknown code.
    }
    DataSet fil = c.select(QStringLiteral("select * from filiais where codigofilial=:f"), {{QStringLiteral("f"), d.filial}});
    // A missing branch row or a column the table lacks gives empty text, so the company block
    // keeps its lines and labels either way.
    auto campoFilial = [&](const char* nome) {
        const QString n = QString::fromLatin1(nome);
        return fil.isEmpty() || !fil.hasField(n) ? QString() : fil.field(0, n).asString();
    };

    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Impressão de cupom"));
    r.setHeader([](report::TextReport& rep) { rep.setLine(5); });
    r.open();
    r.print(2, 2, campoFilial("fantasia"), report::Bold);
    r.print(3, 2, campoFilial("endereco"));
    r.print(4, 2, campoFilial("bairro") + QLatin1Char('-') + campoFilial("cidade") + QLatin1Char('-') + campoFilial("estado"));
    r.print(5, 2, QStringLiteral("Fone:") + campoFilial("telefone1"));
    r.printRight(5, 79, d.dataHora + QStringLiteral("    Op.: ") + d.operador);
    r.printRight(2, 79, QStringLiteral("** CUPOM DE VENDA **"), report::Bold);
    r.printRight(3, 79, QStringLiteral(" DOC.:") + QString::number(d.documento), report::Expanded);
    r.printRight(4, 79, QStringLiteral("Vendedor: ") + vendedor + QLatin1Char('-') + nomeVendedor);
    r.setLine(6);
    if (glb_PAF) {
        r.print(r.line(), 1, QStringLiteral("NÃO É DOCUMENTO FISCAL - NÃO É VÁLIDO COMO RECIBO E COMO GARANTIA DE MERCADORIA"),
                report::Bold);
        r.nextLine();
        r.print(r.line(), 1, QStringLiteral("NÃO COMPROVA PAGAMENTO"), report::Bold);
        r.nextLine();
    }
    r.print(r.line(), 2, separadorCarta());
    r.nextLine();
    r.print(r.line(), 2,
            QStringLiteral("[COD-PRODUTO                       ]    [ UN ][ QTD X PRECO ]   [ DESCONTO R$ %][     TOTAL ]"),
            report::Condensed);
    r.nextLine();

    // The nrcontrole order fixes the order of the items on paper.
    DataSet itens = c.select(QStringLiteral("select codigo, produto, unidade, lote, quantidade, preco, precooriginal, "
                                            "descontovalor, descontoperc, total, nrcontrole from vendas where id=:ip "
                                            "and nrcontrole<>0 order by nrcontrole"),
                             porIp);
    for (itens.first(); !itens.eof(); itens.next()) {
        if (r.line() > 60) {
            r.print(r.line(), 30, QStringLiteral("continua na próxima página..."));
            r.newPage();
        }
        const Currency qtd = itens.field(QStringLiteral("quantidade")).asCurrency();
        const Currency descUnit = itens.field(QStringLiteral("descontovalor")).asCurrency();
        // With charges on the sale the item shows preco. Without them the unit discount is added
        // to precooriginal: 9.00 and 1.00 print as 10.00.
        const Currency preco = encargos > Currency() ? itens.field(QStringLiteral("preco")).asCurrency()
                                                     : itens.field(QStringLiteral("precooriginal")).asCurrency() + descUnit;
        r.print(r.line(), 2,
                itens.field(QStringLiteral("codigo")).asString().left(50) + QStringLiteral("- ") +
                    itens.field(QStringLiteral("produto")).asString(),
                report::Condensed);
        r.print(r.line(), 37, itens.field(QStringLiteral("unidade")).asString(), report::Condensed);
        r.print(r.line(), 40, itens.field(QStringLiteral("lote")).asString(), report::Condensed);
        r.printRight(r.line(), 53,
                     report::TextReport::formatMask(QStringLiteral("##0.00"), qtd).trimmed() + QStringLiteral(" X ") +
                         report::TextReport::formatMask(QStringLiteral("#,##0.00"), preco).trimmed());
        // The discount is stored per unit, so it is multiplied by the quantity and rounded to
        // cents: 0.35 on 2.5 units is 0.875 before rounding.
        r.printValue(r.line(), 58, QStringLiteral("#0.00"), (descUnit * qtd).rounded(2), report::Condensed);
        r.printValue(r.line(), 62, QStringLiteral("#0.0%"), itens.field(QStringLiteral("descontoperc")).asCurrency(),
                     report::Condensed);
        r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), itens.field(QStringLiteral("total")).asCurrency());
        r.nextLine();
    }

    r.print(r.line(), 2, separadorCarta());
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("TOTAL BRUTO  ="));
    // The gross figure is rebuilt from the two amounts printed beside it, so the column adds up:
    // 90.00 net and 10.00 discount show 100.00.
    r.printValue(r.line(), 20, QStringLiteral("##,##0.00"), total + desconto);
    r.print(r.line(), 30, QStringLiteral("PAGO  = "));
    r.printValue(r.line(), 40, QStringLiteral("##,##0.00"), pago);
    r.print(r.line(), 55, QStringLiteral("(-)DESCONTO = "));
    r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), desconto);
    r.nextLine();
    r.print(r.line(), 30, QStringLiteral("TROCO  = "));
    r.printValue(r.line(), 40, QStringLiteral("##,##0.00"), troco);
    r.print(r.line(), 55, QStringLiteral("TOTAL CUPOM ="));
    r.printValue(r.line(), 70, QStringLiteral("#,##0.00"), total);
    r.nextLine();
    r.print(r.line(), 2, separadorCarta());
    r.nextLine();

    r.print(r.line(), 1, QStringLiteral("  PARCELA    TIPO       VENCIMENTO            VALOR R$"));
    r.nextLine();
    // These rows must still be in caixas at this point; imprimirRecibo deletes them once the
    // report has been shown.
    DataSet pag = c.select(QStringLiteral("select nrparcela, tipopagamento, vencimento, valor from caixas "
                                          "where enderecoip=:ip and documento=:doc order by vencimento,tipopagamento"),
                           {{QStringLiteral("ip"), d.ip}, {QStringLiteral("doc"), d.documento}});
    for (pag.first(); !pag.eof(); pag.next()) {
        r.print(r.line(), 5, pag.field(QStringLiteral("nrparcela")).asString());
        r.print(r.line(), 15, pag.field(QStringLiteral("tipopagamento")).asString());
        const QDate venc = pag.field(QStringLiteral("vencimento")).asDate();
        // A payment row without a due date leaves the column blank.
        r.print(r.line(), 25, venc.isValid() ? venc.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        r.printValue(r.line(), 46, QStringLiteral("###,##0.00"), pag.field(QStringLiteral("valor")).asCurrency());
        r.nextLine();
    }
    const QString semValor = QStringLiteral("***  SEM VALOR FISCAL  ***");
    // Centres the text around column 40: it has 26 characters, so it starts at 40 - 13 = 27.
    r.print(r.line(), 40 - int(semValor.size()) / 2, semValor);
    r.close();
    return r;
}

void imprimirRecibo(Connection& c, const QString& modeloCupom, const DadosRecibo& dados)
{
    // Another layout code returns before any query runs, so the payment rows are left in place as
    // well.
    if (modeloCupom != QLatin1String("02"))
        return;
    report::TextReport r = Imprimir_g(c, dados);
    report::PreviewWindow::preview(r.document(), {}, QStringLiteral("Prévia de impressão"));
    // The delete has to follow Imprimir_g, which reads these rows. After it, a paper that loads
    // its instalments from caixas for this workstation no longer finds the document's rows, so
    // such papers must be loaded earlier.
    c.exec(QStringLiteral("delete from caixas where enderecoip=:ip and documento=:doc"),
           {{QStringLiteral("ip"), dados.ip}, {QStringLiteral("doc"), dados.documento}});
}

void instalarRecibos()
{
    // The lambda captures nothing and reads the globals, the clock and the sales connection when a
    // receipt is requested, so a branch or operador set after start-up is the one printed.
    pos::instalarImpressoraRecibo([](const QString& modelo, int documento, Currency valorPago) {
        DadosRecibo d;
        d.documento = documento;
        d.ip = glb_ip;
        d.filial = glb_filial;
        d.operador = glb_operador;
        d.totalPago = valorPago;
        d.dataHora = relogio::agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        imprimirRecibo(pos::conexaoVendas(), modelo, d);
    });
}

} // namespace printing
