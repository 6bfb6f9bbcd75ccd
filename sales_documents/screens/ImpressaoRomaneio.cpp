/*
 * Builds the manifest, loading and delivery listings as text reports, and the label sheets as
 * drawn documents or as one small text page per label. The listings walk the rows once, in the
 * order given, and start a new heading when the order or document number differs from the row
 * before, so rows of one group have to be adjacent. Field access goes through the small readers at
 * the top, which turn a missing column into an empty text or zero. The two label sheets share one
 * placement routine and pass it only the drawing of a single label.
 */
#include "sales_documents/screens/ImpressaoRomaneio.h"

#include "platform/db/Currency.h"

#include <functional>

namespace documentos::impressao {

namespace {
using report::Bold;
using report::Condensed;
using report::Expanded;
using report::Pitch12;

// A column the query did not bring prints as empty text. The row index is not checked, so i has to
// be a valid row.
QString texto(const DataSet& d, int i, const char* campo)
{
    return d.hasField(QString::fromLatin1(campo)) ? d.field(i, QString::fromLatin1(campo)).asString() : QString();
}
// A missing column counts as zero, which listaCarregamento relies on when it decides whether a
// package size applies.
Currency valor(const DataSet& d, int i, const char* campo)
{
    return d.hasField(QString::fromLatin1(campo)) ? d.field(i, QString::fromLatin1(campo)).asCurrency() : Currency();
}
QString dataTexto(const DataSet& d, int i, const char* campo, const QString& formato = QStringLiteral("dd/MM/yyyy"))
{
    return d.hasField(QString::fromLatin1(campo)) ? d.field(i, QString::fromLatin1(campo)).asDate().toString(formato)
                                                  : QString();
}
// Keeps the first five characters, so a time held as "14:30:00" prints as "14:30".
QString horaTexto(const DataSet& d, int i, const char* campo)
{
    return texto(d, i, campo).left(5);
}

// Common start of the page-sized listings. It is returned unopened, because header and footer are
// still to be set before open.
report::TextReport relatorio(const QString& titulo)
{
    report::TextReport r(80, 66);
    r.setTitle(titulo);
    r.setAccents(report::TextReport::Accents::Strip);
    return r;
}

// A label sheet of 14: label n at column n mod 2 (x = 1.0 or 10.9 cm), the row advancing after each
// right-hand label and a new page after the seventh row; the label's top y = 1.5 + 3.7 x row.
report::Document folhaEtiquetas(const QString& titulo, int quantas, const std::function<void(report::Page&, int, double, double)>& desenhar)
{
    report::Document doc;
    doc.title = titulo;
    // linha is the row on the current page and goes back to 0 after the seventh.
    int linha = 0;
    report::Page* pagina = nullptr;
    for (int n = 0; n < quantas; ++n) {
        // Only an even label in row 0 starts a page. Label 1 is also in row 0 but odd, so it stays
        // beside label 0. Label 13 fills the seventh row and resets linha, so label 14 opens the
        // second page. With no labels the document has no page at all.
        if (!pagina || (n % 2 == 0 && linha == 0 && n > 0))
            pagina = &doc.addPage();
        const int coluna = n % 2;
        // Label 5, for instance, is in the right column of the third row: x = 1.0 + 9.9 = 10.9 and
        // y = 1.5 + 3.7 x 2 = 8.9.
        desenhar(*pagina, n, 1.0 + 9.9 * coluna, 1.5 + 3.7 * linha);
        if (coluna == 1) {
            ++linha;
            if (linha == 7)
                linha = 0;
        }
    }
    return doc;
}

// The font returned is of the Helvetica family, whatever the function's name says; the callers
// choose only size and weight.
report::Font tahoma(double pt, bool negrito = false)
{
    report::Font f;
    f.family = report::FontFamily::Helvetica;
    f.size = pt;
    f.bold = negrito;
    return f;
}
} // namespace

// Prints the manifest grouped by ordem: a heading of eight lines whenever the value changes, then
// one line per product. If an ordem came back later in the rows, its heading would be printed a
// second time.
report::TextReport listagemRomaneio(const DataSet& l, const CabecalhoRomaneio& cab)
{
    report::TextReport r = relatorio(QStringLiteral("Romaneio ") + cab.numero);
    // cab is captured by value, so the callback held by the returned report does not refer to the
    // caller's object.
    r.setHeader([cab](report::TextReport& t) {
        t.print(1, 1, cab.empresa, Bold | Expanded);
        t.print(2, 1, QStringLiteral("Relatório de romaneio de carregamento de produtos "), Bold);
        t.printRight(2, 80, QStringLiteral("Data: ") + cab.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        t.print(3, 1, QStringLiteral("Número romaneio :") + cab.numero);
        t.print(4, 1, QStringLiteral("Filial : ") + cab.filial);
        t.printRight(4, 80, QStringLiteral("Op.:") + cab.operador);
        t.print(5, 1, QStringLiteral("Veículo: : ") + cab.veiculo + QStringLiteral(" Placa do veículo : ") + cab.placa);
        t.setLine(6);
    });
    r.open();
    QString ordemAnterior;
    for (int i = 0; i < l.recordCount(); ++i) {
        if (r.line() > 58) {
            r.print(r.line(), 38, QStringLiteral("continua..."));
            r.newPage();
        }
        const QString ordem = texto(l, i, "ordem");
        // The test for i == 0 is needed because ordemAnterior starts empty, and a first row with
        // an empty ordem would otherwise get no heading.
        if (i == 0 || ordem != ordemAnterior) {
            r.print(r.line(), 1, QString(58, QLatin1Char('-')));
            r.nextLine();
            r.print(r.line(), 1,
                    QStringLiteral("Documento : ") + texto(l, i, "documento") + QStringLiteral("  Cliente: ") +
                        texto(l, i, "codigocliente") + QLatin1Char('-') + texto(l, i, "cliente"),
                    Bold);
            r.nextLine();
            r.print(r.line(), 1, QStringLiteral("Data Entrega : [ ") + dataTexto(l, i, "data"));
            r.nextLine();
            r.print(r.line(), 1, QStringLiteral("Recebedor: ") + texto(l, i, "responsavelreceber"));
            r.nextLine();
            r.print(r.line(), 1, QStringLiteral("Endereco : ") + texto(l, i, "endereco") + texto(l, i, "numero"));
            r.nextLine();
            r.print(r.line(), 1,
                    QStringLiteral("Bairro : ") + texto(l, i, "bairro") + QStringLiteral(" - ") +
                        QStringLiteral("Cidade : ") + texto(l, i, "cidade"));
            r.nextLine();
            r.print(r.line(), 1, QStringLiteral("Observação : ") + texto(l, i, "observacao"), Condensed);
            r.nextLine();
            r.print(r.line(), 2, QStringLiteral("[codigo/ produto                            ]  [quantidade ] "));
            r.nextLine();
            ordemAnterior = ordem;
        }
        // The code ends at column 8 and the product starts at 10, so codes of different lengths
        // line up on the right.
        r.printRight(r.line(), 8, texto(l, i, "codigo"));
        r.print(r.line(), 10, texto(l, i, "produto"));
        r.printValue(r.line(), 50, QStringLiteral("###"), valor(l, i, "quantidade"));
        r.nextLine();
    }
    r.close();
    return r;
}

// Draws one label per row, the label number n being also the row index. The lambda may capture by
// reference because folhaEtiquetas calls it only while it runs.
report::Document etiquetasRomaneio(const DataSet& l)
{
    return folhaEtiquetas(QStringLiteral("Etiquetas - modelo 5"), l.recordCount(),
                          [&](report::Page& p, int n, double x, double y) {
                              // The six text lines are 0.5 cm apart, from y + 1.5 to y + 4.0. In
                              // the first row of labels the last text is at 5.5, and the label
                              // below starts its text at 6.7, so neighbours do not overlap.
                              p.text(x, y + 1.5, texto(l, n, "codigo") + QStringLiteral(" - ") + texto(l, n, "produto").left(40),
                                     tahoma(10, true));
                              p.text(x, y + 2.0,
                                     QStringLiteral("Cliente : ") + texto(l, n, "codigocliente") + QStringLiteral("- ") +
                                         texto(l, n, "cliente"),
                                     tahoma(9));
                              p.text(x, y + 2.5, QStringLiteral("Recebedor : ") + texto(l, n, "responsavelreceber"), tahoma(9));
                              p.text(x, y + 3.0, texto(l, n, "endereco") + QLatin1Char(' ') + texto(l, n, "numero"), tahoma(9));
                              p.text(x, y + 3.5, texto(l, n, "bairro") + QLatin1Char('-') + texto(l, n, "cidade"), tahoma(9));
                              p.text(x, y + 4.0,
                                     QStringLiteral("Doc.:") + texto(l, n, "documento") +
                                         QStringLiteral("             Ordem : ") + texto(l, n, "ordem"),
                                     tahoma(8, true));
                          });
}

namespace {
// Plain text of a quantity of units: whole numbers without decimals.
QString quantidadeSimples(Currency q)
{
    // Whole numbers have to leave here, because the loop below would strip "10.000" down to "10.".
    if (q == q.truncated(0))
        return q.toString(0);
    // The fraction with its significant decimals only: 6.5, 0.125.
    QString t = q.toString(3);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}
} // namespace

QString quantidadeEmEmbalagens(Currency q, qint64 embalagem, const QString& unidadeEmbalagem, const QString& unidade)
{
    // Whole packages, and the rest of the quantity (its fraction included) as loose units.
    const std::int64_t pacotes = q.raw() / (embalagem * Currency::Scale);
    const Currency soltas = q - Currency::fromUnits(pacotes * embalagem);
    return QString::number(pacotes) + QLatin1Char(' ') + unidadeEmbalagem + QStringLiteral(" + ") +
           quantidadeSimples(soltas) + QLatin1Char(' ') + unidade;
}

namespace {
// Writes a single line at the given position, naming either the period or the range of documents,
// according to how the list was selected.
void cabecalhoCarregamento(report::TextReport& t, const CabecalhoCarregamento& cab, int primeira)
{
    if (cab.porPeriodo)
        t.print(primeira, 1,
                QStringLiteral("Listagem por data: ") + cab.inicio.toString(QStringLiteral("dd/MM/yy")) +
                    QStringLiteral(" até ") + cab.fim.toString(QStringLiteral("dd/MM/yy")));
    else
        t.print(primeira, 1,
                QStringLiteral("Listagem por documento: Doc. Inicial: ") + cab.docInicial +
                    QStringLiteral("  Doc. Final:") + cab.docFinal);
}
} // namespace

report::TextReport listaCarregamento(const DataSet& l, const CabecalhoCarregamento& cab)
{
    report::TextReport r = relatorio(QStringLiteral("Listagem Carregamento"));
    r.setHeader([cab](report::TextReport& t) {
        t.print(1, 1, cab.empresa, Bold | Expanded);
        t.print(2, 1, QStringLiteral("Romaneio de produtos para carregamento "), Bold);
        t.printRight(2, 80, QStringLiteral("Data: ") + cab.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        cabecalhoCarregamento(t, cab, 3);
        t.printRight(3, 80, QStringLiteral("Hora:   ") + cab.agora.time().toString(QStringLiteral("hh:mm:ss")),
                     Condensed);
        t.print(4, 1,
                QStringLiteral("Motorista: : ") + cab.motorista + QStringLiteral(" Placa do veículo : ") + cab.placa);
        t.print(5, 1, QStringLiteral("Filial : ") + cab.filial);
        t.printRight(5, 80, QStringLiteral("Op.:") + cab.operador);
        t.print(6, 1, QString(79, QLatin1Char('=')));
        t.print(7, 1, QStringLiteral("[PRODUTO                                 ][ UN ][  QTD  ][PESO LIQ][PESO BRUTO]"));
        t.setLine(8);
    });
    r.setFooter([](report::TextReport& t) {
        t.print(60, 1, QString(76, QLatin1Char('=')));
        t.printRight(61, 80, QStringLiteral("Página: ") + QStringLiteral("%1").arg(t.page(), 3, 10, QLatin1Char('0')));
    });
    r.open();
    // Currency keeps these sums in fixed decimals, so adding many rows builds up no binary
    // rounding error.
    Currency volumes, liquido, bruto, total;
    for (int i = 0; i < l.recordCount(); ++i) {
        if (r.line() > 58) {
            r.newPage();
            r.printRight(r.line(), 32, QStringLiteral("Continuacao..."));
            r.nextLine();
        }
        const Currency q = valor(l, i, "quantidade");
        // The fraction is cut before the conversion to text, so 1.9 counts as 1 and is not rounded
        // up. A missing column gives 0.
        const qint64 embalagem = valor(l, i, "embalagem").truncated(0).toString(0).toLongLong();
        r.printRight(r.line(), 6, texto(l, i, "codigo"), Pitch12);
        r.print(r.line(), 8, texto(l, i, "produto").left(40), Condensed);
        // The size test also keeps 0 away from the division in quantidadeEmEmbalagens. Sizes 0 and
        // 1 print the plain unit and quantity.
        if (embalagem > 1 && cab.mostrarPrecoAtacado) {
            // This text takes the place of both the unit and the quantity column, ending at column
            // 58, just before the net weight at 60.
            r.printRight(r.line(), 58,
                         quantidadeEmEmbalagens(q, embalagem, texto(l, i, "unidembalagem"), texto(l, i, "unidade")));
        } else {
            r.print(r.line(), 45, texto(l, i, "unidade"));
            r.print(r.line(), 53, quantidadeSimples(q));
        }
        // The weights in the rows are per unit, so 6 units of 0.5 make 3.000. The row's total, in
        // contrast, is added below as it stands.
        const Currency pl = valor(l, i, "pesoliquido") * q;
        const Currency pb = valor(l, i, "pesobruto") * q;
        r.printValue(r.line(), 60, QStringLiteral("#,##0.000"), pl);
        r.printValue(r.line(), 70, QStringLiteral("#,##0.000"), pb);
        // Volumes is the plain sum of the quantities, whatever unit each product is counted in.
        volumes += q;
        liquido += pl;
        bruto += pb;
        total += valor(l, i, "total");
        r.nextLine();
    }
    // After 51 rows on the first page the line is 59, so the note is written there and the totals
    // go to a page of their own.
    if (r.line() > 58) {
        r.print(r.line(), 38, QStringLiteral("continua..."));
        r.newPage();
    }
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Fim da listagem---------------------------------------------------------------"));
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Volumes:"));
    r.printValue(r.line(), 12, QStringLiteral("###00"), volumes);
    r.printRight(r.line(), 35, QStringLiteral("Peso Liq :"));
    r.printValue(r.line(), 40, QStringLiteral(",##0.000Kg"), liquido);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Valor:"));
    r.printRight(r.line(), 18, QStringLiteral("R$") + total.format(u"##,##0.00"));
    r.printRight(r.line(), 35, QStringLiteral("Peso Bruto:"));
    r.printValue(r.line(), 40, QStringLiteral(",##0.000Kg"), bruto);
    r.close();
    return r;
}

// Prints the loading by document, with three independent options: the document's value, the
// delivery address and the products. The document line and the delivery date are printed in every
// case. With all options off a document takes four lines, the last one blank; with address and
// products on, the heading takes eight.
report::TextReport listagemEntregaCarregamento(const DataSet& l, const CabecalhoCarregamento& cab,
                                               const OpcoesListagemEntrega& op)
{
    report::TextReport r = relatorio(QStringLiteral("Listagem de Entrega"));
    r.setHeader([cab](report::TextReport& t) {
        t.print(1, 1, cab.empresa, Bold | Expanded);
        t.print(2, 1, QStringLiteral("Relatório de romaneio de carregamento de produtos "), Bold);
        t.printRight(2, 80, QStringLiteral("Data: ") + cab.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        t.print(3, 1, QStringLiteral("Número romaneio :"));
        t.print(4, 1, QStringLiteral("Filial : ") + cab.filial);
        t.printRight(4, 80, QStringLiteral("Op.:") + cab.operador);
        t.print(5, 1,
                QStringLiteral("Motorista: : ") + cab.motorista + QStringLiteral(" Placa do veículo : ") + cab.placa);
        t.setLine(6);
    });
    r.open();
    QString anterior;
    for (int i = 0; i < l.recordCount(); ++i) {
        if (r.line() > 58) {
            r.print(r.line(), 38, QStringLiteral("continua..."));
            r.newPage();
        }
        const QString doc = texto(l, i, "documento");
        // The first row is tested apart because an empty document number would equal the initial
        // value of anterior.
        if (i == 0 || doc != anterior) {
            r.print(r.line(), 1, QString(81, QLatin1Char('-')));
            r.nextLine();
            r.print(r.line(), 1,
                    QStringLiteral("Doc.: ") + doc + QStringLiteral(" Cliente: ") + texto(l, i, "codigocliente") +
                        QLatin1Char('-') + texto(l, i, "nome") + QStringLiteral(" Dp: ") + texto(l, i, "dependente"),
                    Bold);
            // The value shares the line of the document heading, set against the right edge. It
            // comes from the document's first row, so totaldoc has to be filled there; later rows
            // are not looked at for it.
            if (op.valor)
                r.printRight(r.line(), 80, QStringLiteral("Vr Doc.:  R$") + valor(l, i, "totaldoc").format(u"#,##0.00"),
                             Pitch12);
            r.nextLine();
            r.print(r.line(), 1, QStringLiteral("Data Entrega : [ ") + dataTexto(l, i, "dataentrega"));
            r.nextLine();
            if (op.endereco) {
                r.print(r.line(), 1, QStringLiteral("Recebedor: ") + texto(l, i, "responsavelreceber"));
                r.nextLine();
                r.print(r.line(), 1,
                        QStringLiteral("Endereco : ") + texto(l, i, "enderecoentrega") + texto(l, i, "numeroentrega"));
                r.nextLine();
                r.print(r.line(), 1,
                        QStringLiteral("Bairro : ") + texto(l, i, "bairroentrega") + QStringLiteral(" - ") +
                            QStringLiteral("Cidade : ") + texto(l, i, "cidadeentrega"));
                r.nextLine();
                r.print(r.line(), 1, QStringLiteral("Obs : ") + texto(l, i, "obsentrega"));
                r.nextLine();
            }
            if (op.itens)
                r.print(r.line(), 2,
                        QStringLiteral("[codigo/ produto                            ]          [UND][quantidade ] "));
            // This line break is outside the option on purpose of layout: without products it
            // leaves a blank line that separates one document from the next.
            r.nextLine();
            anterior = doc;
        }
        // With products off, the further rows of a document print nothing and only move the loop
        // on to the next number.
        if (op.itens) {
            r.printRight(r.line(), 8, texto(l, i, "codigo"));
            r.print(r.line(), 10, texto(l, i, "produto"));
            r.print(r.line(), 70, texto(l, i, "unidade"));
            r.print(r.line(), 75, valor(l, i, "quantidade").format(u"#,##0.###"));
            r.nextLine();
        }
    }
    r.close();
    return r;
}

// Prints deliveries by document, either those still to be made or, with jaEntregues, those already
// made. The flag selects the titles, the date field, the quantity field and an extra date column,
// so these have to be changed together. quebraPagina puts each document on a page of its own.
report::TextReport listaEntregas(const DataSet& l, const CabecalhoEntregas& cab, bool quebraPagina)
{
    report::TextReport r = relatorio(cab.jaEntregues ? QStringLiteral("Ítens já entregues")
                                                     : QStringLiteral("Listagem de Entrega"));
    r.setHeader([cab](report::TextReport& t) {
        t.print(1, 1, cab.empresa, Bold | Expanded);
        t.print(2, 1,
                cab.jaEntregues ? QStringLiteral("Relatório de produtos entregues pelo depósito ")
                                : QStringLiteral("Relatório de entrega de produtos do depósito "),
                Bold);
        t.printRight(2, 80, QStringLiteral("Data: ") + cab.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        t.print(3, 1,
                QStringLiteral("Período :") + cab.inicio.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" até ") +
                    cab.fim.toString(QStringLiteral("dd/MM/yy")));
        t.print(4, 1, QStringLiteral("Filial : ") + cab.filial);
        t.printRight(4, 80, QStringLiteral("Op.:") + cab.operador);
        t.setLine(6);
    });
    r.open();
    QString anterior;
    for (int i = 0; i < l.recordCount(); ++i) {
        if (r.line() > 58) {
            r.print(r.line(), 38, QStringLiteral("continua..."));
            r.newPage();
        }
        const QString doc = texto(l, i, "documento");
        if (i == 0 || doc != anterior) {
            if (quebraPagina && i > 0 && r.line() > 6)
                r.newPage();
            r.print(r.line(), 1, QStringLiteral("----------------------------------------------------------"));
            r.nextLine();
            r.print(r.line(), 1,
                    QStringLiteral("Documento : ") + doc + QStringLiteral("  Cliente: ") + texto(l, i, "codigocliente") +
                        QLatin1Char('-') + texto(l, i, "nome"),
                    Bold);
            r.nextLine();
            // Delivered goods show the day they were handed over, the others the day planned. The
            // hour comes from the same field in both cases.
            const QString dia = cab.jaEntregues ? dataTexto(l, i, "diaentregue") : dataTexto(l, i, "dataentrega");
            r.print(r.line(), 1,
                    QStringLiteral("Data Entrega : [ ") + dia + QLatin1Char(' ') + horaTexto(l, i, "horaentrega") +
                        QStringLiteral(" ]"));
            r.nextLine();
            r.print(r.line(), 1, QStringLiteral("Recebedor: ") + texto(l, i, "responsavelreceber"));
            r.nextLine();
            r.print(r.line(), 1, QStringLiteral("Endereco : ") + texto(l, i, "enderecoentrega") + texto(l, i, "numeroentrega"));
            r.nextLine();
            r.print(r.line(), 1,
                    QStringLiteral("Bairro : ") + texto(l, i, "bairroentrega") + QStringLiteral(" - ") +
                        QStringLiteral("Cidade : ") + texto(l, i, "cidadeentrega"));
            r.nextLine();
            r.print(r.line(), 1, QStringLiteral("Observacao : ") + texto(l, i, "obsentrega"));
            r.nextLine();
            r.print(r.line(), 2,
                    cab.jaEntregues
                        ? QStringLiteral("[codigo/ produto                                    ]  [ UN ]    [QTD ] [DATA ]")
                        : QStringLiteral("[codigo/ produto                                    ]  [ UN ]    [QTD ] "));
            r.nextLine();
            anterior = doc;
        }
        r.printRight(r.line(), 8, texto(l, i, "codigo"));
        r.print(r.line(), 10, texto(l, i, "descricao"), Pitch12);
        r.print(r.line(), 60, texto(l, i, "unidade"), Pitch12);
        // Delivered rows print quantidade in condensed type to make room for the date that ends at
        // column 80; pending rows print quantidadeaentregar and have no date.
        if (cab.jaEntregues) {
            r.printValue(r.line(), 65, QStringLiteral("##0.000"), valor(l, i, "quantidade"), Condensed);
            r.printRight(r.line(), 80, dataTexto(l, i, "diaentregue"), Condensed);
        } else {
            r.printValue(r.line(), 65, QStringLiteral("##0.000"), valor(l, i, "quantidadeaentregar"));
        }
        r.nextLine();
    }
    r.close();
    return r;
}

// Makes each label a page of its own, 60 columns by 17 lines, and repeats a row's label once per
// unit. The quantity is cut to whole units, so 2.7 gives two labels and 0.5 gives none. If no row
// yields a label, the report is returned without ever having been opened.
report::TextReport etiquetasContinuas(const DataSet& l)
{
    report::TextReport r(60, 17);
    r.setTitle(QStringLiteral("Etiqueta Contínua 15x7 cm"));
    r.setPageGeometry(60, 17, 10);
    r.setAccents(report::TextReport::Accents::Strip);
    bool aberto = false;
    for (int i = 0; i < l.recordCount(); ++i) {
        // One label per whole unit still to deliver.
        const qint64 unidades = valor(l, i, "quantidadeaentregar").truncated(0).toString(0).toLongLong();
        for (qint64 u = 0; u < unidades; ++u) {
            // Opening waits for the first label because open already starts a page; later labels
            // ask for a new one. Opening before the loop would put a blank label ahead of the
            // first.
            if (!aberto) {
                r.open();
                aberto = true;
            } else {
                r.newPage();
            }
            r.print(1, 1, QStringLiteral("Cliente : ") + texto(l, i, "codigocliente") + QStringLiteral("- ") + texto(l, i, "nome"));
            r.print(2, 1, texto(l, i, "codigo") + QLatin1Char('-') + texto(l, i, "descricao"));
            r.print(3, 1, QStringLiteral("Recebedor : ") + texto(l, i, "responsavelreceber"));
            r.print(4, 1, texto(l, i, "enderecoentrega") + QLatin1Char(' ') + texto(l, i, "numeroentrega"));
            r.print(5, 1, texto(l, i, "bairroentrega") + QLatin1Char('-') + texto(l, i, "cidadeentrega"));
            r.print(6, 1, QStringLiteral("Obs: ") + texto(l, i, "obsentrega"));
        }
    }
    // close has to match an open, so it is skipped when there was no label.
    if (aberto)
        r.close();
    return r;
}

// Prints one label per row whatever the quantity, unlike etiquetasContinuas. Placement is the same
// as for the manifest labels, but the fields are those of the delivery rows, such as descricao,
// nome and enderecoentrega.
report::Document etiquetasLaser(const DataSet& l)
{
    return folhaEtiquetas(QStringLiteral("Etiqueta laser mod 14"), l.recordCount(),
                          [&](report::Page& p, int n, double x, double y) {
                              p.text(x, y + 1.5,
                                     QStringLiteral("Prod: ") + texto(l, n, "codigo") + QStringLiteral(" - ") +
                                         texto(l, n, "descricao").left(40),
                                     tahoma(10, true));
                              p.text(x, y + 2.0,
                                     QStringLiteral("Cliente : ") + texto(l, n, "codigocliente") + QStringLiteral("- ") +
                                         texto(l, n, "nome"),
                                     tahoma(9));
                              p.text(x, y + 2.5, QStringLiteral("Recebedor : ") + texto(l, n, "responsavelreceber"), tahoma(9));
                              p.text(x, y + 3.0, texto(l, n, "enderecoentrega") + QLatin1Char(' ') + texto(l, n, "numeroentrega"),
                                     tahoma(9));
                              p.text(x, y + 3.5, texto(l, n, "bairroentrega") + QLatin1Char('-') + texto(l, n, "cidadeentrega"),
                                     tahoma(9));
                              p.text(x, y + 4.0, QStringLiteral("Obs: ") + texto(l, n, "obsentrega"), tahoma(8));
                          });
}

} // namespace documentos::impressao
