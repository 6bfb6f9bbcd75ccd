// Receipt layout '08' (Imprimir_gr) on half sheets of 33 lines by 80 columns. Every page carries the
// same header (rows 2 to 13, the customer included) and a footer with its number (rows 29 to 31); the
// body runs from rows 14 to 25. Before every row of the body, items and the blocks after the totals
// alike, a row past 25 first prints "continua na próxima página..." and starts the next page, so that
// nothing prints over the footer or past the sheet.

#include "core/Globals.h"
#include "printing/screens/ReciboVenda.h"
#include "printing/screens/TextoCarta.h"

namespace printing {

namespace meia_folha {

using report::TextReport;
using namespace carta;

constexpr int LinhasFolha = 33;
constexpr int PrimeiraLinhaCorpo = 14;
constexpr int UltimaLinhaCorpo = 25;

void cabecalho(TextReport& r, const DadosCupom& d)
{
    const QString separadorCabecalho(76, QLatin1Char('-'));
    r.print(2, 2, d.fantasia, report::Expanded);
    r.print(3, 2,
            d.endereco + QStringLiteral(" bairro ") + d.bairro + QLatin1Char('-') + d.cidade + QLatin1Char('-') +
                d.estado);
    r.print(4, 2, QStringLiteral("Fone:") + d.telefone1);
    r.print(5, 2, d.preVenda ? QStringLiteral("PRE-VENDA (PEDIDO)") : QStringLiteral("CUPOM DE VENDA "),
            report::Expanded);
    r.print(6, 2,
            QStringLiteral("VENDEDOR : ") + d.vendedor + QLatin1Char('-') + d.nomeVendedor +
                (d.preVenda ? QStringLiteral("   NUMERO :") : QStringLiteral(" DOC.: ")) + QString::number(d.documento),
            report::Bold);
    r.printRight(6, 80, dataHoraCurta(d.dataHora) + QStringLiteral("    Op.: ") + d.operador);
    if (temCliente(d)) {
        const ClienteCupom& c = d.cliente;
        r.print(7, 2, separadorCabecalho);
        r.print(8, 2, QStringLiteral("Cliente: ") + c.codigo + QLatin1Char('-') + c.nome, report::Bold);
        if (!c.apelido.isEmpty())
            r.print(9, 10, QStringLiteral("FANTASIA: ") + c.apelido, report::Bold);
        r.print(10, 2, QStringLiteral("FONE:") + c.telefone);
    } else {
        r.print(8, 2, QStringLiteral("Cliente: à vista"), report::Bold);
        r.print(10, 2, QStringLiteral("FONE:"), cpi10);
    }
    r.print(11, 2, separadorCabecalho);
    r.print(12, 2, QStringLiteral("PRODUTO                               UN  [QTD X PRECO][ DESC. R$ %]    TOTAL"));
    r.print(13, 2, separadorCabecalho);
    r.setLine(PrimeiraLinhaCorpo);
}

void rodape(TextReport& r)
{
    r.print(29, 1, QString(80, QLatin1Char('=')));
    r.printRight(30, 80, QStringLiteral("Página: ") + QString::number(r.page()).rightJustified(3, QLatin1Char('0')),
                 cpi10);
    r.print(31, 1, glb_titulo + QStringLiteral(" - ") + glb_versao, cpi17);
}

void quebrar(TextReport& r)
{
    if (r.line() <= UltimaLinhaCorpo)
        return;
    r.print(r.line(), 30, QStringLiteral("continua na próxima página..."));
    r.newPage();
}

} // namespace meia_folha

report::TextReport Imprimir_gr(const DadosCupom& d)
{
    using namespace meia_folha;
    TextReport r(80, LinhasFolha);
    r.setHalfSheet();
    r.setTitle(QStringLiteral("Impressão de cupom"));
    r.setHeader([&d](TextReport& rep) { cabecalho(rep, d); });
    r.setFooter([](TextReport& rep) { rodape(rep); });
    r.open();

    for (const ItemCupom& item : d.itens) {
        if (item.nrcontrole == 0)
            continue;
        quebrar(r);
        itemCurto(r, d, item);
        r.nextLine();
    }
    const AntesDaLinha antes = &quebrar;
    servicos(r, d, 1, antes);
    totais(r, d, 1, antes);
    quebrar(r);
    r.print(r.line(), 2, separador());
    r.nextLine();
    quebrar(r);

    prazos(r, d, antes);
    tabelaPagamentos(r, d, antes);
    reconhecimento(r, d, 2, antes);
    capitalFinanciado(r, d, antes);
    observacoes(r, d, antes);
    pesos(r, d, false, Currency(), antes);
    entrega(r, d, false, antes);
    observacaoEntrega(r, d, antes);
    // No end feed: the half sheet ends at its own 33rd line, whatever ecf.avancolinhas says.
    r.close();
    return r;
}

} // namespace printing
