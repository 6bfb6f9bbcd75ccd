#pragma once
// The product register's printouts and files: the five lists of "&Imprimir", the grid menu's three
// special selections (products whose price changed, discount above the general one, PIS/COFINS exempt
// without a suspension code), the price tables and the price-survey listing of the tools tab, and the
// exports to the scale (MGV5), to a spreadsheet and to the price checkers. ligarListagens() names,
// enables and connects their buttons, menu entries and option boxes; the register calls it once after
// building its screen.

#include "products/screens/ListagensProdutos.h"

#include <QDate>

class T_FrmProdutos;

namespace listagensRegistro {

void ligarListagens(T_FrmProdutos& f);

// The actions, callable on their own (tests, menus).
void imprimir(T_FrmProdutos& f, listagens::Lista lista);
void precosAlterados(T_FrmProdutos& f, const QDate& inicio, const QDate& fim);
void descontoAcimaGeral(T_FrmProdutos& f);
void isentosPisCofins(T_FrmProdutos& f);
void tabelaPreco(T_FrmProdutos& f);
void tabelaAtacado(T_FrmProdutos& f);
void tabelaGrade(T_FrmProdutos& f);
void listagemPesquisa(T_FrmProdutos& f);
void exportaMGV5(T_FrmProdutos& f);
void exportaExcel(T_FrmProdutos& f);

// The header texts of the register's printouts.
listagens::Moldura moldura(const T_FrmProdutos& f);

} // namespace listagensRegistro
