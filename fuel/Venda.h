#pragma once
// The sale of the fuellings selected on a workstation: its work rows (vendas), one per fuelling, and
// what the fiscal coupon and the payment screen receive.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>
#include <vector>

namespace postos {

struct ItemAbastecimento {
    int id = 0;
    QString codigo;
    QString descricao;
    QString codigoFilial;
    Currency litros;     // 3 decimals
    Currency preco;      // per litre, 3 decimals
    Currency total;      // litres x price cut to the cent, as item entry computes it
    Currency totalBomba; // the pump's amount
};

struct VendaAbastecimentos {
    std::vector<ItemAbastecimento> itens;
    Currency total; // the sum of the items' totals: coupon, work rows and payment agree
    // The fiscal printer's model letter when a coupon was opened ("0": none).
    QString ecf = QStringLiteral("0");
    std::vector<int> ids() const;
};

// The value of an item as item entry computes it: quantity x price cut to the cent.
Currency totalDoItem(Currency litros, Currency preco);

// Replaces the workstation's work rows by one row per fuelling it selected (id order, nrcontrole from
// 1, seller, type "0 - Produto"), in one transaction, and returns the sale.
VendaAbastecimentos gravarItensVenda(Connection& c, const QString& ip, const QString& vendedor);
// Deletes the workstation's work rows (a sale given up).
void apagarItensVenda(Connection& c, const QString& ip);

// The fuel-station data module's flag: set false by the fuelling sale before the payment screen opens,
// true by the recording of that sale; read by the sale after the payment screen closed.
bool& AbastecimentoFinalizado();

} // namespace postos
