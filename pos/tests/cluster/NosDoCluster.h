#pragma once
// The nodes of the test cluster (TOLV_CLUSTER_HOSTS, every node's host:port) as the cluster tests reach
// them: a workstation's settings through one node first, and a connection of the check to one node.

#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <QStringList>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace clustertest {

inline std::vector<std::pair<QString, unsigned>> nos()
{
    return ConnectionSettings::splitHosts(qEnvironmentVariable("TOLV_CLUSTER_HOSTS"));
}

// The test database through node `no` (0, 1, 2) first, the other nodes after it in the list, as the
// connection file of a workstation of that node names them.
inline ConnectionSettings naNo(int no)
{
    const auto lista = nos();
    ConnectionSettings s = testkit::databaseSettings();
    s.unixSocket.clear();
    const std::size_t n = lista.size();
    s.host = lista[std::size_t(no) % n].first;
    s.port = lista[std::size_t(no) % n].second;
    s.reservas.clear();
    for (std::size_t k = 1; k < n; ++k)
        s.reservas.push_back(lista[(std::size_t(no) + k) % n]);
    return s;
}

// A connection of the check to node `no` only, whose reads wait until the node applied every commit
// the cluster made before them.
inline std::unique_ptr<Connection> conferencia(int no)
{
    auto c = std::make_unique<Connection>(QStringLiteral("conferencia%1").arg(no));
    ConnectionSettings s = naNo(no);
    s.reservas.clear();
    c->setSettings(s);
    c->execRaw("SET SESSION wsrep_sync_wait = 1");
    return c;
}

// Workstations on nodes 0, 1, ... (one each), each connected through its node and caught up with what
// the cluster committed before, released together so that they reach their nodes at the same moment.
// The errors that stopped them, each as "nó k: ...".
inline QStringList aoMesmoTempoNosNos(int estacoes, const std::function<void(int, Connection&)>& parte)
{
    QStringList erros;
    std::mutex m;
    std::latch largada(estacoes);
    std::vector<std::thread> threads;
    for (int k = 0; k < estacoes; ++k)
        threads.emplace_back([&, k] {
            Connection c(QStringLiteral("estacao%1").arg(k));
            c.setSettings(naNo(k));
            c.scalarCaughtUp(QStringLiteral("select 1"));
            largada.arrive_and_wait();
            try {
                parte(k, c);
            } catch (const std::exception& x) {
                std::lock_guard l(m);
                erros << QStringLiteral("nó %1: %2").arg(k).arg(QString::fromUtf8(x.what()));
            }
        });
    for (std::thread& t : threads)
        t.join();
    return erros;
}

} // namespace clustertest
