#include "customers/screens/MenuClientes.h"

#include "core/access/screens/MenuPrincipal.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmTipoCliente.h"

namespace clientes {

void abrirClientes(QWidget* dono)
{
    T_FrmClientes f(dono);
    f.sair = false;
    f.showModal();
}

ClienteEscolhido escolherCliente(QWidget* dono, const PreCarga& preCarga)
{
    T_FrmClientes f(dono);
    f.sair = true;
    if (preCarga.tipo != PreCarga::Nenhuma)
        f.preCarregar(preCarga);
    f.showModal();
    return {f.escolheu(), f.clienteEscolhido()};
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("Action3"), [janela] { abrirClientes(janela); });
    menu.registrar(QStringLiteral("F3"), [janela] { abrirClientes(janela); });
    menu.registrar(QStringLiteral("Action120"), [janela] {
        T_frmTipoCliente f(janela);
        f.showModal();
    });
}

} // namespace clientes
