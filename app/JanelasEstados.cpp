// The windows in the states that make them grow, each named after its class and the state: a payment
// panel shown beside the payment fields, a register's editors open.
#include "app/Janelas.h"

#include "pos/screens/T_PDV3.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

const std::vector<Janela>& estadosCrescidos()
{
    static const std::vector<Janela> lista = [] {
        std::vector<Janela> l;
        // The payment screen with the store-credit panel open for the whole sum, as the cashier leaves
        // it after typing the sum into "Crediário R$:".
        l.push_back({QStringLiteral("T_PDV3-crediario"), [](const Visita& ver) {
                         QLabel soma(QStringLiteral("52.29"));
                         T_PDV3 pagamento(&soma);
                         exibir(pagamento);
                         pagamento.FormShow();
                         pagamento.dinheiro->setText(QStringLiteral("0.00"));
                         pagamento.crediario->setText(QStringLiteral("52.29"));
                         pagamento.crediarioExit();
                         for (int i = 0; i < 3; ++i)
                             QCoreApplication::processEvents();
                         // Not seen (and the size test fails) unless the panel is there.
                         if (pagamento.PnlCR->isVisible())
                             ver(pagamento);
                         // Cancelled as the cashier does (Esc): the panel's customer check does not run.
                         pagamento.BitCancelaCR->setFocus();
                         pagamento.BitCancelaCRClick();
                         pagamento.hide();
                     }});
        return l;
    }();
    return lista;
}

} // namespace app
