#include "services/MateriaPrima.h"

#include "platform/db/Transaction.h"

namespace fabrica {

namespace {
QVariant valorMateria(Currency v) { return QVariant::fromValue(v); }
} // namespace

Currency custoTotalMateria(Currency quantidade, Currency custo) { return (quantidade * custo).rounded(2); }

DataSet listarMaterias(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from produtosmateriaprima where codigofilial = :f order by descricao, inc"),
                    {{QStringLiteral("f"), filial}});
}

DataSet pesquisarMaterias(Connection& c, PesquisaMateria por, const QString& texto, const QString& filial)
{
    const QString coluna = por == PesquisaMateria::Codigo ? QStringLiteral("codigo") : QStringLiteral("descricao");
    return c.select(QStringLiteral("select * from produtosmateriaprima where ") + coluna +
                        QStringLiteral(" like :t and codigofilial = :f order by ") + coluna +
                        QStringLiteral(" limit 100"),
                    {{QStringLiteral("t"), texto + QLatin1Char('%')}, {QStringLiteral("f"), filial}});
}

std::optional<int> proximoCodigoMateria(Connection& c)
{
    const QVariant v = c.scalar(QStringLiteral("select max(cast(codigo as unsigned)) from produtosmateriaprima "
                                               "where codigo regexp '^[0-9]+$'"));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt() + 1;
}

bool cadastrarMateria(Connection& c, const QString& filial, const MateriaPrima& m)
{
    return c.exec(QStringLiteral("insert into produtosmateriaprima (codigofilial, codigo, descricao, quantidade, "
                                 "unidade, custo, custototal) select :f, :c, :d, :q, :u, :cu, :t from dual "
                                 "where not exists (select 1 from produtosmateriaprima where codigofilial = :f "
                                 "and codigo = :c)"),
                  {{QStringLiteral("f"), filial},
                   {QStringLiteral("c"), m.codigo},
                   {QStringLiteral("d"), m.descricao.toUpper()},
                   {QStringLiteral("q"), valorMateria(m.quantidade)},
                   {QStringLiteral("u"), m.unidade},
                   {QStringLiteral("cu"), valorMateria(m.custo)},
                   {QStringLiteral("t"), valorMateria(custoTotalMateria(m.quantidade, m.custo))}}) == 1;
}

bool alterarMateria(Connection& c, qint64 inc, const QString& descricao, const QString& unidade, Currency custo)
{
    // The affected-row count would be 0 for an edit that changes nothing: the row's existence decides.
    return db::repetirSeConflito(c, [&]() -> bool {
        Transaction t(c);
        if (c.select(QStringLiteral("select inc from produtosmateriaprima where inc = :i for update"),
                     {{QStringLiteral("i"), inc}})
                .isEmpty())
            return false;
        c.exec(QStringLiteral("update produtosmateriaprima set descricao = :d, unidade = :u, custo = :cu, "
                              "custototal = round(quantidade * :cu, 2) where inc = :i"),
               {{QStringLiteral("d"), descricao.toUpper()},
                {QStringLiteral("u"), unidade},
                {QStringLiteral("cu"), valorMateria(custo)},
                {QStringLiteral("i"), inc}});
        t.commit();
        return true;
    });
}

bool excluirMateria(Connection& c, qint64 inc)
{
    return c.exec(QStringLiteral("delete from produtosmateriaprima where inc = :i"), {{QStringLiteral("i"), inc}}) == 1;
}

bool corrigirQuantidadeMateria(Connection& c, const Sessao& s, qint64 inc, Currency nova, const QString& observacao)
{
    return db::repetirSeConflito(c, [&]() -> bool {
        Transaction t(c);
        const DataSet m = c.select(QStringLiteral("select * from produtosmateriaprima where inc = :i for update"),
                                   {{QStringLiteral("i"), inc}});
        if (m.isEmpty())
            return false;
        const Currency anterior = m.field(0, QStringLiteral("quantidade")).asCurrency();
        c.exec(QStringLiteral("update produtosmateriaprima set quantidade = :q, custototal = round(:q * custo, 2) "
                              "where inc = :i"),
               {{QStringLiteral("q"), valorMateria(nova)}, {QStringLiteral("i"), inc}});
        c.exec(QStringLiteral("insert into acerto (codigofilial, codigo, descricao, qtdanterior, qtdnova, diferenca, "
                              "data, hora, usuario, observacao, origem) values (:f, :c, :d, :a, :n, :df, current_date, "
                              "current_time, :u, :o, 'Materia prima')"),
               {{QStringLiteral("f"), m.field(0, QStringLiteral("codigofilial")).asString()},
                {QStringLiteral("c"), m.field(0, QStringLiteral("codigo")).asString()},
                {QStringLiteral("d"), m.field(0, QStringLiteral("descricao")).asString()},
                {QStringLiteral("a"), valorMateria(anterior)},
                {QStringLiteral("n"), valorMateria(nova)},
                {QStringLiteral("df"), valorMateria(nova - anterior)},
                {QStringLiteral("u"), s.operador},
                {QStringLiteral("o"), observacao}});
        t.commit();
        return true;
    });
}

DataSet lerMateria(Connection& c, const QString& codigo, const QString& filial)
{
    return c.select(QStringLiteral("select * from produtosmateriaprima where codigo = :c "
                                   "order by codigofilial <> :f, inc limit 1"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}});
}

} // namespace fabrica
