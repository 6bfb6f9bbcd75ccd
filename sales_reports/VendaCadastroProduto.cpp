/*
 * Lists the products registered in a period with what each has sold since the period began, then
 * sums the list and compares it with a total supplied by the caller. validarPeriodo only returns a
 * message and consultar does not call it, so the caller checks the dates first. The rows of
 * consultar feed somar, whose sale total is meant for participacao.
 */
#include "sales_reports/VendaCadastroProduto.h"

#include "core/Sessao.h"

namespace vendacadastro {

QString validarPeriodo(const QDate& inicio, const QDate& fim)
{
    // Validity comes before the order test, because comparing a missing date would say nothing
    // useful. A period of a single day passes.
    if (!inicio.isValid() || !fim.isValid())
        return QStringLiteral("Informe as datas inicial e final do período de cadastro !");
    if (fim < inicio)
        return QStringLiteral("A data final não pode ser anterior à data inicial !");
    return QString();
}

std::vector<Linha> consultar(Connection& c, const Filtro& f)
{
    // The table comes from the fixed pair of product tables, never from typed text.
    const QString t = tabelaProdutosDaFilial(f.filial.left(5));
    // The end date limits the registration only, not the sales: for a March period, a product
    // registered on 10 March also counts what it sold in May.
    const QString sql =
        QStringLiteral("select %1.codigo, %1.descricao, %1.datacadastro, sum(vendaarquivo.quantidade) as quantidade, "
                       "sum(vendaarquivo.quantidade*vendaarquivo.custo) as TotalCusto, "
                       "sum(abs(vendaarquivo.quantidade)*vendaarquivo.preco-vendaarquivo.ratdesc) as TotalLiquido "
                       "from %1, vendaarquivo where %1.datacadastro is not null and %1.codigo = vendaarquivo.codigo "
                       "and %1.datacadastro between :inicio and :fim "
                       "and %1.codigofilial = vendaarquivo.codigofilial and vendaarquivo.codigofilial = :filial "
                       "and vendaarquivo.data >= :inicio "
                       "group by %1.codigo, %1.descricao, %1.datacadastro order by %1.descricao desc")
            .arg(t);
    const DataSet d = c.select(sql, {{QStringLiteral("inicio"), f.inicio},
                                     {QStringLiteral("fim"), f.fim},
                                     {QStringLiteral("filial"), f.filial.left(5)}});
    std::vector<Linha> l;
    l.reserve(size_t(d.recordCount()));
    // The values fill Linha by position, so their order must follow the order of its fields.
    for (int i = 0; i < d.recordCount(); ++i)
        l.push_back(
            {d.field(i, QStringLiteral("codigo")).asString(), d.field(i, QStringLiteral("descricao")).asString(),
             d.field(i, QStringLiteral("datacadastro")).asDate(), d.field(i, QStringLiteral("quantidade")).asCurrency(),
             d.field(i, QStringLiteral("TotalCusto")).asCurrency(),
             d.field(i, QStringLiteral("TotalLiquido")).asCurrency()});
    return l;
}

Totais somar(const std::vector<Linha>& linhas)
{
    Totais t;
    for (const Linha& l : linhas) {
        t.quantidade += l.quantidade;
        t.custo += l.custo;
        t.venda += l.venda;
    }
    return t;
}

std::optional<Currency> participacao(Currency totalPeriodo, Currency totalListado)
{
    // somar gives zero for an empty list, which ends here.
    if (totalListado.isZero())
        return std::nullopt;
    const Currency cem = Currency::fromUnits(100);
    // A period total of 1200 against 1000 listed gives 100 - (1.2 - 1) x 100 = 80. Equal totals
    // give 100, and more than double gives a negative figure.
    return cem - (totalPeriodo / totalListado - Currency::fromUnits(1)) * cem;
}

} // namespace vendacadastro
