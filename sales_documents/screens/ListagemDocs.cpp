/*
 * Lays a document data set out as an A4 listing and hands the finished report::Document back to
 * the caller. One pass over the rows moves a cursor down the page, opens further pages as needed
 * and adds up the total; the closing lines follow the last row. A second pass then numbers the
 * pages.
 */
#include "sales_documents/screens/ListagemDocs.h"

namespace documentos {

report::Document listagemDocumentos(const DataSet& docs, const QString& fantasia, const QString& operador,
                                    const QDateTime& agora)
{
    report::Document doc;
    doc.title = QStringLiteral("Relação de documentos");
    const report::Font arial12{report::FontFamily::Helvetica, 12};
    const report::Font arial8{report::FontFamily::Helvetica, 8};
    using report::Align;
    const auto cabecalho = [&](report::Page& p) {
        p.text(1, 1.2, fantasia + QStringLiteral("- ") + QStringLiteral("cupom de venda"), arial12);
        p.text(1, 1.8,
               QStringLiteral("Data: ") + agora.toString(QStringLiteral("dd/MM/yy hh:mm:ss")) +
                   QStringLiteral("  usuário: ") + operador,
               arial8);
        p.line(1, 2, 20, 2);
        p.text(2.8, 3, QStringLiteral("DOC."), arial8, Align::Right);
        p.text(3, 3, QStringLiteral("DATA "), arial8);
        p.text(5.8, 3, QStringLiteral("PARC."), arial8, Align::Right);
        p.text(6, 3, QStringLiteral("VEND."), arial8);
        p.text(7, 3, QStringLiteral("CLI"), arial8);
        p.text(8.5, 3, QStringLiteral("FILIAL"), arial8);
        p.text(10.8, 3, QStringLiteral("TOTAL"), arial8, Align::Right);
        p.text(11.5, 3, QStringLiteral("CUPOM F."), arial8);
        p.text(14, 3, QStringLiteral("NF"), arial8);
        p.text(17.8, 3, QStringLiteral("DP.FINANC."), arial8, Align::Right);
        p.text(18, 3, QStringLiteral("OPERADOR"), arial8);
    };
    // p is the page being filled and y the height of the next row on it. Both must be reset
    // together at a page break, and the heading drawn again, because each page starts out without
    // one.
    report::Page* p = &doc.addPage();
    cabecalho(*p);
    double y = 3.5;
    Currency soma;
    for (int i = 0; i < docs.recordCount(); ++i) {
        const auto t = [&](const char* campo) { return docs.field(i, QString::fromLatin1(campo)).asString(); };
        // The test runs before a row is drawn, so a new page is opened only when a row is left for
        // it. Rows sit at 3.5, 4.0 and so on to 28.0, which makes 50 a page; row 51 finds y at
        // 28.5, where "continua..." is written.
        if (y > 28) {
            p->text(15, y, QStringLiteral("continua..."), arial8);
            p = &doc.addPage();
            cabecalho(*p);
            y = 3.5;
        }
        const Currency total = docs.field(i, QStringLiteral("total")).asCurrency();
        soma += total;
        p->text(2.8, y, t("documento"), arial8, Align::Right);
        p->text(3, y, docs.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")), arial8);
        p->text(5.8, y, t("NrParcelas"), arial8, Align::Right);
        p->text(6, y, t("vendedor"), arial8);
        p->text(7, y, t("codigocliente"), arial8);
        p->text(8.5, y, t("codigofilial"), arial8);
        p->text(10.8, y, total.format(u"#,##0.00"), arial8, Align::Right);
        p->text(11.5, y, t("ncupomfiscal"), arial8);
        p->text(14, y, t("nrnotafiscal"), arial8);
        p->text(17.8, y, t("dpfinanceiro"), arial8, Align::Right);
        p->text(18, y, t("operador"), arial8);
        // The name goes 0.3 below its row, inside the 0.5 step, so a blank name does not alter the
        // paging.
        if (!t("nome").trimmed().isEmpty())
            p->text(2.8, y + 0.3, t("nome"), arial8);
        y += 0.5;
    }
    p->text(10, y, QStringLiteral("Total dos documentos listados R$ ") + soma.format(u"###,###,##0.00"), arial8);
    p->text(10, y + 0.5, QString::number(docs.recordCount()) + QStringLiteral(" documentos listados."), arial8);
    // The "n/total" text needs the final page count, so it is stamped only after the last page
    // exists.
    const int n = doc.pageCount();
    for (int i = 0; i < n; ++i)
        doc.pages[i].text(20, 0.8,
                          QStringLiteral("Página ") + QString::number(i + 1) + QLatin1Char('/') + QString::number(n) +
                              QString(9, QLatin1Char(' ')),
                          arial8, Align::Right);
    return doc;
}

} // namespace documentos
