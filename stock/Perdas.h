#pragma once
// Products written off stock (losses, donations, bonuses...): one produtosperdas row per posting, with
// the product's costs, price, classification and taxes copied on the day. Rows of a loss protocol carry
// its number and lower the stock when the protocol is closed; rows of number 0 (the loyalty prizes'
// bonuses) belong to no protocol and never move stock.
//
//   estoque::lancarPerda(c, sessao, {codigo, Currency::fromUnits(1), destino, 12, "ANA SILVA", "B"});
//   if (estoque::lancar(c, sessao, perda) == estoque::Lancamento::ProtocoloFechado) ...

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>

class Connection;
struct Sessao;

namespace estoque {

struct Perda {
    QString codigo; // the product of the branch's table
    Currency quantidade;
    QString destino;
    qint64 codigocliente = 0; // 0 when none
    QString cliente;
    QString tipo = QStringLiteral("P"); // "P" loss, "D" donation, "B" bonus ...
    QString observacao;
    QString lote;
    Currency qtdprateleiras;
    Currency qtddeposito;
    qint64 numero = 0; // the loss protocol; 0 when none
};

enum class Lancamento {
    Lancado,
    ProdutoAusente,   // no row of the product in the branch's table
    ProtocoloFechado, // the protocol named is closed or has no header
};

// Inserts the row (bound values, the branch's product table from the session). A row of a protocol is
// written only while that protocol is open. Runs inside the caller's transaction when one is open.
// Throws DbError.
Lancamento lancar(Connection& c, const Sessao& sessao, const Perda& perda);

// The same for callers that only expect the row written (the prizes' bonus): anything else is a
// DbError naming the product or the protocol, and nothing is written.
void lancarPerda(Connection& c, const Sessao& sessao, const Perda& perda);

// The product of the branch's table for a typed code: up to 10 characters the product code, longer
// the barcode. Empty when none. Columns of the product row plus deposito (quantidade − qtdprateleiras).
DataSet produtoPerda(Connection& c, const Sessao& sessao, const QString& texto);

} // namespace estoque
