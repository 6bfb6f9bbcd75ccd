#pragma once
// Stock counts ("balanço"): a contbalanco header and its balanco rows, one per counted entry. Closing
// a count replaces the branch's stock of the counted products with the sums of their rows (total,
// shelves, each grade), optionally zeroing every product of the branch that was not counted, with a
// trail row in acerto for each product zeroed. Every write acts only while the count is open, and only
// on a count of the session's branch: rows typed into another branch's count are refused.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>

struct Sessao;

namespace estoque {

// Highest count number of all branches (0 when there is none): the number the screen starts with.
qint64 ultimoBalanco(Connection& c);

// The header; empty when there is no count of that number.
DataSet lerBalanco(Connection& c, qint64 numero);

// The grid's columns that sort the rows, in the grid's order.
const QStringList& colunasOrdenaveis();
// The rows of a count, sorted by a column of colunasOrdenaveis() (any other: by entry).
DataSet lerItens(Connection& c, qint64 numero, const QString& ordem = QString());

// Whether the branch has an open count.
bool temBalancoAberto(Connection& c, const QString& filial);

// A new count of the session's branch, unless the branch has an open one (checked and inserted in one
// transaction holding the branch's stock claim). Its number, or 0 when refused.
qint64 criarBalanco(Connection& c, const Sessao& s);

enum class Gravacao {
    Gravado,
    Encerrado,   // the count is closed (or gone): nothing written
    OutraFilial, // the count is another branch's: nothing written
};

struct ItemBalanco {
    QString codigo;
    QString descricao;
    QString codigobarras;
    QString grade = QStringLiteral("nenhuma");
    Currency quantidade;
    Currency quantidadeatual; // the product's stock when entered
    Currency qtdprateleiras;
    Currency qtddeposito;
};

// How many open rows of the product the count holds (the duplicate warning).
qint64 vezesNoBalanco(Connection& c, qint64 numero, const QString& codigo);

Gravacao incluirItem(Connection& c, const Sessao& s, qint64 numero, const ItemBalanco& item);
// A new counted quantity and split for the row, with the product's stock as it stands now.
Gravacao alterarItem(Connection& c, const Sessao& s, qint64 numero, qint64 inc, const ItemBalanco& item);
Gravacao excluirItem(Connection& c, const Sessao& s, qint64 numero, qint64 inc);
// The header and its rows, in one transaction; Encerrado when the count is closed.
Gravacao excluirBalanco(Connection& c, const Sessao& s, qint64 numero);

// The first step of the closing: what the closing panel shows, or why it cannot close.
struct Conferencia {
    enum Estado { Pronto, OutraFilial, SemItens, NaoCadastrados } estado = Pronto;
    qint64 naoCadastrados = 0; // collector rows whose barcode matched no product
    qint64 produtosFilial = 0; // products of the branch
    qint64 itens = 0;          // rows of the count (a product entered twice counts twice)
};
Conferencia conferirEncerramento(Connection& c, const Sessao& s, qint64 numero);

enum class Encerramento {
    Encerrado,
    JaEncerrado,    // another workstation closed it first, or it is gone: nothing changed
    NaoCadastrados, // rows without a product came in meanwhile: nothing changed
};
// Closes the count in one transaction (the count's claim, branch lock, claim of the header, then the
// stock): marks, the zeroing of the products not counted (when asked) with their trail rows, the new
// totals, shelves and grades summed per product, and the closing stamp on the rows.
Encerramento encerrarBalanco(Connection& c, const Sessao& s, qint64 numero, bool zerar);

// The claim of count `numero` ("balanco.<numero>", platform/db/Reivindicacao.h), taken in the transaction
// open on c by its closing and by a collector import into it: the two write one row, so that on a
// cluster, where the closing's write of the header does not stop an import's inserts on another node,
// one of them is refused at its commit and runs again after the other.
void reivindicarBalanco(Connection& c, qint64 numero);

} // namespace estoque
