/*
 * Builds and runs the UPDATE statements that change sale prices, with their audit row in the same
 * db::emTransacao block. The new price and the margin are SQL fragments joined into one SET list,
 * so the server works them out row by row; the grid click differs, since calcularPercentual
 * computes the figures first and gravarPrecoClicado stores them as given. The SET lists depend on
 * their order: ultpreco takes the old price before precovenda changes, and a margin fragment comes
 * after the new price. reverterDoDia relies on the ultpreco and dataaltpreco that the changes
 * leave behind.
 */
#include "products/AlteracaoPrecos.h"

#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace precos {

namespace {

// The margin over cost, in the statement after the new price is assigned (assignments of one UPDATE
// apply left to right). A cost of 0 gives no quotient: the caller says what is written instead.
QString margem(const QString& semCusto)
{
    // semCusto is SQL text, so a literal such as 100 and a column name such as margemlucro both
    // work.
    return margemLucroSql(semCusto);
}

// Both forms read the one bound :valor. As a percentage, 10 on a price of 50.00 gives
// 50*(10/100)+50 = 55.00, and a negative amount lowers the price. The fragment has to stand after
// "ultpreco = precovenda", or ultpreco would receive the new price.
QString novoPreco(Modo m)
{
    return m == Modo::Valor ? QStringLiteral("precovenda = :valor")
                            : QStringLiteral("precovenda = precovenda*(:valor/100)+precovenda");
}

// usuario stays unset here; the filter change and the reversal fill in the operator who released
// them.
acesso::RegistroAuditoria auditoriaProdutos(const QString& acao)
{
    acesso::RegistroAuditoria r;
    r.tabela = QStringLiteral("Produtos");
    r.acao = acao;
    return r;
}

} // namespace

std::optional<Currency> lerValor(const QString& texto)
{
    return Currency::parse(texto.trimmed());
}

Currency alterarProduto(Connection& c, const Sessao& s, const AlteracaoProduto& a)
{
    const QString t = tabelaProdutosDaFilial(a.filial);
    // The key alone serves the select, which has no :valor; the update takes the same key plus the
    // amount.
    const Params chave = {{QStringLiteral("codigo"), a.codigo}, {QStringLiteral("filial"), a.filial}};
    Params p = chave;
    p.push_back({QStringLiteral("valor"), QVariant::fromValue(a.valor)});
    Currency anterior;
    // The old price is read before the update overwrites it, and inside the transaction, because
    // the audit remark and the return value both need it.
    db::emTransacao(c, [&] {
        anterior = Currency::fromString(
            c.scalar(
                 QStringLiteral("select precovenda from %1 where codigo = :codigo and codigofilial = :filial").arg(t),
                 chave)
                .toString());
        c.exec(QStringLiteral("update %1 set ultpreco = precovenda, %2, %3, dataaltpreco = current_date "
                              "where codigo = :codigo and codigofilial = :filial")
                   .arg(t, novoPreco(a.modo), margem(QStringLiteral("100"))),
               p);
        // This update has no branch condition: it finds the rows by code, and each starts from its
        // own price. With 10%, a branch at 20.00 goes to 22.00 and one at 30.00 to 33.00.
        if (a.todasFiliais)
            c.exec(
                QStringLiteral("update produtosfilial set ultpreco = precovenda, %1, %2, dataaltpreco = current_date "
                               "where codigo = :codigo and situacao <> 'Inativo'")
                    .arg(novoPreco(a.modo), margem(QStringLiteral("margemlucro"))),
                {{QStringLiteral("codigo"), a.codigo}, {QStringLiteral("valor"), QVariant::fromValue(a.valor)}});
        acesso::RegistroAuditoria r = auditoriaProdutos(QStringLiteral("Alteração de preço"));
        r.codigoproduto = a.codigo;
        r.local = QString(a.descricao).remove(QLatin1Char('"'));
        // The branches may have had different prices, so the remark names none; each changed row
        // keeps its own in ultpreco.
        r.observacao = a.todasFiliais ? QStringLiteral("Alteração em todas as filiais")
                                      : QStringLiteral("Preço anterior: ") + anterior.toString();
        acesso::registrarAuditoria(c, s, r);
    });
    return anterior;
}

// A price of 10.00 with 5% becomes 10.50; over a cost of 8.00 the margin is 10.50*100/8 - 100 =
// 31.25. A cost of 0 returns before the division.
std::optional<PrecoCalculado> calcularPercentual(Currency preco, Currency custo, Currency percentual)
{
    if (custo.isZero())
        return std::nullopt;
    PrecoCalculado r;
    r.preco = (preco + preco.percent(percentual)).rounded(2);
    r.margem = ((r.preco * 100) / custo - Currency::fromUnits(100)).rounded(2);
    return r;
}

bool gravarPrecoClicado(Connection& c, const Sessao& s, const QString& codigo, const QString& descricao,
                        const PrecoCalculado& p)
{
    const QString t = tabelaProdutosDaFilial(s.filial);
    Currency anterior;
    qint64 n = 0;
    db::emTransacao(c, [&] {
        const Params chave = {{QStringLiteral("codigo"), codigo}, {QStringLiteral("filial"), s.filial}};
        anterior = Currency::fromString(
            c.scalar(
                 QStringLiteral("select precovenda from %1 where codigo = :codigo and codigofilial = :filial").arg(t),
                 chave)
                .toString());
        Params v = chave;
        v.push_back({QStringLiteral("preco"), QVariant::fromValue(p.preco)});
        v.push_back({QStringLiteral("margem"), QVariant::fromValue(p.margem)});
        n = c.exec(
            QStringLiteral("update %1 set ultpreco = precovenda, dataaltpreco = current_date, precovenda = :preco, "
                           "margemlucro = :margem, marcado = 'X' where codigo = :codigo and codigofilial = :filial")
                .arg(t),
            v);
        // Leaves the lambda only: with no row changed there is nothing to audit, and the function
        // returns false.
        if (n == 0)
            return;
        acesso::RegistroAuditoria r = auditoriaProdutos(QStringLiteral("Alteração de preço"));
        r.codigoproduto = codigo;
        r.local = QString(descricao).remove(QLatin1Char('"'));
        r.observacao = QStringLiteral("Preço anterior: ") + anterior.toString();
        acesso::registrarAuditoria(c, s, r);
    });
    return n > 0;
}

qint64 alterarFiltro(Connection& c, const Sessao& s, const produtos::FiltroProdutos& f, const AlteracaoFiltro& a)
{
    const QString t = produtos::tabelaDoFiltro(f);
    QString cabeca = QStringLiteral("update %1 set ultpreco = precovenda, dataaltpreco = current_date").arg(t);
    // The cost is raised before the margin fragment is appended, so the margin uses the new cost.
    // With 10%, cost 20.00 and price 30.00 become 22.00 and 33.00. In Valor mode comCustos has no
    // effect.
    if (a.modo == Modo::Percentual && a.comCustos)
        cabeca += QStringLiteral(", ultcusto = custo, custo = custo*(:valor/100)+custo");
    cabeca += QStringLiteral(", %1, %2").arg(novoPreco(a.modo), margem(QStringLiteral("0")));
    // The filter supplies its own parameters, and the amount used in the SET list is added to them
    // afterwards.
    produtos::Consulta u = produtos::montarComCabecalho(f, cabeca, false);
    u.params.push_back({QStringLiteral("valor"), QVariant::fromValue(a.valor)});
    qint64 n = 0;
    db::emTransacao(c, [&] {
        n = c.exec(u.sql, u.params);
        acesso::RegistroAuditoria r = auditoriaProdutos(QStringLiteral("Alteração de preços "));
        r.usuario = a.liberador;
        r.local = QStringLiteral("Alterado todos os produtos do filtro");
        r.observacao = QStringLiteral("Produtos alterados ->   ") + a.legenda + a.valor.format(u"##0.00");
        acesso::registrarAuditoria(c, s, r);
    });
    return n;
}

QDate dataServidor(Connection& c)
{
    return c.scalar(QStringLiteral("select current_date")).toDate();
}

qint64 reverterDoDia(Connection& c, const Sessao& s, const QString& liberador, const QString& codigo,
                     const QString& descricao)
{
    const QString t = tabelaProdutosDaFilial(s.filial);
    qint64 n = 0;
    db::emTransacao(c, [&] {
        // Assignments apply left to right, so the last one reads the price already restored: 12.00
        // with ultpreco 10.00 ends with 10.00 in both, and a second run the same day changes no
        // price. ultpreco knows just the latest change, so 10, 11, 12 in one day goes back to 11.
        // Rows of other branches are not touched, even after a change made in all of them.
        n = c.exec(QStringLiteral("update %1 set precovenda = ultpreco, %2, ultpreco = precovenda "
                                  "where codigofilial = :filial and dataaltpreco = current_date")
                       .arg(t, margem(QStringLiteral("margemlucro"))),
                   {{QStringLiteral("filial"), s.filial}});
        acesso::RegistroAuditoria r = auditoriaProdutos(QStringLiteral("Reversão de preços"));
        r.usuario = liberador;
        r.codigoproduto = codigo;
        r.local = descricao;
        acesso::registrarAuditoria(c, s, r);
    });
    return n;
}

} // namespace precos
