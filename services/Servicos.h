#pragma once
// What the workshop needs of other subsystems' windows: the checkout's payment screen for a service
// order. app/ fills it at start-up (app/ServicosOficina.cpp); a service app/ has not filled says so
// when called.
//
//   const bool gravada = oficina::servicos().pagarOrdemServico(this, venda);

#include "core/Servico.h"
#include "platform/db/Currency.h"

#include <QString>
#include <functional>

class QWidget;

namespace oficina {

// A service order handed to the payment screen (the fields of its hand-off). The items are the
// workstation's work rows.
struct VendaServico {
    int ordem = 0;
    Currency liquido;          // net total: the amount to collect, proposed in cash
    Currency descontos;        // parts discount + services discount
    Currency bruto;            // parts total + services total
    Currency valorServicos;    // services total
    Currency descontoServicos; // services discount
    // What of the discounts the coupon's lines already carry: the subtotal takes only the rest.
    Currency descontoNosItens;
    QString vendedor;          // three characters
    QString nomeCliente;
    bool descontoHabilitado = false; // the payment screen's discount field may be typed
    // The fiscal printer's model letter when a coupon was opened for the order ("0": no coupon), so
    // that the payment screen ends that coupon.
    QString ecf = QStringLiteral("0");
};

struct Servicos {
    // The payment screen over a hidden item screen; true when it recorded the sale.
    std::function<bool(QWidget*, const VendaServico&)> pagarOrdemServico =
        servico::ausente<bool(QWidget*, const VendaServico&)>("oficina: pagamento da O.S");
};

Servicos& servicos();

} // namespace oficina
