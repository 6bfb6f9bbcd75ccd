/*
 * Lays out the sales by product registration date as text pages with a fixed header and footer.
 * listagem() sets both callbacks before it opens the report, then goes once through the rows,
 * printing each and adding it to the totals. The closing block prints those totals beside the
 * period's sales, which the caller supplies. Items and totals test the current line against the
 * two limits below, and quebrar() starts the next page.
 */
#include "sales_reports/screens/ListagemVendaCadastro.h"

#include "core/LimpezaTexto.h"
#include "platform/report/ListReport.h"

namespace vendacadastro {

namespace {

constexpr int UltimaLinhaItem = 59;
constexpr int UltimaLinhaCorpo = 62; // the footer starts on row 63
const QString mascaraValor = QStringLiteral("##,##0.00");
const QString mascaraMoeda = QStringLiteral("R$##,##0.00");

QString dataTexto(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

void cabecalho(report::TextReport& r, const CabecalhoListagem& c)
{
    using namespace report;
    r.print(1, 1, RemoveAcentos(c.fantasia), Bold | Expanded);
    r.print(2, 1, QStringLiteral("TOTAL VENDA PELA DATA DE CADASTRO DO PRODUTO"), Bold);
    r.printRight(2, 80,
                 QStringLiteral("Data/hora:  ") + dataTexto(c.agora.date()) + QStringLiteral(" - ") +
                     c.agora.time().toString(QStringLiteral("hh:mm:ss")),
                 Condensed);
    r.print(3, 1, RemoveAcentos(QStringLiteral("Filial: ") + c.filial));
    r.printRight(3, 80, RemoveAcentos(QStringLiteral("Usuario:") + c.usuario));
    r.print(4, 1,
            RemoveAcentos(QStringLiteral("Periodo cadastro: de") + dataTexto(c.inicio) + QStringLiteral(" Até: ") +
                          dataTexto(c.fim)));
    r.print(5, 1, QString(80, u'='));
    // The titles run to more than 80 characters, so they must stay condensed to fit between the
    // 80-column rules.
    r.print(
        6, 1,
        QStringLiteral("[ PRODUTO                                                   ]  [D.Cadastro]  [Qtd.UND]      "
                       "[CUSTOS]  [VENDAS]   [LUCRO]"),
        Condensed);
    r.print(7, 1, QString(80, u'='));
    // The items print at r.line(), so this is what puts the first one right under the rule on row
    // 7.
    r.setLine(8);
}

// Prints at fixed rows whatever line the body has reached, so the body must have ended by row 62.
void rodape(report::TextReport& r, const CabecalhoListagem& c)
{
    r.print(63, 1, QStringLiteral("Ass. Estoquista:"));
    r.print(64, 1, QString(80, u'='));
    r.printRight(65, 80, QStringLiteral("Pagina: ") + report::numeroPagina(r.page()));
    r.print(65, 1, RemoveAcentos(c.rodapeTitulo + QStringLiteral(" - ") + c.rodapeVersao), report::Condensed);
}

// Writes on the current row, which must still be free. The line changes with the page, so callers
// read r.line() again afterwards.
void quebrar(report::TextReport& r)
{
    r.printRight(r.line(), 80, QStringLiteral("continua..."));
    r.newPage();
}

} // namespace

// An empty list still gives a full page frame with totals of zero.
report::TextReport listagem(const std::vector<Linha>& linhas, Currency totalPeriodo, const CabecalhoListagem& c)
{
    using namespace report;
    TextReport r;
    r.setTitle(QStringLiteral("Total Vendas pela data de cadastro do Produto"));
    // Both callbacks hold their own copy of c, so they do not depend on the caller's object.
    r.setHeader([c](TextReport& rep) { cabecalho(rep, c); });
    r.setFooter([c](TextReport& rep) { rodape(rep, c); });
    r.open();
    Totais t;
    for (const Linha& l : linhas) {
        t.quantidade += l.quantidade;
        t.custo += l.custo;
        t.venda += l.venda;
        // Tested before the row is printed: a page holds 52 items, on rows 8 to 59, and the next
        // one opens a new page.
        if (r.line() > UltimaLinhaItem)
            quebrar(r);
        const int n = r.line();
        r.print(n, 2, RemoveAcentos(l.codigo + u'-' + l.descricao), Condensed);
        r.print(n, 39, dataTexto(l.datacadastro), Condensed);
        r.printValue(n, 46, mascaraValor, l.quantidade, Condensed);
        r.printValue(n, 54, mascaraValor, l.custo, Condensed);
        r.printValue(n, 60, mascaraValor, l.venda, Condensed);
        r.printValue(n, 66, mascaraValor, l.lucro(), Condensed);
        r.nextLine();
    }
    // The totals take five rows: they start a new page rather than run into the footer.
    if (r.line() + 4 > UltimaLinhaCorpo)
        quebrar(r);
    // The block is placed with n, and r.line() stays behind until the setLine() at the end.
    // Starting on row 58 it puts the rule there, the totals on 59, a blank on 60 and the two sums
    // on 61 and 62; from row 59 it would reach the footer.
    int n = r.line();
    r.print(n, 1, QString(80, u'='));
    ++n;
    r.print(n, 1, QStringLiteral("TOTAIS R$:"));
    r.printValue(n, 46, mascaraValor, t.quantidade, Bold | Condensed);
    r.printValue(n, 54, mascaraValor, t.custo, Bold | Condensed);
    r.printValue(n, 60, mascaraValor, t.venda, Bold | Condensed);
    r.printValue(n, 66, mascaraValor, t.venda - t.custo, Bold | Condensed);
    n += 2;
    r.print(n, 1, QStringLiteral("TOTAL GERAL DE VENDAS NO PERIODO  R$:"), Condensed);
    r.printValue(n, 26, mascaraMoeda, totalPeriodo, Condensed);
    ++n;
    r.print(n, 1, QStringLiteral("TOTAL VENDA PELA DATA DE CADASTRO R$:"), Condensed);
    r.printValue(n, 26, mascaraMoeda, t.venda, Condensed);
    // When participacao() gives no value the share is left out and the row ends at the amount.
    if (const auto p = participacao(totalPeriodo, t.venda))
        r.printValue(n, 34, QStringLiteral("%0.00"), *p, Bold | Condensed);
    r.setLine(n + 1);
    r.close();
    return r;
}

} // namespace vendacadastro
