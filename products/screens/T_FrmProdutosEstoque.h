#pragma once
// The stock actions of the product register: the stock panel (adjustment F7, loose entry Alt+B),
// the provisional stock, the retention, the marks (F2, mark all filtered, unmark all), the linked
// code and the transfers between products, their consultation, and the stock diagnosis.
// ligarEstoque() names, enables and connects the register's buttons, keys and grid menu items for
// them; the register calls it once after building its screen, and asks enterNaGrade() when Enter is
// pressed on its grid.

#include "platform/db/Currency.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/db/DbError.h"
#include "platform/ui/T_frmMensagens.h"

#include <QString>

class T_FrmProdutos;

namespace estoqueRegistro {

void ligarEstoque(T_FrmProdutos& f);
// Enter on a grid row after the stock panel was opened once reopens it for that row in its last
// mode (true: handled, the row is not picked).
bool enterNaGrade(T_FrmProdutos& f);

// The actions, callable on their own (tests, menus).
void acerto(T_FrmProdutos& f);
void balanco(T_FrmProdutos& f);
void estoqueProvisorio(T_FrmProdutos& f);
void reter(T_FrmProdutos& f, bool comDireito);
void marcarDesmarcar(T_FrmProdutos& f);
void marcarTodosFiltrados(T_FrmProdutos& f);
void desmarcarTodos(T_FrmProdutos& f);
void criarCodigoVinculado(T_FrmProdutos& f);
void transferir(T_FrmProdutos& f);
void consultarTransferencias(T_FrmProdutos& f);
void diagnostico(T_FrmProdutos& f);

// The register's selected product (the current row of its list).
struct Selecionado {
    bool vazio = true;
    QString codigo, descricao, unidade, grade, marcado;
    Currency quantidade, qtdprateleiras, qtdprevenda;
};
Selecionado selecionado();

// A database failure inside a handler is shown as the program's error handler shows it; the screen
// stays open and nothing of the failed confirmation remains.
using ui::comErroMostrado;

} // namespace estoqueRegistro
