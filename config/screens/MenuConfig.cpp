// The configuration entries of the main window ("&9 - Configurações").
#include "config/screens/MenuConfig.h"

#include "config/screens/T_FrmBancos.h"
#include "config/screens/T_FrmClasse.h"
#include "config/screens/T_FrmConfigParam.h"
#include "config/screens/T_Frmareas.h"
#include "config/screens/T_FrmTabJuros.h"
#include "config/screens/T_FrmTickets.h"
#include "config/screens/T_Frmcartoes.h"
#include "config/screens/T_frmCadServ.h"
#include "config/screens/T_FrmFiliais.h"
#include "config/screens/T_frmClasseFiscal.h"
#include "config/screens/T_frmOperacao.h"
#include "config/screens/T_frmPreencheTabelaNCMIBPT.h"
#include "config/screens/T_frmTabelaNcm.h"
#include "config/screens/T_frmTabelaStNcm.h"
#include "config/screens/T_frmGrupoEmp.h"
#include "core/access/screens/MenuPrincipal.h"

namespace config {

namespace {
// Each opening builds a new window on the stack and destroys it when it closes, so nothing kept in
// the window itself passes to the next opening. The template lets all the entries share this one
// road; a screen only needs a constructor that takes the parent widget.
template <class Tela>
void abrirTelaConfig(QWidget* janela)
{
    Tela f(janela);
    f.showModal();
}
} // namespace

// The entries keep janela as a plain pointer and use it when they are chosen, long after this call
// returns. The window must therefore live as long as the menu can run them.
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela, std::function<void()> depoisDosParametros)
{
    // The callback is copied into the entry, but whatever it captured by reference must still
    // exist when it runs. It may be empty, hence the test before the call. It runs after showModal
    // has returned, whether or not the operator changed a parameter.
    menu.registrar(QStringLiteral("Action22"), [janela, depoisDosParametros] {
        abrirTelaConfig<T_FrmConfigParam>(janela);
        // The parameters may have changed what the menu shows.
        if (depoisDosParametros)
            depoisDosParametros();
    });
    // From here on an entry only opens its window and has nothing to do after it closes.
    menu.registrar(QStringLiteral("Action21"), [janela] { abrirTelaConfig<T_FrmFiliais>(janela); });
    menu.registrar(QStringLiteral("Action71"), [janela] { abrirTelaConfig<T_frmGrupoEmp>(janela); });
    menu.registrar(QStringLiteral("Action12"), [janela] { abrirTelaConfig<T_FrmClasse>(janela); });
    menu.registrar(QStringLiteral("Action122"), [janela] { abrirTelaConfig<T_frmClasseFiscal>(janela); });
    menu.registrar(QStringLiteral("Action109"), [janela] { abrirTelaConfig<T_frmOperacao>(janela); });
    menu.registrar(QStringLiteral("actTabelaNcm"), [janela] { abrirTelaConfig<T_frmTabelaNcm>(janela); });
    menu.registrar(QStringLiteral("Action138"), [janela] { abrirTelaConfig<T_frmPreencheTabelaNCMIBPT>(janela); });
    // The tab area's pop-up, "NF-e Nota Fiscal Eletrônica": the ST register (its only road) and the CFOPs.
    menu.registrar(QStringLiteral("popupT_frmTabelaStNcm"), [janela] { abrirTelaConfig<T_frmTabelaStNcm>(janela); });
    // Opens the same register as Action109, under a second key for the pop-up.
    menu.registrar(QStringLiteral("popupT_frmOperacao"), [janela] { abrirTelaConfig<T_frmOperacao>(janela); });
    menu.registrar(QStringLiteral("Action14"), [janela] { abrirTelaConfig<T_FrmBancos>(janela); });
    menu.registrar(QStringLiteral("Action15"), [janela] { abrirTelaConfig<T_Frmcartoes>(janela); });
    menu.registrar(QStringLiteral("Action74"), [janela] { abrirTelaConfig<T_FrmTabJuros>(janela); });
    menu.registrar(QStringLiteral("Tickets"), [janela] { abrirTelaConfig<T_FrmTickets>(janela); });
    menu.registrar(QStringLiteral("AreasAcao"), [janela] { abrirTelaConfig<T_Frmareas>(janela); });
    menu.registrar(QStringLiteral("Servicos"), [janela] { abrirTelaConfig<T_frmCadServ>(janela); });
}

} // namespace config
