// The configuration entries of the main window ("&9 - Configurações").
#include "app/Telas.h"

#include "config/T_FrmClasse.h"
#include "config/T_FrmConfigParam.h"
#include "config/T_FrmFiliais.h"
#include "config/T_frmGrupoEmp.h"
#include "core/access/screens/MenuPrincipal.h"
#include "session/T_main.h"

namespace app {

namespace {
template <class Tela>
void abrirTelaConfig(T_main* janela)
{
    Tela f(janela);
    f.showModal();
}
} // namespace

void registrarConfiguracao(T_main& m)
{
    T_main* janela = &m;
    m.menu->registrar(QStringLiteral("Action22"), [janela] {
        abrirTelaConfig<T_FrmConfigParam>(janela);
        // The parameters may have changed what the menu shows.
        janela->aplicarMenu();
    });
    m.menu->registrar(QStringLiteral("Action21"), [janela] { abrirTelaConfig<T_FrmFiliais>(janela); });
    m.menu->registrar(QStringLiteral("Action71"), [janela] { abrirTelaConfig<T_frmGrupoEmp>(janela); });
    m.menu->registrar(QStringLiteral("Action12"), [janela] { abrirTelaConfig<T_FrmClasse>(janela); });
}

} // namespace app
