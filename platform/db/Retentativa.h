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
// victim's message when it waited for a table's auto-increment lock of an INSERT ... SELECT. On a
// Galera cluster a transaction that loses certification against another node's (at its COMMIT, or
// aborted by the other node's write while it ran) fails with 1213 too, its text "WSREP detected
// deadlock/conflict and aborted the transaction": the same whole rollback, tried again the same way.
inline bool ehConflito(unsigned codigo)
{
    return codigo == 1213 || codigo == 1205 || codigo == 1467;
}
inline bool ehConflito(const DbError& e)
{
    return ehConflito(e.code()) || e.message().contains(QLatin1String("WSREP detected deadlock/conflict"));
}

// The connection went away while a statement was on its way (2006 server gone, 2013 lost during the
// query): whether the server ran it, a COMMIT above all, cannot be known from here.
inline bool desfechoIncerto(const DbError& e)
{
    return e.code() == 2006 || e.code() == 2013;
}

// A pause drawn at random below a bound that doubles with each try (2 ms, 4 ms ... up to 250 ms), so
// that the sessions that met do not meet again at once: many workstations on a cluster writing the same
// rows (the stock of the same products) would otherwise collide try after try.
void pausaAntesDeRepetir(int tentativa);

// Counts the conflicts of one piece of work and says whether it is tried again: a deadlock is told at
// once and is tried again up to `vezes` times in all; a lock wait that timed out has already kept the
// operator waiting the server's whole lock wait, so it is tried once more only.
class Conflitos {
public:
    explicit Conflitos(int vezes) : vezes_(vezes) {}
    // True when the error is a conflict to try again; then pauses a little first.
    bool tentarDeNovo(unsigned codigo) { return tentarDeNovo(codigo, ehConflito(codigo)); }
    bool tentarDeNovo(const DbError& e) { return tentarDeNovo(e.code(), ehConflito(e)); }

private:
    bool tentarDeNovo(unsigned codigo, bool conflito)
    {
        if (!conflito || ++tentativas_ >= vezes_)
            return false;
        if (codigo == 1205 && esperas_++ > 0)
            return false;
        pausaAntesDeRepetir(tentativas_);
        return true;
    }

    int vezes_;
    int tentativas_ = 0;
    int esperas_ = 0;
};

// Runs f, which does all-or-nothing work (one statement, or a procedure that runs in a transaction of
// its own), again after a conflict, up to `vezes` times. Inside a transaction of the caller nothing is
// tried again: the conflict has undone the caller's transaction, which is the caller's to repeat.
template <class F>
auto repetirSeConflito(Connection& c, F&& f, int vezes = 10) -> decltype(f())
{
    Conflitos conflitos(vezes);
    for (;;) {
        try {
            return f();
        } catch (const DbError& e) {
            if (c.inTransaction() || !conflitos.tentarDeNovo(e))
                throw;
        }
    }
}

// Joining the caller's transaction or opening one's own: db::emTransacao (platform/db/Transaction.h).

} // namespace db
