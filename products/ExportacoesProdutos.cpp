/*
 * Builds in memory the export files for a scale program and for price checkers, leaving the
 * writing to the caller. For the scale, each row becomes an item, is checked against the limits of
 * the fixed-width fields and only then turned into a line; one refused item stops the whole file.
 * For the price checkers, the branch's products are queried and written straight into delimited
 * records, whose separators depend on the layout. Both paths collect text first and convert it to
 * Windows-1252 once at the end.
 */
#include "products/ExportacoesProdutos.h"

#include "core/Helpers.h"
#include "core/Sessao.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "products/Listagens.h"

namespace mgv5 {

namespace {

// Padded on the left with "0" to the width, or cut to its first characters.
QString fixo(const QString& t, int largura)
{
    return CompletaZeros(t, largura).left(largura);
}

const Currency precoMaximo = Currency::fromRaw(99999900); // 9999.99: six digits with two decimals

} // namespace

// Call recusa first, because the fields here are cut without notice: a price of 10000.00 would
// become "1000000", lose its last digit and read as 1000.00. The widths add up to 4 + 1 + 6 + 6 +
// 3 + 25 = 45, and a change to one of them moves every later field.
QString linha(const Item& item)
{
    QString l = QStringLiteral("0101");
    l += item.unidade.left(2) == QLatin1String("UN") ? QLatin1Char('1') : QLatin1Char('0');
    l += fixo(item.codigobarras, 6);
    // The price travels as cents without a decimal mark: 12.50 becomes "1250" and then "001250".
    l += fixo(item.precovenda.format(u"##0.00").trimmed().remove(QLatin1Char('.')), 6);
    l += fixo(item.diasparavencimento, 3);
    // The last argument makes longer descriptions be cut at 25 characters; without it they would
    // stretch the record.
    l += item.descricao.leftJustified(25, QLatin1Char(' '), true);
    return l;
}

std::optional<QString> recusa(const Item& item)
{
    // Empty or non-numeric text converts to 0 and so passes this test.
    const bool dias = item.diasparavencimento.toLongLong() > 999 || item.diasparavencimento.toLongLong() < 0;
    // Both price limits are inclusive: 0.00 and 9999.99 are accepted. When the days and the price
    // are both out of range, the message below speaks of the days.
    if (item.precovenda <= precoMaximo && item.precovenda >= Currency() && !dias)
        return std::nullopt;
    return QStringLiteral("O produto ") + item.codigo + QStringLiteral(" - ") + item.descricao +
           (dias ? QStringLiteral(" tem validade acima de 999 dias")
                 : QStringLiteral(" tem preço que a balança não aceita (negativo ou acima de 9999.99)")) +
           QStringLiteral(".\r\nCorrija o produto ou retire-o do filtro antes de exportar.");
}

Item itemDe(const DataSet& ds, int row)
{
    Item i;
    i.codigo = ds.field(row, QStringLiteral("codigo")).asString();
    i.unidade = ds.field(row, QStringLiteral("unidade")).asString();
    i.codigobarras = ds.field(row, QStringLiteral("codigobarras")).asString();
    i.descricao = ds.field(row, QStringLiteral("descricao")).asString();
    i.precovenda = ds.field(row, QStringLiteral("precovenda")).asCurrency();
    const Field dias = ds.field(row, QStringLiteral("diasparavencimento"));
    i.diasparavencimento = dias.isNull() ? QString() : dias.asString();
    return i;
}

Arquivo montar(const DataSet& produtos)
{
    Arquivo a;
    QString texto;
    texto.reserve(produtos.recordCount() * 47);
    for (int r = 0; r < produtos.recordCount(); ++r) {
        const Item i = itemDe(produtos, r);
        if (auto motivo = recusa(i)) {
            // Returns before any conversion, so bytes stays empty and the caller must look at
            // recusa before writing a file.
            a.recusa = motivo;
            return a;
        }
        texto += linha(i);
        texto += QStringLiteral("\r\n");
    }
    a.bytes = textfiles::toCp1252(texto);
    return a;
}

} // namespace mgv5

namespace terminalPesquisa {

QString nomeArquivo(Layout l)
{
    return l == Layout::Elgin ? QStringLiteral("produtos.txt") : QStringLiteral("PRICETAB.TXT");
}

QString pastaExportacao()
{
    bool ok = false;
    const QStringList linhas = textfiles::readLines(
        paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\caminho_arquivo_pesquisa.txt")), &ok);
    QString pasta;
    // The cut comes before the trim, so leading blanks use up part of the 100 characters. A blank
    // last line leads to the default folder, just like a file that cannot be read.
    if (ok && !linhas.isEmpty())
        pasta = linhas.last().left(100).trimmed();
    return pasta.isEmpty() ? QStringLiteral("c:\\vorudavara\\tolv.net\\exportacao\\pesquisa\\") : pasta;
}

namespace {

// A decimal text ("12.50", "-3.00") in its shortest form ("12.5", "-3").
QString numeroCurto(QString t)
{
    // The zeros are stripped only behind a decimal point; without this test "100" would shrink to
    // "1". "0.00" goes through "0." to "0".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

} // namespace

// For a price of 12.50 the record ends in ";12.5" for Elgin and in "|12,5|" for Gertec. montar
// lays out the same record on its own instead of calling this, so a change of format has to be
// made in both.
QString registro(Layout l, const QString& codigobarras, const QString& descricao, const std::optional<Currency>& preco)
{
    QString p = preco ? listagens::comoNumero(*preco) : QString();
    if (l == Layout::Elgin)
        return codigobarras + QLatin1Char(';') + descricao.left(18) + QLatin1Char(';') + p;
    p.replace(QLatin1Char('.'), QLatin1Char(','));
    return codigobarras + QLatin1Char('|') + descricao.left(18) + QLatin1Char('|') + p + QLatin1Char('|');
}

QByteArray montar(Connection& c, const QString& filial, Layout l)
{
    const QString f = filial.left(5);
    // The rows are read by position below, so both queries must keep the order code, description,
    // price.
    const DataSet ds = f == QLatin1String("00001")
                           ? c.select(QStringLiteral("select codigobarras, descricao, precovenda from produtos"))
                           : c.select(QStringLiteral("select codigobarras, descricao, precovenda from produtosfilial "
                                                     "where codigofilial = :filial"),
                                      {{QStringLiteral("filial"), f}});
    // By column position, the price from the column's own decimal text: the file of a large register
    // is built in one pass.
    const QChar separador = l == Layout::Elgin ? QLatin1Char(';') : QLatin1Char('|');
    QString texto;
    texto.reserve(ds.recordCount() * 40);
    for (int i = 0; i < ds.recordCount(); ++i) {
        texto += ds.value(i, 0).toString();
        texto += separador;
        texto += QStringView(ds.value(i, 1).toString()).left(18);
        texto += separador;
        const QVariant& preco = ds.value(i, 2);
        // A null price leaves its field empty, but the separators are still written, so the record
        // keeps its number of fields.
        if (!preco.isNull()) {
            QString p = numeroCurto(preco.toString());
            if (l == Layout::Gertec)
                p.replace(QLatin1Char('.'), QLatin1Char(','));
            texto += p;
        }
        if (l == Layout::Gertec)
            texto += QLatin1Char('|');
        texto += QStringLiteral("\r\n");
    }
    return textfiles::toCp1252(texto);
}

} // namespace terminalPesquisa
