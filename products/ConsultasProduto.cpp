/*
 * Answers questions about a product's movement, prices and stock, and lists the company groups.
 * regua places monthly totals under twelve fixed titles, with tituloMes both building the titles
 * and finding a row's place among them. posicaoNasFiliais combines two reads, branches and head
 * office, into one balance. The price survey and the purchase history go back as the database
 * returns them.
 */
#include "products/ConsultasProduto.h"

namespace consultaProduto {

// The text also serves as the key by which regua matches months. The date must be valid: QDate
// gives month 0 for an invalid one, which falls outside the array.
QString tituloMes(const QDate& d)
{
    static const char* nomes[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    return QString::fromLatin1(nomes[d.month() - 1]) + QStringLiteral(" / ") + QString::number(d.year());
}

Regua regua(Connection& c, const QString& codigo, const QString& filial, const QDate& data)
{
    Regua r;
    // The three lists grow together, so one index serves them all and a month without movement
    // keeps its "0". For 31 Mar 2026 the titles run from Abr / 2025 to Mar / 2026; addMonths falls
    // back to the last day of a shorter month, so none is skipped.
    for (int i = 11; i >= 0; --i) {
        r.titulos << tituloMes(data.addMonths(-i));
        r.entradas << QStringLiteral("0");
        r.saidas << QStringLiteral("0");
    }
    const DataSet d = c.select(
        QStringLiteral("select 'Entrada' as tipo, sum(quantidade) as quantidade, year(data) as ano, month(data) as mes "
                       "from entradas where codigo = :c and data between :i and :f and codigofilial = :l "
                       "group by year(data), month(data) union all "
                       "select 'Saída', sum(quantidade), year(data), month(data) from vendaarquivo where codigo = :c "
                       "and data between :i and :f and codigofilial = :l group by year(data), month(data)"),
        {{QStringLiteral("c"), codigo},
         {QStringLiteral("i"), data.addYears(-1)},
         {QStringLiteral("f"), data},
         {QStringLiteral("l"), filial}});
    for (int i = 0; i < d.recordCount(); ++i) {
        const QDate mes(int(d.field(i, QStringLiteral("ano")).asInteger()),
                        int(d.field(i, QStringLiteral("mes")).asInteger()), 1);
        // For 15 Mar 2026 the query reaches back to 15 Mar 2025, while the titles begin at Abr /
        // 2025, so the total of Mar / 2025 gets -1 here.
        const int coluna = int(r.titulos.indexOf(tituloMes(mes)));
        if (coluna < 0)
            continue; // the part of the month a year back
        QStringList& linha =
            d.field(i, QStringLiteral("tipo")).asString() == QStringLiteral("Entrada") ? r.entradas : r.saidas;
        linha[coluna] = d.field(i, QStringLiteral("quantidade")).asCurrency().toString(2);
    }
    return r;
}

// The limit applies after the ordering, so beyond 50 rows it is the newest that are left out.
DataSet pesquisaPreco(Connection& c, const QString& codigo)
{
    return c.select(
        QStringLiteral("select * from pesquisapreco where codigo = :c order by data, custofinal, id limit 50"),
        {{QStringLiteral("c"), codigo}});
}

Posicao posicaoNasFiliais(Connection& c, const QString& codigo, const QString& grupo)
{
    Posicao p;
    Params params = {{QStringLiteral("c"), codigo}};
    QString doGrupo;
    // The condition and its :g value are added together, so the text and the parameters always
    // agree.
    if (!grupo.isEmpty()) {
        doGrupo = QStringLiteral(" and f.grupo = :g");
        params.emplace_back(QStringLiteral("g"), grupo);
    }
    const DataSet d = c.select(
        QStringLiteral("select pf.codigofilial as filial, pf.quantidade, pf.descricao, pf.precovenda, "
                       "pf.qtdprateleiras, pf.quantidade - pf.qtdprateleiras as deposito from produtosfilial pf "
                       "join filiais f on f.codigofilial = pf.codigofilial where pf.codigo = :c and f.ativa = 'S'") +
            doGrupo + QStringLiteral(" order by pf.codigofilial"),
        params);
    for (int i = 0; i < d.recordCount(); ++i) {
        LinhaFilial l;
        l.filial = d.field(i, QStringLiteral("filial")).asString();
        l.quantidade = d.field(i, QStringLiteral("quantidade")).asCurrency();
        l.descricao = d.field(i, QStringLiteral("descricao")).asString();
        l.precovenda = d.field(i, QStringLiteral("precovenda")).asCurrency();
        l.prateleiras = d.field(i, QStringLiteral("qtdprateleiras")).asCurrency();
        l.deposito = d.field(i, QStringLiteral("deposito")).asCurrency();
        p.filiais += l.quantidade;
        p.linhas.push_back(l);
    }
    // The group filter does not reach this read, so the head office counts whichever group is
    // chosen. Branches with 4 and 6 and a head office with 5 give filiais 10 and saldo 15.
    const DataSet m =
        c.select(QStringLiteral("select quantidade from produtos where codigo = :c and codigofilial = '00001'"),
                 {{QStringLiteral("c"), codigo}});
    p.matriz = m.isEmpty() ? Currency() : m.field(0, QStringLiteral("quantidade")).asCurrency();
    p.saldo = p.matriz + p.filiais;
    return p;
}

QStringList gruposDeEmpresas(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select id, empresa from empresas order by id"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("id")).asString() + QStringLiteral(" - ") +
                 d.field(i, QStringLiteral("empresa")).asString().toUpper();
    return l;
}

// Each max is taken on its own, so the values of one row may come from different purchases: ipi 5
// in January and 3 in March shows 5 beside the March date.
DataSet historicoCompras(Connection& c, const QString& codigo, const QString& filial)
{
    // One row per supplier and cost; its date is the latest purchase of the group, which orders them.
    return c.select(QStringLiteral("select fornecedor, custo, max(icmsentrada) as icmsentrada, max(ipi) as ipi, "
                                   "max(frete) as frete, max(custocalculado) as custocalculado, max(data) as data "
                                   "from entradas where codigo = :c and lancada = 'X' and codigofilial = :f "
                                   "group by fornecedor, custo order by data desc, fornecedor, custo"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}});
}

} // namespace consultaProduto
