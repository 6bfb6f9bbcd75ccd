#pragma once
// The main window's entries of purchasing: "&Entrada no Estoque (lançamento de nota fiscal)" (Action34)
// and the pop-up's "1 - Entrada de Produtos" (popupT_FrmEntrada) open the purchase entry form;
// "&5 - Fornecedores e fabricantes" (Action2, guarded by the estforn right) opens the supplier register;
// "&Dicionário de Códigos" (Action128) opens the supplier-code dictionary; "Entradas não &Finalizadas"
// (Action35) the list of entries not yet posted; "&9 - Sugestão de compras" (Action33) and the pop-up's
// "2 - Sugestão de Compras" (popupT_FrmSugestao) the purchase suggestion; "&Relatório Entrada de produtos"
// and "&Relatório de produtos fabricados" (RelEntrada) the entries report; "&7 - Relatório de pedidos por
// período" (Action136) the order report; "Cotação d&e Preços de Fornecedores" and the pop-up's
// "&C -Pesquisa Preço" (PesquisaPreco) the price quotation.
//
//   compras::registrarMenu(menu, this);   // in T_main, after the MenuPrincipal is built

#include <QString>

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace compras {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);
// The supplier register on the given tab (0 suppliers, 1 manufacturers), shown modally; cnpjNovo (digits):
// the CNPJ a supplier registered there with "&Novo" starts with.
void abrirFornecedores(QWidget* janela, int aba = 0, const QString& cnpjNovo = QString());
// "Cotação de Preços", shown modally.
void abrirPesquisaPreco(QWidget* janela);

} // namespace compras
