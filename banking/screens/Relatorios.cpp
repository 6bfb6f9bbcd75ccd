/*
 * Builds the cheque and card lists as 66-line text reports. cabecalhoDaSessao collects the
 * session's data, which the header and footer callbacks print on the pages. The row loops call
 * quebra before placing a row, and it starts a new page once the last usable line is passed. The
 * line counter of the TextReport is the shared state: the header sets it to the first free line
 * and the rows move it on. Counts and totals come from the caller and are not worked out from the
 * rows.
 */
#include "banking/screens/Relatorios.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/report/ListReport.h"
#include "platform/ui/ErroAplicacao.h"

#include <algorithm>
#include <numeric>

namespace banking {

// A failed query is shown and leaves fantasia empty, while the other fields are still filled. The
// time is left invalid on purpose of the reports' own test: they then take the current time.
CabecalhoRelatorio cabecalhoDaSessao()
{
    CabecalhoRelatorio c;
    ui::comErroMostrado([&] {
        c.fantasia = _dm()
                         .ConnecDm
                         .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                 {{QStringLiteral("f"), glb_filial}})
                         .toString();
    });
    c.operador = glb_operador;
    c.titulo = glb_titulo;
    c.versao = glb_versao;
    return c;
}

namespace relatorios_banco {

constexpr int UltimaLinha = 60;

// Runs as the footer callback. The rule and the texts stand at fixed lines, whatever line the rows
// reached.
void rodape(report::TextReport& r, const CabecalhoRelatorio& c)
{
    r.print(63, 1, QString(80, QLatin1Char('=')));
    r.printRight(64, 80, QStringLiteral("Página: ") + report::numeroPagina(r.page()));
    r.print(64, 1, c.titulo + QStringLiteral(" - ") + c.versao, report::Condensed);
}

// Must be called before the caller reads r.line() for a row, because a page break changes the
// current line.
void quebra(report::TextReport& r)
{
    if (r.line() > UltimaLinha) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
}

// An invalid date comes out as an empty text, since QDate::toString gives that, so the column
// stays blank.
QString data(const DataSet& d, int i, const char* campo)
{
    return d.field(i, QString::fromLatin1(campo)).asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace relatorios_banco

using namespace relatorios_banco;

report::TextReport relatorioCheques(const DataSet& d, const CabecalhoRelatorio& c, const DadosRelatorioCheques& k)
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Relatório de Cheques"));
    // Taken once before the header is set, so all pages show the same time even if the clock moves
    // on during the build. A caller that fills agora gets a repeatable printout.
    const QDateTime agora = c.agora.isValid() ? c.agora : QDateTime::currentDateTime();
    // The header and footer hold copies of their data, so they do not depend on the caller's
    // objects while the report keeps them.
    r.setHeader([c, k, agora](report::TextReport& rep) {
        rep.print(1, 1, c.fantasia, report::Bold | report::Expanded);
        rep.print(2, 1, QStringLiteral("Relatório de cheques ") + k.tipoRel, report::Bold);
        rep.printRight(2, 80, QStringLiteral("Data: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        rep.print(3, 1, QStringLiteral("Cpf/Cnpj:") + k.cpfCli);
        rep.printRight(3, 80, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
        rep.print(4, 1, QStringLiteral("Período :") + k.dataIni + QStringLiteral(" - ") + k.dataFin);
        rep.printRight(4, 80, QStringLiteral("Op.:") + c.operador);
        rep.print(5, 1, QString(80, QLatin1Char('=')));
        rep.print(6, 1,
                  QStringLiteral("[NOME DO CHEQUE                         ][CHEQUE ][  BANCO      ][VENCIMENTO][CLI.]"
                                 "[  VALOR   ]"),
                  report::Bold | report::Pitch12);
        rep.print(7, 1, QString(80, QLatin1Char('=')));
        rep.setLine(8);
    });
    r.setFooter([c](report::TextReport& rep) { rodape(rep, c); });
    r.open();
    const unsigned s = report::Pitch12;
    for (int i = 0; i < d.recordCount(); ++i) {
        quebra(r);
        const int l = r.line();
        r.print(l, 1, d.field(i, QStringLiteral("nomecheque")).asString(), s);
        r.print(l, 35, d.field(i, QStringLiteral("cheque")).asString(), s);
        r.print(l, 44, d.field(i, QStringLiteral("banco")).asString(), s);
        r.print(l, 56, data(d, i, "vencimento"), s);
        r.print(l, 67, d.field(i, QStringLiteral("codigocliente")).asString(), s);
        r.printRight(l, 80, d.field(i, QStringLiteral("valorcheque")).asCurrency().format(u"#0.00"), s);
        if (k.clienteResponsavel) {
            r.nextLine();
            r.print(r.line(), 5, QStringLiteral("Cliente Resp.: ") + d.field(i, QStringLiteral("cliente")).asString(),
                    s);
        }
        r.nextLine();
    }
    r.nextLine();
    quebra(r);
    r.print(r.line(), 1, QStringLiteral("Fim do relatório") + QString(63, QLatin1Char('-')));
    r.nextLine();
    r.print(r.line(), 20, QStringLiteral("Quantidade de cheques: "));
    r.print(r.line(), 45, k.quantidade, report::Bold);
    r.nextLine();
    r.print(r.line(), 20, QStringLiteral("Total dos cheques:  "));
    r.print(r.line(), 45, k.total.format(u"#,##0.00"), report::Bold);
    r.close();
    return r;
}

report::TextReport relatorioCartoes(const DataSet& d, const CabecalhoRelatorio& c, qint64 quantidade, Currency total)
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Relatório de Cartões"));
    const QDateTime agora = c.agora.isValid() ? c.agora : QDateTime::currentDateTime();
    r.setHeader([c, agora](report::TextReport& rep) {
        rep.print(1, 1, c.fantasia, report::Bold | report::Expanded);
        rep.print(2, 1, QStringLiteral("Relatório de Cartões "), report::Bold);
        rep.printRight(2, 80, QStringLiteral("Data: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        rep.print(3, 1, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
        rep.printRight(3, 80, QStringLiteral("Op.:") + c.operador);
        rep.print(4, 1, QString(80, QLatin1Char('=')));
        rep.print(5, 1,
                  QStringLiteral("[CARTÃO     ][VENCIMENTO ][DOC.]  [ NOME CLIENTE                                   ]"
                                 "[ VALOR  ]"),
                  report::Bold | report::Pitch12);
        rep.print(6, 1, QString(80, QLatin1Char('=')));
        rep.setLine(7);
    });
    r.setFooter([c](report::TextReport& rep) { rodape(rep, c); });
    r.open();
    // The list sorted by date, as the grid shows it sorted when printing.
    std::vector<int> ordem(d.recordCount());
    // Sorts row numbers and leaves the data set as it is. Rows with the same date keep their order
    // in the list: dates 05, 03 and 05 give the order 1, 0, 2.
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&d](int a, int b) {
        return d.field(a, QStringLiteral("data")).asDate() < d.field(b, QStringLiteral("data")).asDate();
    });
    const unsigned s = report::Pitch12;
    for (int i : ordem) {
        quebra(r);
        const int l = r.line();
        r.print(l, 2, d.field(i, QStringLiteral("cartao")).asString(), s);
        r.print(l, 12, data(d, i, "vencimento"), s);
        r.print(l, 23, d.field(i, QStringLiteral("documento")).asString(), s);
        // The cut to 30 characters keeps a long name from running into the value at column 70.
        r.print(l, 33, d.field(i, QStringLiteral("nome")).asString().left(30), s);
        r.printValue(l, 70, QStringLiteral("###,##0.00"), d.field(i, QStringLiteral("valor")).asCurrency(), s);
        r.nextLine();
    }
    r.nextLine();
    quebra(r);
    r.print(r.line(), 1, QStringLiteral("Fim do relatório") + QString(63, QLatin1Char('-')));
    r.nextLine();
    r.print(r.line(), 20, QStringLiteral("Quantidade de parcelas: "));
    r.print(r.line(), 45, QString::number(quantidade), report::Bold);
    r.nextLine();
    r.print(r.line(), 20, QStringLiteral("Total dos cartões:  "));
    // Trimmed so that no padding comes between "R$" and the first digit.
    r.print(r.line(), 45, QStringLiteral("R$") + total.format(u"###,##0.00").trimmed(), report::Bold);
    r.close();
    return r;
}

} // namespace banking
