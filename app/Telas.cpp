#include "app/Telas.h"

#include "config/screens/MenuConfig.h"
#include "core/access/screens/MenuPrincipal.h"
#include "session/Servicos.h"
#include "session/T_main.h"
#include "pos/T_PDV3.h"
#include "products/screens/MenuProdutos.h"
#include "printing/ReciboVenda.h"

namespace app {

void instalarTelas()
{
    instalarServicosFiscal();
    // The checkout's receipt printer, then the payment screen on the item screen's Page Up.
    printing::instalarRecibos();
    instalarServicosCaixa();
    pos::instalarTelaPagamento();
    instalarServicosProdutos();
    session::servicos().registrarMenus = [](T_main& m) {
        produtos::registrarMenu(*m.menu, &m);
        config::registrarMenu(*m.menu, &m, [&m] { m.aplicarMenu(); });
        registrarCaixa(m);
        registrarPdv(m);
    };
    session::servicos().iniciarDia = iniciarDia;
}

} // namespace app
