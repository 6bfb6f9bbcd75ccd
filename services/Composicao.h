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

// Whether the code is in the branch's raw-material register (produtosmateriaprima: the stock that
// raw-material receipts fill), which compositions and production do not read.
bool noCadastroDeMateriaPrima(Connection& c, const QString& codigo, const QString& filial);
// The messages of a code typed as a composition's raw material, saying where it is looked up (the product
// register of the branch) and what type it needs ("2 - Mat Prima"): a product of another type (a warning;
// the product is still accepted), and a code the product register does not hold (naMateriaPrima: the code
// is in the raw-material register instead).
QString avisoNaoEMateriaPrima(const DataSet& produto);
QString codigoNaoEncontradoNaComposicao(const QString& codigo, const QString& filial, bool naMateriaPrima);
// The message of a code typed in a production batch that the branch's product register does not hold.
QString codigoNaoEncontradoNoLote(const QString& codigo, const QString& filial, bool naMateriaPrima);

enum class InclusaoComposicao { Incluida, QuantidadeInvalida, JaIncluida };
// Adds one raw material to the product's composition: the quantity must be above 0 (a row with 0 or
// less would add stock when a batch is concluded), the material not yet in it. The row's total is
// quantity x cost, both to four places.
InclusaoComposicao incluirNaComposicao(Connection& c, const QString& filial, const QString& codigo,
                                       const QString& descricao, const MateriaDaComposicao& m, Currency quantidade);
bool excluirDaComposicao(Connection& c, qint64 inc);

} // namespace fabrica
