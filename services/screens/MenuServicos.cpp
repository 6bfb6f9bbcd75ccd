#include "services/screens/MenuServicos.h"

#include "core/access/screens/MenuPrincipal.h"
#include "services/screens/T_FrmServico.h"

namespace oficina {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("OficinaServOrc"), [janela] {
        T_FrmServico f(janela);
        f.showModal();
    });
}

} // namespace oficina
