/*
 * Turns one filter into a bound where clause on entradas and puts it behind two selects: the item
 * list and the sums under it. Both the list and its expanded text get their statement from
 * listagem, and the sums reuse the same conditions, so for equal filters they cover the same
 * posted items. Clause and values are built together: each condition that carries a value pushes
 * its parameter into the caller's list, which then goes with the statement to the connection.
 */
#include "purchasing/RelatorioEntradas.h"
#include "platform/db/Like.h"


namespace relatorio_entradas {

namespace {

// The conditions of the filter, bound; the date column comes from a fixed pair.
QString condicoes(const Filtro& f, Params& p)
{
    // An invoice number returns at once, so the period and the other conditions are neither
    // written nor bound. A number made only of spaces counts as none.
    if (!f.nf.trimmed().isEmpty()) {
        p.push_back({QStringLiteral("nf"), f.nf.trimmed()});
        return QStringLiteral(" where nf = :nf and lancada = 'X'");
    }
    const QString coluna = f.porEmissao ? QStringLiteral("dataemissao") : QStringLiteral("data");
    // Both end dates belong to the period.
    QString w = QStringLiteral(" where ") + coluna + QStringLiteral(" between :ini and :fim and lancada = 'X'");
    p.push_back({QStringLiteral("ini"), f.inicio});
    p.push_back({QStringLiteral("fim"), f.fim});
    // Adds an equality only for a filled filter, with its parameter, so placeholders and values
    // stay matched. With "grupo" it appends " and grupo = :grupo". Column and placeholder names
    // must remain literals, as they go into the SQL text unbound.
    auto igual = [&](const QString& valor, const char* col, const char* nome) {
        if (valor.isEmpty())
            return;
        w += QStringLiteral(" and %1 = :%2").arg(QLatin1String(col), QLatin1String(nome));
        p.push_back({QLatin1String(nome), valor});
    };
    igual(f.filial, "codigofilial", "filial");
    if (!f.fornecedor.isEmpty()) {
        w += QStringLiteral(" and fornecedor like :forn");
        p.push_back({QStringLiteral("forn"), db::prefixoLike(f.fornecedor)});
    }
    igual(f.grupo, "grupo", "grupo");
    igual(f.subgrupo, "subgrupo", "subgrupo");
    if (f.producao)
        w += QStringLiteral(" and producaonumero <> 0");
    // Only the first five characters are compared, so a choice such as "5.102 - Venda" is matched
    // as "5.102"; an empty one stays empty and adds no condition.
    igual(f.cfopNota.left(5), "operacao", "cfopnota");
    igual(f.cfopEntrada.left(5), "cfopentrada", "cfopent");
    if (f.notas == Notas::ComNota)
        w += QStringLiteral(" and nf <> ''");
    else if (f.notas == Notas::SemNota)
        w += QStringLiteral(" and nf = ''");
    return w;
}

// The columns the list, its grid and its printout show, with the shared item head's aggregates worked
// out per row: each item is its own group, so the sums are the row's own values, and neither a grouping
// pass nor the item's other columns travel for a month of rows.
const QString ItensComTotais = QStringLiteral(
    "select inc, numero, codigofilial, codigo, descricao, fornecedor, nf, data, dataemissao, usuario, "
    "quantidadeanterior, quantidade, quantidadeatualizada, qtdprateleiras, qtddeposito, Custo, UltCusto, "
    "custocalculado, customedioanterior, customedio, PrecoVenda, PrecoAnterior, IcmsEntrada, IPI, QuantNF, CustoNF, "
    "MargemLucro, grupo, subgrupo, producaonumero, operacao, cfopentrada, lancada, "
    "quantidade*custo as totallinha, round(if(icmsentrada>0, bcicms, 0), 2) as baseCalculoICMS, "
    "valorICMS as toticms, round(totalitem*(ipi/100), 2) as totipi, "
    "quantidade*custo + round(totalitem*(ipi/100), 2) + totalitem as Total from entradas");

QString listagem(const Filtro& f, Params& p)
{
    const QString w = condicoes(f, p);
    // This test must agree with the one in condicoes: one invoice is listed by inc, a period by
    // description.
    const QString ordem = f.nf.trimmed().isEmpty() ? QStringLiteral(" order by descricao, data, inc")
                                                   : QStringLiteral(" order by inc");
    return ItensComTotais + w + ordem;
}

} // namespace

DataSet listar(Connection& c, const Filtro& f)
{
    Params p;
    const QString sql = listagem(f, p);
    return c.select(sql, p);
}

QByteArray textoListagem(Connection& c, const Filtro& f)
{
    Params p;
    const QString sql = listagem(f, p);
    return c.expand(sql, p);
}

Totais totais(Connection& c, const Filtro& f)
{
    Params p;
    const QString w = condicoes(f, p);
    // A sum without grouping returns one row even when no item matches, so row 0 can be read.
    // Money is weighted by quantity: 2 units at 10.00 and 3 at 5.00 give custo 35.00 and
    // quantidade 5.
    const DataSet d = c.select(QStringLiteral("select sum(quantidade*custo) as custo, "
                                              "sum(quantidade*custocalculado) as custocalculado, "
                                              "sum(quantidade*precovenda) as precovenda, "
                                              "sum(quantidade*customedio) as customedio, "
                                              "sum(quantidade) as quantidade from entradas") +
                                   w,
                               p);
    Totais t;
    t.custo = d.field(0, QStringLiteral("custo")).asCurrency();
    t.custoCalculado = d.field(0, QStringLiteral("custocalculado")).asCurrency();
    t.precoVenda = d.field(0, QStringLiteral("precovenda")).asCurrency();
    t.customedio = d.field(0, QStringLiteral("customedio")).asCurrency();
    t.quantidade = d.field(0, QStringLiteral("quantidade")).asCurrency();
    return t;
}

} // namespace relatorio_entradas
