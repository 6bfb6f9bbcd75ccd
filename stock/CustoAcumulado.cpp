#include "stock/CustoAcumulado.h"

#include "core/Sessao.h"
#include "core/SqlHeads.h"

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

CustoAcumulado custoPorGrupo(Connection& c, const QString& filial)
{
    const QString b = filial.left(5);
    const QString base =
        sqlValorEstoque + tabelaProdutosDaFilial(b) + ativos + QStringLiteral(" and codigofilial = :f");
    const Params p = {{QStringLiteral("f"), b}};
    CustoAcumulado r;
    r.total = custoDe(c.select(base + QStringLiteral(" group by codigofilial"), p));
    r.linhas = linhas(c.select(base + QStringLiteral(" group by grupo order by grupo"), p), QStringLiteral("grupo"));
    return r;
}

CustoAcumulado custoPorFilial(Connection& c)
{
    CustoAcumulado r;
    const DataSet matriz =
        c.select(sqlValorEstoque + QStringLiteral("produtos") + ativos + QStringLiteral(" group by codigofilial"));
    const Currency filiais = custoDe(c.select(sqlValorEstoque + QStringLiteral("produtosfilial") + ativos));
    if (!matriz.isEmpty())
        r.linhas.push_back({matriz.field(0, QStringLiteral("codigofilial")).asString(),
                            matriz.field(0, QStringLiteral("quantidade")).asCurrency(), custoDe(matriz)});
    const std::vector<LinhaCusto> outras =
        linhas(c.select(sqlValorEstoque + QStringLiteral("produtosfilial") + ativos +
                        QStringLiteral(" group by codigofilial order by codigofilial")),
               QStringLiteral("codigofilial"));
    r.linhas.insert(r.linhas.end(), outras.begin(), outras.end());
    r.total = custoDe(matriz) + filiais;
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
