#pragma once
// The main window's commission entries: "&1 - Individual" (Action50) the commission by class of one
// seller, "&2 - Todos" (Action51) the general commission report, Action89 the commission by payment
// type, Action41 the general commission by payment type, Action115 the collectors' commission. The
// menu's guard asks the right relcomissao before any of them opens.
//
//   comissao::registrarMenu(*m.menu, &m);

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace comissao {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace comissao
