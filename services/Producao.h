#pragma once
// Production batches: a header numbered by the database (contproducao), open ("N") until concluded
// ("S"), and its items (producao): product, grade, quantity to make, how much was made, the shelf and
// deposit split and the raw-material cost. Everything of a batch is in the batch's branch. Items change
// only while the batch is open: a change to a concluded batch returns false and changes nothing.
// The conclusion is the stored procedure ConcluirProducao (one transaction).
//
//   const qint64 lote = fabrica::criarLote(c, sessao, filial);
//   fabrica::incluirItemLote(c, sessao, lote, item);
//   const qint64 entrada = fabrica::concluirLote(c, lote, operador, estacao);   // DbError when refused

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

namespace fabrica {

// Every branch as the branch boxes of batches and receipts list it: code, a blank, name.
QStringList filiaisParaEscolha(Connection& c);
// Whether the product has grade rows in the branch.
bool produtoTemGrade(Connection& c, const QString& codigo, const QString& filial);

// This workstation's newest batch (0 when none).
qint64 ultimoLote(Connection& c, const QString& estacao);
// A new open batch of the branch; its number read back from the insert.
qint64 criarLote(Connection& c, const Sessao& s, const QString& filial);
DataSet abrirLote(Connection& c, qint64 numero);
bool loteEncerrado(const DataSet& cabecalho);
DataSet itensLote(Connection& c, qint64 numero);
bool produtoNoLote(Connection& c, qint64 numero, const QString& codigo);

struct ItemLote {
    QString codigo, produto, grade = QStringLiteral("nenhuma"), grupo, subgrupo;
    Currency quantidade;
};
// Adds the item to an open batch with its cost: its quantity x its product's composition cost (every
// branch's rows), so the same product added twice costs each item its own share. Returns the item's
// inc, 0 when the batch is not open or the quantity is not above 0.
qint64 incluirItemLote(Connection& c, const Sessao& s, qint64 numero, const ItemLote& item);
// Deletes the item and the grade rows this batch left for its product; false when the batch is closed.
bool excluirItemLote(Connection& c, qint64 numero, qint64 inc);

// Records produced quantity of one item (not above its remainder); false when refused.
bool produzirItem(Connection& c, qint64 numero, qint64 inc, Currency quantidade);
// Every item made in full.
bool produzirTodos(Connection& c, qint64 numero);

// The destination panel: a value typed in one field (deposit or shelves) above the item's quantity
// becomes the quantity; the other field is the rest.
struct Destino {
    Currency deposito, prateleiras;
};
Destino destinoDigitado(Currency quantidade, Currency digitado, bool noDeposito);
bool destinarItem(Connection& c, qint64 numero, qint64 inc, const Destino& d);

// The raw-material cost of the batch: items x composition rows of the item's branch.
Currency totalLote(Connection& c, qint64 numero);
// One row per raw material (grouped by its description) the batch needs: codigomateria,
// descricaomateria, qtdcomposicao (quantity needed), custoproducao (its cost).
DataSet materiasDoLote(Connection& c, qint64 numero);
// The same over every item not yet concluded, of any batch.
DataSet materiasDosLotesAbertos(Connection& c);
DataSet lotesAbertos(Connection& c);

// Concludes the batch through ConcluirProducao; returns the goods-receipt number. A batch concluded
// elsewhere, or any database error, throws DbError and changes nothing.
qint64 concluirLote(Connection& c, qint64 numero, const QString& operador, const QString& estacao);

} // namespace fabrica
