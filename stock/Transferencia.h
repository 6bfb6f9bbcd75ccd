#pragma once
// Transfers between branches: a conttransf header holding both branches and its movtransf items, typed
// while open and posted once by the procedure ProcessarTransferencia (schema/stock.sql), which moves
// the stock of both branches in one transaction. Each branch's product table comes from its code.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>

struct Sessao;

namespace transferenciaFiliais {

// The number proposed for a new transfer: the highest plus one, 1 when there is none. Only a hint:
// the real number is the one the insert gets.
int numeroProposto(Connection& c);

// Creates the header typed at the session's branch and returns its number (the insert's own key).
// descricaoFilial is the logged-in branch's description (the header keeps it from its 20th character).
int criar(Connection& c, const Sessao& s, const QString& origem, const QString& destino, const QString& observacao,
          const QString& descricaoFilial);

// The header row (empty when there is none) and its items, in typing order.
DataSet cabecalho(Connection& c, int numero);
DataSet itens(Connection& c, int numero);

// The branch row (codigofilial, descricao, ativa ...); empty when the code is not a branch.
DataSet filial(Connection& c, const QString& codigo);
// "code description" entries of every branch, or of every branch but `exceto`, in code order.
QStringList filiais(Connection& c, const QString& exceto = {});

// The product at a branch, by its code or (barras) its barcode: the product query's columns with
// deposito; empty when the branch has no such product.
DataSet produto(Connection& c, const QString& filial, const QString& texto, bool barras);
// The grades of a product at a branch.
DataSet grades(Connection& c, const QString& codigo, const QString& filial);

// The split of a quantity between two places after one part was typed: a part above the quantity
// becomes the quantity, and its partner always the rest.
void ajustarParte(Currency quantidade, Currency& parte, Currency& parceiro);

struct Item {
    int numero = 0;
    QString origem, destino;
    QString codigo;
    QString grade = QStringLiteral("nenhuma");
    Currency quantidade, deposito, prateleiras, depositoDestino, prateleirasDestino;
    Currency custo;
};

enum class ResultadoItem { Feito, JaIncluido, Encerrada, ProdutoAusente };

// Adds an item typed at the session's branch; description, price and average cost are the origin's.
// Refused when the code and grade are already in the transfer for this branch or it was posted.
ResultadoItem incluirItem(Connection& c, const Sessao& s, const Item& item);
// Changes quantity, splits and cost of item `id` while its transfer is open.
ResultadoItem alterarItem(Connection& c, int id, const Item& item);
// Deletes the items of a code and grade while they are not posted; false when nothing was deleted.
bool excluirItem(Connection& c, int numero, const QString& codigo, const QString& grade);
// Deletes an open transfer, header and items together; false when it was posted or is missing.
bool excluir(Connection& c, int numero);

// Adds the items of a posted goods receipt (every entry item, as the receipt placed it at the origin,
// into the destination's deposit whole). False when the receipt is missing or not posted.
bool entradaLancada(Connection& c, int entrada);
void importarEntrada(Connection& c, const Sessao& s, int numero, const QString& origem, const QString& destino,
                     int entrada);

struct Totais {
    Currency custo, venda, customedio;
    int itens = 0;
    Currency quantidade;
};
// The totals of the transfer's items for its origin and destination.
Totais totais(Connection& c, int numero, const QString& origem, const QString& destino);

// How many items of the transfer have no product row at the branch.
int itensSemProduto(Connection& c, int numero, const QString& filial);

// Posts the transfer (ProcessarTransferencia): the stock of both branches, the items' destination
// figures, the totals and the marks, all or nothing. A conflict with another workstation is tried once
// more; a refusal (missing, already posted, other branches, products missing) comes as DbError.
void encerrar(Connection& c, const Sessao& s, int numero, const QString& origem, const QString& destino);

} // namespace transferenciaFiliais
