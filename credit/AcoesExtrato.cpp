/*
 * Changes and reads customers' instalments and the collectors register with parameterised SQL on
 * the caller's Connection. The functions keep no state between calls and open no transaction, so a
 * caller that needs several writes to succeed or fail together has to arrange that itself. Writes
 * report back through a row count, a flag, a key or the stored text, and reads return DataSet
 * rows, with money added up in Currency.
 */
#include "credit/AcoesExtrato.h"

#include "core/Helpers.h"
#include "platform/db/Connection.h"

#include <QVariant>

namespace credito {

// Only the first dash separates, so a name may hold dashes too: "3-ANA-LIA" gives "3". An entry
// without a dash is returned whole, trimmed, and an empty one stays empty.
QString codigoCobrador(const QString& entrada)
{
    const int traco = entrada.indexOf(QLatin1Char('-'));
    return (traco < 0 ? entrada : entrada.left(traco)).trimmed();
}

QStringList entradasCobradores(Connection& c)
{
    // This entry lets the user take the collector off: codigoCobrador turns it into "0", which
    // atribuirCobrador then writes like any other code.
    QStringList r{QStringLiteral("0-Nenhum")};
    const DataSet ds = c.select(QStringLiteral("select codigo, nome from cobradores order by codigo"));
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("codigo")).asString() + QLatin1Char('-') +
                 ds.field(i, QStringLiteral("nome")).asString();
    return r;
}

// An instalment counts as open while valoratual is above zero, so settled ones keep the collector
// they had.
qint64 atribuirCobrador(Connection& c, qint64 cliente, const QString& codigo)
{
    return c.exec(QStringLiteral("update crmovclientes set cobrador = :cob where codigo = :cli and valoratual > 0"),
                  {{QStringLiteral("cob"), codigo.left(3)}, {QStringLiteral("cli"), cliente}});
}

QString alterarBloquete(Connection& c, qint64 inc, const QString& numero)
{
    // Trimming comes first so that blanks do not count towards the five characters. The text is
    // then cut to 20, and returning it lets the caller show what was really stored.
    const QString n = CompletaZeros(numero.trimmed(), 5).left(20);
    c.exec(QStringLiteral("update crmovclientes set bloquete = :b where inc = :inc"),
           {{QStringLiteral("b"), n}, {QStringLiteral("inc"), inc}});
    return n;
}

// `atual` is the flag the caller last saw, and each update repeats it in its where clause. If
// another user has switched the flag meanwhile, no row matches and the result is false instead of
// a second switch. Unflagging leaves dataspc as it was.
bool alternarSpc(Connection& c, qint64 inc, const QString& atual)
{
    if (atual == QLatin1String("N"))
        return c.exec(QStringLiteral("update crmovclientes set spc = 'S', dataspc = current_date "
                                     "where inc = :inc and spc = 'N'"),
                      {{QStringLiteral("inc"), inc}}) > 0;
    if (atual == QLatin1String("S"))
        return c.exec(QStringLiteral("update crmovclientes set spc = 'N' where inc = :inc and spc = 'S'"),
                      {{QStringLiteral("inc"), inc}}) > 0;
    return false;
}

DataSet cobradoresDaFilial(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from cobradores where codigofilial = :f order by codigo"),
                    {{QStringLiteral("f"), filial}});
}

// Code 0 inserts and any other code updates. Both use the same values, which are cut to fixed
// lengths before they are bound.
qint64 gravarCobrador(Connection& c, const Cobrador& cob)
{
    // "filial" must stay the last entry: the update below removes it by dropping the end of this
    // list.
    const Params p{{QStringLiteral("nome"), cob.nome.toUpper().left(30)},
                   {QStringLiteral("cap"), QVariant::fromValue(cob.taxacapital)},
                   {QStringLiteral("jur"), QVariant::fromValue(cob.taxajuros)},
                   {QStringLiteral("ren"), QVariant::fromValue(cob.taxarenegociacao)},
                   {QStringLiteral("enc"), QVariant::fromValue(cob.taxaencargos)},
                   {QStringLiteral("filial"), cob.filial.left(5)}};
    if (cob.codigo == 0) {
        c.exec(QStringLiteral("insert into cobradores (nome, taxacapital, taxajuros, taxarenegociacao, codigofilial, "
                              "taxaencargos) values (:nome, :cap, :jur, :ren, :filial, :enc)"),
               p);
        // Read straight after the insert on the same connection, before another statement can
        // replace the id.
        return qint64(c.lastInsertId());
    }
    // The branch stays the collector's own.
    Params u(p.begin(), p.end() - 1);
    u.push_back({QStringLiteral("cod"), cob.codigo});
    // An update that changes nothing can also mean that the row already holds these values. Only
    // when the count finds no such code either is the collector reported as missing.
    if (c.exec(QStringLiteral("update cobradores set nome = :nome, taxacapital = :cap, taxajuros = :jur, "
                              "taxarenegociacao = :ren, taxaencargos = :enc where codigo = :cod"),
               u) == 0 &&
        c.scalar(QStringLiteral("select count(*) from cobradores where codigo = :cod"),
                 {{QStringLiteral("cod"), cob.codigo}})
                .toLongLong() == 0)
        throw DbError(0, QStringLiteral("Cobrador não encontrado !"));
    return cob.codigo;
}

// False covers both an unknown code and a collector of another branch. Instalments that carry the
// code are not touched.
bool excluirCobrador(Connection& c, qint64 codigo, const QString& filial)
{
    return c.exec(QStringLiteral("delete from cobradores where codigo = :cod and codigofilial = :f"),
                  {{QStringLiteral("cod"), codigo}, {QStringLiteral("f"), filial}}) > 0;
}

// The option chooses which rows are listed, and the count, the total paid and the average value
// come from that list. The renegotiated and forgiven totals are queried separately for the same
// customer and period, so they do not depend on the option. Both ends of the period are included.
ResumoPagos documentosPagos(Connection& c, qint64 cliente, QDate inicio, QDate fim, OpcaoPagos opcao)
{
    ResumoPagos r;
    const Params p{{QStringLiteral("c"), cliente}, {QStringLiteral("i"), inicio}, {QStringLiteral("f"), fim}};
    QString sql;
    switch (opcao) {
    case OpcaoPagos::Todos:
        // Rows equal in document, due date, value and instalment number come back as one, so here
        // quantidade counts groups, while the other two options count rows.
        sql = QStringLiteral("select *, (valor + jurospago - desconto) as valorrecebido from crmovclientespagas "
                             "where codigo = :c and porconta > 0 and datapagamento between :i and :f "
                             "group by documento, vencimento, valor, nrparcela order by datapagamento");
        break;
    case OpcaoPagos::Perdoados:
        sql = QStringLiteral("select *, (valor + jurospago - desconto) as valorrecebido from crmovclientespagas "
                             "where codigo = :c and porconta > 0 and datapagamento between :i and :f "
                             "and tipopagamento = 'PD'");
        break;
    case OpcaoPagos::Renegociados:
        // Unlike the other two options, this one sets no condition on porconta.
        sql = QStringLiteral("select *, (valor + jurospago - desconto) as valorrecebido from crmovclientespagas "
                             "where codigo = :c and datapagamento between :i and :f and tipopagamento = 'RN'");
        break;
    }
    r.parcelas = c.select(sql, p);
    r.quantidade = r.parcelas.recordCount();
    // An instalment of 100.00 with 5.00 of interest and 2.00 of discount adds 103.00.
    for (int i = 0; i < r.quantidade; ++i)
        r.pago += r.parcelas.field(i, QStringLiteral("valorrecebido")).asCurrency();
    // Guards both divisions: with an empty list the averages keep their initial values.
    if (r.quantidade > 0) {
        r.media = r.pago / std::int64_t(r.quantidade);
        const qint64 dias = c.scalar(QStringLiteral("select coalesce(sum(diasdecorrido), 0) from crmovclientespagas "
                                                    "where codigo = :c and porconta > 0 and datapagamento between :i and :f"),
                                     p)
                                .toLongLong();
        // Whole-number division drops the remainder: 100 days over 3 instalments give 33.
        r.mediaDias = int(dias / r.quantidade);
    }
    // Sums the settled rows of one payment type. The query computes both totals and `coluna` picks
    // the one returned. An aggregate without group by yields one row even when nothing matches,
    // and coalesce turns its null into 0, so reading row 0 is always possible. The parameters are
    // copied so that `p` does not gain the extra type.
    const auto pagoBruto = [&](const char* tipo, const char* coluna) {
        Params q = p;
        q.push_back({QStringLiteral("t"), QString::fromLatin1(tipo)});
        return c.select(QStringLiteral("select coalesce(sum(porconta - desconto), 0) as liquido, "
                                       "coalesce(sum(valorpago), 0) as pagobruto from crmovclientespagas where "
                                       "codigo = :c and quitado = 'S' and datapagamento between :i and :f and "
                                       "tipopagamento = :t"),
                        q)
            .field(0, QString::fromLatin1(coluna))
            .asCurrency();
    };
    // Renegotiated amounts are taken from valorpago, forgiven ones from porconta less the
    // discount.
    r.renegociado = pagoBruto("RN", "pagobruto");
    r.perdoado = pagoBruto("PD", "liquido");
    return r;
}

// An unknown document does not fail: the header comes back without rows and, with no lines in
// caixa, nothing is added to the totals.
FormaPagamento formaPagamento(Connection& c, qint64 documento)
{
    FormaPagamento f;
    const Params p{{QStringLiteral("d"), documento}};
    f.documento = c.select(QStringLiteral("select *, (totalbruto - encargos) as liquido from contdocs where documento = :d"), p);
    const DataSet linhas =
        c.select(QStringLiteral("select tipopagamento, valor from caixa where documento = :d order by vencimento, tipopagamento"), p);
    for (int i = 0; i < linhas.recordCount(); ++i) {
        const QString t = linhas.field(i, QStringLiteral("tipopagamento")).asString();
        const Currency v = linhas.field(i, QStringLiteral("valor")).asCurrency();
        // Points at the total that belongs to the line's type, so two "DH" lines of 50.00 and
        // 30.00 leave 80.00 in dh. Any other type gives a null pointer and is left out, so the
        // totals may add up to less than the document's lines.
        Currency* alvo = t == QLatin1String("DH")   ? &f.dh
                         : t == QLatin1String("CH") ? &f.ch
                         : t == QLatin1String("CA") ? &f.ca
                         : t == QLatin1String("CR") ? &f.cr
                         : t == QLatin1String("DC") ? &f.dc
                         : t == QLatin1String("DV") ? &f.dv
                         : t == QLatin1String("AV") ? &f.av
                                                    : nullptr;
        if (alvo)
            *alvo += v;
    }
    return f;
}

} // namespace credito
