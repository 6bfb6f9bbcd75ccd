/*
 * Builds the workshop's report queries from one filter structure and narrows or sums results
 * already loaded. condicoes turns the filter into a list of conditions and, alongside, fills the
 * parameters; each report adds its own fixed conditions and the branch, joins the list with "and"
 * and runs it. The parts mapping takes only a part code and uses no filter. filtrarPorData and
 * somaQuantidade then work in memory on a returned DataSet, without going back to the database.
 */
#include "services/RelatoriosOficina.h"

#include <QVariant>

namespace oficina {

namespace {

// The conditions the filters build, prefixed by the table's alias; values go to p.
QStringList condicoes(const FiltroRelatorio& f, const QString& m, Params& p, bool comEntrega, bool comSituacao,
                      bool comVendedor, bool comResponsavel)
{
    QStringList w;
    if (comSituacao) {
        switch (f.situacao) {
        case FiltroRelatorio::Situacao::Todas: w << m + QStringLiteral("situacao is not null"); break;
        case FiltroRelatorio::Situacao::Abertas: w << m + QStringLiteral("situacao=0"); break;
        case FiltroRelatorio::Situacao::Finalizadas: w << m + QStringLiteral("situacao=1"); break;
        }
    }
    if (comVendedor) {
        if (f.vendedor) {
            w << m + QStringLiteral("vendedor=:vend");
            // The combo's text begins with the code, so "012 MARIA" binds "012".
            p.push_back({QStringLiteral("vend"), f.vendedor->left(3)});
        } else {
            w << m + QStringLiteral("vendedor is not null");
        }
    }
    // The opening date is the default and also the fallback: quotations have no delivery period,
    // so Entrega on them filters by opening date. Finalizacao means vencimento for quotations and
    // datafechamento for orders.
    QString coluna = QStringLiteral("dataabertura");
    if (f.periodo == FiltroRelatorio::Periodo::Finalizacao)
        coluna = f.orcamentos ? QStringLiteral("vencimento") : QStringLiteral("datafechamento");
    else if (f.periodo == FiltroRelatorio::Periodo::Entrega && !f.orcamentos)
        coluna = QStringLiteral("dataentrega");
    // Both ends are included. A row whose chosen date is null matches neither comparison and drops
    // out, so a period by closing date leaves out orders with no closing date.
    w << m + coluna + QStringLiteral(">=:ini and ") + m + coluna + QStringLiteral("<=:fim");
    p.push_back({QStringLiteral("ini"), f.inicio});
    p.push_back({QStringLiteral("fim"), f.fim});
    if (comResponsavel) {
        if (f.responsavel) {
            w << m + QStringLiteral("responsavelnome=:resp");
            p.push_back({QStringLiteral("resp"), *f.responsavel});
        } else {
            w << m + QStringLiteral("responsavelnome is not null");
        }
    }
    if (comEntrega) {
        if (f.entrega) {
            w << m + QStringLiteral("entrega=:entrega");
            p.push_back({QStringLiteral("entrega"), *f.entrega});
        } else {
            w << m + QStringLiteral("entrega is not null");
        }
    }
    return w;
}

} // namespace

DataSet listaDocumentos(Connection& c, const FiltroRelatorio& f, const QString& filial)
{
    // The table and the third date column come from these two fixed pairs and are the only names
    // that vary in the select list and the from clause; what the operator chose goes in as bound
    // values.
    const QString tabela = f.orcamentos ? QStringLiteral("orcamentomaster") : QStringLiteral("servicomaster");
    const QString terceira = f.orcamentos ? QStringLiteral("vencimento") : QStringLiteral("datafechamento");
    Params p;
    // The employee condition is asked for only with orders, so f.entrega has no effect on the
    // quotations' list.
    QStringList w = condicoes(f, QStringLiteral("m."), p, !f.orcamentos, true, true, true);
    w << QStringLiteral("m.codigofilial=:f");
    p.push_back({QStringLiteral("f"), filial});
    // The left join keeps documents whose seller is not registered in the branch; their xvendedor
    // is null.
    return c.select(QStringLiteral("select m.numero, m.dataabertura, m.") + terceira +
                        QStringLiteral(", m.responsavelnome, v.nome as xvendedor, m.nomecliente, m.codigocliente, "
                                       "m.situacao, m.total, m.totalpecas, m.totalservicos, m.totalreal from ") +
                        tabela +
                        QStringLiteral(" m left join vendedores v on v.codigo=m.vendedor and "
                                       "v.codigofilial=m.codigofilial where ") +
                        w.join(QStringLiteral(" and ")) + QStringLiteral(" order by m.dataabertura, m.numero"),
                    p);
}

DataSet producaoAnalitica(Connection& c, const FiltroRelatorio& f, const QString& filial)
{
    Params p;
    QStringList w;
    // Here the employee filter means the producer of the service line (d.funcionario), not the
    // order's entrega column, so it is added by hand and condicoes is told to leave it out.
    if (f.entrega) {
        w << QStringLiteral("d.funcionario=:func");
        p.push_back({QStringLiteral("func"), *f.entrega});
    }
    // The query reads orders only. Without clearing this flag in a copy, a filter left on
    // quotations with period Finalizacao would make condicoes use vencimento instead of
    // datafechamento.
    FiltroRelatorio so = f;
    so.orcamentos = false;
    w << condicoes(so, QStringLiteral("m."), p, false, true, false, false);
    w << QStringLiteral("d.servico<>''") << QStringLiteral("d.tipo='S'") << QStringLiteral("m.codigofilial=:f");
    p.push_back({QStringLiteral("f"), filial});
    // The total multiplies line by line before adding: 2 at 50.00 and 1 at 80.00 of the same
    // service give quantity 3 and total 180.00.
    return c.select(QStringLiteral("select d.servico, sum(d.quantidade) as quantidade, "
                                   "cast(sum(d.quantidade*d.valorunitario) as decimal(15,2)) as total from servicodetail d "
                                   "join servicomaster m on d.numero=m.numero where ") +
                        w.join(QStringLiteral(" and ")) + QStringLiteral(" group by d.servico order by d.servico"),
                    p);
}

DataSet producaoSintetica(Connection& c, const FiltroRelatorio& f, const QString& filial)
{
    Params p;
    FiltroRelatorio so = f;
    so.orcamentos = false;
    // With every flag off, condicoes gives only the period; the status, seller, operator and
    // employee chosen in the filter are ignored, and the status is fixed to finished below.
    QStringList w = condicoes(so, QStringLiteral("m."), p, false, false, false, false);
    w << QStringLiteral("m.situacao=1") << QStringLiteral("d.servico<>''") << QStringLiteral("d.tipo='S'")
      << QStringLiteral("d.funcionario<>''") << QStringLiteral("m.codigofilial=:f");
    p.push_back({QStringLiteral("f"), filial});
    // The net value is computed from the sums of the group: lines worth 180.00 with discounts of
    // 20.00 give liquido 160.00.
    return c.select(QStringLiteral("select d.funcionario, cast(sum(d.quantidade*d.valorunitario) as decimal(15,2)) "
                                   "as total, sum(d.valordesconto) as descontos, "
                                   "cast(sum(d.quantidade*d.valorunitario)-sum(d.valordesconto) as decimal(15,2)) "
                                   "as liquido "
                                   "from servicodetail d join servicomaster m on d.numero=m.numero where ") +
                        w.join(QStringLiteral(" and ")) +
                        QStringLiteral(" group by d.funcionario order by d.funcionario"),
                    p);
}

// One row per detail line, so an order that lists the part twice appears twice, each with its own
// quantity; adding them with somaQuantidade gives the full use.
DataSet mapeamentoServicos(Connection& c, const QString& codigo)
{
    return c.select(QStringLiteral("select m.numero, d.quantidade, m.dataabertura, m.datafechamento, m.situacao "
                                   "from servicomaster m join servicodetail d on m.numero=d.numero "
                                   "where d.tipo='P' and d.codigo=:c order by m.numero"),
                    {{QStringLiteral("c"), codigo}});
}

// Same reading over the quotation tables, without a closing date in the result.
DataSet mapeamentoOrcamentos(Connection& c, const QString& codigo)
{
    return c.select(QStringLiteral("select m.numero, d.quantidade, m.dataabertura, m.situacao "
                                   "from orcamentomaster m join orcamentodetail d on m.numero=d.numero "
                                   "where d.tipo='P' and d.codigo=:c order by m.numero"),
                    {{QStringLiteral("c"), codigo}});
}

} // namespace oficina

namespace oficina {

DataSet filtrarPorData(const DataSet& linhas, const QString& coluna, const QDate& inicio, const QDate& fim)
{
    // The result has the same columns as the source, even when no row is kept, so it can take the
    // source's place in a grid or in somaQuantidade.
    DataSet r(linhas.fields());
    const int k = linhas.fieldIndex(coluna);
    for (int i = 0; i < linhas.recordCount(); ++i) {
        const Field f = linhas.field(i, coluna);
        // A column name that is not in the result gives an empty result rather than the unfiltered
        // rows.
        if (k < 0 || f.isNull())
            continue;
        // Only the day is compared, so a value with a time on the last day still counts: 31 March
        // 18:00 is kept by a period ending on 31 March.
        const QDate d = f.asDate();
        if (d < inicio || d > fim)
            continue;
        std::vector<QVariant> linha;
        for (int c = 0; c < linhas.fieldCount(); ++c)
            linha.push_back(linhas.value(i, c));
        r.appendRow(std::move(linha));
    }
    return r;
}

Currency somaQuantidade(const DataSet& linhas)
{
    // The sum starts at zero, which is what an empty result returns.
    Currency s;
    for (int i = 0; i < linhas.recordCount(); ++i)
        s += linhas.field(i, QStringLiteral("quantidade")).asCurrency();
    return s;
}

} // namespace oficina
