#include "app/Telas.h"

#include "core/session/T_main.h"

namespace app {

void instalarTelas()
{
    T_main::aoCriar = [](T_main& m) {
        registrarProdutos(m);
        registrarConfiguracao(m);
        registrarCaixa(m);
        registrarPdv(m);
    };
    T_main::aoIniciarDia = iniciarDia;
}

} // namespace app
