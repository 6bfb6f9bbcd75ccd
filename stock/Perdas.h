#pragma once
// Products written off stock (losses, donations, bonuses...): one produtosperdas row per posting, with
// the product's costs, price and classification copied on the day. The stock itself is lowered when
// the loss protocol is closed.
//
//   estoque::lancarPerda(c, sessao, {codigo, Currency::fromUnits(1), destino, 12, "ANA SILVA", "B"});

#include "platform/db/Currency.h"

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
};

// Inserts the row (bound values, the branch's product table from the session). Runs inside the
// caller's transaction when one is open. Throws DbError; a product missing from the branch's table is
// a DbError naming it, and nothing is written.
void lancarPerda(Connection& c, const Sessao& sessao, const Perda& perda);

} // namespace estoque
