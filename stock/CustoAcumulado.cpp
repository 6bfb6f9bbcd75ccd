#include "stock/CustoAcumulado.h"

#include "core/Sessao.h"

namespace estoque {

namespace {

const QString ativos = QStringLiteral(" where situacao not in ('Inativo', 'Excluído')");

std::vector<LinhaCusto> linhas(const DataSet& d, const QString& coluna)
{
    std::vector<LinhaCusto> l;
    for (int i = 0; i < d.recordCount(); ++i)
        l.push_back({d.field(i, coluna).asString(), d.field(i, QStringLiteral("quantidade")).asCurrency(),
                     d.field(i, QStringLiteral("custo")).asCurrency()});
    return l;
}

Currency custoDe(const DataSet& d)
{
    return d.isEmpty() ? Currency() : d.field(0, QStringLiteral("custo")).asCurrency();
}

} // namespace

QString cabecaCusto(const QString& coluna)
{
    // The head's `custo` and `quantidade` columns, word for word; the head's other nine sums would be
    // computed for every product and never printed, and would keep the rows from being read on the
    // cost index alone.
    return QStringLiteral("SELECT `") + coluna +
           QStringLiteral("`, SUM(TRUNCATE(((`quantidade` + `qtdretida`) * `custo`),2)) AS `custo`, "
                          " SUM(TRUNCATE(`quantidade`,2)) AS `quantidade` FROM ");
}

CustoAcumulado custoPorGrupo(Connection& c, const QString& filial)
{
    const QString b = filial.left(5);
    CustoAcumulado r;
    r.linhas = linhas(c.select(cabecaCusto(QStringLiteral("grupo")) + tabelaProdutosDaFilial(b) + ativos +
                                   QStringLiteral(" and codigofilial = :f group by grupo order by grupo"),
                               {{QStringLiteral("f"), b}}),
                      QStringLiteral("grupo"));
    // The branch's total is the sum of its groups' sums (each a sum of per-product truncated costs):
    // the same figure as the branch grouped alone, without reading the table twice.
    for (const LinhaCusto& l : r.linhas)
        r.total += l.custo;
    return r;
}

CustoAcumulado custoPorFilial(Connection& c)
{
    CustoAcumulado r;
    const DataSet matriz = c.select(cabecaCusto(QStringLiteral("codigofilial")) + QStringLiteral("produtos") + ativos +
                                    QStringLiteral(" group by codigofilial"));
    if (!matriz.isEmpty()) {
        r.linhas.push_back({matriz.field(0, QStringLiteral("codigofilial")).asString(),
                            matriz.field(0, QStringLiteral("quantidade")).asCurrency(), custoDe(matriz)});
        r.total = custoDe(matriz);
    }
    const std::vector<LinhaCusto> outras =
        linhas(c.select(cabecaCusto(QStringLiteral("codigofilial")) + QStringLiteral("produtosfilial") + ativos +
                        QStringLiteral(" group by codigofilial order by codigofilial")),
               QStringLiteral("codigofilial"));
    // The other branches together: the sum of their rows, as the table grouped as one would give.
    for (const LinhaCusto& l : outras)
        r.total += l.custo;
    r.linhas.insert(r.linhas.end(), outras.begin(), outras.end());
    return r;
}

std::optional<Currency> mediaUnitaria(const LinhaCusto& l)
{
    if (l.quantidade == Currency())
        return std::nullopt;
    return l.custo / l.quantidade;
}

std::optional<Currency> participacao(Currency custo, Currency total)
{
    if (total == Currency())
        return std::nullopt;
    return custo * Currency::fromUnits(100) / total;
}

} // namespace estoque
