/*
 * A background thread, started before the first test and joined after the last, polls the process
 * list of each node and folds what it finds into per-node maxima. Every statement updates a record
 * kept for the whole run, which is printed at the end; a second record takes the same statements
 * except those of an ignored session, and tests reset and read it. Both records and the ignored
 * session ids are shared between the watcher and the test threads under one mutex.
 */
#include "pos/tests/cluster/EsperasDoCluster.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/tests/cluster/NosDoCluster.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace clustertest {

namespace {

// Guards the three arrays below. It is not recursive, so a function that holds it must not call
// another that takes it.
std::mutex g_m;
std::array<Esperas, 3> g_desdeInicio;
std::array<Esperas, 3> g_desdeZerar;
std::array<qint64, 3> g_ignorada{}; // a session of each node left out of g_desdeZerar (0: none)

// The comparison is strict: the first of two equal times stays, and a statement seen at 0 ms never
// replaces the empty default.
void anotar(Espera& maior, const Espera& e)
{
    if (e.ms > maior.ms)
        maior = e;
}

Esperas maiorDosNos(const std::array<Esperas, 3>& porNo)
{
    Esperas maior;
    for (const Esperas& e : porNo) {
        anotar(maior.instrucao, e.instrucao);
        anotar(maior.reivindicacao, e.reivindicacao);
    }
    return maior;
}

// The watcher: one connection per node, each asked in turn every 100 ms. A node that does not answer
// (killed by a test, or still joining) is asked again on the next turn.
class Vigia : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Without exactly three nodes no thread starts; TearDown then finds nothing to join and
        // prints "nenhuma" throughout.
        if (nos().size() != 3)
            return;
        fio_ = std::thread([this] { vigiar(); });
    }

    void TearDown() override
    {
        {
            // Setting the flag under the mutex the watcher waits with keeps the wake-up from
            // falling between its check and its sleep.
            std::lock_guard l(m_);
            fim_ = true;
        }
        cv_.notify_all();
        if (fio_.joinable())
            fio_.join();
        const std::array<Esperas, 3> porNo = [] {
            std::lock_guard l(g_m);
            return g_desdeInicio;
        }();
        const Esperas e = maiorDosNos(porNo);
        std::printf("Instrução mais longa nos nós do cluster: %s\nReivindicação mais longa: %s\n",
                    qPrintable(descrever(e.instrucao)), qPrintable(descrever(e.reivindicacao)));
        for (std::size_t no = 0; no < porNo.size(); ++no)
            std::printf("  nó %d: instrução mais longa %s; reivindicação mais longa %s\n", int(no) + 1,
                        qPrintable(descrever(porNo[no].instrucao)), qPrintable(descrever(porNo[no].reivindicacao)));
        std::fflush(stdout);
    }

private:
    void vigiar()
    {
        std::vector<std::unique_ptr<Connection>> conexoes;
        for (int no = 0; no < 3; ++no) {
            // The process list only: no database (the test database may not exist yet).
            auto c = std::make_unique<Connection>(QStringLiteral("vigia%1").arg(no));
            ConnectionSettings s = testkit::serverSettings();
            s.unixSocket.clear();
            s.host = nos()[std::size_t(no)].first;
            s.port = nos()[std::size_t(no)].second;
            // With other nodes left to fall back on, times could be counted under the wrong node's
            // number.
            s.reservas.clear();
            c->setSettings(s);
            conexoes.push_back(std::move(c));
        }
        std::unique_lock l(m_);
        // wait_for gives false on a timeout, which means poll again, and true once fim_ is set.
        // The lock is released during the queries, so TearDown can set fim_ while a node is slow
        // to answer.
        while (!cv_.wait_for(l, std::chrono::milliseconds(100), [this] { return fim_; })) {
            l.unlock();
            for (int no = 0; no < 3; ++no) {
                try {
                    const DataSet d = conexoes[std::size_t(no)]->select(
                        QStringLiteral("select cast(time_ms as signed) ms, left(info, 100) instrucao, id"
                                       " from information_schema.processlist where command = 'Query'"
                                       " and id <> connection_id() and info is not null"));
                    std::lock_guard g(g_m);
                    for (int i = 0; i < d.recordCount(); ++i) {
                        Espera e;
                        e.ms = d.field(i, QStringLiteral("ms")).asInteger();
                        e.no = no + 1;
                        e.instrucao = d.field(i, QStringLiteral("instrucao")).asString().simplified();
                        const bool reivindicacao = e.instrucao.contains(QLatin1String("reivindicacoes"));
                        Esperas& inicio = g_desdeInicio[std::size_t(no)];
                        Esperas& zerar = g_desdeZerar[std::size_t(no)];
                        // A 250 ms statement of the ignored session can raise the run's maximum
                        // here, but not the one tests read.
                        anotar(reivindicacao ? inicio.reivindicacao : inicio.instrucao, e);
                        if (d.field(i, QStringLiteral("id")).asInteger() != g_ignorada[std::size_t(no)])
                            anotar(reivindicacao ? zerar.reivindicacao : zerar.instrucao, e);
                    }
                } catch (const DbError&) {
                    conexoes[std::size_t(no)]->close();
                }
            }
            l.lock();
        }
    }

    std::thread fio_;
    std::mutex m_;
    std::condition_variable cv_;
    bool fim_ = false;
};

// Registered during static initialization, before the tests run; googletest owns the object and
// deletes it.
[[maybe_unused]] ::testing::Environment* const g_vigia = ::testing::AddGlobalTestEnvironment(new Vigia);

} // namespace

std::array<Esperas, 3> esperasPorNo()
{
    std::lock_guard l(g_m);
    return g_desdeZerar;
}

Esperas esperasVistas()
{
    return maiorDosNos(esperasPorNo());
}

void zerarEsperas()
{
    std::lock_guard l(g_m);
    // A statement still running at this point is seen again at the next poll with its whole time,
    // including the part before the reset.
    g_desdeZerar = {};
    g_ignorada = {};
}

void ignorarSessao(int no, qint64 sessao)
{
    std::lock_guard l(g_m);
    // One session per node: a second call replaces the first. Maxima already noted stay, so call
    // this after zerarEsperas and before the session starts its work.
    g_ignorada[std::size_t(no)] = sessao;
}

QString descrever(const Espera& e)
{
    if (e.no == 0)
        return QStringLiteral("nenhuma");
    return QStringLiteral("%1 ms no nó %2 (%3)").arg(e.ms).arg(e.no).arg(e.instrucao);
}

} // namespace clustertest
