#pragma once
// The composition of a manufactured product (produtoscomposicao): the raw materials, products of the
// register, that one unit consumes, each with its quantity and its cost frozen when the row was added.
// A composition is every row of the product's code, whatever the branch that added it.
//
//   fabrica::incluirNaComposicao(c, filial, produto, materia, quantidade);

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

namespace fabrica {

// The raw material chosen for a row: a product of the register.
struct MateriaDaComposicao {
    QString codigo, descricao, unidade;
    Currency custo;
};

DataSet composicao(Connection& c, const QString& codigo);
// The summed cost of the composition (every branch's rows).
Currency custoComposicao(Connection& c, const QString& codigo);
// The sum as the form shows it: at least two integer digits and six decimals ("04.500000").
QString formatarCustoComposicao(Currency soma);

// A product of the register read from the branch's product table (empty when it is not there).
DataSet lerProdutoDaFilial(Connection& c, const QString& codigo, const QString& filial);
// Whether a product row is a raw material ("2 - Mat Prima").
bool ehMateriaPrima(const DataSet& produto);

bool materiaNaComposicao(Connection& c, const QString& codigo, const QString& codigoMateria);

enum class InclusaoComposicao { Incluida, QuantidadeInvalida, JaIncluida };
// Adds one raw material to the product's composition: the quantity must be above 0 (a row with 0 or
// less would add stock when a batch is concluded), the material not yet in it. The row's total is
// quantity x cost, both to four places.
InclusaoComposicao incluirNaComposicao(Connection& c, const QString& filial, const QString& codigo,
                                       const QString& descricao, const MateriaDaComposicao& m, Currency quantidade);
bool excluirDaComposicao(Connection& c, qint64 inc);

} // namespace fabrica
