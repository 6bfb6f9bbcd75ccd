/*
 * Reads the lists of a past period from the archive tables. condicao turns the filter into a bound
 * condition, and ambos applies it with a list's own selection to caixaarquivo and
 * caixaarquivo_arq, joined into one result. The sale discounts use the same filter on vendaarquivo
 * alone, while the open-register check and the DAV list take just the two dates.
 */
#include "cash/ListasPeriodo.h"

#include "platform/db/Connection.h"

namespace cash {

namespace listas_periodo {

// The period, branch and operator conditions, bound; the branch as a prefix, the operator exact.
QString condicao(const FiltroListas& f, Params& p, const QString& colunaData = QStringLiteral("data"))
{
    // "between" includes both ends, so the same date twice selects a single day.
    QString c = colunaData + QStringLiteral(" between :di and :df");
    p.emplace_back(QStringLiteral("di"), f.dataInicial);
    p.emplace_back(QStringLiteral("df"), f.dataFinal);
    // "Todas" in any case, with or without blanks around it, drops the branch condition. Otherwise
    // the first five characters count: a text such as "00001 - Centro" becomes '00001%'. An empty
    // branch becomes '%', which matches any branch that is not null.
    if (f.filial.trimmed().compare(QLatin1String("Todas"), Qt::CaseInsensitive) != 0) {
        c += QStringLiteral(" and codigofilial like :fil");
        p.emplace_back(QStringLiteral("fil"), f.filial.left(5).trimmed() + QLatin1Char('%'));
    }
    if (f.operador.trimmed().compare(QLatin1String("Todos"), Qt::CaseInsensitive) != 0) {
        c += QStringLiteral(" and operador = :op");
        p.emplace_back(QStringLiteral("op"), f.operador);
    }
    return c;
}

// The same selection of both archives, one after the other, then the order.
DataSet ambos(Connection& c, const QString& colunas, const QString& selecao, const FiltroListas& f,
              const QString& ordem)
{
    Params p;
    // The selection is joined without parentheses, so one that has an "or" at its top level must
    // bring its own, or it would escape the period and branch conditions.
    const QString cond = condicao(f, p) + (selecao.isEmpty() ? QString() : QStringLiteral(" and ") + selecao);
    // The condition appears in both halves while p holds each value once, so a named placeholder
    // has to serve both places. "union all" keeps lines that look alike, where a plain "union"
    // would merge them and lose amounts. With "*" both tables need the same number of columns in
    // the same order.
    QString sql = QStringLiteral("select ") + colunas + QStringLiteral(" from caixaarquivo where ") + cond +
                  QStringLiteral(" union all select ") + colunas + QStringLiteral(" from caixaarquivo_arq where ") +
                  cond;
    // Placed after the second select, the order applies to the joined result and not to one
    // archive.
    if (!ordem.isEmpty())
        sql += QStringLiteral(" order by ") + ordem;
    return c.select(sql, p);
}

const QString semRecebimento =
    QStringLiteral("dpfinanceiro not in ('Recebimento', 'Recebimento est', 'Recebimento s/j')");
const QString porData = QStringLiteral("data, nome, documento, vencimento");

} // namespace listas_periodo

DataSet linhasPeriodo(Connection& c, ListaPeriodo lista, const FiltroListas& f, bool ordenarPorNome)
{
    using namespace listas_periodo;
    const QString todas = QStringLiteral("*");
    switch (lista) {
    case ListaPeriodo::Dinheiro:
        return ambos(c, todas, QStringLiteral("tipopagamento = 'DH' and ") + semRecebimento, f, porData);
    case ListaPeriodo::Cheque:
        return ambos(c, todas, QStringLiteral("tipopagamento = 'CH' and ") + semRecebimento, f, porData);
    case ListaPeriodo::Cartao:
        return ambos(c, todas, QStringLiteral("tipopagamento in ('CA', 'FN', 'FI')"), f, porData);
    case ListaPeriodo::Crediario:
        // The one list that heeds ordenarPorNome; the others ignore it.
        return ambos(c, todas, QStringLiteral("tipopagamento = 'CR'"), f,
                     ordenarPorNome ? QStringLiteral("nome, data, documento, vencimento") : porData);
    case ListaPeriodo::Recebimentos:
        return ambos(c, todas, QStringLiteral("tipopagamento not in ('RN', 'DV', 'PD') and dpfinanceiro like 'Receb%'"),
                     f, QStringLiteral("nome"));
    case ListaPeriodo::Devolucoes:
        return ambos(c, todas, QStringLiteral("tipopagamento = 'DV'"), f, QString());
    case ListaPeriodo::Renegociacoes:
        return ambos(c, todas, QStringLiteral("tipopagamento = 'RN'"), f, porData);
    case ListaPeriodo::Perdoes:
        // Debts forgiven are handled by the return after the switch, which also gives the function
        // a value on every path.
        break;
    }
    return ambos(c, todas, QStringLiteral("tipopagamento = 'PD'"), f, QString());
}

DataSet ocorrenciasPeriodo(Connection& c, const FiltroListas& f)
{
    // Till differences of zero are left out, as they have nothing to explain.
    return listas_periodo::ambos(c, QStringLiteral("*"), QStringLiteral("dpfinanceiro = 'Diferenca' and valor <> 0"), f,
                                 QStringLiteral("nome, data"));
}

DataSet estornosPeriodo(Connection& c, const FiltroListas& f)
{
    return listas_periodo::ambos(c, QStringLiteral("*"), QStringLiteral("valor < 0"), f,
                                 QStringLiteral("tipopagamento, documento"));
}

bool caixasAbertosNoPeriodo(Connection& c, const QDate& inicio, const QDate& fim)
{
    // There is no branch condition: a line of any branch in caixa within the period makes this
    // true. "exists" yields 1 or 0 and never an empty result.
    return c.scalar(QStringLiteral("select exists (select 1 from caixa where data between :di and :df)"),
                    {{QStringLiteral("di"), inicio}, {QStringLiteral("df"), fim}})
               .toInt() != 0;
}

DataSet descontosVendaPeriodo(Connection& c, const FiltroListas& f)
{
    Params p;
    // The parentheses around the two discount tests below are needed: without them any item with a
    // descontovalor above zero would pass, whatever its date, branch or operator.
    const QString cond = listas_periodo::condicao(f, p);
    return c.select(QStringLiteral("select documento, min(data) as data, sum(descontovalor) as descontoitem,"
                                   " sum(ratdesc) as descontototal from vendaarquivo where ") +
                        cond +
                        QStringLiteral(" and (ratdesc > 0 or descontovalor > 0) group by documento"
                                       " order by min(data), documento"),
                    p);
}

DataSet descontosRecebimentoPeriodo(Connection& c, const FiltroListas& f)
{
    // The left 11 characters cover every department that begins with "Recebimento", the reversed
    // and interest ones named above included.
    return listas_periodo::ambos(c,
                                 QStringLiteral("documento, tipopagamento, valor, data, vrjuros, vrdesconto, nome,"
                                                " codigocliente, operador, codigofilial"),
                                 QStringLiteral("left(dpfinanceiro, 11) = 'Recebimento' and vrdesconto > 0"), f,
                                 QString());
}

DataSet davsEncerrados(Connection& c, const QDate& inicio, const QDate& fim)
{
    // Both the receipt number and the DAV number must agree, so a document is not paired with
    // another DAV that shares only one of them. The period is tested on the document's date, and
    // reversed documents are left out.
    return c.select(QStringLiteral("select a.documento, a.codigocliente, a.nome, b.numero, b.Totalbruto, b.desconto,"
                                   " a.ecftotalliquido from contdocs a join contdav b"
                                   " on b.ncupomfiscal = a.ncupomfiscal and a.davnumero = b.numero"
                                   " where a.data between :di and :df and a.estornado = 'N' and b.finalizada = 'S'"),
                    {{QStringLiteral("di"), inicio}, {QStringLiteral("df"), fim}});
}

QString fantasiaDaFilial(Connection& c, const QString& filial)
{
    return c.scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"), {{QStringLiteral("f"), filial}})
        .toString();
}

} // namespace cash
