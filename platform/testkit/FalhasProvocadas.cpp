/*
 * Builds the failures as provocar/liberar pairs over state the closures share: a rival connection
 * that keeps the table's rows locked, and a thread that kills the posting's session. The first two
 * pairs take the rival's lock before the posting runs; the third changes the table itself. Call
 * provocar, run the posting, then liberar before the next pair, because the pairs reuse the same
 * lock and thread objects.
 */
#include "platform/testkit/FalhasProvocadas.h"

#include "platform/db/Transaction.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"

#include <atomic>
#include <optional>
#include <thread>

namespace testkit {

namespace {

// Another workstation that read the whole table for update in an open transaction: an insert or an
// update of the table by anyone else waits for it.
struct Trava {
    Connection conexao{QStringLiteral("trava de teste")};
    // Declared after the connection, so it is destroyed first, while the connection still exists.
    std::optional<Transaction> transacao;

    void prender(const QString& tabela)
    {
        conexao.setSettings(databaseSettings());
        // The transaction must be open before the select: row locks of "for update" last only
        // until their transaction ends.
        transacao.emplace(conexao);
        conexao.select(QStringLiteral("select * from %1 for update").arg(tabela));
    }
    void soltar() { transacao.reset(); }
};

// Kills the session of `postagem` from a thread of its own as soon as it waits for a row lock.
struct Matador {
    std::thread linha;
    std::atomic<bool> parar{false};

    void armar(qint64 sessao)
    {
        linha = std::thread([this, sessao] {
            Connection olhar(QStringLiteral("matador"));
            olhar.setSettings(databaseSettings());
            if (aguardarTrava(olhar, [sessao] { return sessao; }, [this] { return parar.load(); }))
                olhar.exec(QStringLiteral("kill connection :id"), {{QStringLiteral("id"), sessao}});
        });
    }
    // Also ends a watch whose posting never waited. The join must come before another armar, since
    // assigning to a joinable std::thread terminates the program.
    void desarmar()
    {
        parar = true;
        if (linha.joinable())
            linha.join();
        parar = false;
    }
};

} // namespace

std::vector<FalhaProvocada> falhasProvocadas(Connection& postagem, const QString& tabela, const QString& regra)
{
    auto trava = std::make_shared<Trava>();
    auto matador = std::make_shared<Matador>();
    // Captured as a bare pointer, so `postagem` must outlive the returned closures.
    Connection* p = &postagem;
    return {
        {"another workstation holds the rows past the wait", db::TipoFalha::Conflito,
         [=] {
             trava->prender(tabela);
             p->execRaw("SET SESSION innodb_lock_wait_timeout = 1");
         },
         [=] {
             trava->soltar();
             p->execRaw("SET SESSION innodb_lock_wait_timeout = DEFAULT");
         }},
        {"the posting's session is killed while it waits", db::TipoFalha::ConexaoPerdida,
         [=] {
             trava->prender(tabela);
             // The id is read now because the session cannot answer once it is blocked.
             matador->armar(p->scalar(QStringLiteral("select connection_id()")).toLongLong());
         },
         [=] {
             matador->desarmar();
             trava->soltar();
         }},
        {"the server refuses the posting's row", db::TipoFalha::Recusa,
         [=] {
             // ALTER TABLE commits implicitly, so it runs on a connection of its own.
             Connection c(QStringLiteral("recusa de teste"));
             c.setSettings(databaseSettings());
             c.execRaw(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT recusa_de_teste CHECK (%2)")
                           .arg(tabela, regra)
                           .toUtf8());
         },
         [=] {
             Connection c(QStringLiteral("recusa de teste"));
             c.setSettings(databaseSettings());
             c.execRaw(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT recusa_de_teste").arg(tabela).toUtf8());
         }},
    };
}

} // namespace testkit
