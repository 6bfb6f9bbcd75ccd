/*
 * Runs one aggregate query for products of type "0 - Produto" and copies its first row into a
 * Diagnostico, taking table and conditions from the filter, or from the branch code when there is
 * none.
 */
#include "products/DiagnosticoEstoque.h"

#include "core/Sessao.h"
#include "core/SqlHeads.h"

namespace diagnostico {

Diagnostico calcular(Connection& c, const std::optional<produtos::FiltroProdutos>& filtro, const QString& filial)
{
    produtos::Consulta q;
    // Opens with "and", so it must follow a where clause. Because of the group by, a selection
    // without products yields no row at all.
    const QString fim = QStringLiteral("\r\n and tipo = '0 - Produto' group by codigofilial");
    if (filtro) {
        q = produtos::montarComCabecalho(*filtro,
                                         sqlValorEstoque + QLatin1Char(' ') + produtos::tabelaDoFiltro(*filtro), false);
        q.sql += fim;
    } else {
        q.sql = sqlValorEstoque + QLatin1Char(' ') + tabelaProdutosDaFilial(filial.left(5)) +
                QStringLiteral("\r\n where codigofilial = :filial") + fim;
        q.params = {{QStringLiteral("filial"), filial.left(5)}};
    }
    const DataSet d = c.select(q.sql, q.params);
    Diagnostico r;
    // No group, no row: the result then keeps its default-constructed amounts.
    if (d.isEmpty())
        return r;
    r.quantidade = d.field(0, QStringLiteral("quantidade")).asCurrency();
    r.custofornecedor = d.field(0, QStringLiteral("custofornecedor")).asCurrency();
    r.customedio = d.field(0, QStringLiteral("customedio")).asCurrency();
    r.custo = d.field(0, QStringLiteral("custo")).asCurrency();
    r.total = d.field(0, QStringLiteral("total")).asCurrency();
    return r;
}

} // namespace diagnostico
