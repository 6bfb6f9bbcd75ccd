/*
 * Reads and writes the sale in progress, one per workstation key: items in vendas, coupon state
 * and item counter in vendascupom. marcarCupomAberto readies the state row, estadoCupom gives the
 * number for the next item, inserirItem stores it, the totals are summed from the stored rows, and
 * encerrarVenda clears them. Because the state lives in the database, a sale cut short is found
 * again from the rows it left.
 */
#include "pos/VendaAtual.h"
#include "pos/PagamentosCupom.h"

#include "core/DataModules.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Retentativa.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace pos {

Connection& conexaoVendas()
{
    return _dm().ConnecDm;
}

DataSet itensVenda(Connection& c, const QString& id)
{
    return c.select(sqlCamposItensVenda + QStringLiteral(" vendas where id=:id order by nrcontrole"),
                    {{QStringLiteral("id"), id}});
}

// A row counts as total less ratdesc plus rateioencargos: 10.00 - 1.00 + 0.50 gives 9.50. Rounding
// to two places comes once, after the sum.
Currency subtotalVenda(Connection& c, const QString& id)
{
    // totalcupom of the totals head (sqlTotaisItensVenda), the only column the desk needs of it.
    const QVariant t = c.scalar(QStringLiteral("select sum(total-ratdesc+rateioencargos) as totalcupom from vendas "
                                               "where id=:id and cancelado=:n"),
                                {{QStringLiteral("id"), id}, {QStringLiteral("n"), QStringLiteral("N")}});
    // In SQL a sum over no rows is null, not 0.
    if (t.isNull())
        return {};
    return Currency::fromString(t.toString()).rounded(2);
}

// Adds gross quantity x price, leaving out cancelled rows and rows that already carry a
// descontoperc: 2 x 5.00 without one and 1 x 8.00 with 10 give 10.00.
Currency valorParaDesconto(Connection& c, const QString& id)
{
    DataSet itens = itensVenda(c, id);
    Currency soma;
    for (itens.first(); !itens.eof(); itens.next()) {
        if (itens.field(QStringLiteral("descontoperc")).asCurrency().isZero() &&
            itens.field(QStringLiteral("cancelado")).asString() != QLatin1String("S"))
            soma += itens.field(QStringLiteral("quantidade")).asCurrency() *
                    itens.field(QStringLiteral("preco")).asCurrency();
    }
    return soma;
}

// As scalar subqueries these give null when the workstation has no vendascupom row, so the
// statement that carries them loses no rows of its own.
QString colunasEstadoCupom()
{
    return QStringLiteral("(select cupomaberto from vendascupom where id=:pdv_id) as pdv_cupomaberto, "
                          "(select proximoitem from vendascupom where id=:pdv_id) as pdv_proximoitem, "
                          "(select coalesce(max(nrcontrole),0) from vendas where id=:pdv_id) as pdv_maiornr");
}

EstadoCupom estadoCupomDe(const DataSet& r)
{
    EstadoCupom e;
    if (r.isEmpty())
        return e;
    if (!r.field(QStringLiteral("pdv_proximoitem")).isNull()) {
        e.aberto = r.field(QStringLiteral("pdv_cupomaberto")).asString() == QLatin1String("S");
        e.proximoItem = int(r.field(QStringLiteral("pdv_proximoitem")).asInteger());
    }
    const qint64 maior = r.field(QStringLiteral("pdv_maiornr")).asInteger();
    if (maior > 0) {
        // Rows left by an interrupted sale: their coupon is open on the printer.
        e.aberto = true;
        // With a stored 3 and a highest row 5 the next item is 6; with a stored 7 it stays 7, so
        // the number of a deleted last item is not given out again.
        e.proximoItem = std::max<int>(e.proximoItem, int(maior) + 1);
    }
    if (e.proximoItem < 1)
        e.proximoItem = 1;
    return e;
}

EstadoCupom estadoCupom(Connection& c, const QString& id)
{
    return estadoCupomDe(c.select(QStringLiteral("select ") + colunasEstadoCupom(), {{QStringLiteral("pdv_id"), id}}));
}

// MySQL runs the assignments of the update from left to right, so itens must test chavevenda
// before the last one fills it; in the other order the count would not go back to 0. An existing
// row keeps its proximoitem. The statement relies on a unique key over id to find that row.
void marcarCupomAberto(Connection& c, const QString& id)
{
    // A new coupon has taken nothing yet (what an earlier one took, cancelled from the printer's menu, goes).
    esquecerPagamentosCupom(c, id);
    // The sale takes its own key when its coupon opens (kept when it already has one).
    // A new key starts the item count again and ends the notice of the sale recorded before.
    c.exec(QStringLiteral("insert into vendascupom (id, cupomaberto, proximoitem, chavevenda) values (:id, 'S', 1, "
                          "uuid()) on duplicate key update cupomaberto='S', "
                          "itens=if(chavevenda is null, 0, itens), chavegravada=null, "
                          "chavevenda=coalesce(chavevenda, values(chavevenda))"),
           {{QStringLiteral("id"), id}});
}

void inserirItem(Connection& c, const ItemVenda& i)
{
    // The procedure writes the item whole or not at all, so a conflict with another desk is tried again.
    db::repetirSeConflito(c, [&] {
        // This block may run more than once, so it holds nothing but the call. Some texts are cut
        // to a fixed length: a unit "CAIXA" goes as "CAI".
        c.exec(QStringLiteral(
                   "call RegistrarItemVenda(:id,:filial,:operador,:codigo,:produto,:quantidade,:preco,:custo,:total,"
                   ":nr,:descontovalor,:descontoperc,:codigofiscal,:codigobarras,:unidade,:icms,:reducao,:tributacao)"),
               {{QStringLiteral("id"), i.id},
                {QStringLiteral("filial"), i.codigofilial},
                {QStringLiteral("operador"), i.operador},
                {QStringLiteral("codigo"), i.codigo},
                {QStringLiteral("produto"), i.produto.left(50)},
                {QStringLiteral("quantidade"), QVariant::fromValue(i.quantidade)},
                {QStringLiteral("preco"), QVariant::fromValue(i.preco)},
                {QStringLiteral("custo"), QVariant::fromValue(i.custo)},
                {QStringLiteral("total"), QVariant::fromValue(i.total)},
                {QStringLiteral("nr"), i.nrcontrole},
                {QStringLiteral("descontovalor"), QVariant::fromValue(i.descontovalor)},
                {QStringLiteral("descontoperc"), QVariant::fromValue(i.descontoperc)},
                {QStringLiteral("codigofiscal"), i.codigofiscal.left(3)},
                {QStringLiteral("codigobarras"), i.codigobarras},
                {QStringLiteral("unidade"), i.unidade.left(3)},
                {QStringLiteral("icms"), i.icms},
                {QStringLiteral("reducao"), QVariant::fromValue(i.reducao)},
                {QStringLiteral("tributacao"), i.tributacao.left(3)}});
    });
}

// Number and code must both match, so a stale choice does not delete a different product under
// that number. When nothing matches it returns 0 and leaves the count alone; proximoitem is not
// lowered in either case.
qint64 excluirItem(Connection& c, const QString& id, int nrcontrole, const QString& codigo)
{
    qint64 n = 0;
    db::emTransacao(c, [&] {
        n = c.exec(QStringLiteral("delete from vendas where id=:id and nrcontrole=:nr and codigo=:codigo"),
                   {{QStringLiteral("id"), id}, {QStringLiteral("nr"), nrcontrole}, {QStringLiteral("codigo"), codigo}});
        // The item leaves the sale's count too.
        if (n > 0)
            c.exec(QStringLiteral("update vendascupom set itens=greatest(itens-:n, 0) where id=:id"),
                   {{QStringLiteral("n"), n}, {QStringLiteral("id"), id}});
    });
    return n;
}

void encerrarVenda(Connection& c, const QString& id)
{
    // The three deletions stand or fall together: item rows left behind would make estadoCupomDe
    // report an open coupon for the next sale.
    db::emTransacao(c, [&] {
        c.exec(QStringLiteral("delete from vendas where id=:id"), {{QStringLiteral("id"), id}});
        c.exec(QStringLiteral("delete from vendascupom where id=:id"), {{QStringLiteral("id"), id}});
        esquecerPagamentosCupom(c, id);
    });
}

// In SQL a null estornado does not pass the <> test, so such a document counts as not valid.
bool vendaValida(Connection& c, const QString& id, int documento)
{
    return c.scalar(QStringLiteral("select count(*) from contdocs where documento=:doc and ip=:id and "
                                   "estornado<>'S'"),
                    {{QStringLiteral("doc"), documento}, {QStringLiteral("id"), id}})
               .toLongLong() > 0;
}

} // namespace pos
