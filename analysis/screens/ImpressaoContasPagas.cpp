/*
 * Prints the paid accounts as a flat list or in blocks per customer with a subtotal, both ending
 * in a grand total. In the detailed form a change of customer first closes the previous block and
 * then opens the next, and a page break inside a block repeats the customer's heading. Blocks are
 * formed from consecutive rows, so the rows must arrive ordered by customer.
 */
#include "analysis/screens/ImpressaoContasPagas.h"

namespace gerencial {

using namespace report;

namespace {

QString texto(const DataSet& d, int i, const char* nome)
{
    return d.field(i, QLatin1String(nome)).asString();
}

QString data(const DataSet& d, int i)
{
    return d.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

Currency total(const DataSet& d, int i)
{
    return d.field(i, QStringLiteral("total")).asCurrency();
}

// Breaks the page first if needed, so that the dashes and the total under them stay together, then
// moves the cursor past both lines.
void totalRecebido(TextReport& r, int coluna, Currency t)
{
    if (r.line() > 59)
        r.newPage();
    r.print(r.line(), 1, QString(80, u'-'));
    r.print(r.line() + 1, coluna, QStringLiteral("Total Recebido ==> "), Bold);
    r.printValue(r.line() + 1, 30, QStringLiteral("###,###,##0.00"), t, Bold);
    r.nextLine(2);
}

// The detailed list's customer blocks. The break compares customer codes: two customers of one name
// get a block each.
struct Blocos {
    // Report and rows are held by reference and must outlive this object; subtotals and headings
    // go into the same report the caller is printing.
    TextReport& r;
    const DataSet& d;
    bool dadosCliente;
    int clienteX = -1; // the row of the customer being printed; -1 before the first
    Currency subtotal;

    // Prints the heading of row i's customer. Without dadosCliente the cursor stays on the name's
    // line, so the first document is printed beside the name from column 30; with it, the cursor
    // moves four lines, past the name and three lines of data.
    void quebraCliente(int i)
    {
        if (r.line() >= 60)
            r.newPage();
        r.print(r.line(), 1, QString(80, u'-'));
        r.nextLine();
        r.print(r.line(), 2, texto(d, i, "codigocliente") + QStringLiteral(" - ") + texto(d, i, "nome"), Condensed);
        if (dadosCliente) {
            r.print(r.line() + 1, 2,
                    QStringLiteral("[Endereço]: ") + texto(d, i, "endereco") + QStringLiteral(" N.º ") +
                        texto(d, i, "numero"));
            r.print(r.line() + 2, 2, QStringLiteral("[Cidade  ]: ") + texto(d, i, "cidade"));
            r.print(r.line() + 3, 2,
                    QStringLiteral(" [Situação]: ") + texto(d, i, "situacao") + QStringLiteral(" [CPF ]: ") +
                        texto(d, i, "cpf") + QStringLiteral(" [RG ]: ") + texto(d, i, "identidade"));
            r.nextLine(4);
        }
    }
    // Closes the current customer's block and remembers row `proximo` as the next one. The first
    // call has no block to close and only records the row.
    void totalQuebra(int proximo)
    {
        if (clienteX < 0) {
            clienteX = proximo;
            return;
        }
        // clienteX still points at the customer being closed, so the heading repeated on the new
        // page belongs to the subtotal printed under it.
        if (r.line() > 61) {
            r.newPage();
            quebraCliente(clienteX);
        }
        r.printRight(r.line(), 50, QStringLiteral("Total pago do cliente  ==> "));
        r.printValue(r.line(), 53, QStringLiteral("###,##0.00"), subtotal);
        r.nextLine();
        clienteX = proximo;
        subtotal = Currency();
    }
    // The test for -1 comes first, so that no row is read at that index before the first customer.
    bool outroCliente(int i) const
    {
        return clienteX < 0 || d.field(i, QStringLiteral("codigocliente")).asInteger() !=
                                   d.field(clienteX, QStringLiteral("codigocliente")).asInteger();
    }
};

} // namespace

TextReport relatorioContasPagas(Moldura m, const DataSet& d, const OpcoesContasPagas& o)
{
    m.titulo = o.detalhado ? QStringLiteral("RELATÓRIO DETALHADO DE CONTAS PAGAS")
                           : QStringLiteral("RELATÓRIO SIMPLES DE CONTAS PAGAS");
    m.filtros = {QStringLiteral("Situação:[") + o.situacao + QStringLiteral("] Período: ") +
                 o.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
                 o.fim.toString(QStringLiteral("dd/MM/yyyy"))};
    m.colunas = o.detalhado
                    ? QStringLiteral("                          [DOC.   ][ DATA    ]    [    VALOR  ][ DEPT. ][TIPO]")
                    : QStringLiteral("[DOC ][ CLIENTE                  ][ DATA     ]  [  VALOR    ][ DEPARTAMENTO ]  [TP]"
                                     " [OPER.]");
    TextReport r = novoRelatorio(m, Variante::Padrao);
    r.open();
    Currency geral;
    const int n = d.recordCount();
    if (!o.detalhado) {
        for (int i = 0; i < n; ++i) {
            const int l = r.line();
            r.print(l, 2, texto(d, i, "documento"), Condensed);
            r.print(l, 7, texto(d, i, "nome"), Condensed);
            r.print(l, 30, data(d, i), Pitch12);
            r.printValue(l, 41, QStringLiteral("###,##0.00"), total(d, i));
            r.print(l, 53, texto(d, i, "dpfinanceiro"), Pitch12);
            r.print(l, 68, texto(d, i, "tipopagamento"));
            r.print(l, 72, texto(d, i, "operador"));
            geral += total(d, i);
            r.nextLine();
            // The check follows the row, so the next row or the closing total starts on the new
            // page.
            if (r.line() > 60)
                r.newPage();
        }
        totalRecebido(r, 2, geral);
        r.close();
        return r;
    }
    Blocos b{r, d, o.dadosCliente};
    for (int i = 0; i < n; ++i) {
        if (b.outroCliente(i)) {
            // The order matters: totalQuebra prints the previous customer's subtotal and resets it
            // before the new heading appears.
            b.totalQuebra(i);
            b.quebraCliente(i);
        }
        if (r.line() > 60) {
            r.newPage();
            b.quebraCliente(i);
            r.printRight(r.line() - (o.dadosCliente ? 5 : 1), 32, QStringLiteral("Continuacao..."));
        }
        const int l = r.line();
        r.print(l, 30, texto(d, i, "documento"));
        r.print(l, 37, data(d, i));
        r.printValue(l, 53, QStringLiteral("###,##0.00"), total(d, i));
        r.print(l, 65, texto(d, i, "dpfinanceiro"), Condensed);
        r.print(l, 75, texto(d, i, "tipopagamento"), Condensed);
        r.nextLine();
        geral += total(d, i);
        b.subtotal += total(d, i);
    }
    // No later row closes the last customer, so it is closed here; -1 says that none follows.
    if (n > 0)
        b.totalQuebra(-1);
    totalRecebido(r, 5, geral);
    r.close();
    return r;
}

} // namespace gerencial
