#pragma once
// The main window's entries of stock control: "C&ontagem do Estoque (Balanço)" (balanco) opens the
// stock count window, which the product register's "Criar balanço" opens too (through app/); the
// assistance companies (Action10), the retention (Action114), the retained products (Action84) and the
// accumulated stock cost by group and by branch (CustoAcumuladoGrupo, CustoAcumFiliais).
//
//   estoque::registrarMenu(menu, this);   // in the main window's registrations

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace estoque {

// The stock count window, shown modally and freed when it closes.
void abrirBalanco(QWidget* dono);
// The retained products of the product register's selected product (code, the register's branch
// choice), shown modally.
void abrirRetidosDoRegistro(QWidget* dono, const QString& codigo, const QString& filial);

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);
// The adjustments' and the shelf replenishment's entries (MenuAcertoReposicao.cpp).
void registrarMenuAcertoReposicao(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace estoque
