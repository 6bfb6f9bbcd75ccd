/*
 * Lays out a day-by-day statement of instalments on a text report that it opens and closes itself.
 * The head and footer texts are built once and shared by two page callbacks, which are set before
 * the report opens. A single pass over the rows, through column positions looked up beforehand,
 * prints one line per instalment and adds up a day total and a period total. A change of due date
 * prints the finished day's total and starts the next, so the rows must arrive grouped by due
 * date.
 */
#include "credit/screens/ImpressaoExtratoDiario.h"

#include "platform/report/TextReport.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace credito {

namespace {

const QString kMascaraExtrato = QStringLiteral("###,##0.00");
// "dd/mm/yyyy", written straight: the statement writes one per instalment.
QString dmaExtrato(QDate d)
{
    // An invalid date gives an empty text, so its place on the paper stays blank.
    if (!d.isValid())
        return QString();
    const int y = d.year();
    // The direct writing below has room for exactly four year digits; other years go through Qt's
    // formatter.
    if (y < 1000 || y > 9999)
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    const auto two = [](int v, QChar* o) {
        o[0] = QChar(u'0' + v / 10);
        o[1] = QChar(u'0' + v % 10);
    };
    // The string starts uninitialised, so all ten positions have to be written: 0-1 day, 2 slash,
    // 3-4 month, 5 slash, 6-9 year. The year goes in as two pairs: 2024 gives 20 and 24.
    QString s(10, Qt::Uninitialized);
    QChar* o = s.data();
    two(d.day(), o);
    o[2] = u'/';
    two(d.month(), o + 3);
    o[5] = u'/';
    two(y / 100, o + 6);
    two(y % 100, o + 8);
    return s;
}

// The rows are read once, each column by its place: the names are looked up once, not per instalment,
// and no row keeps its converted values.
class Leitor {
public:
    explicit Leitor(const DataSet& d) : d_(d) {}
    int coluna(const char* nome) const
    {
        // A negative index means the name is unknown; throwing here keeps it from reaching the
        // cell reads.
        const int c = d_.fieldIndex(QString::fromLatin1(nome));
        if (c < 0)
            throw std::out_of_range(std::string("campo inexistente: ") + nome);
        return c;
    }
    QDate data(int linha, int coluna) const { return campo(linha, coluna).asDate(); }
    QString texto(int linha, int coluna) const { return campo(linha, coluna).asString(); }
    Currency valor(int linha, int coluna) const { return campo(linha, coluna).asCurrency(); }
    qint64 inteiro(int linha, int coluna) const { return campo(linha, coluna).asInteger(); }

private:
    // Holds the value itself, because Field is given only a pointer to it and the value has to
    // live until the conversion is done.
    struct Celula {
        QVariant v;
        const FieldInfo* info;
        QDate asDate() const { return Field(&v, info).asDate(); }
        QString asString() const { return Field(&v, info).asString(); }
        Currency asCurrency() const { return Field(&v, info).asCurrency(); }
        qint64 asInteger() const { return Field(&v, info).asInteger(); }
    };
    Celula campo(int linha, int coluna) const { return Celula{d_.readOnce(linha, coluna), &d_.fieldInfo(coluna)}; }
    const DataSet& d_;
};

// The purchase dates repeat across the statement: each is written once and its text shared.
class Datas {
public:
    // Returns a reference into the hash, to be used before the next call, since an insertion may
    // move the entries. An invalid date is kept under its own key with an empty text.
    const QString& texto(QDate d)
    {
        auto it = textos_.find(d.toJulianDay());
        if (it == textos_.end())
            it = textos_.insert(d.toJulianDay(), dmaExtrato(d));
        return *it;
    }

private:
    QHash<qint64, QString> textos_;
};

// "codigo-nome" written in one piece, the code's digits straight into it.
QString clienteExtrato(qint64 codigo, const QString& nome)
{
    // Digits come out last to first and are then copied backwards: 123 with "Ana" fills '3', '2',
    // '1' and ends as "123-Ana", 3 + 1 + 3 = 7 characters. Nineteen digits and a sign fit in the
    // 24 places.
    char16_t digitos[24];
    int n = 0;
    quint64 v = quint64(codigo < 0 ? -codigo : codigo);
    // The test comes after the first digit, so code 0 still yields "0".
    do {
        digitos[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (codigo < 0)
        digitos[n++] = u'-';
    QString s(n + 1 + nome.size(), Qt::Uninitialized);
    QChar* o = s.data();
    while (n > 0)
        *o++ = QChar(digitos[--n]);
    *o++ = u'-';
    std::copy(nome.cbegin(), nome.cend(), o);
    return s;
}

// Prints at the current line without moving on; the caller advances, by two lines between days and
// by one after the last day.
void totalDoDia(report::TextReport& r, QDate dia, Currency total)
{
    r.print(r.line(), 40, QStringLiteral("total do dia ") + dmaExtrato(dia));
    r.printValue(r.line(), 70, kMascaraExtrato, total, report::Bold | report::Condensed);
}

// The texts of the page head and footer, the same on every page: written once.
struct TextosDaPagina {
    explicit TextosDaPagina(const CabecalhoExtratoDiario& cab)
        : fantasia(cab.fantasia),
          data(QStringLiteral("Data: ") + dmaExtrato(cab.hoje)),
          usuario(QStringLiteral("Usuário: ") + cab.operador + QStringLiteral(" Filial:") + cab.filial),
          hora(QStringLiteral("Hora:   ") + cab.hora.toString(QStringLiteral("hh:mm:ss"))),
          periodo(QStringLiteral("Vencimentos no Período: ") + dmaExtrato(cab.inicio) + QStringLiteral("  até ") +
                  dmaExtrato(cab.fim)),
          igual(80, QLatin1Char('=')),
          versao(cab.titulo + QStringLiteral(" - ") + cab.versao)
    {
    }
    QString fantasia, data, usuario, hora, periodo, igual, versao;
};

} // namespace

void imprimirExtratoDiario(report::TextReport& r, const DataSet& linhas, const CabecalhoExtratoDiario& cab)
{
    r.setTitle(QStringLiteral("Extrato diário de contas à receber"));
    // Each callback holds a share of the texts, so they stay alive as long as the report keeps
    // either callback.
    const auto textos = std::make_shared<const TextosDaPagina>(cab);
    r.setHeader([textos](report::TextReport& t) {
        t.print(1, 1, textos->fantasia, report::Bold | report::Expanded);
        t.print(2, 1, QStringLiteral("EXTRATO DE CONTAS A RECEBER DIÁRIO  "), report::Bold);
        t.printRight(2, 80, textos->data);
        t.print(3, 1, textos->usuario);
        t.printRight(3, 80, textos->hora);
        t.print(4, 1, textos->periodo);
        t.print(6, 1, textos->igual);
        t.print(7, 1,
                QStringLiteral("[CLIENTE                                                    ][ DOC.  ][ COMPRA ][  TOTAL   ]"),
                report::Bold | report::Pitch12);
        t.setLine(9);
    });
    r.setFooter([textos](report::TextReport& t) {
        t.print(63, 1, textos->igual);
        t.printRight(64, 80, QStringLiteral("Página: ") + QString::number(t.page()).rightJustified(3, QLatin1Char('0')));
        t.print(64, 1, textos->versao, report::Condensed);
    });
    r.open();
    const Leitor l(linhas);
    const int cVenc = l.coluna("vencimento"), cCodigo = l.coluna("codigo"), cNome = l.coluna("nome"),
              cDocumento = l.coluna("documento"), cCompra = l.coluna("datacompra"), cTotal = l.coluna("total"),
              cCapital = l.coluna("capital");
    const int n = linhas.recordCount();
    // With no rows both dates stay invalid, the loop does not run and the period's total is
    // printed as zero.
    QDate dia = n == 0 ? QDate() : l.data(0, cVenc);
    // The rows come in due-date order: the last day is the last row's. Its capital decides whether its
    // total line is printed; the period's capital plus interest is the sum of the rows' totals
    // (capital + juros = valoratual + vrjuros = total, exactly), so the others' capital is not read.
    const QDate ultimoDia = n == 0 ? QDate() : l.data(n - 1, cVenc);
    Currency capDia, totalDia, totalPeriodo;
    Datas datas;
    for (int i = 0; i < n; ++i) {
        const QDate v = l.data(i, cVenc);
        // Rows of 10.00 and 20.00 due on one day, then 5.00 on the next: the third row first
        // prints 30.00 for the finished day and clears the day's sums. The period's total is not
        // cleared and ends at 35.00.
        if (v != dia) {
            totalDoDia(r, dia, totalDia);
            dia = v;
            r.nextLine(2);
            capDia = totalDia = Currency();
        }
        const Currency total = l.valor(i, cTotal);
        const int linha = r.line();
        r.print(linha, 2, clienteExtrato(l.inteiro(i, cCodigo), l.texto(i, cNome)), report::Condensed);
        r.printRight(linha, 58, l.texto(i, cDocumento), report::Condensed);
        r.printRight(linha, 65, datas.texto(l.data(i, cCompra)), report::Condensed);
        r.printValue(linha, 70, kMascaraExtrato, total, report::Condensed);
        if (v == ultimoDia)
            capDia += l.valor(i, cCapital);
        totalDia += total;
        totalPeriodo += total;
        r.nextLine();
        // A row therefore leaves the line at 60 or less. A day's total there puts the next row at
        // 62 at most, and the closing lines after the loop also end by 62, above the footer that
        // starts at 63.
        if (r.line() > 60)
            r.newPage();
    }
    // The loop prints a day's total only when another day begins, so the last day is closed here.
    // Without positive capital its total line is left out, though its rows still count in the
    // period's total.
    if (capDia > Currency()) {
        totalDoDia(r, dia, totalDia);
        r.nextLine();
    }
    r.print(r.line(), 1, QString(80, QLatin1Char('-')));
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("Totais do período ==> "), report::Bold);
    r.printValue(r.line(), 70, kMascaraExtrato, totalPeriodo, report::Bold | report::Condensed);
    r.close();
}

} // namespace credito
