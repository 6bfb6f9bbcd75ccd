#pragma once
// The supplier-code dictionary (dicodprodutos): a supplier's product code mapped to the shop's own
// code. Readers take the first row by id; the dictionary form lists, adds and deletes one supplier's
// rows; the registration from the entry form maps the code of an entry item and corrects that item in
// the same transaction.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "purchasing/Entrada.h"

#include <QString>
#include <optional>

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

// The open entry item a registration corrects, with the entry's header and switches its cost and price
// are recomputed from.
struct ItemCorrigido {
    qint64 inc = 0;
    entrada::Cabecalho cabecalho;
    entrada::Recalculo recalculo;
};

// The registration from the entry form: the product's code for this supplier (by CNPJ). Without a row
// for the pair a row is inserted; with one nothing is inserted and the caller may replace its code. In
// both cases the entry item (when given) is corrected in the same transaction, exactly as the NF-e
// import corrects an item it matches: it takes the own code, keeps the supplier's code, takes the
// product's data (margins, taxes, unit, description, previous price) and its calculated cost and sale
// price are recomputed from them. Mapping the same item again gives the same price.
enum class Registro { Incluido, JaAtribuido };
Registro cadastrar(Connection& c, const Linha& l, const std::optional<ItemCorrigido>& item);
// The road of the dictionary form and of the purchase order: the product's row for the supplier (by
// name), inserted with the line's CNPJ (the order has none) when the supplier's list does not hold the
// product yet. True when a row was inserted. In the caller's transaction when one is open, else in its
// own, under the pair's claim that the registration above takes: two workstations writing the pair at
// the same moment write one row.
bool incluirSeAusente(Connection& c, const Linha& l);

// Replaces the supplier's code of the product's existing rows for that CNPJ.
void substituir(Connection& c, const QString& cnpj, const QString& codigo, const QString& codfornecedor);

} // namespace dicionario
