#pragma once
// Workstations meeting on one server: N pieces of work, each on its own thread with its own connection
// to the test database, connected first and then released together, so that they reach the server at
// the same moment. Each one's outcome is kept: what it returned, or the database error that stopped it.

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace testkit {

struct DesfechoEstacao {
    bool ok = false;
    unsigned codigoErro = 0; // the server's code when a DbError stopped the work
    QString erro;            // the text of whatever stopped it
};

// Runs trabalho(i, conexao) for i = 0 .. estacoes-1 at once, each on a connection of its own (opened
// before the start, closed after). Returns the outcome of each, in order.
std::vector<DesfechoEstacao> aoMesmoTempo(int estacoes, const std::function<void(int, Connection&)>& trabalho);

// The same, with a different piece of work per workstation.
std::vector<DesfechoEstacao> aoMesmoTempo(const std::vector<std::function<void(Connection&)>>& trabalhos);

// The outcomes as text, one per workstation ("ok" or the error), for a test's failure message.
QString descrever(const std::vector<DesfechoEstacao>& desfechos);

// Whether the session `sessao` (its connection_id()) waits for a row lock another transaction holds,
// asked on the connection `olhar`. Read from the engine's status report: the information_schema view of
// the transactions is a cache refreshed at most every 100 ms, and not while it is read more often than
// that, so polling it would never see the wait begin.
bool esperaPorTrava(Connection& olhar, qint64 sessao);

// Asks esperaPorTrava again and again until the session waits for a row lock (true), or until `acabou`
// says its work ended without waiting, or 30 seconds pass (false). `sessao` gives the session's
// connection_id(), 0 while it has not connected yet.
bool aguardarTrava(Connection& olhar, const std::function<qint64()>& sessao,
                   const std::function<bool()>& acabou = {});

} // namespace testkit
