#pragma once
// The configuration entries of the main window ("&9 - Configurações"): parameters (Action22), branches
// (Action21), company groups (Action71), sales classes (Action12), banks (Action14), the services
// register of "E - &Módulo de Serviços" (Servicos), and the fiscal registers: fiscal classes
// (Action122), CFOP operations (Action109), NCM table (actTabelaNcm), IBPT fill (Action138), and in the
// tab area's pop-up the tax substitution by NCM and the CFOP operations.
//
//   config::registrarMenu(*m.menu, &m, [&m] { m.aplicarMenu(); });   // in the main window's registrations

#include <functional>

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace config {

// Wires the actions to their windows, shown modally over janela; depoisDosParametros runs each time
// the parameters window closes (the parameters may have changed what the menu shows).
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela, std::function<void()> depoisDosParametros);

} // namespace config
