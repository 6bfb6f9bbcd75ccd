#pragma once
// The cash desk from the main window: "&2 - PDV" (Action45) after the fiscal-printer gate, and F10 (the
// menu's key handler passes its own gate first).
//
//   pos::registrarMenu(*m.menu, &m, [&m] { m.aplicarMenu(); });   // in the main window's registrations

#include <functional>

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace pos {

// Shows the cash desk modally over janela.
void abrirPdv(QWidget* janela);

// Wires Action45 and F10 to the cash desk; depoisDoPdv runs each time it closes (the till may have been
// closed from the cash desk, so the main window re-applies the till state to its menu).
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela, std::function<void()> depoisDoPdv);

} // namespace pos
