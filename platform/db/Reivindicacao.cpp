#include "platform/db/Reivindicacao.h"

#include "platform/db/DbError.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace db {

namespace {

std::atomic<int> g_espera{120};
std::atomic<int> g_abandono{60};

} // namespace

PrazosReivindicacao prazosReivindicacao()
{
    return {g_espera.load(), g_abandono.load()};
}

void definirPrazosReivindicacao(const PrazosReivindicacao& p)
{
    g_espera = p.espera > 0 ? p.espera : 120;
    g_abandono = p.abandono > 0 ? p.abandono : 60;
}

void criarTabelaReivindicacoes(Connection& c)
{
    // One row per claim name; each holder writes its session and the moment it took the claim.
    c.execRaw("CREATE TABLE IF NOT EXISTS reivindicacoes ("
              " nome VARCHAR(120) NOT NULL PRIMARY KEY,"
              " sessao BIGINT NOT NULL DEFAULT 0,"
              " desde DATETIME(6) NULL,"
              " vezes BIGINT NOT NULL DEFAULT 0"
              ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
}

void reivindicar(Connection& c, const QString& nome, const QString& recusa, int espera)
{
    if (!c.inTransaction())
        throw DbError(0, QStringLiteral("Reivindicação fora de uma transação: %1").arg(nome));
    const PrazosReivindicacao p = prazosReivindicacao();
    const int segundos = espera > 0 ? espera : p.espera;
    // On a node of a cluster the claim's row goes to every node in a replicated fragment of its own
    // (streaming replication, the one statement a fragment), certified before the guarded work
    // begins: the row is then locked on every node as on one server, and a party on another node
    // waits for it (or the later of two that met is refused at once and tries again). Without it the
    // row would meet the other party's only when the whole transaction is certified at its commit, and
    // a node applying another node's write of the row would wait on the lock of its own holder, with
    // every commit of that node (and, as its queue fills, of the whole cluster) behind it. The rest
    // of the transaction goes as one piece at its commit, as before. On one server nothing changes.
    const bool cluster = c.clusterNode();
    struct Fragmento {
        Connection& c;
        bool ligado;
        ~Fragmento()
        {
            if (!ligado)
                return;
            try {
                c.execRaw("SET SESSION wsrep_trx_fragment_size = 0");
            } catch (const DbError&) {
                // the session is gone, and the setting with it
            }
        }
    } fragmento{c, cluster};
    if (cluster)
        c.execRaw("SET SESSION wsrep_trx_fragment_unit = 'statements', wsrep_trx_fragment_size = 1");
    try {
        // A write of the row (never a read alone): on a cluster only written rows meet.
        c.exec(QStringLiteral("SET STATEMENT innodb_lock_wait_timeout = %1 FOR "
                              "insert into reivindicacoes (nome, sessao, desde, vezes)"
                              " values (:n, connection_id(), now(6), 1)"
                              " on duplicate key update sessao = values(sessao), desde = values(desde),"
                              " vezes = vezes + 1")
                   .arg(segundos),
               {{QStringLiteral("n"), nome}});
    } catch (const DbError& e) {
        if (e.code() == 1205)
            throw DbError(1205, recusa);
        throw;
    }
    // A holder that says nothing more while its transaction is open (a workstation that vanished) has
    // its session ended by the server after the bound, and the claim ends with its transaction. Only
    // while the claim is held: the session's other transactions (a window that keeps one open while
    // the operator answers a question) keep the server's own bound.
    c.execRaw("SET SESSION idle_write_transaction_timeout = " + QByteArray::number(p.abandono));
    c.aoTerminarTransacao("SET SESSION idle_write_transaction_timeout = DEFAULT");
}

struct ReivindicacaoAParte::Dados {
    Connection conexao{QStringLiteral("reivindicacao")};
    std::thread vigia;
    std::mutex m;
    std::condition_variable cv;
    bool fim = false;
};

ReivindicacaoAParte::ReivindicacaoAParte(const ConnectionSettings& mesmaBase, const QString& nome,
                                         const QString& recusa, int espera)
    : d_(std::make_unique<Dados>())
{
    d_->conexao.setSettings(mesmaBase);
    // The claim is the whole of this transaction, so a deadlock is simply taken again. It happens when
    // the name's row was first written by a holder that then went: the waiters for the row it inserted
    // meet when its transaction is undone, and the server picks one of them to give up.
    for (int vez = 1;; ++vez) {
        d_->conexao.begin();
        try {
            reivindicar(d_->conexao, nome, recusa, espera);
            break;
        } catch (const DbError& e) {
            d_->conexao.rollback();
            if (e.code() != 1213 || vez == 10)
                throw;
        }
    }
    // Kept alive while this workstation lives: a word to the server well within the bound after which
    // the server ends a silent holder.
    const auto intervalo = std::chrono::milliseconds(std::max(200, prazosReivindicacao().abandono * 1000 / 3));
    d_->vigia = std::thread([d = d_.get(), intervalo] {
        std::unique_lock<std::mutex> trava(d->m);
        while (!d->cv.wait_for(trava, intervalo, [d] { return d->fim; })) {
            try {
                d->conexao.scalar(QStringLiteral("select 1"));
            } catch (const DbError&) {
                return; // the session is gone, and the claim with it
            }
        }
    });
}

ReivindicacaoAParte::~ReivindicacaoAParte()
{
    {
        std::lock_guard<std::mutex> trava(d_->m);
        d_->fim = true;
    }
    d_->cv.notify_all();
    if (d_->vigia.joinable())
        d_->vigia.join();
    try {
        d_->conexao.rollback();
    } catch (const DbError&) {
    }
    d_->conexao.close();
}

} // namespace db
