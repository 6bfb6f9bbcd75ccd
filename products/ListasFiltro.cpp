/*
 * Fills the filter's choice boxes with one-column queries, each turned into a list of texts in the
 * order the statement gives. The branch list depends on the operator's access, and the subgroup
 * list on the chosen group.
 */
#include "products/ListasFiltro.h"

#include "products/FiltroProdutos.h"

namespace produtos {

namespace {

// Reads column 0 only, so a caller must put the wanted text first in its select.
QStringList primeiraColuna(const DataSet& ds)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i)
        out << ds.value(i, 0).toString();
    return out;
}

} // namespace

QStringList filiaisDoOperador(Connection& c, const QString& operador, const QString& filial)
{
    const QVariant acesso = c.scalar(QStringLiteral("select filialacesso from senhas where operador=:op"),
                                     {{QStringLiteral("op"), operador}});
    // Only the exact text "Todas" opens the full list; another value limits the operator to his
    // own branch.
    const bool todas = !acesso.isValid() || acesso.toString() == QLatin1String("Todas");
    if (todas)
        return primeiraColuna(
            c.select(QStringLiteral("select concat(codigofilial,' ',descricao) from filiais order by codigofilial")));
    return primeiraColuna(c.select(QStringLiteral("select concat(codigofilial,' ',descricao) from filiais "
                                                  "where codigofilial=:filial order by codigofilial"),
                                   {{QStringLiteral("filial"), filial}}));
}

QStringList gruposFiltro(Connection& c)
{
    return primeiraColuna(c.select(QStringLiteral("select grupo from grupos order by grupo")));
}

QStringList subgruposFiltro(Connection& c, const QString& grupo)
{
    // The same subgroup name can stand under several groups, hence the distinct; within one group
    // it is not needed.
    if (ehTodos(grupo))
        return primeiraColuna(c.select(QStringLiteral("select distinct subgrupo from subgrupos order by subgrupo")));
    return primeiraColuna(
        c.select(QStringLiteral("select subgrupo from subgrupos where grupo=:grupo order by subgrupo"),
                 {{QStringLiteral("grupo"), grupo}}));
}

} // namespace produtos
