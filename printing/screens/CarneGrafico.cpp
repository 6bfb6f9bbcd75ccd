// The booklet's graphic layouts '04', '05' and '13': designs of our own on the page, fed by the columns
// the layouts take (customer, code, document, purchase date, due date, instalment, value) and the four
// parameters (company, address, telephone, interest message).
#include "printing/screens/PapeisVenda.h"

#include "platform/report/TextReport.h"

#include <QDate>

namespace printing {

namespace {

// One stub as the layouts take it.
struct LinhaCarnet {
    // Each member holds finished text, dates and value included, so the drawing loop in
    // carneGrafico places strings and formats nothing itself.
    QString nomecliente, codigocliente, documento, datacompra, vencimento, parcela, valorparcelas;
};

// Turns each row of the parcels dataset into one stub, in dataset order. An empty dataset gives an
// empty list, and carneGrafico then draws no stub.
std::vector<LinhaCarnet> linhasCarnet(const DataSet& p, const QDate& hoje)
{
    std::vector<LinhaCarnet> r;
    for (int i = 0; i < p.recordCount(); ++i) {
        const auto t = [&](const char* n) { return p.field(i, QString::fromLatin1(n)).asString(); };
        // A row paid as "DH" is the down payment: its stub falls due on `hoje` instead of the
        // row's own due date, and shows "ENTRADA" in place of the instalment number.
        const bool entrada = t("tipopagamento") == QLatin1String("DH");
        LinhaCarnet l;
        l.nomecliente = t("nome").left(60);
        l.codigocliente = t("codigocliente");
        l.documento = t("documento");
        l.datacompra = p.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        l.vencimento = (entrada ? hoje : p.field(i, QStringLiteral("vencimento")).asDate())
                           .toString(QStringLiteral("dd/MM/yyyy"));
        l.parcela = entrada ? QStringLiteral("ENTRADA") : t("nrparcela");
        // The masked value is trimmed so that no padding comes between the currency sign and the
        // figure: 5 prints as "R$5.00".
        l.valorparcelas = QStringLiteral("R$") +
                          report::TextReport::formatMask(QStringLiteral("###,##0.00"),
                                                         p.field(i, QStringLiteral("valor")).asCurrency())
                              .trimmed();
        r.push_back(l);
    }
    return r;
}

} // namespace

report::Document carneGrafico(const QString& modelo, const DadosPapeis& d, const ContextoPapel& ctx)
{
    // Gives an empty string when the branch dataset has no row or lacks the column, so the stub
    // prints a blank there and row 0 is not read from an empty dataset.
    const auto emp = [&](const char* n) {
        const QString k = QString::fromLatin1(n);
        return d.filial.isEmpty() || !d.filial.hasField(k) ? QString() : d.filial.field(0, k).asString();
    };
    const QString empresa = emp("fantasia"), endereco = emp("endereco"), telefone = emp("telefone1");
    const QString mensagem = QStringLiteral("Após ") +
                             QString::number(ctx.parametros.cf.inteiro(QStringLiteral("fatnrdias"))) +
                             QStringLiteral(" dias de atraso ") +
                             QString::number(ctx.parametros.cf.valor(QStringLiteral("fatjurdia")).toDouble(), 'g', 15) +
                             QStringLiteral("% de juros por dia de atraso.");
    const std::vector<LinhaCarnet> linhas = linhasCarnet(d.parcelas, ctx.hoje);

    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Carnê"));
    r.open();
    // '04': three full-width stubs a page; '05': the same with the company's message box; '13': two
    // stubs side by side (the shop's and the customer's), five pairs a page.
    const bool lado = modelo == QLatin1String("13");
    // The stub height times the stubs per page must stay within the 66 rows opened above. Five of
    // 12 take 60 rows and three of 21 take 63, counted from row 2. Any model other than '13' gets
    // the full-width measures.
    const int altura = lado ? 12 : 21;
    const int porPagina = lado ? 5 : 3;
    int n = 0;
    for (const LinhaCarnet& l : linhas) {
        // The page turns just before a stub that has no room, not after the last one that fits, so
        // exactly three full-width stubs leave no blank page behind them.
        if (n == porPagina) {
            r.newPage();
            n = 0;
        }
        // Top row of the stub: the third full-width one (n = 2) starts at 2 + 2 * 21 = 44, the
        // fifth pair (n = 4) at 2 + 4 * 12 = 50.
        const int L = 2 + n * altura;
        const QStringList colunas = lado ? QStringList{QStringLiteral("3"), QStringLiteral("43")}
                                         : QStringList{QStringLiteral("3")};
        if (lado) {
            // The frame runs from column 2 to 80 with its 't' at column 42, so the texts at
            // columns 3 and 43 start right after the corner and the junction. Moving a column
            // means changing these dash counts too.
            r.printBox(L, 2, QLatin1Char('a') + QString(39, QLatin1Char('-')) + QLatin1Char('t') +
                                 QString(37, QLatin1Char('-')) + QLatin1Char('b'));
        } else {
            r.printBox(L, 2, QLatin1Char('a') + QString(76, QLatin1Char('-')) + QLatin1Char('b'));
        }
        // In '13' the same instalment is printed twice, once per column, and `k` restarts from the
        // top of the stub so that both halves line up row by row.
        for (const QString& cs : colunas) {
            const int c = cs.toInt();
            int k = L + 1;
            r.print(k++, c, empresa, report::Bold);
            if (!lado) {
                r.print(k++, c, endereco + QStringLiteral("   Fone: ") + telefone);
                ++k;
            }
            // `k` without an increment keeps the label and its bold value on one row; the print of
            // the value then moves down.
            r.print(k, c, QStringLiteral("Parcela: "), report::Normal);
            r.print(k++, c + 10, l.parcela, report::Bold);
            // The half-width stub of '13' uses condensed type here to get more characters into its
            // narrower space, as the name alone may hold 60.
            r.print(k++, c, QStringLiteral("Cliente: ") + l.codigocliente + QStringLiteral(" - ") + l.nomecliente,
                    lado ? report::Condensed : report::Normal);
            r.print(k++, c, QStringLiteral("Documento: ") + l.documento + QStringLiteral("   Compra: ") + l.datacompra,
                    lado ? report::Condensed : report::Normal);
            r.print(k, c, QStringLiteral("Vencimento: "));
            r.print(k++, c + 12, l.vencimento, report::Bold);
            r.print(k, c, QStringLiteral("Valor: "));
            r.print(k++, c + 12, l.valorparcelas, report::Bold);
            r.print(k++, c, QStringLiteral("Juros: ________   Pago: ________"), lado ? report::Condensed : report::Normal);
            // The longest path is that of '05': the message frame takes rows L + 11 to L + 13 and
            // the authentication line lands on L + 16, inside the 21 rows of the stub. Rows added
            // here must keep that bound.
            if (!lado && modelo == QLatin1String("05")) {
                ++k;
                r.printBox(k++, c, QLatin1Char('a') + QString(40, QLatin1Char('-')) + QLatin1Char('b'));
                r.print(k++, c, mensagem, report::Condensed);
                r.printBox(k++, c, QLatin1Char('a') + QString(40, QLatin1Char('-')) + QLatin1Char('b'));
            } else {
                r.print(k++, c, mensagem, report::Condensed);
            }
            if (!lado) {
                k += 2;
                r.print(k, c, QStringLiteral("Autenticação mecânica"), report::Condensed);
            }
        }
        ++n;
    }
    r.close();
    return r.document();
}

} // namespace printing
