#pragma once
// The supplier-code dictionary (dicodprodutos): a supplier's product code mapped to the shop's own
// code. Readers take the first row by id; the dictionary form lists, adds and deletes one supplier's
// rows; the registration from the entry form maps the code of an entry item and corrects that item in
// the same transaction.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>

namespace dicionario {

// The rows of a supplier (by name), ordered by one of the listed columns (codigo, descricao, fracao,
// fracaoembala; anything else orders by description), then by id.
DataSet listar(Connection& c, const QString& fornecedor, const QString& ordem = QStringLiteral("descricao"));
// The own code for a supplier's code of a supplier known by its CNPJ (the NF-e import's key); first by id.
QString codigoPorCnpj(Connection& c, const QString& codfornecedor, const QString& cnpj);
// Whether the supplier's list already holds the product.
bool temProduto(Connection& c, const QString& fornecedor, const QString& codigo);

struct Linha {
    QString codigo, descricao, fornecedor, codfornecedor, cnpj;
};
void incluir(Connection& c, const Linha& l);
// Deletes one row by id; false when none was deleted.
bool excluir(Connection& c, qint64 id);

// The registration from the entry form: the product's code for this supplier (by CNPJ). Without a row
// for the pair a row is inserted; with one nothing is inserted and the caller may replace its code. In
// both cases the entry item `inc` (when above 0) is corrected in the same transaction: it takes the
// own code, keeps the supplier's code and its price is raised once by the product's margin.
enum class Registro { Incluido, JaAtribuido };
Registro cadastrar(Connection& c, const Linha& l, qint64 incItem, Currency margemProduto);
// Replaces the supplier's code of the product's existing rows for that CNPJ.
void substituir(Connection& c, const QString& cnpj, const QString& codigo, const QString& codfornecedor);

} // namespace dicionario
