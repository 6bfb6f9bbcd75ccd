#pragma once
// What the register's product lists and price tables print: the filter's products read again with all
// columns, the stock-value sums over exactly those products, a product's grade rows and its quantity at
// every branch, the branch's interest plans, and the rows of the price table by grade. Every value is
// bound; the filter is never changed.
//
//   DataSet ds = listagens::lerProdutos(c, filtro, false);      // the rows a list prints, in its order
//   listagens::Somas s = listagens::somar(c, filtro);           // "Total dos custos" ...

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "products/FiltroProdutos.h"

#include <vector>

namespace listagens {

// The filter's products with every column and the derived ones, in the filter's order, or by group,
// subgroup and description for the group list.
DataSet lerProdutos(Connection& c, const produtos::FiltroProdutos& filtro, bool porGrupo);

// Sums of the stock's value over the filter's products, by branch (the filter holds one branch).
struct Somas {
    Currency custo;        // (quantidade + qtdretida) x custo
    Currency custoretidos; // qtdretida x custo
    Currency total;        // (quantidade + qtdretida) x precovenda
};
Somas somar(Connection& c, const produtos::FiltroProdutos& filtro);

struct LinhaGrade {
    QString descricaograde;
    QString grade;
    Currency quantidade;
};
// The product's grade rows at the branch, by grade.
std::vector<LinhaGrade> gradesDoProduto(Connection& c, const QString& codigo, const QString& filial);

struct QuantidadeFilial {
    int filial; // 1 for the head office
    Currency quantidade;
};
// The product's quantity at the head office and at every other branch that holds it, by branch.
std::vector<QuantidadeFilial> quantidadesPorFilial(Connection& c, const QString& codigo);

struct PlanoJuros {
    QString rotulo; // first six characters of juros.descricao
    Currency taxa;  // percentage
};
// The five positions of the interest matrix, from the branch's first five plans in the table's order;
// positions without a plan have an empty label and rate 0.
std::vector<PlanoJuros> planosJuros(Connection& c, const QString& filial);

// True when some product has grade rows.
bool existeGrade(Connection& c);
// The price table by grade: one row per product without grade and one per grade row of the branch's
// products with grades (codigo, descricao, unidade, grade, quantidade, precovenda), by description.
DataSet tabelaPorGrade(Connection& c, const QString& tabela, const QString& filial);

// precovenda less descontopromocao per cent, to the cent (halves away from zero).
Currency precoPromocional(Currency precovenda, Currency descontopromocao);
// precovenda plus the plan's rate per cent, to the cent.
Currency precoDoPlano(Currency precovenda, Currency taxa);

// A number in its shortest decimal form: no grouping, "." as separator, no trailing zeros ("12.5",
// "3", "-0.25").
QString comoNumero(Currency valor);

} // namespace listagens
