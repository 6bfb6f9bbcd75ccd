#pragma once
// Keying a purchase order: the header created with the number the database gives it, the product
// looked up in the branch's table, items for one branch or one quantity per branch (with the supplier's
// code written to the dictionary), alteration, deletion, quantities typed in the list, the import from
// the product register or from the dictionary with the items renumbered, and closing. Every change of
// items acts on an order that exists and is open; each is one transaction.

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <optional>

namespace pedido_compra {

// Creates an open order of the session's branch, workstation and operator; returns its number.
qint64 criar(Connection& c, const Sessao& s, const QString& fornecedor, qint64 codigoFornecedor,
             const QString& observacao);

// Why a change of items was refused.
enum class Recusa {
    Nenhuma,
    SemPedido,   // no order with that number
    Encerrado,   // the order is closed
    JaIncluido,  // the product is already in the order (one-branch entry)
    SemItem,     // the row to change is not in the order
};
// The operator's text for a refusal ("" for Nenhuma).
QString textoRecusa(Recusa r);

// A product of the branch's table. The typed code picks the column by its length: up to 6 characters
// `codigo`, 8 or more `codigobarras`; exactly 7 tries `codigo` first, then `codigobarras`.
struct Produto {
    QString codigo, descricao;
    Currency quantidade, custofornecedor, ultcusto;
};
std::optional<Produto> procurarProduto(Connection& c, const QString& tabelaProdutos, const QString& filial,
                                       const QString& codigoDigitado);

// The supplier's code of a product in the dictionary ("" when none).
QString codigoNoDicionario(Connection& c, const QString& codigo, const QString& fornecedor);
// The other way: the own product code the dictionary holds for a supplier's code, found by the
// supplier's name or by its CNPJ (the rows the NF-e import and the entry's "F2 - Dic.Código" write), the
// first row by id; "" when none.
QString produtoDoCodigoFornecedor(Connection& c, const QString& codfornecedor, const QString& fornecedor);

struct ItemNovo {
    Produto produto;
    Currency quantidade, custo;
    QString fornecedor;        // supplier name
    QString codigoFornecedor;  // one branch: the supplier's code of the product; per branch: the supplier's register code
    QString codigoDicionario;  // the supplier's code to record in the dictionary ("" for none)
};

// One branch: refused when the order already holds the product for any branch. The item takes the next
// item number; the dictionary row (no CNPJ) is written when the dictionary lacks the product for this
// supplier and a code is given.
Recusa incluirItem(Connection& c, const Sessao& s, qint64 numero, const QString& filial, const ItemNovo& item);

// One quantity per branch, as typed in the grid's cells: 0, empty and non-numeric cells leave the branch
// untouched; a branch the order holds has its quantity replaced, another gets a new row.
struct CelulaFilial {
    QString filial, texto;
};
Recusa lancarPorFilial(Connection& c, const Sessao& s, qint64 numero, const ItemNovo& item,
                       const QList<CelulaFilial>& celulas, int* gravadas = nullptr);

// The quantity and cost of one branch's row of a product.
Recusa alterar(Connection& c, qint64 numero, const QString& codigo, const QString& filial, const Currency& quantidade,
               const Currency& custo);
// Removes the product from the order, every branch's row.
Recusa excluir(Connection& c, qint64 numero, const QString& codigo);

// The quantities typed in the list, written back row by row.
struct QuantidadeLinha {
    QString codigo, filial;
    Currency quantidade;
};
Recusa salvarQuantidades(Connection& c, qint64 numero, const QList<QuantidadeLinha>& linhas);

// The import's origins.
enum class Origem { Cadastro, Dicionario };
struct Fornecedor {
    qint64 codigo = 0;
    QString empresa, cnpj;
};
// Adds with quantity 0 every product of the branch's table that the supplier delivers (the register:
// its last supplier; the dictionary: a row of the supplier by CNPJ or name), not already in the order,
// then numbers all the order's items 1..n by description and branch. `adicionadas` gets the rows added.
Recusa importar(Connection& c, const Sessao& s, qint64 numero, Origem origem, const Fornecedor& f,
                int* adicionadas = nullptr);

// Closes the order ("S").
Recusa encerrar(Connection& c, qint64 numero);
bool encerrado(Connection& c, qint64 numero);

// The last 50 orders of a supplier (by name) and branch, open or closed, newest first.
DataSet ultimos50(Connection& c, const QString& fornecedor, const QString& filial);

// The active branches of the group that hold the product, with their stock and what the order holds for
// each: codigofilial, quantidade, pedido.
DataSet gradeFiliais(Connection& c, const QString& codigo, const QString& grupo, qint64 numero);

// The order's total value (sum of quantity x cost).
Currency valorTotal(Connection& c, qint64 numero);

} // namespace pedido_compra
