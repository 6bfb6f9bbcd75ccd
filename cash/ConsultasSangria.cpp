/*
 * Runs the read-only queries behind the withdrawal window and returns rows either as data sets or
 * flattened into lists. Filter values travel as named parameters, and the functions share nothing
 * but the connection they are given. When nothing matches, the caller gets an empty data set, an
 * empty list or no value.
 */
#include "cash/ConsultasSangria.h"

#include "platform/db/Connection.h"

namespace cash {

namespace consultas_sangria {
// Reads the field row by row, so the list keeps the query's order and its duplicates; no rows give
// an empty list.
QStringList coluna(const DataSet& d, const QString& nome)
{
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, nome).asString();
    return l;
}
} // namespace consultas_sangria

DataSet contasDespesa(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from despesas where codigofilial = :f order by conta"),
                    {{QStringLiteral("f"), filial}});
}

DataSet subcontasDespesa(Connection& c, const QString& conta, const QString& filial)
{
    return c.select(
        QStringLiteral("select idsubconta, descricao from despesasub where idconta = :c and codigofilial = :f"
                       " order by idconta, idsubconta"),
        {{QStringLiteral("c"), conta}, {QStringLiteral("f"), filial}});
}

DataSet subcontaDespesa(Connection& c, const QString& conta, const QString& subconta, const QString& filial)
{
    return c.select(
        QStringLiteral("select * from despesasub where idconta = :c and idsubconta = :s and codigofilial = :f limit 1"),
        {{QStringLiteral("c"), conta}, {QStringLiteral("s"), subconta}, {QStringLiteral("f"), filial}});
}

QStringList contasBancarias(Connection& c)
{
    return consultas_sangria::coluna(c.select(QStringLiteral("select conta from contasbanco order by conta")),
                                     QStringLiteral("conta"));
}

std::vector<std::pair<qint64, QString>> funcionarios(Connection& c)
{
    // The key breaks ties, so two employees with the same name keep a steady order and can still
    // be told apart.
    const DataSet d = c.select(QStringLiteral("select inc, nome from funcionarios order by nome, inc"));
    std::vector<std::pair<qint64, QString>> l;
    for (int i = 0; i < d.recordCount(); ++i)
        l.emplace_back(d.field(i, QStringLiteral("inc")).asInteger(), d.field(i, QStringLiteral("nome")).asString());
    return l;
}

QStringList outrosOperadores(Connection& c, const QString& filial, const QString& operador)
{
    // An operator has many ledger lines, hence the distinct. In SQL the <> test also drops lines
    // whose operador is null.
    return consultas_sangria::coluna(
        c.select(QStringLiteral("select distinct operador from caixa where CodigoFilial = :f and operador <> :op "
                                "order by operador"),
                 {{QStringLiteral("f"), filial}, {QStringLiteral("op"), operador}}),
        QStringLiteral("operador"));
}

std::optional<DevolucaoAberta> devolucaoAberta(Connection& c, int numero)
{
    // The group by makes an unmatched number yield no row, where a bare sum would yield one row
    // with a null total; the isEmpty test relies on it. Items of 2 x 10.00 and 1 x 5.50 give
    // 25.50.
    const DataSet d =
        c.select(QStringLiteral("select numero, sum(quantidade * preco) total from devolucao"
                                " where numero = :n and encerrado = 'S' and finalizada = 'N' group by numero"),
                 {{QStringLiteral("n"), numero}});
    if (d.isEmpty())
        return std::nullopt;
    DevolucaoAberta r;
    r.total = d.field(QStringLiteral("total")).asCurrency();
    // Selects every column so that hasField can test for vendedor; naming the column would make
    // the query fail on a table that lacks it.
    const DataSet item =
        c.select(QStringLiteral("select * from devolucao where numero = :n limit 1"), {{QStringLiteral("n"), numero}});
    r.vendedor =
        item.hasField(QStringLiteral("vendedor")) ? item.field(QStringLiteral("vendedor")).asString() : QString();
    return r;
}

} // namespace cash
