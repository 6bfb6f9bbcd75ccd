#pragma once
// The factory's register of raw materials (produtosmateriaprima): one row per raw material and branch,
// with its stock, unit, unit cost and total cost (quantity x cost, kept by every writer). A code is
// unique within a branch; new codes are the next number, padded to five digits by the screen. Edits
// and deletions address the row by inc; a call that changes no row returns false.
//
//   auto r = fabrica::cadastrarMateria(c, "00001", m);   // false: the code exists in the branch

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <optional>

namespace fabrica {

struct MateriaPrima {
    QString codigo, descricao, unidade = QStringLiteral("UN");
    Currency quantidade, custo;
};

// quantidade x custo, to the cent (the column's two places).
Currency custoTotalMateria(Currency quantidade, Currency custo);

// The branch's raw materials by description.
DataSet listarMaterias(Connection& c, const QString& filial);
enum class PesquisaMateria { Descricao, Codigo };
// At most 100 rows whose description (or code) starts with the text, in the branch given.
DataSet pesquisarMaterias(Connection& c, PesquisaMateria por, const QString& texto, const QString& filial);

// The highest numeric code of the register plus one; none when the register holds no numeric code.
std::optional<int> proximoCodigoMateria(Connection& c);

// Inserts the raw material in the branch; false when the branch already holds its code.
bool cadastrarMateria(Connection& c, const QString& filial, const MateriaPrima& m);
// Description, unit and cost of row inc (total recomputed from its quantity); false when no row.
bool alterarMateria(Connection& c, qint64 inc, const QString& descricao, const QString& unidade, Currency custo);
bool excluirMateria(Connection& c, qint64 inc);

// The quantity of row inc corrected to nova, in one transaction with its acerto row (previous quantity
// read under lock, origin "Materia prima", server date and time); false when the row does not exist.
bool corrigirQuantidadeMateria(Connection& c, const Sessao& s, qint64 inc, Currency nova, const QString& observacao);

// Look-up by code for the receipt: the row of the branch given when there is one, else the first of
// another branch; empty when the code does not exist.
DataSet lerMateria(Connection& c, const QString& codigo, const QString& filial);

} // namespace fabrica
