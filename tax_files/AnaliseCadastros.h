#pragma once
// The registry data-quality check of one branch: how many products, customers or suppliers leave each
// chosen field blank, how the branch's products spread over ICMS rates and over PIS/COFINS rates and
// situation codes, the records behind a line of a result, and the customers and suppliers whose state
// registration or CNPJ is read for the validity listing.
//
// Column names come only from the fixed lists below; every value (branch, a line's value) is bound.
// Products are read from the chosen branch's own product table ("produtos" at the head office,
// "produtosfilial" elsewhere). A failed read throws DbError.

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace analise {

enum class Tabela { Nenhuma, Produtos, Clientes, Fornecedores };

// What the master list holds.
enum class Resultado { EmBranco, Aliquotas, PisCofins };

// "Produtos", "Clientes", "Fornecedores" (the items of "Tabelas"); "" for none.
QString nomeTabela(Tabela t);

// The columns offered for the blank check, in the order the field list shows them.
const QStringList& campoProd();
const QStringList& campoCli();
const QStringList& campoFor();
const QStringList& camposDaTabela(Tabela t);

// The eight PIS/COFINS labels ("ALIQ.PIS.ENT" ...) and the product column each stands for.
const std::vector<std::pair<QString, QString>>& rotulosPisCofins();

// One line of the master list: its first cell, the second cell as shown, and the value the detail
// selects by (null: the records whose column is NULL).
struct LinhaMestre {
    QString campo;
    QString texto;
    QVariant valor;
};

// Per ticked field (in the order given), the number of records of the branch whose field is blank: the
// empty text in a text column, zero in a number column, the zero date in a date column, and NULL in any.
// Inactive products are not counted. A field without blank records gives no line. A field outside the
// table's list is refused (std::invalid_argument).
std::vector<LinhaMestre> camposEmBranco(Connection& c, Tabela t, const QString& filial, const QStringList& campos);

// The branch's products per ICMS rate ("icms" | number of products), inactive ones included.
std::vector<LinhaMestre> aliquotasIcms(Connection& c, const QString& filial);

// Per PIS/COFINS label, each distinct value of its column among the branch's products ("label" | value).
std::vector<LinhaMestre> valoresPisCofins(Connection& c, const QString& filial);

// The records behind a master line: two headings, the caption above the list and the rows (code,
// name or description).
struct Detalhe {
    QString titulo1;
    QString titulo2;
    QString legenda;
    std::vector<std::pair<QString, QString>> linhas;
};
Detalhe detalhe(Connection& c, Tabela t, Resultado r, const QString& filial, const LinhaMestre& linha);

// The branch's customers (or suppliers) with both a CNPJ and a state registration, in the order read:
// codigo, nome, cnpj, inscricao, estado.
DataSet registrosValidacao(Connection& c, Tabela t, const QString& filial);

} // namespace analise
