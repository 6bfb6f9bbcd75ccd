#include "app/Telas.h"

#include "session/T_main.h"
#include "pos/T_PDV3.h"
#include "printing/ReciboVenda.h"

namespace app {

void instalarTelas()
{
    instalarServicosFiscal();
    // The checkout's receipt printer, then the payment screen on the item screen's Page Up.
    printing::instalarRecibos();
    pos::instalarTelaPagamento();
    T_main::aoCriar = [](T_main& m) {
        registrarProdutos(m);
        registrarConfiguracao(m);
        registrarCaixa(m);
        registrarSangria(m);
        registrarFechamento(m);
        registrarPdv(m);
    };
    T_main::aoIniciarDia = iniciarDia;
}

} // namespace app
