/*
 * Gathers the figures and rows of the stock count printouts. somarBalanco reduces fetched rows to
 * the sums A and B, and the accuracy functions work from those sums alone, without the database.
 * The queries read count rows by closing period, by count number or by entry date, and value a
 * count's differences at the branch's prices. Typed count numbers pass through lerNumerosBalanco,
 * whose list is what itensDosBalancos takes.
 */
#include "stock/RelatorioBalanco.h"

#include "core/Sessao.h"

#include <QVariantList>

namespace estoque {

namespace {

Currency absoluto(Currency v)
{
    return v < Currency() ? -v : v;
}

} // namespace

TotaisBalanco somarBalanco(const DataSet& linhas)
{
    TotaisBalanco t;
    for (int i = 0; i < linhas.recordCount(); ++i) {
        const Currency atual = linhas.field(i, QStringLiteral("quantidadeatual")).asCurrency();
        const Currency contado = linhas.field(i, QStringLiteral("quantidade")).asCurrency();
        ++t.linhas;
        // Absolute values keep opposite signs from cancelling: a stock of -3 adds 3. Rows of stock
        // 10 counted as 8 and of stock 5 counted as 5 give A = 15 and B = 2.
        t.a += absoluto(atual);
        // A difference stored on a row whose count equals the stock is left out.
        if (contado != atual)
            t.b += absoluto(linhas.field(i, QStringLiteral("diferenca")).asCurrency());
    }
    return t;
}

QString textoSoma(Currency v)
{
    QString s = v.toString(4);
    // The zeros stop at the decimal point, so whole numbers keep theirs: "100.0000" becomes "100."
    // and then "100", and "12.5000" becomes "12.5".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A negative zero is printed without its sign.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

Currency percentualAcuracidade(const TotaisBalanco& t)
{
    // Settled apart because A is the divisor below.
    if (t.a.isZero())
        return t.b.isZero() ? Currency::fromUnits(100) : Currency();
    // A = 15 and B = 2 give 1300 / 15 = 86.6667. The result is negative when the differences
    // exceed the stock: A = 2 and B = 5 give -150.
    return ((t.a - t.b) * 100 / t.a).rounded(4);
}

QString linhaAcuracidade(const TotaisBalanco& t)
{
    return QStringLiteral("Nível de acuracidade do estoque : ") + textoSoma(t.a - t.b) + QStringLiteral("       ") +
           textoSoma(percentualAcuracidade(t)) + QStringLiteral("%");
}

DiferencaValores diferencaValores(Connection& c, qint64 numero, const QString& filial)
{
    // The differences keep their signs here, unlike in B, so shortages and surpluses offset each
    // other: -2 and +1 at a price of 10 give -10. The sums return one row even for a count without
    // items, and coalesce makes them 0.
    const DataSet d = c.select(QStringLiteral("select coalesce(sum(p.precovenda * b.diferenca), 0) as venda, "
                                              "coalesce(sum(p.custo * b.diferenca), 0) as custo from %1 p "
                                              "join balanco b on b.codigo = p.codigo where p.codigofilial = :f "
                                              "and b.numero = :n")
                                   .arg(tabelaProdutosDaFilial(filial)),
                               {{QStringLiteral("f"), filial}, {QStringLiteral("n"), numero}});
    return {d.field(0, QStringLiteral("venda")).asCurrency(), d.field(0, QStringLiteral("custo")).asCurrency()};
}

DataSet itensPorPeriodo(Connection& c, const QString& filial, const QDate& inicial, const QDate& final)
{
    // The period is tested on the header's closing date, not on the date of the rows, and the
    // header's inc is the numero of its rows.
    return c.select(QStringLiteral("select a.data, a.inc, b.codigo, b.descricao, b.quantidade, b.diferenca, "
                                   "b.quantidadeatual, b.qtddeposito, b.qtdprateleiras from contbalanco a "
                                   "join balanco b on a.inc = b.numero where a.encerrado = 'S' and "
                                   "a.dataencerramento between :i and :f and b.codigofilial = :filial "
                                   "order by b.codigo, a.inc, b.inc"),
                    {{QStringLiteral("i"), inicial}, {QStringLiteral("f"), final}, {QStringLiteral("filial"), filial}});
}

std::optional<QList<qint64>> lerNumerosBalanco(const QString& texto)
{
    QList<qint64> r;
    // The split keeps empty pieces, and an empty piece is no number, so "1,,2" and an empty text
    // are refused as a whole. Zero passes; negative numbers do not.
    for (const QString& parte : texto.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 n = parte.trimmed().toLongLong(&ok);
        if (!ok || n < 0)
            return std::nullopt;
        r.append(n);
    }
    return r;
}

DataSet itensDosBalancos(Connection& c, const QList<qint64>& numeros)
{
    // The numbers travel as one list value under a single name, which select has to spread inside
    // the parentheses.
    QVariantList l;
    for (qint64 n : numeros)
        l.append(n);
    return c.select(QStringLiteral("select * from balanco where numero in (:numeros) order by numero, inc"),
                    {{QStringLiteral("numeros"), l}});
}

DataSet itensPorData(Connection& c, const QDate& inicial, const QDate& final)
{
    // Takes the rows by their own date, from open and closed counts and from every branch.
    return c.select(QStringLiteral("select * from balanco where data between :i and :f order by numero, inc"),
                    {{QStringLiteral("i"), inicial}, {QStringLiteral("f"), final}});
}

} // namespace estoque

namespace estoque {

QString fantasiaDaFilial(Connection& c, const QString& filial)
{
    return c
        .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"), {{QStringLiteral("f"), filial}})
        .toString();
}

} // namespace estoque
