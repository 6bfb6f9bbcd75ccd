#pragma once
// The main menu's entries of customer credit that open its own windows: "Recebimento alterar valor
// parcela" (recebimentoParcela, hidden in the standard layout), the instalment receiving screen owned
// by the main window.

class QWidget;
namespace acesso {
class MenuPrincipal;
}

namespace credito {

void abrirRecebimentoParcelas(QWidget* dono);
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace credito
