#pragma once
// Rights, till state and branch parameters applied to the main window's actions. The main window
// names its QActions after the actions of the menu (Action16, Factoring, ActOperadores ...); a
// disabled QAction greys every menu item and tool-bar button bound to it and ignores its short-cut,
// and a hidden one hides them all. The handlers ask liberarAcao again when they run, so a right
// taken away after the window was shown counts on every road (menu, tool bar, pop-up, key).
//
//   acesso::ContextoMenu ctx{glb_caixaAberto != 0, perClasse};
//   acesso::aplicarEstado(findChildren<QAction*>(), ctx);     // when shown and when the till changes
//   void T_main::Action16Execute() { if (!acesso::liberarAcao("Action16", ctx)) return; ... }

#include <QSet>
#include <QString>
#include <map>

class QAction;
class Connection;

namespace acesso {

struct ContextoMenu {
    bool caixaAberto = false; // this workstation's till is open (glb_caixaAberto)
    QString perClasse;        // configfinanc.PerClasse of the branch
    QString consultaPreco;    // ecf.consultapreco of the workstation
    QString emissorNFe;       // configfinanc.emissornfe of the branch
};

struct EstadoAcao {
    bool habilitada = true;
    bool visivel = true;
};

// The right columns the operator holds ("S"), read in one statement; names as the fixed list spells them.
QSet<QString> direitosDe(Connection& conexao, const QString& operador);

// The state of every action that a rule concerns, for the logged-in operator (glb_operador).
std::map<QString, EstadoAcao> estadoDasAcoes(const ContextoMenu& ctx);
std::map<QString, EstadoAcao> estadoDasAcoes(const ContextoMenu& ctx, const QSet<QString>& direitos);
// Applies the state to the actions by their object names; actions no rule concerns are enabled and shown.
void aplicarEstado(const QList<QAction*>& acoes, const ContextoMenu& ctx);

// The test an action's handler makes before opening its screen: the state rule, then the guard of the
// action (its refusal message is shown), then the supervisor release where the action asks for one.
// True when the action may go on.
bool liberarAcao(const QString& acao, const ContextoMenu& ctx);

} // namespace acesso
