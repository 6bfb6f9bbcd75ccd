/*
 * Puts products into promotion and takes them out with update statements built from two templates,
 * colocar and retirar. Each caller fills in the branch's table, appends conditions for one code or
 * for the product groups, and returns the count from exec. SQL text and Params grow side by side:
 * a placeholder added to one needs its entry in the other. The remaining functions read name lists
 * through nomes.
 */
#include "products/Promocoes.h"

#include "core/Sessao.h"
#include "platform/db/Connection.h"

namespace promocoes {

namespace {

// The conditions of the product groups, in the order manufacturer, supplier, group, subgroup.
QString condicoes(const Grupos& g, Params& p)
{
    QString w;
    // Adds a condition and its parameter under the same name, so fabricante gives " and fabricante
    // = :fabricante". Column names are joined into the text and come from the literals below; the
    // values are bound.
    const auto cond = [&](const char* coluna, const QString& valor) {
        if (valor.isEmpty())
            return;
        w += QStringLiteral(" and %1 = :%1").arg(QLatin1String(coluna));
        p.push_back({QLatin1String(coluna), valor});
    };
    cond("fabricante", g.fabricante);
    cond("fornecedor", g.fornecedor);
    cond("grupo", g.grupo);
    if (!g.grupo.isEmpty())
        cond("subgrupo", g.subgrupo);
    return w;
}

// Ends inside the where clause so that callers can append " and ..." conditions. Because it
// requires 'Normal', a product already in promotion keeps its discount and date.
const QString colocar = QStringLiteral("update %1 set situacao = 'Promoção', descontopromocao = :desconto, "
                                       "validadepromoc = :validade, marcado = 'X' "
                                       "where situacao = 'Normal' and codigofilial = :filial");
// Does not test situacao itself; the callers add that condition where they want it.
const QString retirar = QStringLiteral("update %1 set situacao = 'Normal', descontopromocao = 0, "
                                       "validadepromoc = current_date, marcado = 'X' where codigofilial = :filial");

Params base(const QString& filial)
{
    return {{QStringLiteral("filial"), filial}};
}

QStringList nomes(Connection& c, const QString& sql)
{
    // Takes the first column of each row, so the statement must select the name first. The order
    // is the server's, set before the names are put in upper case.
    const DataSet d = c.select(sql);
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.value(i, 0).toString().toUpper();
    return r;
}

} // namespace

std::optional<Currency> lerDesconto(const QString& texto)
{
    const std::optional<Currency> v = Currency::parse(texto.trimmed());
    // Both limits are accepted: 0 and 100 pass, 100.01 does not.
    if (!v || *v < Currency() || *v > Currency::fromUnits(100))
        return std::nullopt;
    return v;
}

qint64 colocarProduto(Connection& c, const QString& filial, const QString& codigo, Currency desconto, QDate validade)
{
    Params p = base(filial);
    p.push_back({QStringLiteral("desconto"), desconto.toSql()});
    p.push_back({QStringLiteral("validade"), validade});
    p.push_back({QStringLiteral("codigo"), codigo});
    return c.exec(colocar.arg(tabelaProdutosDaFilial(filial)) + QStringLiteral(" and codigo = :codigo"), p);
}

qint64 colocarGrupos(Connection& c, const QString& filial, const Grupos& g, Currency desconto, QDate validade)
{
    Params p = base(filial);
    p.push_back({QStringLiteral("desconto"), desconto.toSql()});
    p.push_back({QStringLiteral("validade"), validade});
    // Must run before exec, since it also appends the group parameters to p. With all groups empty
    // it returns no text, and every 'Normal' product of the branch goes into promotion.
    const QString w = condicoes(g, p);
    return c.exec(colocar.arg(tabelaProdutosDaFilial(filial)) + w, p);
}

qint64 retirarProduto(Connection& c, const QString& filial, const QString& codigo, bool soEmPromocao)
{
    Params p = base(filial);
    p.push_back({QStringLiteral("codigo"), codigo});
    QString sql = retirar.arg(tabelaProdutosDaFilial(filial)) + QStringLiteral(" and codigo = :codigo");
    // Without this condition the product is set to 'Normal' whatever its situacao was.
    if (soEmPromocao)
        sql += QStringLiteral(" and situacao = 'Promoção'");
    return c.exec(sql, p);
}

qint64 retirarGrupos(Connection& c, const QString& filial, const Grupos& g)
{
    Params p = base(filial);
    const QString w = condicoes(g, p);
    // colocar writes 'Promoção' with a capital, so this match relies on a collation that ignores
    // case. With empty groups it ends every promotion of the branch.
    return c.exec(retirar.arg(tabelaProdutosDaFilial(filial)) + QStringLiteral(" and situacao like 'prom%'") + w, p);
}

QStringList fabricantes(Connection& c)
{
    // In SQL, <> also drops rows whose situacao is null; the same holds for fornecedores.
    return nomes(c, QStringLiteral("select empresa from fabricantes where situacao <> 'Excluído' order by empresa"));
}

QStringList fornecedores(Connection& c)
{
    return nomes(c, QStringLiteral("select empresa from fornecedores where situacao <> 'Excluído' order by empresa"));
}

QStringList grupos(Connection& c)
{
    return nomes(c, QStringLiteral("select grupo from grupos order by grupo"));
}

QStringList subgrupos(Connection& c)
{
    // There is no distinct, so a name stored in several rows is listed once for each.
    return nomes(c, QStringLiteral("select subgrupo from subgrupos order by subgrupo"));
}

} // namespace promocoes
