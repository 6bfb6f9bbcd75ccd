/*
 * Read-only look-ups about registers, closed days, branches and operators. Each function runs one
 * select with its values bound and returns the rows, or a plain value or list made from them; none
 * depends on another having run first.
 */
#include "cash/ConsultasCaixa.h"

#include "platform/db/Connection.h"

namespace cash {

DataSet caixasAbertosPorOperador(Connection& c, const QString& filial)
{
    // The inner select picks the lowest caixa id per operator, and the join fetches that row's
    // workstation, branch and date. With an empty branch an operator with lines in two branches
    // still gives one row, that of his lowest id.
    QString sql = QStringLiteral("select c.EnderecoIP, c.operador, c.CodigoFilial, c.data from caixa c"
                                 " join (select min(id) id from caixa");
    Params p;
    if (!filial.isEmpty()) {
        sql += QStringLiteral(" where CodigoFilial = :f");
        p.emplace_back(QStringLiteral("f"), filial);
    }
    sql += QStringLiteral(" group by operador) u on u.id = c.id order by c.operador");
    return c.select(sql, p);
}

// The newest row is the one with the highest inc, whatever its date and whether or not that day is
// closed.
std::optional<QDate> ultimoMovimento(Connection& c, const QString& filial)
{
    const DataSet d =
        c.select(QStringLiteral("select data from movimento where codigofilial = :f order by inc desc limit 1"),
                 {{QStringLiteral("f"), filial}});
    if (d.isEmpty())
        return std::nullopt;
    return d.field(QStringLiteral("data")).asDate();
}

DataSet ultimosDiasEncerrados(Connection& c, const QString& filial)
{
    // Newest day first, and fewer than three rows when the branch has fewer days marked 'X'.
    return c.select(QStringLiteral("select data, saldocaixa from movimento where codigofilial = :f"
                                   " and finalizado = 'X' order by data desc limit 3"),
                    {{QStringLiteral("f"), filial}});
}

bool acessaTodasFiliais(Connection& c, const QString& operador)
{
    const QVariant v = c.scalar(QStringLiteral("select filialacesso from senhas where operador = :op"),
                                {{QStringLiteral("op"), operador}});
    // An unknown operator gives an empty text and so false. Case and outer blanks are ignored: "
    // Todas " counts as access to all branches.
    return v.toString().trimmed().compare(QLatin1String("todas"), Qt::CaseInsensitive) == 0;
}

QStringList filiaisParaEscolha(Connection& c, bool todas, const QString& filial)
{
    const DataSet d =
        todas ? c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"))
              : c.select(QStringLiteral("select codigofilial, descricao from filiais where codigofilial = :f"),
                         {{QStringLiteral("f"), filial}});
    QStringList linhas;
    // Code and description are joined by one blank, so "00001" and "Centro" give "00001 Centro".
    // An unknown branch gives an empty list.
    for (int i = 0; i < d.recordCount(); ++i)
        linhas << d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                      d.field(i, QStringLiteral("descricao")).asString();
    return linhas;
}

QStringList operadoresDaFilial(Connection& c, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select operador from senhas where codigofilial = :f order by operador"),
                               {{QStringLiteral("f"), filial}});
    QStringList linhas;
    for (int i = 0; i < d.recordCount(); ++i)
        linhas << d.field(i, QStringLiteral("operador")).asString();
    return linhas;
}

} // namespace cash
