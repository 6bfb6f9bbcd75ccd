#pragma once
// What every stock document of a branch shares (counts, adjustments, and the documents that follow
// them): the branch's product table, the product read for an entry, the split of a quantity between
// deposit and shelves, and the closing frame.
//
// The closing frame: one transaction that first takes the branch's stock claim (every closing of a
// branch takes it, since the work mark `marcado` of the product table is branch-wide), then claims
// the document's header with one conditional UPDATE (... WHERE <key> AND encerrado='N'); a claim that
// changes no row means another workstation closed it first, and nothing is done. The document's own
// steps then run inside the same transaction: all of them or none.
//
//   bool fechado = estoque::encerrarDocumento(c, filial,
//       {"update contbalanco set encerrado='S' where inc=:n and encerrado='N'", {{"n", n}}},
//       [&] { ... the document's statements ... });

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>
#include <functional>
#include <optional>

namespace estoque {

struct Comando {
    QString sql;
    Params params;
};

// Claims the branch's stock documents for the transaction open on c (a claim row, "estoque.<branch>"):
// one opening or closing of a count, an adjustment or a document of the branch at a time, on every node.
// A branch without a row is an error (DbError "Filial ... não cadastrada"): no closing runs unguarded.
void travarFilial(Connection& c, const QString& filial);

// The closing frame above. False when the claim changed no row (nothing written); the steps may throw
// to undo everything, claim included.
bool encerrarDocumento(Connection& c, const QString& filial, const Comando& reivindicacao,
                       const std::function<void()>& passos);

// A product of the branch as an entry reads it.
struct ProdutoEstoque {
    QString codigo;
    QString descricao;
    QString codigobarras;
    Currency quantidade;
    Currency qtdprateleiras;
    bool temGrade = false; // the branch has produtosgrade rows of it
};

// The product of the branch by its code, or by its barcode; nothing when the branch has none.
std::optional<ProdutoEstoque> lerProduto(Connection& c, const QString& filial, const QString& texto, bool porBarras);

// The split of a counted quantity between deposit and shelves: the two parts always add up to the
// quantity. "Persistir" beside a part puts the whole quantity there.
struct Divisao {
    Currency quantidade;
    Currency deposito;
    Currency prateleiras;
};
enum class Persistir { Nenhum, Deposito, Prateleiras };
// Leaving the quantity (or confirming): a ticked "Persistir" takes the whole quantity.
Divisao aplicarPersistir(Divisao d, Persistir p);
// Entering a part with a quantity: the deposit is what the shelves leave.
Divisao aoEntrarParte(Divisao d);
// Leaving the deposit: false when it exceeds the quantity (then it is 0 and the focus stays).
bool aoSairDeposito(Divisao& d);
// Leaving the shelves: false when they exceed the quantity (then they are 0 and the focus stays);
// otherwise the deposit is what the shelves leave and the quantity is the sum of the parts.
bool aoSairPrateleiras(Divisao& d);

} // namespace estoque
