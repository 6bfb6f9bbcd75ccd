/*
 * Resolves right names against the fixed list of senhas columns and reads whether an operator
 * holds one. The list feeds a lookup table built once, colunaDireito answers from it, and
 * temDireito puts that answer into its query.
 */
#include "core/access/Access.h"

#include "core/DataModules.h"

#include <QHash>
#include <stdexcept>

const QStringList& acesso::colunasDireitos()
{
    static const QStringList lista = [] {
        QStringList l;
        for (const auto& g : gruposDireitos())
            for (const auto& d : g.direitos)
                l << d.coluna;
        l << direitosOcultos();
        return l;
    }();
    return lista;
}

std::optional<QString> acesso::colunaDireito(const QString& coluna)
{
    // Keys are lower case and values keep the list's spelling, so the case of the name asked for
    // does not matter.
    static const QHash<QString, QString> porNome = [] {
        QHash<QString, QString> h;
        for (const QString& c : colunasDireitos())
            h.insert(c.toLower(), c);
        return h;
    }();
    auto it = porNome.constFind(coluna.trimmed().toLower());
    if (it == porNome.constEnd())
        return std::nullopt;
    return *it;
}

bool acesso::ehColunaDireito(const QString& coluna)
{
    return colunaDireito(coluna).has_value();
}

bool acesso::temDireito(Connection& conexao, const QString& operador, const QString& coluna)
{
    // A column name cannot be a bound parameter, so it must be resolved before the query text is
    // built.
    const auto nome = colunaDireito(coluna);
    if (!nome)
        throw std::invalid_argument("not a right column of senhas: " + coluna.toStdString());
    if (operador.trimmed().isEmpty())
        return false;
    // The column name comes from the fixed list above, never from the caller's text.
    const QVariant v =
        conexao.scalar(QStringLiteral("select `%1` from senhas where operador = :operador limit 1").arg(*nome),
                       {{QStringLiteral("operador"), operador}});
    // No value, NULL or a lower-case "s" all deny the right.
    return v.isValid() && v.toString() == QLatin1String("S");
}

bool acesso::temDireito(const QString& operador, const QString& coluna)
{
    return temDireito(_dm().ConnecDm, operador, coluna);
}
