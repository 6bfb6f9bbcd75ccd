#include "sales_reports/ListasVendas.h"

#include "core/Sessao.h"
#include "platform/db/DataSet.h"

namespace vendasprodutos {

namespace {

// Reads by position, so the concat expressions need no alias. An empty result gives an empty list.
QStringList coluna(Connection& c, const QString& sql, const Params& p = {})
{
    const DataSet d = c.select(sql, p);
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.value(i, 0).toString();
    return l;
}

} // namespace

QStringList itensFiliais(Connection& c, const QString& operador, const QString& filialLogada, bool todas)
{
    Q_UNUSED(operador);
    QString sql = QStringLiteral("select concat(codigofilial, ' - ', descricao) from filiais");
    Params p;
    if (!todas) {
        sql += QStringLiteral(" where codigofilial = :f");
        p.push_back({QStringLiteral("f"), filialLogada});
    }
    // The order clause is joined last because the optional where must come before it.
    QStringList l = coluna(c, sql + QStringLiteral(" order by codigofilial"), p);
    // Added after the query so that it stays on top whatever the branch codes sort to.
    if (todas)
        l.prepend(QStringLiteral("Todas"));
    return l;
}

QStringList itensClasses(Connection& c, const QString& filial)
{
    // The five-character cut serves both cases: "Todas" is exactly five long, and "00001 - Centro"
    // gives "00001". Branches may describe the same code differently, so min(descricao) picks one
    // text and each code appears once.
    if (filial.left(5) == QLatin1String("Todas"))
        return coluna(c, QStringLiteral("select concat(codigo, '-', min(descricao)) from classe group by codigo "
                                        "order by codigo"));
    return coluna(
        c, QStringLiteral("select concat(codigo, '-', descricao) from classe where codigofilial = :f order by codigo"),
        {{QStringLiteral("f"), filial.left(5)}});
}

QStringList itensOperadores(Connection& c, const QString& filial)
{
    QStringList l{QStringLiteral("Todos")};
    if (filial.left(5) == QLatin1String("Todas"))
        return l + coluna(c, QStringLiteral("select operador from senhas order by operador"));
    return l + coluna(c, QStringLiteral("select operador from senhas where codigofilial = :f order by operador"),
                      {{QStringLiteral("f"), filial.left(5)}});
}

QStringList itensVendedores(Connection& c, const QString& filial, const QString& filialLogada)
{
    // Sellers are listed for one branch at a time. filialLogada is bound uncut, so it must be the
    // bare code.
    const QString f = filial.left(5) == QLatin1String("Todas") ? filialLogada : filial.left(5);
    return QStringList{QStringLiteral("Todos")} +
           coluna(c,
                  QStringLiteral(
                      "select concat(codigo, ' ', nome) from vendedores where codigofilial = :f order by codigo"),
                  {{QStringLiteral("f"), f}});
}

QStringList itensGrupos(Connection& c)
{
    return QStringList{QStringLiteral("Todos")} + coluna(c, QStringLiteral("select grupo from grupos order by grupo"));
}

QStringList itensSubGrupos(Connection& c, const QString& grupo)
{
    if (grupo == QLatin1String("Todos"))
        return QStringList{QStringLiteral("Todos")} +
               coluna(c, QStringLiteral("select subgrupo from subgrupos order by subgrupo"));
    return QStringList{QStringLiteral("Todos")} +
           coluna(c, QStringLiteral("select subgrupo from subgrupos where grupo = :g order by subgrupo"),
                  {{QStringLiteral("g"), grupo}});
}

QStringList itensSecoes(Connection& c)
{
    return QStringList{QStringLiteral("Todas")} + coluna(c, QStringLiteral("select secao from secao"));
}

QStringList itensFornecedores(Connection& c)
{
    return QStringList{QStringLiteral("Todos")} +
           coluna(c, QStringLiteral("select empresa from fornecedores where situacao <> 'Excluído' order by empresa"));
}

QStringList itensFabricantes(Connection& c)
{
    // The grouping works as a distinct, since many products share a manufacturer.
    return QStringList{QStringLiteral("Todos")} +
           coluna(c, QStringLiteral("select fabricante from produtos where fabricante <> '' and fabricante is not null "
                                    "group by fabricante order by fabricante"));
}

QString buscarProduto(Connection& c, const QString& texto, const QString& filialDaCaixa, const QString& filialLogada)
{
    const QString t = texto.trimmed();
    // Codes have up to six characters and bar codes eight or more; a seven-character text is tried
    // as a code first, then as a bar code.
    const QString tabela = tabelaProdutosDaFilial(filialDaCaixa.left(5));
    // Table and column names cannot be bound as parameters, so arg inserts them, while the typed
    // text is bound. filialDaCaixa picks the table and filialLogada picks the rows in it.
    const auto busca = [&](const QString& coluna) {
        return c
            .scalar(
                QStringLiteral("select codigo from %1 where %2 = :t and codigofilial = :f limit 1").arg(tabela, coluna),
                {{QStringLiteral("t"), t}, {QStringLiteral("f"), filialLogada}})
            .toString();
    };
    // The length is taken after trimming, so " 123 " counts as three characters.
    if (t.size() <= 6)
        return busca(QStringLiteral("codigo"));
    if (t.size() == 7) {
        const QString cod = busca(QStringLiteral("codigo"));
        // The second query runs only when the first one found no code.
        return cod.isEmpty() ? busca(QStringLiteral("codigobarras")) : cod;
    }
    return busca(QStringLiteral("codigobarras"));
}

} // namespace vendasprodutos
