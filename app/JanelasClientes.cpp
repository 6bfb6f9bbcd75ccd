// The windows of the customer register.
#include "app/Janelas.h"

#include "customers/screens/T_FrmCadClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmTipoCliente.h"

namespace app {

void janelasClientes(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmClientes>(QStringLiteral("T_FrmClientes")));
    // As the list opens it for a new customer.
    l.push_back(janela<T_FrmCadClientes>(QStringLiteral("T_FrmCadClientes"), [] {
        return std::make_unique<T_FrmCadClientes>(T_FrmCadClientes::Modo::Novo);
    }));
    l.push_back(janela<T_frmTipoCliente>(QStringLiteral("T_frmTipoCliente")));
}

} // namespace app
