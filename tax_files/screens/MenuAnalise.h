#pragma once
// The registry check's entry on the main menu and on the tab area's pop-up ("AnaliseCadastros").

class QWidget;
namespace acesso {
class MenuPrincipal;
}

namespace analise {

void abrirAnaliseCadastros(QWidget* dono);
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace analise
