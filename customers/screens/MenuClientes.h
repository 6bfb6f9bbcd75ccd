#pragma once
// The customer register on the main window: "&Clientes" (Action3, also the tool bar's "Clientes - F3"
// and the F3 key) and "T&ipo Cliente" (Action120); and the picker app/ installs as the service.

#include "customers/Servicos.h"

class QWidget;
namespace acesso {
class MenuPrincipal;
}

namespace clientes {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);
// The list as maintenance screen (closing loads no customer for anybody).
void abrirClientes(QWidget* dono);
// The list as picker.
ClienteEscolhido escolherCliente(QWidget* dono, const PreCarga& preCarga);

} // namespace clientes
