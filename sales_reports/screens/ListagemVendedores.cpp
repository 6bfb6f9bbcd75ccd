/*
 * Turns the register's data set into a paged listing, one row per seller in the order received.
 * The caller takes the frame from quadroVendedores(), completes it and passes it to
 * listagemVendedores(), which attaches it before opening the report.
 */
#include "sales_reports/screens/ListagemVendedores.h"

namespace vendedores {

report::ListFrame quadroVendedores()
{
    report::ListFrame q;
    q.titulo = QStringLiteral("Listagem de  Vendedores ");
    q.colunas = QStringLiteral("[NOME                ] [CODIGO][ CIDADE          ]");
    return q;
}

report::TextReport listagemVendedores(const DataSet& lista, const report::ListFrame& quadro)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Listagem de Vendedores"));
    report::useListFrame(r, quadro);
    r.open();
    for (int i = 0; i < lista.recordCount(); ++i) {
        // Must precede the three prints: it may start a new page, and all three read r.line() to
        // land on the same row.
        report::breakIfFull(r);
        r.print(r.line(), 2, lista.field(i, QStringLiteral("nome")).asString());
        r.print(r.line(), 25, lista.field(i, QStringLiteral("codigo")).asString());
        r.print(r.line(), 35, lista.field(i, QStringLiteral("cidade")).asString());
        r.nextLine();
    }
    r.close();
    return r;
}

} // namespace vendedores
