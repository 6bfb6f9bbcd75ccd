#pragma once
// Work that must be all or nothing on one connection, whoever opened the transaction: the one helper
// that joins the caller's transaction or opens its own. The transaction guard itself (Transaction,
// never nested) is declared with the connection.
//
//   db::emTransacao(c, [&] { c.exec(...); c.exec(...); });

#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"

namespace db {

// Runs f in a transaction: the caller's when one is open on c, which f then simply joins (the caller
// commits or rolls back, and repeats its work after a conflict); otherwise its own, committed at the
// end, rolled back when f throws, and tried again whole after a conflict up to `vezes` times in all
// (1: tried once).
template <class F>
void emTransacao(Connection& c, F&& f, int vezes = 10)
{
    if (c.inTransaction()) {
        f();
        return;
    }
    repetirSeConflito(
        c,
        [&] {
            Transaction t(c);
            f();
            t.commit();
        },
        vezes);
}

} // namespace db
