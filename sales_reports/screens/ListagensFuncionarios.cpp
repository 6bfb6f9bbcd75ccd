/*
 * Produces two printed reports about employees: a list of names and functions for a branch, and a
 * statement of one employee's movements between two dates. Both register header and footer
 * handlers, open the report, print one row per record with a page check before each, and close it
 * before returning. The statement ends with a block of balances. Those figures arrive already
 * calculated in the Extrato; nothing is summed here.
 */
#include "sales_reports/screens/ListagensFuncionarios.h"

#include "platform/report/ListReport.h"

namespace funcionarios {

namespace {

// Last row on which a record may be printed: row 60 is still used, and a record due on row 61 goes
// to a new page.
constexpr int UltimaLinhaCorpo = 60;

// Copies the two footer texts into a fresh frame at each call, leaving the other frame members at
// their defaults.
void rodape(report::TextReport& r, const CabecalhoFuncionarios& h)
{
    report::ListFrame f;
    f.rodapeTitulo = h.rodapeTitulo;
    f.rodapeVersao = h.rodapeVersao;
    report::printListFooter(r, f);
}

// Formats the day part only; hora gives the time part. Both are fed the same h.agora, so the date
// and time in a header belong to one moment, on whichever page they are printed.
QString data(const QDateTime& t)
{
    return t.date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString hora(const QDateTime& t)
{
    return t.time().toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

// Prints the records in the order received, with no sorting or filtering. An empty list gives just
// the header and footer.
report::TextReport listagemFuncionarios(const CabecalhoFuncionarios& h, const QString& filial, const DataSet& lista)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Listagem de Funcionários"));
    // Captures copies, so the handler kept in the returned report does not depend on the caller's
    // arguments. Its final setLine puts the first record directly under the column titles.
    r.setHeader([h, filial](report::TextReport& rep) {
        rep.print(1, 1, h.fantasia, report::Bold | report::Expanded);
        rep.print(2, 1, QStringLiteral("LISTAGEM DE FUNCIONÁRIOS DA FILIAL ") + filial, report::Bold);
        rep.printRight(3, 80, QStringLiteral("Data: ") + data(h.agora) + QStringLiteral(" Hora:   ") + hora(h.agora));
        rep.print(3, 1, QStringLiteral("Op.:") + h.operador);
        rep.print(4, 1, QString(80, u'='));
        rep.print(5, 1, QStringLiteral("[  NOME                                   ][  FUNÇÃO              ]"),
                  report::Bold | report::Pitch12);
        rep.print(6, 1, QString(80, u'='));
        rep.setLine(7);
    });
    r.setFooter([h](report::TextReport& rep) { rodape(rep, h); });
    r.open();
    for (int i = 0; i < lista.recordCount(); ++i) {
        if (r.line() > UltimaLinhaCorpo)
            r.newPage();
        r.print(r.line(), 2, lista.field(i, QStringLiteral("nome")).asString(), report::Pitch12);
        r.print(r.line(), 40, lista.field(i, QStringLiteral("funcao")).asString(), report::Pitch12);
        r.nextLine();
    }
    r.close();
    return r;
}

// The period appears only in the heading; movements are not filtered by it, so the caller must
// pass an Extrato already limited to the same dates.
report::TextReport extratoFuncionario(const CabecalhoFuncionarios& h, const QString& nome, const QDate& inicio,
                                      const QDate& fim, const Extrato& e)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Extrato de Funcionários"));
    r.setHeader([h, nome, inicio, fim](report::TextReport& rep) {
        rep.print(1, 1, h.fantasia, report::Bold | report::Expanded);
        rep.print(2, 1, QStringLiteral("EXTRATO DO FUNCIONÁRIO "), report::Expanded);
        rep.printRight(2, 80, QStringLiteral("Data: ") + data(h.agora));
        rep.print(3, 1, QStringLiteral("Nome :") + nome, report::Bold);
        rep.printRight(3, 80, QStringLiteral("Hora:   ") + hora(h.agora));
        rep.print(4, 1, QStringLiteral("Período :") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                            fim.toString(QStringLiteral("dd/MM/yyyy")));
        rep.printRight(4, 80, QStringLiteral("Op.:") + h.operador);
        rep.print(5, 1, QString(80, u'='));
        rep.print(6, 1,
                  QStringLiteral("[  DATA    ][  HISTÓRICO                                     ] [DÉBITO (-)] [CRÉDITO(+)] "),
                  report::Bold | report::Pitch12);
        rep.print(7, 1, QString(80, u'='));
        rep.setLine(8);
    });
    r.setFooter([h](report::TextReport& rep) { rodape(rep, h); });
    r.open();
    const DataSet& m = e.movimentos;
    const QString mascara = QStringLiteral("###,##0.00");
    for (int i = 0; i < m.recordCount(); ++i) {
        if (r.line() > UltimaLinhaCorpo)
            r.newPage();
        const int l = r.line();
        // The date has ten characters and ends at column 10, so the history can start at column
        // 11.
        r.printRight(l, 10, m.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")), report::Pitch12);
        r.print(l, 11, m.field(i, QStringLiteral("historico")).asString(), report::Pitch12);
        r.printValue(l, 54, mascara, m.field(i, QStringLiteral("debito")).asCurrency(), report::Pitch12);
        r.printValue(l, 65, mascara, m.field(i, QStringLiteral("credito")).asCurrency(), report::Pitch12);
        r.nextLine();
    }
    if (r.line() > UltimaLinhaCorpo - 1)
        r.newPage();
    r.print(r.line(), 1, QString(80, u'-'));
    r.nextLine();
    // Wider than the movement mask, leaving room for totals in the millions.
    const QString totais = QStringLiteral("###,###,##0.00");
    // Printed in this order, one row each. The last value is the separate debito member, not
    // debitos, which holds the total of debits two rows above it.
    const std::pair<QString, Currency> linhas[] = {{QStringLiteral("Saldo Anterior(+) ==> "), e.saldoAnterior},
                                                   {QStringLiteral("Total Debito  (-) ==> "), e.debitos},
                                                   {QStringLiteral("Total Crédito (+) ==> "), e.creditos},
                                                   {QStringLiteral("Débito            ==> "), e.debito}};
    for (const auto& [texto, valor] : linhas) {
        r.print(r.line(), 2, texto, report::Bold);
        r.printValue(r.line(), 25, totais, valor, report::Bold);
        r.nextLine();
    }
    r.close();
    return r;
}

} // namespace funcionarios
