/*
 * Reports on caixaarquivo over a period, both dates included: the instalments generated on credit
 * with their totals, and the amount received. It also lists the branches an operator may choose,
 * limited by the access recorded in senhas.
 */
#include "analysis/ContasGeradas.h"

#include "platform/db/Connection.h"

namespace gerencial {

ContasGeradas contasGeradas(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim)
{
    const Params p{{QStringLiteral("ini"), inicio}, {QStringLiteral("fim"), fim}, {QStringLiteral("f"), filial}};
    // Shared by the list and the count, together with the parameters p, so that both cover the
    // same rows.
    const QString onde = QStringLiteral(" from caixaarquivo where data between :ini and :fim and tipopagamento = 'CR'"
                                        " and codigofilial = :f");
    ContasGeradas g;
    g.parcelas = c.select(QStringLiteral("select documento, Nrparcela, nome, data, vencimento, valor") + onde +
                              QStringLiteral(" order by data, nome, documento, vencimento"),
                          p);
    // A document split into three instalments gives three rows in parcelas but counts once here.
    g.documentos = c.scalar(QStringLiteral("select count(distinct documento)") + onde, p).toInt();
    for (int i = 0; i < g.parcelas.recordCount(); ++i)
        g.total += g.parcelas.field(i, QStringLiteral("valor")).asCurrency();
    return g;
}

Currency totalRecebido(Connection& c, const FiltroRecebidas& f)
{
    // Rows whose client is missing from clientes drop out through the join. A NULL dpfinanceiro
    // matches neither alternative, unlike an empty one.
    QString sql = QStringLiteral("select coalesce(sum(c.valor), 0) from caixaarquivo c join clientes cli on"
                                 " cli.Codigo = c.codigocliente where c.data between :ini and :fim and"
                                 " c.codigofilial = :f and (c.dpfinanceiro like 'Rec%' or c.dpfinanceiro = '')");
    if (!f.renegociacao)
        sql += QStringLiteral(" and c.tipopagamento <> 'RN'");
    if (!f.devolucao)
        sql += QStringLiteral(" and c.tipopagamento <> 'DV'");
    // The sum is taken as text, so this code does not pass money through a double.
    return Currency::fromString(
        c.scalar(sql, {{QStringLiteral("ini"), f.inicio}, {QStringLiteral("fim"), f.fim}, {QStringLiteral("f"), f.filial}})
            .toString());
}

bool operadorDeTodasAsFiliais(Connection& c, const QString& operador)
{
    // The comparison is exact apart from outer spaces; any other content means restricted access.
    return c.scalar(QStringLiteral("select filialacesso from senhas where operador = :o"), {{QStringLiteral("o"), operador}})
               .toString()
               .trimmed() == QLatin1String("Todas");
}

QStringList filiaisDoOperador(Connection& c, const QString& operador, const QString& filialLogin)
{
    Params p;
    QString onde;
    // A restricted operator gets the login branch, not the one stored in filialacesso. For the
    // others the condition and its parameter are both left out.
    if (!operadorDeTodasAsFiliais(c, operador)) {
        onde = QStringLiteral(" where codigofilial = :f");
        p.push_back({QStringLiteral("f"), filialLogin});
    }
    const DataSet d =
        c.select(QStringLiteral("select codigofilial, descricao from filiais") + onde + QStringLiteral(" order by codigofilial"), p);
    QStringList l;
    // Each entry is the code, one space and the description.
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

} // namespace gerencial
