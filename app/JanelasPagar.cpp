// The windows of payables.
#include "app/Janelas.h"

#include "payables/screens/T_FrmContFinanc.h"
#include "payables/screens/T_FrmSetorcp.h"
#include "payables/screens/T_frmBordero.h"
#include "payables/screens/T_frmCaixaAdm.h"
#include "payables/screens/T_frmpendencias.h"
#include "payables/screens/T_frmCadFin.h"
#include "payables/screens/T_frmContasInclusao.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "payables/screens/T_frmDespesa.h"
#include "payables/screens/T_frmReciboCheque.h"
#include "payables/screens/T_frmfecfinanc.h"
#include "payables/screens/T_frmRecCons.h"
#include "payables/screens/T_frmRecLanca.h"
#include "payables/screens/T_frmReceitas.h"
#include "payables/screens/T_frmRelDesp.h"

namespace app {

// Appends the payables windows to the caller's list in the order written here. Nearly all are
// described by type and name alone; the pending-items window is the exception, since its
// constructor needs to know which list to show and its data is requested separately. A new window
// whose constructor takes arguments needs a lambda in the same way.
void janelasPagar(std::vector<Janela>& l)
{
    l.push_back(janela<T_frmContasaPagar>(QStringLiteral("T_frmContasaPagar")));
    l.push_back(janela<T_frmContasInclusao>(QStringLiteral("T_frmContasInclusao")));
    l.push_back(janela<T_FrmSetorcp>(QStringLiteral("T_FrmSetorcp")));
    l.push_back(janela<T_frmDespesa>(QStringLiteral("T_frmDespesa")));
    l.push_back(janela<T_frmCaixaAdm>(QStringLiteral("T_frmCaixaAdm")));
    l.push_back(janela<T_frmpendencias>(QStringLiteral("T_frmpendencias"), [] {
        // The constructor receives the kind of list, here Abertas, and carregar is a separate call
        // made on the finished object. Without it the window would be handed over before its
        // loading step had run.
        auto f = std::make_unique<T_frmpendencias>(payables::ListaPendencias::Abertas);
        f->carregar();
        return f;
    }));
    l.push_back(janela<T_frmCadFin>(QStringLiteral("T_frmCadFin")));
    l.push_back(janela<T_FrmContFinanc>(QStringLiteral("T_FrmContFinanc")));
    l.push_back(janela<T_frmfecfinanc>(QStringLiteral("T_frmfecfinanc")));
    l.push_back(janela<T_frmBordero>(QStringLiteral("T_frmBordero")));
    l.push_back(janela<T_frmReceitas>(QStringLiteral("T_frmReceitas")));
    l.push_back(janela<T_frmRecLanca>(QStringLiteral("T_frmRecLanca")));
    l.push_back(janela<T_frmRecCons>(QStringLiteral("T_frmRecCons")));
    l.push_back(janela<T_frmRelDesp>(QStringLiteral("T_frmRelDesp")));
    // No include above carries this class's name; its declaration arrives through one of the other
    // headers, so removing an include that looks unrelated can break this line.
    l.push_back(janela<T_frmRelRec>(QStringLiteral("T_frmRelRec")));
    l.push_back(janela<T_frmReciboCheque>(QStringLiteral("T_frmReciboCheque")));
}

} // namespace app
