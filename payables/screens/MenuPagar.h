#pragma once
// The payables entries of the main window: "Contas à Pagar" (Action16, its tool-bar button and
// Scroll Lock), "&1 - Plano de contas" of the expenses menu (Action55) and the "&B - Factoring"
// sub-menu (finance company Action66, closing accounts Action64, financial closing
// Action63). The windows ask their
// rights themselves, on every road.
//
//   payables::registrarMenu(*m.menu, &m);

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace payables {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace payables
