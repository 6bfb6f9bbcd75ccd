/*
 * Prints the letters of a Cartas in two ways: as a text report of fixed columns and lines, or as a
 * document drawn in centimetres on A4 pages. Both take the customer's data from the row each
 * letter names, the sender's from row 0 of the branch data set, and the parts to print from the
 * LayoutCarta. A letter runs from sender and recipient to title, body and closing lines; a
 * collection letter may add a statement of instalments and a receipt slip. The slip has a fixed
 * place at the foot, so the statement must end above it or move on to a new page.
 */
#include "customers/screens/ImpressaoCartas.h"

#include "platform/report/QuebraDeLinhas.h"

namespace clientes {

namespace {

const QString Moeda = QStringLiteral("R$");
const QString Mascara = QStringLiteral("#,##0.00");

// An empty data set gives empty text, so a letter without branch data still prints its labels. The
// row itself is not tested here, so linha must be a row of d.
QString campo(const DataSet& d, int linha, const char* nome)
{
    return d.isEmpty() ? QString() : d.field(linha, QLatin1String(nome)).asString();
}

QString data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The letter's lines are printed from column 5 of 80 on the text printer, and from 2.5 cm to 2.5 cm short
// of the A4 page's edge in high quality: a typed line longer than that goes on in the lines below it.
constexpr int ColunaTexto = 5;
// The last column counts as usable, which is why cartasTexto() adds 1 when it works out the width
// of the text.
constexpr int ColunasDaPagina = 80;
constexpr double MargemCm = 2.5;
constexpr double LarguraPaginaCm = 21.0;

QStringList linhasImpressas(const QStringList& linhas, int colunas)
{
    // The lines are joined into one text because quebrarEmLinhas() takes a single one; the "\n"
    // between them keeps the typed breaks.
    return report::quebrarEmLinhas(linhas.join(u'\n'), colunas);
}

// The width here is measured with the font, so f must be the very font the lines are drawn with,
// or they would break in the wrong place.
QStringList linhasImpressas(const QStringList& linhas, const report::Font& f, double larguraCm)
{
    return report::quebrarEmLinhas(linhas.join(u'\n'), f, larguraCm);
}

// Each column is summed by itself: total adds up the lines' own totals and is not worked out from
// valor and juros.
struct Totais {
    Currency valor, juros, total;
    void somar(const LinhaExtrato& l)
    {
        valor += l.valor;
        juros += l.juros;
        total += l.total;
    }
};

// ---- Text printer ----

void extratoTexto(report::TextReport& r, const std::vector<LinhaExtrato>& linhas)
{
    const QString regua(68, u'-');
    const QString cabecalho = QStringLiteral("Doc.    Parc.    Vencimento  valor     juros     Total");
    r.print(r.line(), 10, QStringLiteral("Extrato"), report::Expanded);
    r.nextLine();
    r.print(r.line(), 1, regua);
    r.nextLine();
    r.print(r.line(), 1, cabecalho);
    r.nextLine();
    r.print(r.line(), 1, regua);
    r.nextLine();
    Totais t;
    for (const LinhaExtrato& l : linhas) {
        if (r.line() > 53) {
            r.print(55, 40, QStringLiteral("Continua na próxima página..."));
            r.newPage();
            r.print(r.line(), 1, cabecalho);
            r.nextLine();
            r.print(r.line(), 1, regua);
            r.nextLine();
        }
        r.print(r.line(), 1, l.documento);
        r.print(r.line(), 9, l.parcela);
        r.print(r.line(), 16, data(l.vencimento));
        r.printValue(r.line(), 26, Mascara, l.valor);
        r.printValue(r.line(), 36, Mascara, l.juros);
        r.printValue(r.line(), 46, Mascara, l.total);
        r.nextLine();
        t.somar(l);
    }
    r.print(r.line(), 1, regua);
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("Totais ") + Moeda + QStringLiteral("..:"), report::Bold);
    r.printValue(r.line(), 26, Mascara, t.valor);
    r.printValue(r.line(), 36, Mascara, t.juros);
    r.printValue(r.line(), 46, Mascara, t.total);
    r.nextLine();
    if (r.line() > 50)
        r.newPage();
}

void protocoloTexto(report::TextReport& r, const DataSet& cli, int i, const DataSet& filial, const LayoutCarta& l)
{
    const QString regua(46, u'-');
    // With the collection address chosen, the slip names the collection office; otherwise it gives
    // the branch's code and description.
    const QString quem = l.enderecoCobranca
                             ? campo(filial, 0, "nomeCobranca")
                             : campo(filial, 0, "codigofilial") + u' ' + campo(filial, 0, "descricao");
    // From here on the line numbers are fixed, whatever the length of the letter, so the slip sits
    // at the same height on the sheet.
    r.print(51, 3, QStringLiteral("P.S. Caso não esteja em débito desconsidere este comunicado."));
    r.print(52, 3, regua);
    r.print(53, 3, QStringLiteral("P R O T O C O L O   ") + quem);
    r.print(54, 3, QStringLiteral("Origem: ") + l.origem);
    r.print(55, 3,
            QStringLiteral("Cliente:") + campo(cli, i, "codigo") + u' ' + campo(cli, i, "nome") +
                QStringLiteral("     ") + campo(cli, i, "situacao"));
    r.print(56, 3, QStringLiteral("Obs.:") + campo(cli, i, "observacao"));
    r.print(59, 3, QStringLiteral("   /    /     "));
    r.print(61, 3, regua);
    r.print(62, 3, QStringLiteral("Recebedor"));
}

// ---- High quality ----

report::Font fonte(double pontos, bool negrito = false)
{
    // Arial, Tahoma and Verdana print as the sans-serif core font.
    report::Font f;
    f.family = report::FontFamily::Helvetica;
    f.size = pontos;
    f.bold = negrito;
    return f;
}

constexpr double MeioDaPagina = 21.0 / 2;

void sublinhado(report::Page& p, double xCentro, double y, const QString& s, const report::Font& f)
{
    // textWidth() gives points and the page is measured in centimetres, hence the division. Text 8
    // cm wide centred at 10.5 gets a line from 6.5 to 14.5, so xCentro and the font must be those
    // the text was drawn with.
    const double largura = report::textWidth(s, f) / report::PointsPerCm;
    p.line(xCentro - largura / 2, y + 0.1, xCentro + largura / 2, y + 0.1, 1.0);
}

void aniversarioAltaQualidade(report::Document& doc, const Cartas& cartas, const DataSet& filial,
                              const LayoutCarta& l, const QByteArray& logo)
{
    const DataSet& cli = cartas.clientes;
    for (const Carta& c : cartas.cartas) {
        report::Page& p = doc.addPage();
        // The letter's customer is found by this row number, not by the letter's place in the
        // list, as the letters may cover only some of the rows.
        const int i = c.linha;
        double y = 1;
        const report::Font f8 = fonte(8);
        if (l.remetente) {
            p.picture(0.5, 1.0, 2.0, 2.0, logo);
            p.text(3, 1.0, campo(filial, 0, "fantasia"), f8);
            p.text(3, 1.5, campo(filial, 0, "endereco"), f8);
            p.text(3, 2.0,
                   cidadeComEstado(campo(filial, 0, "cidade"), campo(filial, 0, "estado"), QStringLiteral("- ")), f8);
        }
        // y is the height the title is counted from. Without a recipient it stays at 2.5, so the
        // title stands at 5.0 and the body starts at 7.0; with one they move to 6.5 and 8.5. The
        // sender's block does not shift them.
        y = 2.5;
        if (l.destinatario) {
            p.text(5, 2.5,
                   QStringLiteral("Destinatário: ") + campo(cli, i, "codigo") + u'-' + campo(cli, i, "nome"),
                   fonte(8, true));
            p.text(5, 3.0,
                   QStringLiteral("Endereço: ") + campo(cli, i, "endereco") + QStringLiteral(" N.º ") +
                       campo(cli, i, "numero"),
                   f8);
            p.text(5, 3.5, QStringLiteral("Bairro: ") + campo(cli, i, "bairro"), f8);
            p.text(5, 4.0,
                   QStringLiteral("Cidade: ") + cidadeComEstado(campo(cli, i, "cidade"), campo(cli, i, "estado")) +
                       QStringLiteral("         CEP: ") + campo(cli, i, "cep"),
                   f8);
            y = 4.0;
        }
        y += 2.5;
        p.text(MeioDaPagina, y, c.titulo, fonte(18, true), report::Align::Center);
        y += 2;
        // 21 cm less a margin of 2.5 on both sides leaves 16 cm for the text.
        const double largura = LarguraPaginaCm - 2 * MargemCm;
        for (const QString& linha : linhasImpressas(c.corpo, fonte(10), largura)) {
            p.text(MargemCm, y, linha, fonte(10));
            y += 0.5;
        }
        y += 1;
        for (const QString& linha : linhasImpressas(c.rodape, fonte(10), largura)) {
            p.text(MargemCm, y, linha, fonte(10));
            y += 0.5;
        }
    }
}

// The headings are one single text, spaced by hand, and do not follow the x positions of the
// columns; moving a column means respacing this text too.
void cabecalhoExtratoAq(report::Page& p, double x, double y, const report::Font& f)
{
    p.text(x, y,
           QStringLiteral("[ Doc.     ]  [ Parc. ] [ vencimento ]  [   valor   ]   [  juros   ]  [  total      ]"), f);
}

void cobrancaAltaQualidade(report::Document& doc, const Cartas& cartas, const DataSet& filial,
                           const LayoutCarta& l, const QByteArray& logo)
{
    const DataSet& cli = cartas.clientes;
    const double tamanho = l.fonteMaior ? 16 : 9;
    const report::Font f8 = fonte(8);
    for (const Carta& c : cartas.cartas) {
        // A pointer, not a reference, because the statement may go on to further pages. It is set
        // again after each addPage(), so what follows, the slip included, lands on the letter's
        // last page.
        report::Page* p = &doc.addPage();
        const int i = c.linha;
        double y = 1;
        const double x = 4;
        // Three cases for the sender: the collection address without logo or CNPJ, the branch's
        // own data with both, or nothing. The last one keeps the same 3.5 cm as the branch's data,
        // so the recipient stays at the same height when the sender is left out.
        if (l.remetente && l.enderecoCobranca) {
            p->text(x, 1.0, campo(filial, 0, "nomeCobranca"), f8);
            p->text(x, 1.5, campo(filial, 0, "enderecoCobranca") + QStringLiteral(", ") + campo(filial, 0, "bairroCobranca"),
                    f8);
            p->text(x, 2.0,
                    cidadeComEstado(campo(filial, 0, "cidadeCobranca"), campo(filial, 0, "ufCobranca"),
                                    QStringLiteral("- ")) +
                        QStringLiteral(" CEP :") + campo(filial, 0, "cepCobranca"),
                    f8);
            y = 3.0;
        } else if (l.remetente) {
            p->picture(0.5, 1.0, 3.0, 2.0, logo);
            p->text(x, 1.0, campo(filial, 0, "fantasia"), f8);
            p->text(x, 1.5, campo(filial, 0, "endereco") + QStringLiteral(", ") + campo(filial, 0, "bairro"), f8);
            p->text(x, 2.0,
                    cidadeComEstado(campo(filial, 0, "cidade"), campo(filial, 0, "estado"), QStringLiteral("- ")) +
                        QStringLiteral(" CEP:") + campo(filial, 0, "cep"),
                    f8);
            p->text(x, 2.5, QStringLiteral("CNPJ : ") + campo(filial, 0, "cnpj"), f8);
            y = 3.5;
        } else {
            y = 3.5;
        }
        if (l.destinatario) {
            const report::Font f10 = fonte(10);
            p->text(5, y, QStringLiteral("Destinatário: ") + campo(cli, i, "codigo") + u'-' + campo(cli, i, "nome"),
                    fonte(10, true));
            p->text(5, y + 0.5,
                    QStringLiteral("Endereço: ") + campo(cli, i, "endereco") + QStringLiteral(" N.º ") +
                        campo(cli, i, "numero"),
                    f10);
            p->text(5, y + 1.0, QStringLiteral("Bairro: ") + campo(cli, i, "bairro"), f10);
            p->text(5, y + 1.5,
                    QStringLiteral("Cidade: ") + cidadeComEstado(campo(cli, i, "cidade"), campo(cli, i, "estado")),
                    f10);
            p->text(5, y + 2.0, QStringLiteral("CEP: ") + campo(cli, i, "cep"), f10);
            // Moves y to the CEP line, the last of the block. Under the branch's own heading that
            // is 5.5, which puts the title at 8.0 and the body at 10.0.
            y += 2.0;
        }
        y += 2.5;
        const report::Font ft = fonte(20, true);
        p->text(MeioDaPagina, y, c.titulo, ft, report::Align::Center);
        sublinhado(*p, MeioDaPagina, y, c.titulo, ft);
        y += 2;
        const double largura = LarguraPaginaCm - 2 * MargemCm;
        // The text is wrapped at the size chosen for the letter, so the larger font gives more
        // lines for the same body.
        for (const QString& linha : linhasImpressas(c.corpo, fonte(tamanho), largura)) {
            p->text(MargemCm, y, linha, fonte(tamanho));
            y += 0.5;
        }
        y += 1;
        for (const QString& linha : linhasImpressas(c.rodape, fonte(tamanho), largura)) {
            p->text(MargemCm, y, linha, fonte(tamanho));
            y += 0.5;
        }
        if (l.extrato) {
            const report::Font fc = fonte(tamanho, true);
            const report::Font fl = fonte(tamanho);
            y += 0.5;
            p->text(2.5, y, QStringLiteral("Extrato"), fonte(16, true), report::Align::Center);
            y += 0.5;
            cabecalhoExtratoAq(*p, 2.5, y, fc);
            y += 0.8;
            Totais t;
            for (const LinhaExtrato& e : c.extrato) {
                // Rows stop at 24 cm because the slip's rule is drawn at 24.5. A continuation page
                // has its headings at 3 and rows from 5 in steps of 0.3, which makes 64 rows, the
                // last at 23.9.
                if (y > 24) {
                    p->text(3, 26, QStringLiteral("Continua na próxima página..."), fonte(14, true));
                    p = &doc.addPage();
                    cabecalhoExtratoAq(*p, 3, 3, fc);
                    y = 5;
                }
                p->text(3, y, e.documento, fl);
                p->text(4.3, y, e.parcela, fl);
                p->text(5.6, y, data(e.vencimento), fl);
                // For right-aligned text x is the right edge, so the amounts end at 8.9, 10.5 and
                // 12.5. Spaces left by the mask are trimmed, since they would push the digits away
                // from that edge.
                p->text(8.9, y, report::TextReport::formatMask(Mascara, e.valor).trimmed(), fl, report::Align::Right);
                p->text(10.5, y, report::TextReport::formatMask(Mascara, e.juros).trimmed(), fl, report::Align::Right);
                p->text(12.5, y, report::TextReport::formatMask(Mascara, e.total).trimmed(), fl, report::Align::Right);
                t.somar(e);
                y += 0.3;
            }
            y += 0.5;
            p->text(3, y, QStringLiteral("Totais ......"), fc);
            p->text(8.9, y, report::TextReport::formatMask(Mascara, t.valor).trimmed(), fc, report::Align::Right);
            p->text(10.5, y, report::TextReport::formatMask(Mascara, t.juros).trimmed(), fc, report::Align::Right);
            p->text(12.5, y, report::TextReport::formatMask(Mascara, t.total).trimmed(), fc, report::Align::Right);
            y += 0.3;
            // Keeps the foot of the page free for the slip, as extratoTexto() does on the text
            // printer. Totals at 23.5 leave y at 23.8 and the page is kept; totals at 23.8 leave
            // it at 24.1 and a page with only the headings is added.
            if (y > 24) {
                p->text(3, 26, QStringLiteral("Continua na próxima página..."), fonte(14, true));
                p = &doc.addPage();
                cabecalhoExtratoAq(*p, 3, 5, fc);
            }
        }
        if (l.protocolo) {
            // The slip is in bold when the letter carries a statement.
            const report::Font fp = fonte(8, l.extrato);
            p->line(1, 24.5, 20, 24.5);
            p->text(2, 25.0, QStringLiteral("P.S. Caso não esteja em débito desconsidere este comunicado."), fp);
            p->text(2, 25.5,
                    QStringLiteral("P R O T O C O L O   ") + campo(filial, 0, "codigofilial") + u' ' +
                        campo(filial, 0, "descricao"),
                    fp);
            p->text(2, 26.0, QStringLiteral(" Origem: ") + l.origem, fp);
            p->text(2, 26.5,
                    QStringLiteral("Cliente:") + campo(cli, i, "codigo") + u' ' + campo(cli, i, "nome") +
                        QStringLiteral("     ") + campo(cli, i, "situacao"),
                    fp);
            p->text(2, 27.0, QStringLiteral("Obs.:") + campo(cli, i, "observacao"), fp);
            p->text(2, 27.5, QStringLiteral("   /    /     "), fp);
            p->text(2, 28.0, QString(53, u'-'), fp);
            p->text(2, 28.5, QStringLiteral("Recebedor"), fp);
        }
    }
    // The foot, once the page count is known.
    const int n = doc.pageCount();
    // The moment comes from the layout and is formatted once, so every page shows the same time
    // however long the drawing takes.
    const QString quando = l.impressao.toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
                           l.impressao.toString(QStringLiteral("hh:mm:ss"));
    // Pages are numbered through the whole document, not letter by letter: with two letters of two
    // pages each, the last one reads "Página 4 de 4".
    for (int k = 0; k < n; ++k) {
        report::Page& p = doc.pages[size_t(k)];
        p.line(1, 28.5, 20, 28.5);
        p.text(MeioDaPagina, 29,
               QStringLiteral("Data de Impressão: ") + quando + QStringLiteral("        Página ") +
                   QString::number(k + 1) + QStringLiteral(" de ") + QString::number(n),
               fonte(8), report::Align::Center);
    }
}

} // namespace

report::TextReport cartasTexto(const Cartas& cartas, const DataSet& filial, const LayoutCarta& l)
{
    report::TextReport r(80, 66);
    r.setAccents(report::TextReport::Accents::Strip);
    r.setTitle(QStringLiteral("Mala Direta - Aniversariantes"));
    const bool cobranca = l.tipo == TipoCarta::Cobranca;
    // The callback refers to l and filial, so it must not run after this function returns; the
    // last page is begun before that.
    r.setHeader([&](report::TextReport& t) {
        if (l.remetente) {
            // Picks the collection or the ordinary column for each field, so both addresses share
            // one layout.
            const bool cob = l.enderecoCobranca;
            t.print(2, 2, campo(filial, 0, cob ? "nomeCobranca" : "fantasia"), report::Expanded);
            t.print(3, 2, campo(filial, 0, cob ? "enderecoCobranca" : "endereco"));
            t.printRight(3, 80, data(l.data));
            t.print(4, 2,
                    campo(filial, 0, cob ? "bairroCobranca" : "bairro") + u' ' +
                        cidadeComEstado(campo(filial, 0, cob ? "cidadeCobranca" : "cidade"),
                                        campo(filial, 0, cob ? "ufCobranca" : "estado")));
            t.print(5, 2,
                    QStringLiteral("CEP:") + campo(filial, 0, cob ? "cepCobranca" : "cep") + u' ' +
                        QStringLiteral("Telefone: ") + campo(filial, 0, cob ? "telefonecobranca" : "telefone1"));
        }
        t.setLine(7);
    });
    r.open();
    const DataSet& cli = cartas.clientes;
    for (size_t k = 0; k < cartas.cartas.size(); ++k) {
        const Carta& c = cartas.cartas[k];
        const int i = c.linha;
        // open() has already begun the first page; a break before the first letter would leave
        // that page blank.
        if (k > 0)
            r.newPage();
        if (l.destinatario) {
            // n walks down the block while the report's own cursor stays where it was; setLine()
            // moves it at the end.
            int n = r.line();
            r.print(n++, 20, QStringLiteral("Destinatário: ") + campo(cli, i, "codigo") + u'-' + campo(cli, i, "nome"),
                    report::Bold);
            if (cobranca)
                r.print(n++, 20, QStringLiteral("Apelido : ") + campo(cli, i, "apelido"));
            r.print(n++, 20,
                    QStringLiteral("Endereço: ") + campo(cli, i, "endereco") +
                        (cobranca ? QStringLiteral(" N.º") : QStringLiteral(" N.º ")) + campo(cli, i, "numero"));
            r.print(n++, 20, QStringLiteral("Bairro: ") + campo(cli, i, "bairro"));
            r.print(n++, 20,
                    QStringLiteral("Cidade: ") + cidadeComEstado(campo(cli, i, "cidade"), campo(cli, i, "estado")));
            r.print(n, 20, QStringLiteral("CEP: ") + campo(cli, i, "cep"));
            r.setLine(n + 6);
        }
        if (cobranca)
            r.nextLine();
        r.print(r.line(), 10, c.titulo, report::Bold | report::Expanded);
        r.nextLine(3);
        // Columns 5 to 80, both included: 80 - 5 + 1 = 76.
        const int colunas = ColunasDaPagina - ColunaTexto + 1;
        for (const QString& linha : linhasImpressas(c.corpo, colunas)) {
            r.print(r.line(), ColunaTexto, linha);
            r.nextLine();
        }
        // Only birthday letters get a blank line between the body and the closing lines.
        if (!cobranca)
            r.nextLine();
        for (const QString& linha : linhasImpressas(c.rodape, colunas)) {
            r.print(r.line(), ColunaTexto, linha);
            r.nextLine();
        }
        // The statement must come before the slip, because it is the one that changes page when
        // the fixed lines of the slip would be taken. Birthday letters print neither, whatever the
        // layout says.
        if (cobranca && l.extrato)
            extratoTexto(r, c.extrato);
        if (cobranca && l.protocolo)
            protocoloTexto(r, cli, i, filial, l);
    }
    r.close();
    return r;
}

report::Document cartasAltaQualidade(const Cartas& cartas, const DataSet& filial, const LayoutCarta& l,
                                     const QByteArray& logo)
{
    report::Document doc;
    doc.title = QStringLiteral("Mala Direta");
    // A type other than Cobranca takes the birthday layout, which ignores the extrato and
    // protocolo settings and has no numbered foot.
    if (l.tipo == TipoCarta::Cobranca)
        cobrancaAltaQualidade(doc, cartas, filial, l, logo);
    else
        aniversarioAltaQualidade(doc, cartas, filial, l, logo);
    return doc;
}

} // namespace clientes
