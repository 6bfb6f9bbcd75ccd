// The windows of the banks, cheques and cards.
#include "app/Janelas.h"

#include "banking/screens/T_FrmCHCArec.h"
#include "banking/screens/T_frmChequeAvulso.h"
#include "banking/screens/T_frmChequeCons.h"
#include "banking/screens/T_frmContasBanco.h"
#include "banking/screens/T_frmContasBancoExtrato.h"
#include "banking/screens/T_frmContasBancoLanc.h"
#include "banking/screens/T_frmDescCheque.h"
#include "banking/screens/T_frmImpBol.h"
#include "banking/screens/T_frmMovCartoes.h"

#include <QPushButton>

namespace app {

// Appends the bank account, cheque and card windows to the list. A window that depends on its
// opener's choice gets its fields inside the factory, because exibir() shows it as soon as the
// factory returns; a later step would come after its first show.
void janelasBanking(std::vector<Janela>& l)
{
    // With the editor open, as "Cadastrar" shows it.
    l.push_back(janela<T_frmContasBanco>(
        QStringLiteral("T_frmContasBanco"), [] { return std::make_unique<T_frmContasBanco>(); },
        [](T_frmContasBanco& w) {
            // The editor is opened first and the button pressed after it. click() acts like the
            // operator's press, so a disabled button would let this step pass silently.
            w.btCadastrarClick();
            w.SpeedButton4->click();
        }));
    // As the register opens it for its selected account.
    l.push_back(janela<T_frmContasBancoLanc>(QStringLiteral("T_frmContasBancoLanc"), [] {
        // Both fields are filled before the window is returned, so its first show already has
        // them.
        auto w = std::make_unique<T_frmContasBancoLanc>();
        w->conta = QStringLiteral("12345-6");
        w->tipo = QStringLiteral("CORRENTE");
        return w;
    }));
    l.push_back(janela<T_frmContasBancoExtrato>(QStringLiteral("T_frmContasBancoExtrato"), [] {
        auto w = std::make_unique<T_frmContasBancoExtrato>();
        // The account number sits one level deeper here, inside the window's conta member. It is
        // the same account as in the entry above.
        w->conta.conta = QStringLiteral("12345-6");
        return w;
    }));
    l.push_back(janela<T_frmChequeCons>(QStringLiteral("T_frmChequeCons")));
    l.push_back(janela<T_frmMovCartoes>(QStringLiteral("T_frmMovCartoes")));
    l.push_back(janela<T_frmImpBol>(QStringLiteral("T_frmImpBol")));
    l.push_back(janela<T_frmChequeAvulso>(QStringLiteral("T_frmChequeAvulso")));
    l.push_back(janela<T_frmDescCheque>(QStringLiteral("T_frmDescCheque")));
    l.push_back(janela<T_FrmCHCArec>(QStringLiteral("T_FrmCHCArec"), [] {
        auto w = std::make_unique<T_FrmCHCArec>();
        // Set before the show, like the account fields above.
        w->tipopagamento = QStringLiteral("CHR");
        return w;
    }));
}

} // namespace app
