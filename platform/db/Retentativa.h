#pragma once
// Work that many workstations do on the same tables at once: conflicts between them (a deadlock, a
// lock wait that timed out) are tried again instead of reaching the operator, and a lost reply is told
// apart from a refusal.

#include "platform/db/Connection.h"

#include <chrono>
#include <thread>

namespace db {

// The server rolled the transaction (or the lone statement) back whole because of another session:
// 1213 deadlock; 1205 lock wait timeout; 1467 "Failed to read auto-increment value", the deadlock
// victim's message when it waited for a table's auto-increment lock of an INSERT ... SELECT.
inline bool ehConflito(unsigned codigo)
{
    return codigo == 1213 || codigo == 1205 || codigo == 1467;
}
inline bool ehConflito(const DbError& e)
{
    return ehConflito(e.code());
}

// The connection went away while a statement was on its way (2006 server gone, 2013 lost during the
// query): whether the server ran it, a COMMIT above all, cannot be known from here.
inline bool desfechoIncerto(const DbError& e)
{
    return e.code() == 2006 || e.code() == 2013;
}

inline void pausaAntesDeRepetir(int tentativa)
{
    // A few milliseconds, growing, so that the sessions that met do not meet again at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * tentativa));
}

// Runs f, which does all-or-nothing work (one statement, or a procedure that runs in a transaction of
// its own), again after a conflict, up to `vezes` times. Inside a transaction of the caller nothing is
// tried again: the conflict has undone the caller's transaction, which is the caller's to repeat.
template <class F>
auto repetirSeConflito(Connection& c, F&& f, int vezes = 10) -> decltype(f())
{
    for (int tentativa = 1;; ++tentativa) {
        try {
            return f();
        } catch (const DbError& e) {
            if (!ehConflito(e) || c.inTransaction() || tentativa >= vezes)
                throw;
        }
        pausaAntesDeRepetir(tentativa);
    }
}

// Runs f in a transaction: its own, committed at the end and tried again whole after a conflict; or
// the caller's when one is open, which f then simply joins.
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
