#pragma once
// What the fuel station needs of other subsystems' windows: the checkout's payment screen for the
// selected fuellings, and the fiscal-printer menu (F7 on the pump monitor). app/ fills them at start-up
// (app/ServicosPostos.cpp); a service app/ has not filled says so when called.
//
//   const bool gravada = postos::servicos().pagarAbastecimentos(this, venda);

#include "core/Servico.h"
#include "fuel/Venda.h"

#include <functional>

class QWidget;

namespace postos {

struct Servicos {
    // The payment screen over a hidden item screen, for the sale's work rows (dpfinanceiro "postos");
    // true when it recorded the sale. The recording marks exactly the sale's fuellings sold.
    std::function<bool(QWidget*, const VendaAbastecimentos&)> pagarAbastecimentos =
        servico::ausente<bool(QWidget*, const VendaAbastecimentos&)>("postos: pagamento dos abastecimentos");
    // The fiscal-printer menu, modal.
    std::function<void(QWidget*)> menuFiscal = servico::ausente<void(QWidget*)>("postos: menu do ECF");
};

Servicos& servicos();

} // namespace postos
