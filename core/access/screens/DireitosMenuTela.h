#pragma once
// The rights rules applied to the main window's QActions for the logged-in operator (glb_operador).
// The main window names its QActions after the actions of the menu (Action16, Factoring, ActOperadores
// ...); a disabled QAction greys every menu item and tool-bar button bound to it and ignores its
// short-cut, and a hidden one hides them all. The handlers ask liberarAcao again when they run, so a
// right taken away after the window was shown counts on every road (menu, tool bar, pop-up, key).

#include "core/access/DireitosMenu.h"

#include <QList>

class QAction;

namespace acesso {

// The state of every action that a rule concerns, for the logged-in operator.
std::map<QString, EstadoAcao> estadoDasAcoes(const ContextoMenu& ctx);
// Applies the state to the actions by their object names; actions no rule concerns are enabled and shown.
void aplicarEstado(const QList<QAction*>& acoes, const ContextoMenu& ctx);

// The test an action's handler makes before opening its screen (decidirAcao): the refusal message is
// shown, the supervisor release asked where the action allows one. True when the action may go on.
bool liberarAcao(const QString& acao, const ContextoMenu& ctx);

} // namespace acesso
