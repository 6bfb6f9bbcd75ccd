#pragma once
// The main window's entries of the seller register and the sales reports: "&3 - Vendedores" (action
// Action5) opens the seller register modally, "Venda de Produtos" (RelVenda) the sales-by-product
// report and "&Gráfico de Vendas Mensais" (Action61) the monthly sales; and the roads other screens
// take into these reports, wired by the program.
//
//   vendas::registrarMenu(*m.menu, &m);   // in the main window's registrations

#include <QDate>
#include <QString>

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace vendas {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

// The sales-by-product listing of a period of closed days, for a branch code (empty: every branch)
// and an operator (empty: every operator), as the cash-period report asks for it.
void vendasPorProdutoPeriodo(QWidget* dono, const QDate& inicio, const QDate& fim, const QString& filial,
                             const QString& operador);
// The sales-by-product listing of the open day (the working date), as the cash report asks for it.
void vendasPorProdutoDoDia(QWidget* dono, const QDate& data);
// The monthly sales of one product in a year, for the branch box's text, shown modally.
void vendasMensaisDoProduto(QWidget* dono, const QString& codigo, int ano, const QString& filial);

} // namespace vendas
