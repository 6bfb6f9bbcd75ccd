#pragma once
// The branch's day claim: the claim row "dia.<branch>" (platform/db/Reivindicacao.h). The daily closing
// and the till openings of the branch take it, and so does every posting that writes the day's money
// without an open till of its own (a withdrawal, a credit sale posted from the credit window, a
// renegotiation, a receipt): each runs wholly before or wholly after the branch's closing.

#include "platform/db/Connection.h"

#include <QString>

namespace dia {

// Takes the claim in the transaction open on c, first, before the posting locks anything else (the
// closing takes it first too). Throws DbError (1205) when it is not had within the program's bound.
void reivindicarDiaDaFilial(Connection& c, const QString& filial);

} // namespace dia
