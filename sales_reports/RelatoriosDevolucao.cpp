/*
 * Builds and runs the two queries on returned goods. produtosDevolvidos starts from the shared
 * select head and adds the table, the filters and the grouping in that order, while itensDevolucao
 * joins the returns to their headers. In both, a condition and its bound value are added together,
 * so the SQL and the parameter list stay matched. unidades reads the summed units from a row of
 * the first result.
 */
#include "sales_reports/RelatoriosDevolucao.h"

#include "core/SqlHeads.h"

namespace devolucoes {

namespace {

bool todos(const QString& texto, const char* palavra)
{
    return texto == QLatin1String(palavra);
}

} // namespace

DataSet produtosDevolvidos(Connection& c, const FiltroProdutos& f)
{
    // The shared head must end right where the table name goes. Returns are recognised by their
    // negative quantity.
    QString sql = sqlTotaisItensVenda + (f.diaAberto ? QStringLiteral("venda") : QStringLiteral("vendaarquivo")) +
                  QStringLiteral(" WHERE quantidade < 0 AND cancelado = 'N' and data between :inicio and :fim");
    Params p{{QStringLiteral("inicio"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    // Must run before the group by is added, since it appends to the end of the where clause.
    const auto filtro = [&](const QString& condicao, const QString& nome, const QString& valor) {
        sql += condicao;
        p.push_back({nome, valor});
    };
    // The box text starts with the code: "001 Ana" is filtered as "001".
    if (!todos(f.vendedor, "Todos"))
        filtro(QStringLiteral(" and vendedor = :vendedor"), QStringLiteral("vendedor"), f.vendedor.left(3));
    if (!todos(f.fornecedor, "Todos"))
        filtro(QStringLiteral(" and fornecedor = :fornecedor"), QStringLiteral("fornecedor"), f.fornecedor);
    if (!todos(f.fabricante, "Todos"))
        filtro(QStringLiteral(" and fabricante = :fabricante"), QStringLiteral("fabricante"), f.fabricante);
    if (!todos(f.situacao, "Todas"))
        filtro(QStringLiteral(" and situacao = :situacao"), QStringLiteral("situacao"), f.situacao);
    if (!todos(f.filial, "Todas"))
        filtro(QStringLiteral(" and codigofilial = :filial"), QStringLiteral("filial"), f.filial.left(5));
    if (!todos(f.codigo, "Todos") && !f.codigo.isEmpty())
        filtro(QStringLiteral(" and codigo = :codigo"), QStringLiteral("codigo"), f.codigo);
    switch (f.agrupamento) {
    // Ordering by codigo after produto keeps the documents of one product together when two
    // products share a name.
    case Agrupamento::ProdutosPorDocumento:
        sql += QStringLiteral(" group by codigo, documento order by produto, codigo, documento");
        break;
    case Agrupamento::Produtos:
        sql += QStringLiteral(" group by codigo order by produto");
        break;
    // Group and subgroup filter only in this grouping, and the subgroup only once a group is
    // chosen.
    case Agrupamento::Grupos:
        if (!todos(f.grupo, "Todos")) {
            filtro(QStringLiteral(" and grupo = :grupo"), QStringLiteral("grupo"), f.grupo);
            if (!todos(f.subgrupo, "Todos"))
                filtro(QStringLiteral(" and subgrupo = :subgrupo"), QStringLiteral("subgrupo"), f.subgrupo);
        }
        sql += QStringLiteral(" group by grupo order by grupo");
        break;
    }
    return c.select(sql, p);
}

Currency unidades(const DataSet& d, int linha)
{
    // The column is named by its expression, so this text must match the one in the shared head.
    return d.field(linha, QStringLiteral("sum(quantidade*embalagem)")).asCurrency();
}

DataSet itensDevolucao(Connection& c, const QDate& inicio, const QDate& fim, const QString& filial)
{
    QString sql = QStringLiteral(
        "select a.numero, a.data, a.codigofilial, a.cliente, a.vendedor, a.codigo, a.produto, a.quantidade, a.preco, "
        "a.total, b.operador from devolucao as a join contdevolucao as b "
        "on a.numero = b.numero and a.codigofilial = b.codigofilial "
        "where a.data between :inicio and :fim and a.finalizada = 'S'");
    Params p{{QStringLiteral("inicio"), inicio}, {QStringLiteral("fim"), fim}};
    if (filial != QLatin1String("Todas")) {
        sql += QStringLiteral(" and a.codigofilial = :filial");
        p.push_back({QStringLiteral("filial"), filial.left(5)});
    }
    // All items of a return share its number; a.inc fixes their order within it.
    return c.select(sql + QStringLiteral(" order by a.numero, a.inc"), p);
}

} // namespace devolucoes
