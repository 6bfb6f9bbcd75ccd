#pragma once
// The seller register: one row of `vendedores` per branch and three-digit code, with the address, the
// monthly goals, the commission percentages (by item class A to J and by payment type), the documents
// and the category. The list is read per branch ("Todas" reads every branch's sellers) and category;
// the code proposal follows the last row of the list in the order it is shown.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vendedores {

// The branch box's item that lists every branch.
inline QString todas()
{
    return QStringLiteral("Todas");
}
// The category filter's items ("Todos" first: no filter) and the register's categories.
QStringList filtrosCategoria();
QStringList categorias();
// The state box: an empty entry and the 27 states in alphabetical order.
QStringList estados();

// The branch box's items: "Todas" first when the operator's filialacesso is "Todas", then one item
// per branch the operator may use (code, a blank, description).
QStringList itensFiliais(Connection& c, const QString& operador, const QString& filialLogada);
// The trade name of a branch (empty when it is not registered).
QString fantasia(Connection& c, const QString& filial);

struct Vendedor {
    QString codigofilial;
    QString codigo;
    QString nome, endereco, bairro, cidade, cep, estado = QStringLiteral("PE");
    Currency cotamensal;
    Currency cotaqtdmensal;
    std::array<Currency, 10> classes{}; // columns a to j
    Currency dinheiro, cheque, cartao, crediario, financeira, recebimento, devolucaovenda;
    QString cpf, cnpj, inscricao, rg, telefone1, telefone2, email, observacao;
    bool ativo = true;
    QString categoria = QStringLiteral("Vendedor");
};

// The columns the list can be ordered by (its grid's columns); any other name orders by code.
const QStringList& colunasOrdem();
// The branch's sellers (every branch's for "Todas"), filtered by category unless it is "Todos", in
// the order of the column given (one of colunasOrdem()).
DataSet listar(Connection& c, const QString& filial, const QString& categoria,
               const QString& ordem = QStringLiteral("codigo"));
// The seller of a row of the list.
Vendedor deLinha(const DataSet& lista, int linha);

// The code proposed for a new seller: the code of the list's last row plus one; "1" for an empty list
// or a code that is not a whole number.
QString proporCodigo(const DataSet& lista);
// Whether a row of the list has the code; whether one has the name (case ignored).
bool codigoNaLista(const DataSet& lista, const QString& codigo);
bool nomeNaLista(const DataSet& lista, const QString& nome);

// The messages of the checks and of the database's unique key.
QString codigoExistente();
// The digits of a masked text (CPF, CNPJ, phones).
QString digitos(const QString& texto);

enum class Gravacao { Gravada, CodigoExistente };
// Inserts the seller; the unique key (branch, code) refuses a code another workstation saved first.
Gravacao inserir(Connection& c, const Vendedor& v);
// Writes every column but branch and code over the row of that branch and code; a row gone meanwhile
// throws DbError.
void alterar(Connection& c, const QString& filial, const QString& codigo, const Vendedor& v);
// Deletes the row of that branch and code; a row gone meanwhile throws DbError.
void excluir(Connection& c, const QString& filial, const QString& codigo);

} // namespace vendedores
