#pragma once
// Heads of SQL texts shared by many screens: the product query heads, whose minimum price uses the
// branch's general maximum discount, and twelve fixed heads to which callers append their table,
// condition and order. They are constants, written exactly as the screens expect them.

#include <QString>

// "select *,... as precominimo from " ; callers append the product table (tabelaProdutos()) and their
// condition. The factor is configfinanc.fatmaiordesvenda of _dm().ClientDataSetCf (0 before login).
QString SelectProdutos();
// The same derived columns over an explicit column list.
QString SelectProdutosCampos();
// The factor as written into those heads: '.' as decimal separator, no thousands separator ("10", "12.5").
QString fatorDescontoMaximo();
// "margemlucro = ..." over the product row after its new precovenda: the margin over cost, kept within
// what the column holds (+/-99999999.99) so that one product of a tiny cost cannot fail a whole change;
// `semCusto` is written when the cost is 0.
QString margemLucroSql(const QString& semCusto);

extern const QString sqlCamposItensVenda;   // 559 characters
extern const QString sqlTotaisItensVenda;   // 1133 characters
extern const QString sqlListaClientes;      // 294 characters
extern const QString sqlTotaisEntradasNF;   // 174 characters
extern const QString sqlSomaEntradasNF;     // 183 characters
extern const QString sqlTotaisNFSaida;      // 410 characters
extern const QString sqlTotaisItensEntrada; // 381 characters
extern const QString sqlTotais60M;          // 164 characters
extern const QString sqlTotais60A;          // 69 characters
extern const QString sqlCamposVenda;        // 1021 characters
extern const QString sqlCamposCaixa;        // 570 characters
extern const QString sqlValorEstoque;       // 958 characters
