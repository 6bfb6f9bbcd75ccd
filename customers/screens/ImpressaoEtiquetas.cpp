/*
 * Lays out customer labels and envelopes, in each case one row of the customer set per label or
 * envelope, as A4 label sheets and envelope pages placed in centimetres, or as text pages
 * addressed by line and column. The functions keep no state between calls: each builds its own
 * report, fills it row by row and returns it by value. Field texts go through one helper that
 * tolerates an empty set, and the centimetre layouts share one font. The text reports are opened
 * before the first print and closed before they are returned.
 */
#include "customers/screens/ImpressaoEtiquetas.h"

namespace clientes {

namespace {

// Reads a field as text, giving an empty string when the set has no rows. This lets the envelopes
// print with blank sender fields when the branch row is absent. Only emptiness is checked, so
// `linha` must be an existing row of a filled set.
QString campoEtq(const DataSet& d, int linha, const char* nome)
{
    return d.isEmpty() ? QString() : d.field(linha, QLatin1String(nome)).asString();
}

report::Font tahoma11()
{
    report::Font f;
    f.family = report::FontFamily::Helvetica; // Tahoma prints as the sans-serif core font
    f.size = 11;
    return f;
}

} // namespace

report::Document etiquetasLaser(const DataSet& cli)
{
    report::Document doc;
    doc.title = QStringLiteral("Etiquetas - modelo 5");
    const report::Font f = tahoma11();
    report::Page* p = nullptr;
    int linha = 0;
    for (int n = 0; n < cli.recordCount(); ++n) {
        // Zero also satisfies this test, so `p` is set before the first text is placed. An empty
        // set adds no page at all.
        if (n % 14 == 0) {
            p = &doc.addPage();
            linha = 0;
        }
        // Labels fill the sheet from left to right, then downwards. For n = 16 the third label of
        // page two has coluna 0 and linha 1, so x is 1 and y0 is 5.2. On the last row linha is 6
        // and y0 is 23.7, which puts the CEP line at 27.2 cm, still on the 29.7 cm sheet.
        const int coluna = n % 2;
        const double x = 1 + coluna * 9.9;
        const double y0 = 1.5 + linha * 3.7;
        p->text(x, y0 + 1.5, campoEtq(cli, n, "nome"), f);
        p->text(x, y0 + 2.0, campoEtq(cli, n, "endereco") + QStringLiteral(" n.º") + campoEtq(cli, n, "numero"), f);
        p->text(x, y0 + 2.5, campoEtq(cli, n, "bairro"), f);
        p->text(x, y0 + 3.0, campoEtq(cli, n, "cidade") + u'-' + campoEtq(cli, n, "estado"), f);
        p->text(x, y0 + 3.5, QStringLiteral("CEP: ") + campoEtq(cli, n, "cep"), f);
        if (coluna == 1)
            ++linha;
    }
    return doc;
}

report::TextReport etiquetasMatriciais(const DataSet& cli)
{
    report::TextReport r(40, 6);
    r.setPageGeometry(40, 6, 20);
    r.setAccents(report::TextReport::Accents::Strip);
    r.setTitle(QStringLiteral("Etiqueta de clientes"));
    r.open();
    for (int i = 0; i < cli.recordCount(); ++i) {
        // Pages are requested only between rows, so three customers cause two calls here.
        if (i > 0)
            r.newPage();
        r.print(1, 1, campoEtq(cli, i, "codigo") + QStringLiteral(" - ") + campoEtq(cli, i, "nome"), report::Bold);
        r.print(2, 1, campoEtq(cli, i, "endereco") + QStringLiteral(" N.º ") + campoEtq(cli, i, "numero"));
        r.print(3, 1, QStringLiteral("Bairro : ") + campoEtq(cli, i, "bairro"));
        r.print(4, 1, campoEtq(cli, i, "cidade") + u'-' + campoEtq(cli, i, "estado"));
        r.print(5, 1, QStringLiteral("CEP: ") + campoEtq(cli, i, "cep"));
    }
    r.close();
    return r;
}

report::Document envelopesLaser(const DataSet& cli, const DataSet& filial, bool remetente, const QByteArray& logo)
{
    report::Document doc;
    doc.title = QStringLiteral("Envelopes");
    const report::Font f = tahoma11();
    for (int i = 0; i < cli.recordCount(); ++i) {
        report::Page& p = doc.addPage(report::cm(11), report::cm(22));
        // The top of the customer's address depends on the sender. With one, it starts at 3.5,
        // below the CNPJ line at 2.5, and ends at 5.5; without one, it runs from 1.0 to 3.0.
        double y = 1.0;
        if (remetente) {
            p.picture(0.5, 1.0, 2.0, 2.0, logo);
            p.text(3, 1.0, campoEtq(filial, 0, "fantasia"), f);
            p.text(3, 1.5, campoEtq(filial, 0, "endereco") + u',' + campoEtq(filial, 0, "numero"), f);
            p.text(3, 2.0, campoEtq(filial, 0, "cidade") + QStringLiteral("- ") + campoEtq(filial, 0, "estado"), f);
            p.text(3, 2.5, QStringLiteral("CNPJ : ") + campoEtq(filial, 0, "cnpj"), f);
            y = 3.5;
        }
        p.text(8, y, campoEtq(cli, i, "nome"), f);
        p.text(8, y + 0.5, campoEtq(cli, i, "endereco") + QStringLiteral(" n.º") + campoEtq(cli, i, "numero"), f);
        p.text(8, y + 1.0, campoEtq(cli, i, "bairro"), f);
        p.text(8, y + 1.5, campoEtq(cli, i, "cidade") + u'-' + campoEtq(cli, i, "estado"), f);
        p.text(8, y + 2.0, QStringLiteral("CEP: ") + campoEtq(cli, i, "cep"), f);
    }
    return doc;
}

report::TextReport envelopesMatriciais(const DataSet& cli, const DataSet& filial, bool remetente)
{
    report::TextReport r(80, 35);
    r.setPageGeometry(80, 35, 10);
    r.setAccents(report::TextReport::Accents::Strip);
    r.setTitle(QStringLiteral("Envelopes"));
    r.open();
    for (int i = 0; i < cli.recordCount(); ++i) {
        if (i > 0)
            r.newPage();
        if (remetente) {
            r.print(2, 1, campoEtq(filial, 0, "fantasia"), report::Bold);
            r.print(3, 1, campoEtq(filial, 0, "endereco") + u',' + campoEtq(filial, 0, "numero"));
            r.print(4, 1, campoEtq(filial, 0, "cidade") + QStringLiteral("- ") + campoEtq(filial, 0, "estado"));
            r.print(5, 1, QStringLiteral("CNPJ : ") + campoEtq(filial, 0, "cnpj"));
        }
        r.print(15, 35, campoEtq(cli, i, "codigo") + QStringLiteral(" - ") + campoEtq(cli, i, "nome"), report::Bold);
        r.print(16, 35,
                campoEtq(cli, i, "endereco") + QStringLiteral(" N.º ") + campoEtq(cli, i, "numero") + QStringLiteral(" - ") +
                    campoEtq(cli, i, "bairro"));
        r.print(17, 35, campoEtq(cli, i, "cidade") + u'-' + campoEtq(cli, i, "estado"));
        r.print(18, 35, QStringLiteral("CEP: ") + campoEtq(cli, i, "cep"));
    }
    r.close();
    return r;
}

} // namespace clientes
