#include "app/Telas.h"

#include "session/T_main.h"
#include "pos/screens/T_PDV3.h"
#include "printing/screens/ReciboVenda.h"

namespace app {

void instalarTelas()
{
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
