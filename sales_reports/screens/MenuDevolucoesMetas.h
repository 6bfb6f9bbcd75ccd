#pragma once
// The main window's entries of the returns reports, the goals chart and the sales by registration
// date: "&3 - Produtos Devolvidos" (Action76), "5 - De&voluções" (Action133), "&Acompanhamento de
// metas" (Action124, the menu's guard refuses it without relmetasvendas) and the hidden
// "Relatório de Venda pela Data de Cadastro  do Produto" (frmRelVendaCadPrd). Each screen is created,
// shown modally and released.
//
//   vendas::registrarMenuDevolucoesMetas(*m.menu, &m);

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace vendas {

void registrarMenuDevolucoesMetas(acesso::MenuPrincipal& menu, QWidget* janela);

// The goals chart, for an operator whose relmetasvendas is "S"; otherwise "Você não tem acesso a este
// módulo!" and nothing opens. The road of the screens that open it outside the menu.
void abrirAcompanhamentoMetas(QWidget* dono);

} // namespace vendas
