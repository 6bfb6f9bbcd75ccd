#include "stock/screens/ImpressaoTransf.h"

namespace estoque {

namespace {

constexpr unsigned c17Transf = report::Condensed;
constexpr unsigned c20Transf = report::Pitch20;
constexpr int ultimaLinhaTransf = 57;

QString reguaTransf(QChar c)
{
    return QString(80, c);
}

// The currency symbol before a masked value, right-aligned in a field as wide as both.
void valorMoedaTransf(report::TextReport& r, int linha, int coluna, const QString& mascara, Currency v, unsigned estilo)
{
    // The field is the mask's length plus two for "R$": "#,##0.00" has 8 characters, so the text
    // is padded to 10. rightJustified() does not cut, so a longer value keeps its digits and runs
    // on to the right.
    const QString t = QStringLiteral("R$") + v.format(mascara);
    r.print(linha, coluna, t.rightJustified(mascara.size() + 2), estilo);
}

void cabecalhoTransf(report::TextReport& r, const DocumentoTransf& d)
{
    r.print(1, 1, d.fantasia, report::Bold | report::Expanded);
    r.printRight(1, 80, QStringLiteral("Pág: ") + QString::number(r.page()).rightJustified(3, u'0'));
    r.print(2, 1, QStringLiteral("Transferência de Produtos entre filiais    Filial: ") + d.filial, report::Bold);
    r.printRight(2, 80, QStringLiteral("Hora:   ") + d.agora.toString(QStringLiteral("hh:mm:ss")));
    r.print(3, 1, QStringLiteral("Tr. Nr.: ") + d.numero, report::Bold);
    r.printRight(3, 80, QStringLiteral("Op.:") + d.operador);
    r.print(4, 1, QStringLiteral("Origem: ") + d.origem);
    r.printRight(4, 80, QStringLiteral("Data:  ") + d.data.toString(QStringLiteral("dd/MM/yyyy")));
    r.print(5, 1, QStringLiteral("Destino: ") + d.destino);
    r.print(6, 1, QStringLiteral("Observação: ") + d.observacao);
    r.print(7, 1, reguaTransf(u'='));
    r.print(8, 1,
            QStringLiteral("[  COD.  ][  PRODUTO                                              ]  [QTD.] [S.Dep][S.Prat]"
                           "[ CUSTO ] [TOT.CUSTO]  [ VENDA ]    [TOTAL]"),
            c17Transf);
    r.print(9, 1, reguaTransf(u'='));
    r.setLine(10);
}

// Breaks before a line is printed, not after, so a list that ends exactly at the limit does not
// leave an empty page behind it. The "continua..." note takes the line just past the limit.
void quebraTransf(report::TextReport& r)
{
    if (r.line() > ultimaLinhaTransf) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
}

} // namespace

report::TextReport documentoTransferencia(const DocumentoTransf& d)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Transferência de produtos entre filiais"));
    // Installed before open(), because the rows start at whatever r.line() gives and it is this
    // header that sets it. It holds d by reference, so d has to stay alive while pages are being
    // started.
    r.setHeader([&d](report::TextReport& x) { cabecalhoTransf(x, d); });
    r.open();
    Currency totalCusto, totalPreco, totalQtd;
    for (int i = 0; i < d.itens.recordCount(); ++i) {
        quebraTransf(r);
        const int l = r.line();
        auto f = [&](const char* n) { return d.itens.field(i, QLatin1String(n)); };
        const Currency q = f("quantidade").asCurrency();
        QString descricao = f("descricao").asString();
        const QString grade = f("grade").asString();
        // An empty grade or "nenhuma" in upper or lower case means the product has none, and the
        // description stays as it is. Otherwise the grade is appended: "Camisa" with grade "M"
        // prints as "Camisa- Grade M".
        if (grade.compare(QStringLiteral("nenhuma"), Qt::CaseInsensitive) != 0 && !grade.isEmpty())
            descricao += QStringLiteral("- Grade ") + grade;
        r.printRight(l, 2, f("codigo").asString(), c17Transf);
        r.print(l, 7, descricao, c20Transf);
        r.printRight(l, 44, q.format(u"##0.00"), c20Transf);
        r.printRight(l, 48, f("deposito").asCurrency().format(u"##0.00"), c20Transf);
        r.printRight(l, 53, f("prateleiras").asCurrency().format(u"##0.00"), c20Transf);
        // With hidden costs the values are neither read nor summed; the same flag skips the totals
        // line further down, so the zero totals are not shown.
        if (!d.ocultarCustos) {
            const Currency custo = f("custo").asCurrency();
            const Currency preco = f("preco").asCurrency();
            valorMoedaTransf(r, l, 54, QStringLiteral("#,##0.00"), custo, c20Transf);
            valorMoedaTransf(r, l, 61, QStringLiteral("##,##0.00"), (q * custo).rounded(2), c20Transf);
            valorMoedaTransf(r, l, 67, QStringLiteral("##,##0.00"), preco, c20Transf);
            valorMoedaTransf(r, l, 74, QStringLiteral("##,##0.00"), (q * preco).rounded(2), c20Transf);
            // The rounded line value is summed, so the total agrees with the printed lines. Three
            // rows of 1.25 at 3.33 give 4.1625 each, printed as 4.16, and a total of 12.48 instead
            // of 12.49.
            totalCusto += (q * custo).rounded(2);
            totalPreco += (q * preco).rounded(2);
        }
        // Outside the cost test because this total is printed in both cases. It adds quantities
        // and does not count rows: rows of 2 and 3 give 5.00.
        totalQtd += q;
        r.nextLine();
    }
    quebraTransf(r);
    r.print(r.line(), 1, reguaTransf(u'-'));
    r.nextLine();
    if (!d.ocultarCustos) {
        r.print(r.line(), 20, QStringLiteral("Totais  -------->"), report::Bold);
        valorMoedaTransf(r, r.line(), 57, QStringLiteral("###,##0.00"), totalCusto, report::Pitch12);
        valorMoedaTransf(r, r.line(), 70, QStringLiteral("###,##0.00"), totalPreco, report::Pitch12);
        r.nextLine();
    }
    r.print(r.line(), 20, QStringLiteral("Qtd.Itens:"), report::Bold);
    r.printValue(r.line(), 35, QStringLiteral("#0.00"), totalQtd, report::Pitch12);
    r.nextLine(2);
    r.print(r.line(), 1, reguaTransf(u'-'));
    r.nextLine();
    r.print(r.line(), 2, d.fantasia, report::Bold);
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("PROTOCOLO DE ENTREGA  - Tr. Nr.: ") + d.numero, report::Bold);
    // The date comes from d.data and the time from d.agora, the same pair the header prints, so
    // both parts of the document carry the same moment.
    r.printRight(r.line(), 80,
                 QStringLiteral("Op.:") + d.operador + QStringLiteral("    Data/hora:  ") +
                     d.data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                     d.agora.toString(QStringLiteral("hh:mm:ss")),
                 c17Transf);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Origem: ") + d.origem);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Destino: ") + d.destino);
    r.nextLine(2);
    r.print(r.line(), 5, QStringLiteral("_____________________________"));
    r.nextLine();
    r.print(r.line(), 5, QStringLiteral("Ass. Recebedor "));
    r.nextLine();
    r.print(r.line(), 1, reguaTransf(u'-'));
    r.close();
    return r;
}

} // namespace estoque
