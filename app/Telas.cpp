#include "app/Telas.h"

#include "config/screens/MenuConfig.h"
#include "core/access/MenuPrincipal.h"
#include "session/T_main.h"

namespace app {

void instalarTelas()
{
    // The checkout's services: the receipt printer and the other subsystems' windows and documents.
    instalarServicosPdv();
    T_main::aoCriar = [](T_main& m) {
        registrarProdutos(m);
        config::registrarMenu(*m.menu, &m, [&m] { m.aplicarMenu(); });
        registrarCaixa(m);
        registrarSangria(m);
        registrarFechamento(m);
        registrarPdv(m);
    };
    T_main::aoIniciarDia = iniciarDia;
}

} // namespace app
