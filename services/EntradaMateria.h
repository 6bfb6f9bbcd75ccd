#pragma once
// Raw-material receipts: a header numbered by the database (contentradamateriaprima), open ("N")
// until closed ("S"), and its items (entradamateriaprima), one per raw material, valued at the raw
// material's registered cost. The receipt's branch is its header's: items and closing use it. The
// closing is the stored procedure EncerrarEntradaMateriaPrima (one transaction, posted once).
//
//   const qint64 n = fabrica::criarEntradaMateria(c, sessao, filial, fornecedor);
//   fabrica::incluirItemEntradaMateria(c, sessao, n, fabrica::lerMateria(c, codigo, filial), qtd);
//   fabrica::encerrarEntradaMateria(c, n, operador);   // DbError when refused

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

namespace fabrica {

// This workstation's newest receipt (0 when none).
qint64 ultimaEntradaMateria(Connection& c, const QString& estacao);
qint64 criarEntradaMateria(Connection& c, const Sessao& s, const QString& filial, const QString& fornecedor);
DataSet abrirEntradaMateria(Connection& c, qint64 numero);
bool entradaMateriaEncerrada(const DataSet& cabecalho);
DataSet itensEntradaMateria(Connection& c, qint64 numero);
bool materiaNaEntrada(Connection& c, qint64 numero, const QString& codigo);

// Adds the raw material (a row of lerMateria) with the quantity to an open receipt; false when the
// receipt is closed, the quantity not above 0 or the material already in it.
bool incluirItemEntradaMateria(Connection& c, const Sessao& s, qint64 numero, const DataSet& materia,
                               Currency quantidade);
bool excluirItemEntradaMateria(Connection& c, qint64 numero, qint64 inc);
// Sum of quantity x cost of the items.
Currency totalEntradaMateria(Connection& c, qint64 numero);

// Closes the receipt: the quantities enter the branch's raw materials. A receipt closed elsewhere, an
// item whose raw material the branch does not hold, or any database error throws DbError and changes
// nothing.
void encerrarEntradaMateria(Connection& c, qint64 numero, const QString& operador);

DataSet entradasMateriaAbertas(Connection& c);
// Deletes an open receipt with its items, in one transaction; false when it is not open.
bool excluirEntradaMateria(Connection& c, qint64 numero);

} // namespace fabrica
