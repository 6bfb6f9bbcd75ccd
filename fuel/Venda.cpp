/*
 * Turns the fuellings selected for a workstation into rows of vendas and into the
 * VendaAbastecimentos returned to the caller. The ip in the id column ties the rows to the
 * workstation: gravarItensVenda replaces its set, and apagarItensVenda removes it. The finished
 * flag is shared by the whole process.
 */
#include "fuel/Venda.h"

#include "fuel/Abastecimentos.h"
#include "platform/db/Transaction.h"

namespace postos {

std::vector<int> VendaAbastecimentos::ids() const
{
    std::vector<int> l;
    for (const ItemAbastecimento& i : itens)
        l.push_back(i.id);
    return l;
}

Currency totalDoItem(Currency litros, Currency preco)
{
    // Both to the thousandth: the product in millionths, cut to the cent.
    const std::int64_t l = litros.rounded(3).raw() / 10, p = preco.rounded(3).raw() / 10;
    return Currency::fromRaw((l * p / 10000) * 100);
}

VendaAbastecimentos gravarItensVenda(Connection& c, const QString& ip, const QString& vendedor)
{
    VendaAbastecimentos v;
    db::emTransacao(c, [&] {
        // Starts from an empty sale, so a repeated run of the block could not add items twice.
        v = VendaAbastecimentos();
        // Earlier rows go first, in the same transaction, so calling again replaces the set
        // instead of doubling it.
        c.exec(QStringLiteral("delete from vendas where id=:ip"), {{QStringLiteral("ip"), ip}});
        const DataSet d = abastecimentosSelecionados(c, ip);
        for (int i = 0; i < d.recordCount(); ++i) {
            ItemAbastecimento it;
            it.id = int(d.field(i, QStringLiteral("id")).asInteger());
            it.codigo = d.field(i, QStringLiteral("codigo")).asString();
            it.descricao = d.field(i, QStringLiteral("descricao")).asString();
            it.codigoFilial = d.field(i, QStringLiteral("codigofilial")).asString();
            it.litros = d.field(i, QStringLiteral("totallitros")).asCurrency().rounded(3);
            it.preco = d.field(i, QStringLiteral("pu")).asCurrency().rounded(3);
            it.totalBomba = d.field(i, QStringLiteral("totaldinheiro")).asCurrency();
            // Computed from the rounded litres and price that are also stored; the pump's own
            // amount is kept beside it in totalBomba and does not enter the sum.
            it.total = totalDoItem(it.litros, it.preco);
            c.exec(QStringLiteral("insert into vendas (codigofilial, codigo, produto, quantidade, preco, precooriginal, "
                                  "total, id, nrcontrole, vendedor, tipo) values (:f, :c, :p, :q, :pr, :pr, :t, :ip, :n, "
                                  ":v, '0 - Produto')"),
                   {{QStringLiteral("f"), it.codigoFilial},
                    {QStringLiteral("c"), it.codigo},
                    {QStringLiteral("p"), it.descricao.left(50)},
                    {QStringLiteral("q"), QVariant::fromValue(it.litros)},
                    {QStringLiteral("pr"), QVariant::fromValue(it.preco)},
                    {QStringLiteral("t"), QVariant::fromValue(it.total)},
                    {QStringLiteral("ip"), ip},
                    {QStringLiteral("n"), i + 1},
                    {QStringLiteral("v"), vendedor.left(3)}});
            // Sums the totals already cut to the cent, so the sale's total equals the sum of its
            // rows.
            v.total += it.total;
            v.itens.push_back(it);
        }
    });
    return v;
}

// Returns a reference, so callers both read and set the flag through it; it starts false and keeps
// its value until someone assigns it.
bool& AbastecimentoFinalizado()
{
    static bool finalizado = false;
    return finalizado;
}

void apagarItensVenda(Connection& c, const QString& ip)
{
    c.exec(QStringLiteral("delete from vendas where id=:ip"), {{QStringLiteral("ip"), ip}});
}

} // namespace postos
