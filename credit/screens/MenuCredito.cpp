#include "credit/screens/MenuCredito.h"

#include "core/access/screens/MenuPrincipal.h"
#include "credit/screens/T_frmRecebimento.h"

namespace credito {

void abrirRecebimentoParcelas(QWidget* dono)
{
    T_frmRecebimento f(dono);
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("recebimentoParcela"), [janela] { abrirRecebimentoParcelas(janela); });
}

} // namespace credito
