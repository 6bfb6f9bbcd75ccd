/*
 * Fills the filter lists of the receivables screens, with one query per call and nothing kept
 * between calls, so a list shows the table as it stands at that moment. Lists that pair a code
 * with a text go through entradas; operators and situations have a single column and build their
 * lists themselves. Where a branch narrows the list, its code is bound as :f.
 */
#include "analysis/ListasReceber.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

namespace gerencial {

namespace {

// Joins the first two columns of each row by position, so the statement must select the code first
// and the text second. Entries keep the statement's order, and no rows give an empty list.
QStringList entradas(Connection& c, const QString& sql, const QString& separador, const Params& v = {})
{
    const DataSet d = c.select(sql, v);
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.value(i, 0).toString() + separador + d.value(i, 1).toString();
    return l;
}

} // namespace

QStringList listaFiliais(Connection& c)
{
    return entradas(c, QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"),
                    QStringLiteral(" "));
}

// The distinct works on the pair, so a code stored with two different descriptions gives two
// entries.
QStringList listaClasses(Connection& c, const QString& separador)
{
    return entradas(c, QStringLiteral("select distinct codigo, descricao from classe order by codigo"), separador);
}

QStringList listaVendedores(Connection& c, const QString& filial)
{
    return entradas(c,
                    QStringLiteral("select codigo, nome from vendedores where codigofilial = :f order by codigo"),
                    QStringLiteral(" "), {{QStringLiteral("f"), filial}});
}

QStringList listaOperadores(Connection& c, const QString& filial)
{
    // One flag picks both the statement and its values, so :f is bound only when the text contains
    // it. The distinct lists an operator registered in several branches once.
    const bool todas = filial.isEmpty() || filial == QLatin1String("Todas");
    const DataSet d = c.select(todas ? QStringLiteral("select distinct operador from senhas order by operador")
                                     : QStringLiteral("select distinct operador from senhas where codigofilial = :f "
                                                      "order by operador"),
                               todas ? Params{} : Params{{QStringLiteral("f"), filial}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.value(i, 0).toString();
    return l;
}

QString fantasiaFilial(Connection& c, const QString& filial)
{
    return c.scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                    {{QStringLiteral("f"), filial}})
        .toString();
}

QStringList listaAreas(Connection& c, const QString& filial)
{
    return entradas(c,
                    QStringLiteral("select codigo, descricao from areas where Codigofilial = :f order by codigo"),
                    QStringLiteral(" "), {{QStringLiteral("f"), filial}});
}

QStringList listaSituacoes(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select descricao from situacaocli order by descricao"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.value(i, 0).toString();
    return l;
}

QStringList listaCobradores(Connection& c)
{
    return entradas(c, QStringLiteral("select codigo, nome from cobradores order by codigo"), QStringLiteral("-"));
}

} // namespace gerencial
