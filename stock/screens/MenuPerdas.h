#pragma once
// The main window's entries of losses and expired products: the loss protocols ("&Lançar Perdas,
// Doações" Action112, "8 - &Perdas, Avarias ou Doações" Perdas) and the losses report ("&Consultar
// Perdas,Doações" Action113, "&4 - Relatório Perdas/..." Action94), the expired-products documents
// (devFornecedor, Action95) and their follow-up (Action96), each shown modally and freed on close.

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace estoque {

void registrarMenuPerdas(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace estoque
