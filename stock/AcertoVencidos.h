#pragma once
// The expired-products follow-up: the items of the expired-products documents listed by expiry period,
// supplier, batch and situation; pending items of closed documents marked per workstation (marcado 'S'
// with the workstation's ip); the marked items settled with the supplier in one of four ways:
//   1 exchange for the same products, 2 exchange for other products (the substitutes enter stock and
//   goods-receipt rows record them), 3 written off as expired losses ("V"), 4 a supplier bonus ("B",
//   and the supplier's bonificacao set to the settled cost).
// The substitutes are prepared per workstation in produtosvencidosubtitutos (resolvido 'N').

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;
struct Sessao;

namespace estoque {

struct FiltroVencidos {
    QString filial;
    QDate inicio, fim;                            // expiry dates, both included
    QString fornecedor = QStringLiteral("Todos"); // "Todos": every supplier
    QString lote;                                 // empty: every batch
    int situacao = 0;                             // 0 all, 1 settled, 2 pending
};

// One row per item by product name, with dias (days since expiry) and documentoencerrado (its
// document's encerrada).
DataSet listarVencidos(Connection& c, const FiltroVencidos& f);
// Quantity × cost over the same items.
Currency custoVencidos(Connection& c, const FiltroVencidos& f);

// Toggles the workstation's mark of a pending item of a closed document: marks it when no other
// workstation holds it, unmarks it only when this one does. False when nothing changed.
bool alternarMarca(Connection& c, qint64 inc, const QString& filial, const QString& estacao);
// Quantity × cost of the items this workstation holds marked (read back).
Currency custoMarcado(Connection& c, const QString& filial, const QString& estacao);
// Clears every mark of the workstation.
void desmarcarEstacao(Connection& c, const QString& estacao);

// Discards the workstation's unresolved substitutes and prepares one per marked pending item, of the
// way given (1..4), with the purchase order (0: none).
void processarSubstitutos(Connection& c, const Sessao& s, const QString& filial, int forma, qint64 pedido);
DataSet substitutos(Connection& c, const QString& estacao);
Currency totalSubstitutos(Connection& c, const QString& estacao);
// Adds the branch's product as a substitute; false when the product is not at the branch.
bool adicionarSubstituto(Connection& c, const Sessao& s, const QString& filial, const QString& codigo,
                         Currency quantidade, int forma, qint64 pedido);
void alterarQuantidadeSubstituto(Connection& c, const QString& estacao, const QString& codigo, Currency quantidade);
void excluirSubstituto(Connection& c, const QString& estacao, const QString& codigo);

struct Acerto {
    QString filial;
    int forma = 1;
    qint64 pedido = 0; // 0: no purchase order
    QString fornecedor;
    QString observacao;
};

struct ResultadoAcerto {
    int itens = 0;       // items settled
    int substitutos = 0; // substitutes resolved (ways 1 and 2) or written off (3 and 4)
    Currency custo;      // quantity × cost of the items settled
};

// The settlement, one transaction over the rows captured at its start (the workstation's marked
// pending items and unresolved substitutes, locked): qtdvencidos down by the items per product; ways 1
// and 2 raise quantidade by the substitutes per product, resolve them and write one entradas row each;
// ways 3 and 4 write one produtosperdas row per substitute ("V", "B"); way 4 sets the supplier's
// bonificacao to the settled cost. Throws DbError (nothing changed).
ResultadoAcerto concluirAcerto(Connection& c, const Sessao& s, const Acerto& a);

} // namespace estoque
