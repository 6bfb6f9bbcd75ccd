#include "pos/VendaAtual.h"

#include "core/DataModules.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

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

Currency subtotalVenda(Connection& c, const QString& id)
{
    DataSet t = c.select(sqlTotaisItensVenda + QStringLiteral("vendas where id=:id and cancelado=:n group by id "),
                         {{QStringLiteral("id"), id}, {QStringLiteral("n"), QStringLiteral("N")}});
    if (t.isEmpty())
        return {};
    return t.field(QStringLiteral("totalcupom")).asCurrency().rounded(2);
}

Currency valorParaDesconto(Connection& c, const QString& id)
{
    DataSet itens = itensVenda(c, id);
    Currency soma;
    for (itens.first(); !itens.eof(); itens.next()) {
        if (itens.field(QStringLiteral("descontoperc")).asCurrency().isZero() &&
            itens.field(QStringLiteral("cancelado")).asString() != QLatin1String("S"))
            soma += itens.field(QStringLiteral("quantidade")).asCurrency() * itens.field(QStringLiteral("preco")).asCurrency();
    }
    return soma;
}

EstadoCupom estadoCupom(Connection& c, const QString& id)
{
    EstadoCupom e;
    DataSet r = c.select(QStringLiteral("select cupomaberto, proximoitem from vendascupom where id=:id"),
                         {{QStringLiteral("id"), id}});
    if (!r.isEmpty()) {
        e.aberto = r.field(QStringLiteral("cupomaberto")).asString() == QLatin1String("S");
        e.proximoItem = int(r.field(QStringLiteral("proximoitem")).asInteger());
    }
    const qint64 maior = c.scalar(QStringLiteral("select coalesce(max(nrcontrole),0) from vendas where id=:id"),
                                  {{QStringLiteral("id"), id}})
                             .toLongLong();
    if (maior > 0) {
        // Rows left by an interrupted sale: their coupon is open on the printer.
        e.aberto = true;
        e.proximoItem = std::max<int>(e.proximoItem, int(maior) + 1);
    }
    if (e.proximoItem < 1)
        e.proximoItem = 1;
    return e;
}

void marcarCupomAberto(Connection& c, const QString& id)
{
    c.exec(QStringLiteral("insert into vendascupom (id, cupomaberto, proximoitem) values (:id, 'S', 1) "
                          "on duplicate key update cupomaberto='S'"),
           {{QStringLiteral("id"), id}});
}

void inserirItem(Connection& c, const ItemVenda& i)
{
    const bool propria = !c.inTransaction();
    if (propria)
        c.begin();
    try {
        c.exec(QStringLiteral(
                   "insert into vendas (codigofilial,operador,data,codigo,produto,quantidade,preco,precooriginal,custo,"
                   "id,total,vendedor,nrcontrole,descontovalor,descontoperc,codigofiscal,codigobarras,unidade,"
                   "icms,percentualRedBaseCalcICMS,tributacao) values (:filial,:operador,current_date,:codigo,:produto,"
                   ":quantidade,:preco,:preco,:custo,:id,:total,'000',:nr,:descontovalor,:descontoperc,:codigofiscal,"
                   ":codigobarras,:unidade,:icms,:reducao,:tributacao)"),
               {{QStringLiteral("filial"), i.codigofilial},
                {QStringLiteral("operador"), i.operador},
                {QStringLiteral("codigo"), i.codigo},
                {QStringLiteral("produto"), i.produto.left(50)},
                {QStringLiteral("quantidade"), QVariant::fromValue(i.quantidade)},
                {QStringLiteral("preco"), QVariant::fromValue(i.preco)},
                {QStringLiteral("custo"), QVariant::fromValue(i.custo)},
                {QStringLiteral("id"), i.id},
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
        c.exec(QStringLiteral("insert into vendascupom (id, cupomaberto, proximoitem) values (:id, 'S', :prox) "
                              "on duplicate key update cupomaberto='S', proximoitem=greatest(proximoitem, :prox)"),
               {{QStringLiteral("id"), i.id}, {QStringLiteral("prox"), i.nrcontrole + 1}});
        if (propria)
            c.commit();
    } catch (...) {
        if (propria)
            c.rollback();
        throw;
    }
}

qint64 excluirItem(Connection& c, const QString& id, int nrcontrole, const QString& codigo)
{
    return c.exec(QStringLiteral("delete from vendas where id=:id and nrcontrole=:nr and codigo=:codigo"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("nr"), nrcontrole}, {QStringLiteral("codigo"), codigo}});
}

void encerrarVenda(Connection& c, const QString& id)
{
    const bool propria = !c.inTransaction();
    if (propria)
        c.begin();
    try {
        c.exec(QStringLiteral("delete from vendas where id=:id"), {{QStringLiteral("id"), id}});
        c.exec(QStringLiteral("delete from vendascupom where id=:id"), {{QStringLiteral("id"), id}});
        if (propria)
            c.commit();
    } catch (...) {
        if (propria)
            c.rollback();
        throw;
    }
}

} // namespace pos
