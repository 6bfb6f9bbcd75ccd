/*
 * Writes the changes made to the items of a counter sale, which are the rows of vendas under the
 * workstation's id. The functions for one item open a transaction, read the row under lock through
 * linhaDoItem, and work out the reservation change from the values read before they write. The
 * functions for the whole sale leave the arithmetic to the database, joining vendas to the
 * session's product table. Where stock is reserved, the row change and the change of qtdprevenda
 * share one transaction, so neither stands without the other.
 */
#include "sales_documents/ItensBalcao.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <optional>

namespace balcao {

namespace {

const QString itemSumiu = QStringLiteral("O item %1 não está mais na venda desta estação.");

// The item as it stood before the change, so the reservation can be corrected by what the row
// really held and not by what the caller believes.
struct Linha {
    QString codigo;
    Currency quantidade;
    int embalagem = 1;
    // The reservation is counted in single units: quantity 3 with embalagem 12 gives 36.
    Currency unidades() const { return quantidade * Currency::fromUnits(embalagem); }
};

// The item's row, read under lock (code given: that code only); none when the row is gone.
std::optional<Linha> linhaDoItem(Connection& c, const Sessao& s, int nrcontrole, const QString& codigo = QString())
{
    QString sql = QStringLiteral("select codigo, quantidade, embalagem from vendas where id=:id and nrcontrole=:nr");
    Params p{{QStringLiteral("id"), s.estacao}, {QStringLiteral("nr"), nrcontrole}};
    // A null string means no filter by code. An empty string that is not null still adds the
    // condition.
    if (!codigo.isNull()) {
        sql += QStringLiteral(" and codigo=:codigo");
        p.push_back({QStringLiteral("codigo"), codigo});
    }
    // The lock made by "for update" lasts until the transaction ends, so this must run inside
    // emTransacao. Outside one, another connection could change the row between this read and the
    // write that relies on it.
    const DataSet d = c.select(sql + QStringLiteral(" limit 1 for update"), p);
    if (d.isEmpty())
        return std::nullopt;
    // An embalagem of zero or less is read as 1, so quantity 3 counts as 3 units and not as 0.
    return Linha{d.field(0, QStringLiteral("codigo")).asString(), d.field(0, QStringLiteral("quantidade")).asCurrency(),
                 std::max(1, int(d.field(0, QStringLiteral("embalagem")).asInteger()))};
}

// Adds a signed number of units to the product's qtdprevenda in the session's branch: positive
// reserves, negative gives back. The database does the sum on the current value, so reservations
// made by other workstations at the same time are kept. The table name is put in as text because a
// bound parameter can only stand for a value.
void moverReserva(Connection& c, const Sessao& s, const QString& codigo, Currency unidades)
{
    c.exec(QStringLiteral("update %1 set qtdprevenda=qtdprevenda+:q where codigofilial=:f and codigo=:codigo")
               .arg(s.tabelaDeProdutos()),
           {{QStringLiteral("q"), QVariant::fromValue(unidades)},
            {QStringLiteral("f"), s.filial},
            {QStringLiteral("codigo"), codigo}});
}

} // namespace

void excluirItem(Connection& c, const Sessao& s, int nrcontrole, const QString& codigo, bool devolverReserva)
{
    db::emTransacao(c, [&] {
        const std::optional<Linha> l = linhaDoItem(c, s, nrcontrole, codigo);
        if (!l)
            throw DbError(0, itemSumiu.arg(nrcontrole));
        // Uses the quantity read under lock above; after the delete there would be no row left to
        // take it from.
        if (devolverReserva)
            moverReserva(c, s, codigo, -l->unidades());
        c.exec(QStringLiteral("delete from vendas where id=:id and nrcontrole=:nr and codigo=:codigo"),
               {{QStringLiteral("id"), s.estacao}, {QStringLiteral("nr"), nrcontrole}, {QStringLiteral("codigo"), codigo}});
    });
}

void excluirTodos(Connection& c, const Sessao& s, bool devolverReserva)
{
    // The order matters: the reservation update sums the rows of vendas, so it must run before
    // they are deleted. With the delete first, the join would find nothing and the stock would
    // stay reserved.
    db::emTransacao(c, [&] {
        if (devolverReserva)
            // Summed per product: two rows of one product give back both quantities.
            c.exec(QStringLiteral("update %1 p join (select codigo, sum(quantidade*embalagem) as q from vendas "
                                  "where id=:id group by codigo) v on p.codigo=v.codigo "
                                  "set p.qtdprevenda=p.qtdprevenda-v.q where p.codigofilial=:f")
                       .arg(s.tabelaDeProdutos()),
                   {{QStringLiteral("id"), s.estacao}, {QStringLiteral("f"), s.filial}});
        c.exec(QStringLiteral("delete from vendas where id=:id"), {{QStringLiteral("id"), s.estacao}});
        c.exec(QStringLiteral("delete from vendascupom where id=:id"), {{QStringLiteral("id"), s.estacao}});
    });
}

void alterarQuantidade(Connection& c, const Sessao& s, int nrcontrole, Currency quantidade, bool reservar)
{
    db::emTransacao(c, [&] {
        // The old quantity has to be read before the update below, since the reservation moves by
        // the difference. The row also supplies the product code, which the caller does not pass.
        const std::optional<Linha> l = linhaDoItem(c, s, nrcontrole);
        if (!l)
            throw DbError(0, itemSumiu.arg(nrcontrole));
        // The total uses the bound quantity and not the quantidade column, so it does not depend
        // on the order of the assignments.
        c.exec(QStringLiteral("update vendas set quantidade=:q, total=truncate(:q*preco,2) "
                              "where id=:id and nrcontrole=:nr"),
               {{QStringLiteral("q"), QVariant::fromValue(quantidade)},
                {QStringLiteral("id"), s.estacao},
                {QStringLiteral("nr"), nrcontrole}});
        // Going from 2 to 5 with embalagem 12 reserves (5 - 2) x 12 = 36 more units; going from 5
        // to 2 gives -36 and releases them.
        if (reservar)
            moverReserva(c, s, l->codigo, (quantidade - l->quantidade) * Currency::fromUnits(l->embalagem));
    });
}

void limparDescontos(Connection& c, const Sessao& s)
{
    // The total is computed from p.precovenda, not from the v.preco set in the same statement.
    // Quantity 1.255 at 9.99 is 12.53745, cut to 12.53. Rows whose code is not in the branch's
    // product table drop out of the join and stay as they are.
    c.exec(QStringLiteral("update vendas v join %1 p on p.codigo=v.codigo and p.codigofilial=:f "
                          "set v.descontoperc=0, v.descontovalor=0, v.preco=p.precovenda, "
                          "v.precooriginal=p.precovenda, v.total=truncate(v.quantidade*p.precovenda,2) "
                          "where v.id=:id and v.embalagem=1")
               .arg(s.tabelaDeProdutos()),
           {{QStringLiteral("id"), s.estacao}, {QStringLiteral("f"), s.filial}});
}

void aplicarDescontoMaximo(Connection& c, const Sessao& s)
{
    // Every column is computed from the product's columns and the row's quantity, none from another
    // column this statement assigns: a multi-table update does not assign its columns in order.
    const QString desconto = QStringLiteral("round(p.precovenda*p.descontomaximo/100,2)");
    const QString bruto = QStringLiteral("truncate(v.quantidade*p.precovenda,2)");
    // The total is not quantity x preco: 3 of 9.99 at 5 % give descontovalor 0.50 and preco 9.49,
    // but the total is 29.97 - 1.49 = 28.48, where 3 x 9.49 would be 28.47. As the values start
    // from precovenda, a second run gives the same result and does not discount twice.
    c.exec(QStringLiteral("update vendas v join %1 p on p.codigo=v.codigo and p.codigofilial=:f "
                          "set v.descontoperc=p.descontomaximo, v.descontovalor=%2, v.preco=p.precovenda-%2, "
                          "v.precooriginal=p.precovenda-%2, v.total=%3-truncate(%3*p.descontomaximo/100,2) "
                          "where v.id=:id and p.descontomaximo>0 and v.embalagem=1 and p.qtdminimadesc<=v.quantidade")
               .arg(s.tabelaDeProdutos(), desconto, bruto),
           {{QStringLiteral("id"), s.estacao}, {QStringLiteral("f"), s.filial}});
}

} // namespace balcao
