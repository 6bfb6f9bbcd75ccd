#pragma once
// The branch's day claim: the daily closing and the till openings of one branch take it, so they never
// run at the same moment. It is a server lock named after the database and the branch, held by the
// session until it is released (after the holder's transaction has ended): a till opening waits while
// its branch closes, then finds the day closed; a closing waits for an opening in progress, then finds
// its till open.

#include "platform/db/TravaServidor.h"

#include <QString>

namespace cash {

class DiaDaFilial {
public:
    // Waits up to `segundos` for the claim; throws DbError (1205) when it is not had by then.
    DiaDaFilial(Connection& c, const QString& filial, int segundos = 120);

private:
    db::TravaServidor trava_;
};

// Whether the branch's movimento row of the server's current date is closed.
bool diaEncerradoHoje(Connection& c, const QString& filial);

} // namespace cash
