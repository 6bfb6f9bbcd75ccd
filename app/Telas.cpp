#include "app/Telas.h"

#include "config/screens/MenuConfig.h"
#include "core/access/MenuPrincipal.h"
#include "session/T_main.h"
#include "products/screens/MenuProdutos.h"

namespace app {

void instalarTelas()
{
    // The checkout's services: the receipt printer and the other subsystems' windows and documents.
    instalarServicosPdv();
    instalarServicosCaixa();
    instalarServicosProdutos();
    T_main::aoCriar = [](T_main& m) {
        produtos::registrarMenu(*m.menu, &m);
        config::registrarMenu(*m.menu, &m, [&m] { m.aplicarMenu(); });
        registrarCaixa(m);
        registrarPdv(m);
    };
    T_main::aoIniciarDia = iniciarDia;
}

} // namespace app
