#include "sales_reports/screens/MenuVendas.h"

#include "core/access/screens/MenuPrincipal.h"
#include "sales_reports/screens/T_FrmVendedores.h"

namespace vendas {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("Action5"), [janela] {
        T_FrmVendedores f(janela);
        f.showModal();
    });
}

} // namespace vendas
