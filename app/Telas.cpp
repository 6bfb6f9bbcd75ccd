#include "app/Telas.h"

#include "session/T_main.h"
#include "pos/T_PDV3.h"
#include "printing/ReciboVenda.h"

namespace app {

void instalarTelas()
{
    // The checkout's receipt printer, then the payment screen on the item screen's Page Up.
    printing::instalarRecibos();
    instalarServicosCaixa();
    pos::instalarTelaPagamento();
    T_main::aoCriar = [](T_main& m) {
        registrarProdutos(m);
        registrarConfiguracao(m);
        registrarCaixa(m);
        registrarPdv(m);
    };
    T_main::aoIniciarDia = iniciarDia;
}

} // namespace app
