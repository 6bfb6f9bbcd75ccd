#pragma once
// Shelf replenishment: a contreposicao header and its reposicao items, each a quantity of a product
// carried from the deposit to the shelves of the branch (negative: back to the deposit). Closing a
// document raises the shelf part qtdprateleiras of the branch's stock by its items summed per
// product; the total quantidade never changes. The header is inserted first and its number, given by
// the server, is the one its items carry; a document is found by its number and branch.
//
// Also the read-only views of the replenishment group: the closed items of a period and the products
// whose shelves or deposit need attention.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

struct Sessao;

namespace estoque {

// The number proposed when the screen opens: the branch's highest number + 1 (1 when none).
qint64 proximaReposicao(Connection& c, const QString& filial);
// A new open document of the session's branch; its number.
qint64 criarReposicao(Connection& c, const Sessao& s);
// The document of that number and branch; empty when there is none.
DataSet lerReposicao(Connection& c, qint64 numero, const QString& filial);
// Its items of the branch, in the order they were typed; only the open ones when asked.
DataSet itensReposicao(Connection& c, qint64 numero, const QString& filial, bool soAbertos = false);
// The branch's open documents (numero, data, encerrada).
DataSet reposicoesAbertas(Connection& c, const QString& filial);

// A product of the branch as the entry reads it: up to 12 characters by its code, 13 by its barcode.
struct ProdutoReposicao {
    QString codigo;
    QString descricao;
    Currency quantidade;
    Currency qtdprateleiras;
    Currency qtddeposito; // the stored column, named in the refusal's text
    Currency deposito;    // quantidade - qtdprateleiras
};
std::optional<ProdutoReposicao> lerProdutoReposicao(Connection& c, const QString& filial, const QString& codigo);

// Why a quantity cannot be carried: more back than the shelves hold, more than the deposit holds.
enum class RecusaReposicao { Nenhuma, RetornoMaior, MaiorQueDeposito };
RecusaReposicao conferirQuantidade(const ProdutoReposicao& p, Currency quantidade);

struct ItemReposicao {
    QString codigo;
    QString descricao;
    Currency quantidade;
    QString observacao;
};
// Inserts the item into the open document of the session's branch; false when it is closed or gone.
bool incluirItemReposicao(Connection& c, const Sessao& s, qint64 numero, const ItemReposicao& item);
// Deletes the document's items of that product at the session's branch while it is open; false when
// it is closed or gone.
bool excluirItemReposicao(Connection& c, const Sessao& s, qint64 numero, const QString& codigo);

// Closes the document in one transaction: the header is claimed ('N' -> 'S'), then the branch's shelf
// quantities rise by the items summed per product and the items are closed. False when nothing was
// claimed (closed by another workstation, or gone): nothing changed.
bool encerrarReposicao(Connection& c, const Sessao& s, qint64 numero);

// The closed items of the branch dated in the period (both ends included).
DataSet reposicoesPeriodo(Connection& c, const QString& filial, const QDate& inicial, const QDate& final);

// The branch choices of the replenishment views: every branch, its code, a blank and its description.
QStringList filiaisReposicao(Connection& c);

// The deposit/shelf report's kinds and rows (codigo, descricao, quantidade, qtdprateleiras, deposito)
// of one branch, by description.
enum class TipoDepPrat { PrateleirasDesabastecidas = 0, DepositoVazio = 1, QuantidadeNegativa = 2 };
DataSet linhasDepPrat(Connection& c, const QString& filial, TipoDepPrat tipo);

} // namespace estoque
