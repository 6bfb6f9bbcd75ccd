/*
 * Loads what the papers of a store-credit sale draw, by queries on the connection passed in. Each
 * loader first picks the workstation's payment rows from caixas, then hands them to the customer
 * lookup, which falls back on them when the document gives no customer code, and last adds the
 * branch and document rows. The booklet takes its document number from its first payment row when
 * there is one, the promissory note from the context. Two text helpers serve the same papers: the
 * number in front of an instalment text, and a date in words.
 */
#include "printing/PapeisVenda.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

namespace printing {

DataSet parcelasCarne(Connection& c, const QString& ip, bool comEntrada)
{
    // The parentheses hold the payment types together, since AND binds tighter than OR in SQL.
    // Without them a "CR" row would pass whatever its amount, and an "RN" row would be taken from
    // other workstations too.
    return c.select(QStringLiteral("select * from caixas where enderecoip = :ip and (tipopagamento = 'CR'") +
                        (comEntrada ? QStringLiteral(" or tipopagamento = 'DH'") : QString()) +
                        QStringLiteral(" or tipopagamento = 'RN') and valor > 0 order by vencimento, tipopagamento, inc"),
                    {{QStringLiteral("ip"), ip}});
}

DataSet clienteDoPapel(Connection& c, int documento, const DataSet& parcelas)
{
    qint64 codigo = c.scalar(QStringLiteral("select codigocliente from contdocs where documento = :d "
                                            "order by documento desc limit 1"),
                             {{QStringLiteral("d"), documento}})
                        .toLongLong();
    // Code 0 counts as no customer. The payment rows are tried in order until one has a code: 0,
    // 0, 57 gives 57. If none has, the query below runs with code 0.
    for (int i = 0; codigo == 0 && i < parcelas.recordCount(); ++i)
        codigo = parcelas.field(i, QStringLiteral("codigocliente")).asInteger();
    return c.select(QStringLiteral("select * from clientes where codigo = :c"), {{QStringLiteral("c"), codigo}});
}

DataSet filialDoPapel(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from filiais where codigofilial = :f"), {{QStringLiteral("f"), filial}});
}

DataSet documentoDoPapel(Connection& c, int documento)
{
    return c.select(QStringLiteral("select *, (totalbruto - encargos) as liquido from contdocs where documento = :d "
                                   "order by documento desc limit 1"),
                    {{QStringLiteral("d"), documento}});
}

DadosPapeis carregarCarne(Connection& c, const ContextoPapel& ctx)
{
    DadosPapeis d;
    d.parcelas = parcelasCarne(c, ctx.ip, ctx.parametros.cf.sim(QStringLiteral("impentradacarne")));
    int documento = ctx.documento;
    // The first row overrides the context's document, so the customer and header below belong to
    // the instalments that will be drawn.
    if (!d.parcelas.isEmpty())
        documento = int(d.parcelas.field(0, QStringLiteral("documento")).asInteger());
    d.cliente = clienteDoPapel(c, documento, d.parcelas);
    d.filial = filialDoPapel(c, ctx.filial);
    d.documento = documentoDoPapel(c, documento);
    return d;
}

int numeroParcela(const QString& nrparcela)
{
    // "3/10" gives 3 and a plain "4" gives 4. Empty or non-numeric text gives 0, which
    // listaPromissoria then ranks lowest.
    return nrparcela.section(QLatin1Char('/'), 0, 0).trimmed().toInt();
}

ListaPromissoria listaPromissoria(Connection& c, const QString& ip)
{
    ListaPromissoria l;
    const DataSet todas = c.select(QStringLiteral("select * from caixas where enderecoip = :ip and valor > 0 "
                                                  "order by vencimento, tipopagamento, inc"),
                                   {{QStringLiteral("ip"), ip}});
    // One line per payment type and due date: the one with the lowest instalment number, whatever order
    // the server keeps the rows in.
    std::vector<int> escolhidas;
    for (int i = 0; i < todas.recordCount(); ++i) {
        const QString tipo = todas.field(i, QStringLiteral("tipopagamento")).asString();
        const QDate venc = todas.field(i, QStringLiteral("vencimento")).asDate();
        // A null QDate compares below a valid one, so the first real due date replaces the initial
        // null.
        if (tipo == QLatin1String("CR") || tipo == QLatin1String("RN"))
            l.ultimoVencimento = std::max(l.ultimoVencimento, venc);
        auto igual = std::find_if(escolhidas.begin(), escolhidas.end(), [&](int j) {
            return todas.field(j, QStringLiteral("tipopagamento")).asString() == tipo &&
                   todas.field(j, QStringLiteral("vencimento")).asDate() == venc;
        });
        // A new type and date pair is appended, which keeps the query's order. For a known pair
        // the strictly lower number takes over the same slot: "3/5" followed by "1/5" leaves
        // "1/5", and on a tie the earlier row stays.
        if (igual == escolhidas.end())
            escolhidas.push_back(i);
        else if (numeroParcela(todas.field(i, QStringLiteral("nrparcela")).asString()) <
                 numeroParcela(todas.field(*igual, QStringLiteral("nrparcela")).asString()))
            *igual = i;
    }
    // The result is built with the source's own field list, and the values are copied in that
    // order, so readers find the same columns as in caixas.
    l.linhas = DataSet(todas.fields());
    for (int i : escolhidas) {
        std::vector<QVariant> linha;
        linha.reserve(size_t(todas.fieldCount()));
        for (int k = 0; k < todas.fieldCount(); ++k)
            linha.push_back(todas.value(i, k));
        l.linhas.appendRow(std::move(linha));
    }
    return l;
}

DadosPapeis carregarPromissoria(Connection& c, const ContextoPapel& ctx, QDate& ultimoVencimento,
                                QString& nomeVendedor)
{
    DadosPapeis d;
    nomeVendedor = c.scalar(QStringLiteral("select nome from vendedores where codigo = :v and codigofilial = :f"),
                            {{QStringLiteral("v"), ctx.vendedor}, {QStringLiteral("f"), ctx.filial}})
                       .toString();
    ListaPromissoria l = listaPromissoria(c, ctx.ip);
    d.parcelas = std::move(l.linhas);
    ultimoVencimento = l.ultimoVencimento;
    d.cliente = clienteDoPapel(c, ctx.documento, d.parcelas);
    d.filial = filialDoPapel(c, ctx.filial);
    d.documento = documentoDoPapel(c, ctx.documento);
    return d;
}

QString dataPorExtenso(const QDate& d)
{
    // An invalid date has month 0, which would index the table at -1.
    if (!d.isValid())
        return QString();
    static const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return d.toString(QStringLiteral("dd")) + QStringLiteral(" de ") + QString::fromUtf8(meses[d.month() - 1]) +
           QStringLiteral(" de ") + d.toString(QStringLiteral("yyyy"));
}

} // namespace printing
