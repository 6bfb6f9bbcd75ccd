/*
 * Prints an inventory as a paged text book and opens it in the preview. imprimirLivro reads the
 * branch's identification and the items, fills the head data and hands both to livroInventario,
 * which lays out the pages without touching the database. The item loop and the head and foot
 * callbacks share one Estado, through which each page's total reaches its foot. The grand total is
 * passed in by the caller, not added up here.
 */
#include "tax_files/screens/LivroInventario.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/LimpezaTexto.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/ErroAplicacao.h"

#include <memory>

namespace livro {

namespace {

// The body starts on row 9, so rows 9 to 61 hold 53 items, and the foot's rule comes on row 63.
constexpr int ultimaLinha = 61;
const QString mascaraItem = QStringLiteral("###,##0.00");
const QString regua = QString(80, QLatin1Char('='));

// The running state of one printout.
struct Estado {
    // Set to zero by the page head, increased by each item and printed by the page foot.
    Currency valorPagina;
    // Counts items over the whole printout and, unlike valorPagina, does not restart with a page.
    int contador = 0;
};

QString sem(const QString& t)
{
    return RemoveAcentos(t);
}

} // namespace

// Expects the items already filtered and sorted; it prints them in the order given.
report::TextReport livroInventario(const CabecalhoLivro& cab, const DataSet& itens, Currency totalInventario)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Relatório de Produtos"));
    // The callbacks stay inside the returned report, so Estado is shared with them instead of
    // living on this function's stack.
    auto e = std::make_shared<Estado>();
    r.setHeader([cab, e](report::TextReport& x) {
        x.print(1, 1, sem(cab.fantasia), report::Bold | report::Expanded);
        x.print(2, 1, QStringLiteral("CNPJ:") + cab.cnpj + QStringLiteral("  INSC. ESTADUAL:") + cab.inscricao,
                report::Bold);
        x.print(3, 1, sem(QStringLiteral("INVENTÁRIO DE PRODUTOS")), report::Bold);
        x.print(4, 1,
                QStringLiteral("Data:  ") + cab.dataImpressao + QStringLiteral("  Hora:   ") +
                    cab.hora.toString(QStringLiteral("hh:mm:ss")));
        x.print(5, 1, QStringLiteral("Op.:") + sem(cab.operador));
        x.print(6, 1, regua);
        x.print(7, 1,
                QStringLiteral("[  COD.  ][  PRODUTO                                  ] [UND.][QUANT.][  CUSTO   ][   "
                               "TOTAL   ]"),
                report::Bold | report::Pitch12);
        x.print(8, 1, regua);
        x.setLine(9);
        // Starting from zero at each head limits the foot's total to the items of its own page.
        e->valorPagina = Currency();
    });
    r.setFooter([cab, e](report::TextReport& x) {
        x.print(63, 1, regua);
        x.printRight(64, 79,
                     sem(QStringLiteral("Total da Página: ")) + QString::number(x.page()).rightJustified(5, u'0') +
                         QStringLiteral("   ") +
                         report::TextReport::formatMask(QStringLiteral("#####,###,##0.00"), e->valorPagina));
        x.print(64, 1, sem(cab.rodape), report::Condensed);
    });
    r.open();
    for (int i = 0; i < itens.recordCount(); ++i) {
        // Tested before printing, so an exactly full page breaks only when another item follows.
        if (r.line() > ultimaLinha)
            r.newPage();
        const int l = r.line();
        const Currency q = itens.field(i, QStringLiteral("quantidade")).asCurrency();
        const Currency cm = itens.field(i, QStringLiteral("customedio")).asCurrency();
        // Both raw values carry the factor Currency::Scale, so their product carries it twice;
        // dividing once brings it back to a Currency's raw value.
        const Currency t = Currency::fromRaw(q.raw() * cm.raw() / Currency::Scale);
        r.printRight(l, 7, sem(itens.field(i, QStringLiteral("codigo")).asString()), report::Pitch12);
        r.print(l, 10, sem(itens.field(i, QStringLiteral("descricao")).asString()), report::Pitch12);
        r.print(l, 48, sem(itens.field(i, QStringLiteral("unidade")).asString()), report::Pitch12);
        r.print(l, 54, q.toString(2), report::Pitch12);
        r.printValue(l, 60, mascaraItem, cm, report::Pitch12);
        r.printValue(l, 70, mascaraItem, t, report::Pitch12);
        // Adds the value rounded to cents, to match the two decimals printed in the column: two
        // lines of 10.004 add 20.00, not 20.01.
        e->valorPagina = e->valorPagina + t.rounded(2);
        r.nextLine();
        ++e->contador;
    }
    // The closing lines come after the loop's last test, so a full page is broken here before they
    // are printed.
    if (r.line() > ultimaLinha) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
    int l = r.line();
    r.print(l, 1,
            sem(QStringLiteral("Fim do relatório---------------------------------------------------------------")));
    ++l;
    r.print(l, 1, QStringLiteral("Produtos Listados==> "));
    r.printRight(l, 30, QString::number(e->contador), report::Bold);
    ++l;
    r.print(l, 1, QStringLiteral("Total dos custos ==> "));
    r.printValue(l, 22, QStringLiteral("###,###,##0.00"), totalInventario, report::Bold);
    r.setLine(l + 1);
    r.close();
    return r;
}

// Asks only for a positive quantity, so an item with zero cost is printed here although it is left
// out of record 74. The code as second sort key gives products with the same description a fixed
// order.
DataSet itensDoLivro(Connection& c, const inventario::Chave& k)
{
    return c.select(QStringLiteral("select * from produtosinventario where anoinventario = :a and codigofilial = :f "
                                   "and inventarionumero = :n and quantidade > 0 order by descricao, codigo"),
                    {{QStringLiteral("a"), k.ano}, {QStringLiteral("f"), k.filial}, {QStringLiteral("n"), k.numero}});
}

// The date printed is the one passed in, while the time comes from relogio::agora(). If either
// read fails, the error is shown and no preview opens.
void imprimirLivro(QWidget* dono, const inventario::Chave& k, const QDate& data, Currency totalInventario)
{
    CabecalhoLivro cab;
    DataSet itens;
    if (!ui::comErroMostrado([&] {
            Connection& c = _dm().ConnecDm;
            const DataSet f =
                c.select(QStringLiteral("select fantasia, cnpj, inscricao from filiais where codigofilial = :f"),
                         {{QStringLiteral("f"), glb_filial}});
            // Without a row for the branch the book is still printed, with name, CNPJ and
            // registration blank in the head.
            if (!f.isEmpty()) {
                cab.fantasia = f.field(0, QStringLiteral("fantasia")).asString();
                cab.cnpj = f.field(0, QStringLiteral("cnpj")).asString();
                cab.inscricao = f.field(0, QStringLiteral("inscricao")).asString();
            }
            itens = itensDoLivro(c, k);
        }))
        return;
    cab.dataImpressao = data.toString(QStringLiteral("dd/MM/yyyy"));
    cab.hora = relogio::agora().time();
    cab.operador = glb_operador;
    cab.rodape = glb_titulo + QStringLiteral(" - ") + glb_versao;
    const report::TextReport r = livroInventario(cab, itens, totalInventario);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral(" Preview - Relatório geral de produtos"), dono);
}

} // namespace livro
