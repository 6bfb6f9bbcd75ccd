/*
 * Binds the action imobilizados to a handler that builds its form on each call, so janela must
 * outlive the registration.
 */
#include "payables/screens/MenuImobilizado.h"

#include "core/access/screens/MenuPrincipal.h"
#include "payables/screens/T_frmimobilizados.h"

namespace imobilizado {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("imobilizados"), [janela] {
        T_frmimobilizados f(janela);
        f.showModal();
    });
}

} // namespace imobilizado
