/*
 * Reads the rows, sums and grade tables that the product lists print, and does the price
 * arithmetic and number formatting beside them. lerProdutos and somar build their statements from
 * the same filter through the same builder, so the printed rows and the totals under them cover
 * the same products. The other readers take plain codes, and the price functions work on values
 * alone. Nothing is kept between calls, so they may run in any order.
 */
#include "products/Listagens.h"

#include "core/SqlHeads.h"

namespace listagens {

DataSet lerProdutos(Connection& c, const produtos::FiltroProdutos& filtro, bool porGrupo)
{
    // The last argument asks the builder for its own ordering, wanted only when the list is not by
    // group: a second "order by" after it would make the statement invalid.
    produtos::Consulta q =
        produtos::montarComCabecalho(filtro, SelectProdutos() + produtos::tabelaDoFiltro(filtro), !porGrupo);
    if (porGrupo)
        q.sql += QStringLiteral("\r\norder by grupo, subgrupo, descricao");
    return c.select(q.sql, q.params);
}

Somas somar(Connection& c, const produtos::FiltroProdutos& filtro)
{
    const QString t = produtos::tabelaDoFiltro(filtro);
    // No ordering is asked for here, because the "group by" appended below could not follow an
    // "order by".
    produtos::Consulta q = produtos::montarComCabecalho(
        filtro,
        QStringLiteral("select codigofilial, sum((quantidade+qtdretida)*custo) as custo, "
                       "sum(qtdretida*custo) as custoretidos, sum((quantidade+qtdretida)*precovenda) as total "
                       "from ") +
            t,
        false);
    // With the grouping, a filter that matches nothing gives no row at all, where a bare sum would
    // give one row of nulls; the result then keeps its initial values. For a quantity of 10, 2
    // retained, cost 5.00 and price 8.00, custo is 60.00, custoretidos 10.00 and total 96.00.
    q.sql += QStringLiteral("\r\ngroup by codigofilial");
    const DataSet ds = c.select(q.sql, q.params);
    Somas s;
    if (ds.recordCount() > 0) {
        s.custo = ds.field(0, QStringLiteral("custo")).asCurrency();
        s.custoretidos = ds.field(0, QStringLiteral("custoretidos")).asCurrency();
        s.total = ds.field(0, QStringLiteral("total")).asCurrency();
    }
    return s;
}

std::vector<LinhaGrade> gradesDoProduto(Connection& c, const QString& codigo, const QString& filial)
{
    // Only the first five characters of the branch are bound, so an entry such as "00002 Centro"
    // still matches the code "00002".
    const DataSet ds = c.select(QStringLiteral("select descricaograde, grade, quantidade from produtosgrade "
                                               "where codigo = :codigo and codigofilial = :filial order by grade"),
                                {{QStringLiteral("codigo"), codigo}, {QStringLiteral("filial"), filial.left(5)}});
    std::vector<LinhaGrade> out;
    for (int i = 0; i < ds.recordCount(); ++i)
        out.push_back({ds.field(i, QStringLiteral("descricaograde")).asString(),
                       ds.field(i, QStringLiteral("grade")).asString(),
                       ds.field(i, QStringLiteral("quantidade")).asCurrency()});
    return out;
}

std::vector<QuantidadeFilial> quantidadesPorFilial(Connection& c, const QString& codigo)
{
    // The head office's quantity comes from produtos under the literal number 1, so '00001' is
    // left out of the second select or it would be counted twice. abs() turns the text code into a
    // number, '00002' into 2.
    const DataSet ds =
        c.select(QStringLiteral("select 1 as filial, quantidade from produtos where codigo = :codigo "
                                "union all "
                                "select abs(codigofilial) as filial, sum(quantidade) as quantidade from produtosfilial "
                                "where codigo = :codigo and codigofilial <> '00001' group by codigofilial"),
                 {{QStringLiteral("codigo"), codigo}});
    std::vector<QuantidadeFilial> out;
    for (int i = 0; i < ds.recordCount(); ++i)
        out.push_back({int(ds.field(i, QStringLiteral("filial")).asInteger()),
                       ds.field(i, QStringLiteral("quantidade")).asCurrency()});
    return out;
}

std::vector<PlanoJuros> planosJuros(Connection& c, const QString& filial)
{
    const DataSet ds = c.select(QStringLiteral("select descricao, juros from juros where codigofilial = :filial "
                                               "order by Codigo limit 5"),
                                {{QStringLiteral("filial"), filial.left(5)}});
    // The vector has five positions from the start, so a branch with two plans still returns five
    // entries and the matrix can index them without checking.
    std::vector<PlanoJuros> out(5);
    for (int i = 0; i < ds.recordCount() && i < 5; ++i)
        out[i] = {ds.field(i, QStringLiteral("descricao")).asString().left(6),
                  ds.field(i, QStringLiteral("juros")).asCurrency()};
    return out;
}

bool existeGrade(Connection& c)
{
    return c.select(QStringLiteral("select 1 from produtosgrade limit 1")).recordCount() > 0;
}

DataSet tabelaPorGrade(Connection& c, const QString& tabela, const QString& filial)
{
    // The table name comes from the fixed pair of product tables, never from typed text.
    const QString t =
        tabela == QLatin1String("produtosfilial") ? QStringLiteral("produtosfilial") : QStringLiteral("produtos");
    // The left join keeps products without grades; their grade and quantity come back null. The
    // branch is part of the join condition, so another branch's grades never attach to the
    // product. Ordering by code after description keeps the grade rows of two products with the
    // same description apart.
    return c.select(QStringLiteral("select p.codigo, p.descricao, p.unidade, g.grade, g.quantidade, p.precovenda "
                                   "from %1 p left join produtosgrade g "
                                   "on (p.codigo = g.codigo and g.codigofilial = p.codigofilial) "
                                   "where p.codigofilial = :filial order by p.descricao, p.codigo, g.grade")
                        .arg(t),
                    {{QStringLiteral("filial"), filial.left(5)}});
}

Currency precoPromocional(Currency precovenda, Currency descontopromocao)
{
    // The rounding comes after the subtraction: 9.99 less 10 per cent is 8.991, giving 8.99.
    return (precovenda - precovenda.percent(descontopromocao)).rounded(2);
}

Currency precoDoPlano(Currency precovenda, Currency taxa)
{
    return (precovenda + precovenda.percent(taxa)).rounded(2);
}

QString comoNumero(Currency valor)
{
    QString t = valor.toString(4);
    // Zeros are stripped only after a decimal point, otherwise "100" would become "1". "12.5000"
    // ends as "12.5"; "3.0000" becomes "3." and then loses the point too.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // A text of "-0.0000" would be stripped to "-0"; it is shown as a plain zero.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

} // namespace listagens
