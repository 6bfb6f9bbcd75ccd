// The configuration entries of the main window ("&9 - Configurações").
#include "config/screens/MenuConfig.h"

#include "config/screens/T_FrmBancos.h"
#include "config/screens/T_FrmClasse.h"
#include "config/screens/T_FrmConfigParam.h"
#include "config/screens/T_frmCadServ.h"
#include "config/screens/T_FrmFiliais.h"
#include "config/screens/T_frmGrupoEmp.h"
#include "core/access/screens/MenuPrincipal.h"

namespace config {

namespace {
template <class Tela>
void abrirTelaConfig(QWidget* janela)
{
    Tela f(janela);
    f.showModal();
}
} // namespace

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela, std::function<void()> depoisDosParametros)
{
    menu.registrar(QStringLiteral("Action22"), [janela, depoisDosParametros] {
        abrirTelaConfig<T_FrmConfigParam>(janela);
        // The parameters may have changed what the menu shows.
        if (depoisDosParametros)
            depoisDosParametros();
    });
    menu.registrar(QStringLiteral("Action21"), [janela] { abrirTelaConfig<T_FrmFiliais>(janela); });
    menu.registrar(QStringLiteral("Action71"), [janela] { abrirTelaConfig<T_frmGrupoEmp>(janela); });
    menu.registrar(QStringLiteral("Action12"), [janela] { abrirTelaConfig<T_FrmClasse>(janela); });
    menu.registrar(QStringLiteral("Action14"), [janela] { abrirTelaConfig<T_FrmBancos>(janela); });
    menu.registrar(QStringLiteral("Servicos"), [janela] { abrirTelaConfig<T_frmCadServ>(janela); });
}

} // namespace config
