#pragma once
// The record actions of the product register on its selected product: "&Novo", "&Alterar - F9",
// "&Visualizar F5", "&Excluir", "Exibir &Foto" and "Exibir &Grade". ligarAcoesProduto() enables
// those buttons of a T_FrmProdutos and connects them (with F9 and F5); the register calls it once
// after building its screen. Each action is also callable on its own (tests, menus).

class T_FrmProdutos;

namespace acoesRegistro {

void ligarAcoesProduto(T_FrmProdutos& f);

void novo(T_FrmProdutos& f);
void alterar(T_FrmProdutos& f);
void visualizar(T_FrmProdutos& f);
void excluir(T_FrmProdutos& f);
void verFoto(T_FrmProdutos& f);
void gradeQuantidades(T_FrmProdutos& f);

} // namespace acoesRegistro
