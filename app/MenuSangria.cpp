// The cash withdrawal entries of the main window: F5 and "&6 - Sangria" (Action53) open the withdrawal,
// "&2 - Lançamentos das despesas" (Action56) the expense postings, "&3 - Consultar despesas" (Action54)
// the query without deletion; the cash desk's F5 opens the withdrawal too. The window itself asks the
// operator's right of its mode on every road.
#include "app/Telas.h"

#include "cash/T_FrmSangria.h"
#include "cash/T_frmConsDesp.h"
#include "core/access/screens/MenuPrincipal.h"
#include "session/T_main.h"
#include "pos/AcoesPdv.h"

#include <QPushButton>

namespace app {

void registrarSangria(T_main& m)
{
    T_main* janela = &m;
    const auto sangria = [janela] { T_FrmSangria::abrir(janela, QStringLiteral("S")); };
    m.menu->registrar(QStringLiteral("Action53"), sangria);
    m.menu->registrar(QStringLiteral("F5"), sangria);
    m.menu->registrar(QStringLiteral("Action56"), [janela] { T_FrmSangria::abrir(janela, QStringLiteral("N")); });
    m.menu->registrar(QStringLiteral("Action54"), [janela] {
        T_frmConsDesp f(janela);
        f.btExcluir->setEnabled(false);
        f.showModal();
    });
    pos::acoesPdv().sangria = [](QWidget* pai) { T_FrmSangria::abrir(pai, QStringLiteral("S")); };
}

} // namespace app
