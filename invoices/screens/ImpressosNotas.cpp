/*
 * Fills three text reports from rows that are already loaded. Each function registers a page
 * heading first, then opens the report, writes one line per row, turns the page when the line
 * counter passes its limit, and closes after the summary. The heading callback sets the line where
 * the rows start, so the row loops work only from the report's current line. Column numbers in a
 * heading and in its row loop belong together and must be moved together.
 */
#include "invoices/screens/ImpressosNotas.h"

#include "invoices/NotasEmitidas.h"

namespace notas {

namespace {

QString textoImpresso(const DataSet& d, int linha, const char* campo)
{
    return d.field(linha, QLatin1String(campo)).asString();
}

Currency valorImpresso(const DataSet& d, int linha, const char* campo)
{
    return d.field(linha, QLatin1String(campo)).asCurrency();
}

} // namespace

// The rows supply the printed amounts as they stand. Just the two tax sums are built up here,
// while the total value comes from valorTotalEmitidas over the same rows.
void relatorioNotasEmitidas(report::TextReport& r, const DataSet& lista, const CabecalhoRelatorio& cab)
{
    using namespace report;
    r.setTitle(QStringLiteral("Listagem de Notas Fiscais emitidas"));
    // The callback holds cab by reference, so it must not run after this function has returned;
    // the report is closed before that.
    r.setHeader([&cab](TextReport& p) {
        p.print(1, 1, cab.fantasia, Expanded);
        p.print(2, 1, QStringLiteral("Listagem de N.F. emitidas"), Bold);
        p.printRight(2, 80, QStringLiteral("Data : ") + cab.hoje.toString(QStringLiteral("dd/MM/yyyy")));
        p.print(3, 1, QStringLiteral("Operador.  : ") + cab.operador);
        // The rule starts at column 2, hence one less than the width: on 136 columns it is 135
        // characters long and ends at column 136.
        p.print(4, 2, QString(p.columns() - 1, QLatin1Char('=')));
        const std::pair<int, const char*> titulos[] = {
            {2, "N.F."},        {9, "DOC."},           {16, "Emissao"},    {27, "CFOP"},
            {32, "Total NF"},   {42, "BC.ICMS"},       {52, "Vlr.ICMS"},   {62, "BC.ICMS ST"},
            {72, "Vlr. ICMS ST"}, {82, "Valor Liq."}, {92, "Cliente"}};
        for (const auto& [col, t] : titulos)
            p.print(5, col, QLatin1String(t), Condensed);
        p.setLine(6);
    });
    r.open();
    Currency icms, icmsst;
    const QString m = QStringLiteral("#,##0.00");
    for (int i = 0; i < lista.recordCount(); ++i) {
        if (r.line() > 99) {
            r.print(r.line() + 2, 60, QStringLiteral("Continua ..."));
            r.newPage();
        }
        const int l = r.line();
        // Six characters from column 2 end at column 7, clear of the document number at column 9.
        r.print(l, 2, textoImpresso(lista, i, "notafiscal").left(6), Condensed);
        r.print(l, 9, textoImpresso(lista, i, "documento").left(6), Condensed);
        r.print(l, 16, lista.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                Condensed);
        r.print(l, 27, textoImpresso(lista, i, "cfop").left(5), Condensed);
        r.printValue(l, 32, m, valorImpresso(lista, i, "total"), Condensed);
        r.printValue(l, 42, m, valorImpresso(lista, i, "basecalculo"), Condensed);
        r.printValue(l, 52, m, valorImpresso(lista, i, "totalicms"), Condensed);
        r.printValue(l, 62, m, valorImpresso(lista, i, "basecalculoICMSST"), Condensed);
        r.printValue(l, 72, m, valorImpresso(lista, i, "totalICMSST"), Condensed);
        r.printValue(l, 82, m, valorImpresso(lista, i, "liquido"), Condensed);
        r.print(l, 92, textoImpresso(lista, i, "cliente"), Condensed);
        // The sums run over the whole list and are not reset at a page break, so they are printed
        // once, at the end.
        icms += valorImpresso(lista, i, "totalicms");
        icmsst += valorImpresso(lista, i, "totalICMSST");
        r.nextLine();
    }
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("Qtd. Notas Emitidas =  ") + QString::number(lista.recordCount()));
    r.nextLine();
    // The label is part of the mask, so text and amount come back as one string; trimming removes
    // blanks at its ends.
    r.print(r.line(), 2,
            report::TextReport::formatMask(QStringLiteral("Valor Notas Emitidas : #,##0.00"),
                                           valorTotalEmitidas(lista))
                .trimmed());
    // Columns 52 and 72 put the sums under "Vlr.ICMS" and "Vlr. ICMS ST", on the same line as the
    // total value.
    r.printValue(r.line(), 52, m, icms, Condensed);
    r.printValue(r.line(), 72, m, icmsst, Condensed);
    r.close();
}

// linhaNota picks the invoice's row in lista and must be a valid row; it feeds just the heading,
// while the body comes from itens.
void espelhoNotaEmitida(report::TextReport& r, const DataSet& lista, int linhaNota, const DataSet& itens,
                        const CabecalhoRelatorio& cab)
{
    using namespace report;
    r.setTitle(QStringLiteral("Espelho da n.f. emitida"));
    const QString numero = textoImpresso(lista, linhaNota, "notafiscal");
    // The number is copied into the callback and the rest is held by reference, so lista and cab
    // must stay alive until close.
    r.setHeader([&, numero](TextReport& p) {
        p.print(1, 1, cab.fantasia, Expanded);
        p.print(2, 1, QStringLiteral("Espelho da nota fiscal '") + numero + QLatin1Char('\''), Bold);
        p.print(3, 1, QStringLiteral("Número : ") + numero + QStringLiteral(" Documento :") +
                          textoImpresso(lista, linhaNota, "documento"));
        p.print(4, 1, QStringLiteral("Operador : ") + cab.operador + QStringLiteral(" Filial :") +
                          textoImpresso(lista, linhaNota, "codigofilial"));
        p.print(5, 1, QStringLiteral("CFOP : ") + textoImpresso(lista, linhaNota, "cfop"));
        p.print(6, 1,
                QStringLiteral("Emissão : ") +
                    lista.field(linhaNota, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                Bold);
        // The heading shows the net value (liquido), not the total column that the list prints.
        p.print(6, 25, TextReport::formatMask(QStringLiteral("Valor R$ ###0.00"), valorImpresso(lista, linhaNota, "liquido")));
        p.print(7, 2, QString(79, QLatin1Char('=')));
        p.print(8, 1,
                QStringLiteral("Cod. Produto                      Un    Qtd x Unitario       Total ICMS  IPI "),
                Pitch12);
        p.setLine(9);
    });
    r.open();
    const QString m = QStringLiteral("#,##0.00");
    for (int i = 0; i < itens.recordCount(); ++i) {
        if (r.line() > 59) {
            r.print(r.line() + 2, 60, QStringLiteral("Continua ..."));
            r.newPage();
        }
        const int l = r.line();
        r.print(l, 2, textoImpresso(itens, i, "codigo") + QLatin1Char('-') + textoImpresso(itens, i, "produto"), Condensed);
        r.print(l, 30, textoImpresso(itens, i, "unidade"), Pitch12);
        r.printValue(l, 35, m, valorImpresso(itens, i, "quantidade"), Pitch12);
        r.printValue(l, 40, m, valorImpresso(itens, i, "preco"), Pitch12);
        r.printValue(l, 50, m, valorImpresso(itens, i, "total"), Pitch12);
        // Both rates are printed as text, without a mask, so they appear the way the field gives
        // them.
        r.print(l, 60, textoImpresso(itens, i, "icms"), Pitch12);
        r.print(l, 65, textoImpresso(itens, i, "ipi"), Pitch12);
        r.nextLine();
    }
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("Qtd. de ítens da nota  =  ") + QString::number(itens.recordCount()));
    r.close();
}

// Works like the issued list, but reads the number from nrnotafiscal and the customer from nome,
// and sums the total itself while printing.
void relatorioNotasManuais(report::TextReport& r, const DataSet& lista, const QString& fantasia,
                           const QString& operador, const QDate& hoje)
{
    using namespace report;
    r.setTitle(QStringLiteral("Listagem de notas emitidas manualmente"));
    // The other two printouts leave the accent setting of r untouched; this one sets it before the
    // report is opened, so it holds from the first heading on.
    r.setAccents(TextReport::Accents::Strip);
    // Captures by value, so the heading does not depend on the arguments' lifetime.
    r.setHeader([=](TextReport& p) {
        p.print(1, 1, fantasia, Expanded);
        p.print(2, 1, QStringLiteral("Listagem de N.F. emitidas"), Bold);
        p.printRight(2, 79, QStringLiteral("Data : ") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
        p.print(3, 1, QStringLiteral("Operador.  : ") + operador);
        p.print(4, 2, QString(79, QLatin1Char('=')));
        p.print(5, 2, QStringLiteral("N.F.        Doc       Emissao     C.F.     Valor   Cliente  "), Pitch12);
        p.setLine(6);
    });
    r.open();
    Currency soma;
    for (int i = 0; i < lista.recordCount(); ++i) {
        if (r.line() >= 60) {
            r.nextLine(2);
            r.print(r.line(), 60, QStringLiteral("Continua ..."));
            r.newPage();
        }
        const int l = r.line();
        r.print(l, 2, lista.field(i, QStringLiteral("nrnotafiscal")).asString(), Pitch12);
        r.print(l, 12, lista.field(i, QStringLiteral("documento")).asString(), Pitch12);
        r.print(l, 20, lista.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                Pitch12);
        r.print(l, 30, lista.field(i, QStringLiteral("ncupomfiscal")).asString(), Pitch12);
        const Currency total = lista.field(i, QStringLiteral("total")).asCurrency();
        // Padding to eight characters lines the amounts up on the right, in columns 36 to 43: a
        // five-character amount gets three blanks in front. Longer amounts are not cut.
        r.print(l, 36, TextReport::formatMask(QStringLiteral("#,##0.00"), total).rightJustified(8), Pitch12);
        r.print(l, 45, lista.field(i, QStringLiteral("nome")).asString(), Condensed);
        r.nextLine();
        // Adds the value just printed, so the total at the end matches the column.
        soma += total;
    }
    r.nextLine(2);
    r.print(r.line(), 2, QStringLiteral("Total...."), Pitch12);
    r.printValue(r.line(), 36, QStringLiteral("#,##0.00"), soma, Pitch12);
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("Qtd. Notas Emitidas manualmente =  ") + QString::number(lista.recordCount()));
    r.close();
}

} // namespace notas
