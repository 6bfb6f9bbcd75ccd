// What the operator reads of a database failure, provoked for real on the private server: a lock
// another session holds past the wait, the session killed from another connection, a statement the
// server refuses. Each reads as a Portuguese sentence saying what happened and what to do, with the
// server's own text after it; the program's own texts pass unchanged.

#include "platform/db/Connection.h"
#include "platform/db/TextoDoErro.h"
#include "platform/db/Transaction.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Two sessions on the same database: estacao is the workstation whose failures are read, outra the
// one that holds its lock or kills it.
class TextoDoErroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table outlives a test, so each one starts again from the single row (1, 0). NOT NULL
        // and the CHECK are there for the refused statements.
        Connection& c = testkit::db();
        c.execRaw("CREATE TABLE IF NOT EXISTS texto_erro (id INT PRIMARY KEY, valor INT NOT NULL CHECK (valor >= 0))");
        c.execRaw("DELETE FROM texto_erro");
        c.execRaw("INSERT INTO texto_erro VALUES (1, 0)");
        estacao.setSettings(testkit::databaseSettings());
        outra.setSettings(testkit::databaseSettings());
    }

    // The failure of f on the workstation's connection; a test fails when f does not fail.
    template <class F>
    DbError falha(F&& f)
    {
        try {
            f();
        } catch (const DbError& e) {
            return e;
        }
        // ADD_FAILURE marks the test as failed without returning, which FAIL could not do in a
        // function that gives a value. The error with code 0 lets the caller go on to its own
        // checks.
        ADD_FAILURE() << "no failure";
        return DbError(0, QString());
    }

    // The tail expected after the Portuguese sentence when the failure came from the server. It is
    // built from the caught error, so the tests do not depend on the server's wording.
    static QString servidor(const DbError& e)
    {
        return QStringLiteral("\r\rMensagem do servidor (%1): %2").arg(e.code()).arg(e.message());
    }

    Connection estacao{QStringLiteral("estacao")};
    Connection outra{QStringLiteral("outra")};
};

TEST_F(TextoDoErroTest, ARowHeldByAnotherSessionReadsAsAConflictToPressAgain)
{
    // The open transaction keeps the row locked after the update has run; with autocommit the lock
    // would be gone before estacao asks for it.
    Transaction trava(outra);
    outra.exec(QStringLiteral("update texto_erro set valor = 5 where id = 1"));
    // The wait limit belongs to the session that waits, so it is set on estacao: the update gives
    // up after one second, not after the server's usual wait.
    estacao.execRaw("SET SESSION innodb_lock_wait_timeout = 1");
    const DbError e = falha([&] {
        Transaction t(estacao);
        estacao.exec(QStringLiteral("update texto_erro set valor = 7 where id = 1"));
    });
    EXPECT_EQ(e.code(), 1205u);
    EXPECT_EQ(db::tipoDaFalha(e), db::TipoFalha::Conflito);
    EXPECT_EQ(db::textoAoOperador(e),
              QStringLiteral("Outra estação gravava os mesmos dados ao mesmo tempo e esta operação foi desfeita: nada "
                             "dela foi gravado. Pressione de novo para repetir.") +
                  servidor(e));
    // A cluster's certification failure is the same conflict.
    const DbError wsrep = DbError::doServidor(
        1213, QStringLiteral("WSREP detected deadlock/conflict and aborted the transaction. Try restarting the "
                             "transaction"));
    // doServidor builds the error as one the server sent, so this case needs no cluster.
    EXPECT_EQ(db::tipoDaFalha(wsrep), db::TipoFalha::Conflito);
}

TEST_F(TextoDoErroTest, ASessionKilledFromAnotherConnectionReadsAsALostConnection)
{
    // connection_id() names the session that asks, so estacao must read its own id before outra
    // can kill it.
    const QVariant id = estacao.scalar(QStringLiteral("select connection_id()"));
    const DbError e = falha([&] {
        // The session is killed inside an open transaction, whose work is lost with it, so the
        // update must fail and cannot simply be sent again on a new connection.
        Transaction t(estacao);
        outra.exec(QStringLiteral("kill connection :id"), {{QStringLiteral("id"), id}});
        estacao.exec(QStringLiteral("update texto_erro set valor = 7 where id = 1"));
    });
    // The kind is what counts here; the code is only printed when the check fails.
    EXPECT_EQ(db::tipoDaFalha(e), db::TipoFalha::ConexaoPerdida) << e.code();
    EXPECT_EQ(db::textoAoOperador(e),
              QStringLiteral("A conexão com o servidor de banco de dados caiu e a operação pode não ter sido "
                             "concluída. Verifique a rede, confira se ela foi gravada e, se não foi, pressione de "
                             "novo.") +
                  servidor(e));
    // A server that cannot be reached at all is the same road.
    Connection longe(QStringLiteral("longe"));
    ConnectionSettings s = testkit::databaseSettings();
    // Without the socket, the host and port below decide where the connection goes.
    s.unixSocket.clear();
    s.host = QStringLiteral("127.0.0.1");
    // The test counts on nothing listening on port 1 of the loopback address.
    s.port = 1;
    longe.setSettings(s);
    const DbError semServidor = falha([&] { longe.open(); });
    EXPECT_EQ(db::tipoDaFalha(semServidor), db::TipoFalha::ConexaoPerdida) << semServidor.code();
}

TEST_F(TextoDoErroTest, StatementsTheServerRefusesReadAsARefusal)
{
    // In turn: id 1 is already taken, -1 breaks the CHECK, valor has no default (an error in
    // strict SQL mode), and the table does not exist.
    const char* recusados[] = {"insert into texto_erro values (1, 1)", "update texto_erro set valor = -1",
                               "insert into texto_erro (id) values (2)", "insert into nao_existe values (1)"};
    for (const char* sql : recusados) {
        SCOPED_TRACE(sql);
        const DbError e = falha([&] { estacao.exec(QString::fromLatin1(sql)); });
        EXPECT_TRUE(e.doServidor());
        EXPECT_EQ(db::tipoDaFalha(e), db::TipoFalha::Recusa);
        EXPECT_EQ(db::textoAoOperador(e),
                  QStringLiteral("O servidor de banco de dados recusou esta operação, que não foi gravada. Confira "
                                 "os dados e pressione de novo; se a recusa se repetir, informe ao suporte a "
                                 "mensagem abaixo.") +
                      servidor(e));
    }
    // The row from SetUp is still the only one and unchanged, which bears out the sentence that
    // nothing was written.
    EXPECT_EQ(testkit::linhas(estacao, QStringLiteral("select id, valor from texto_erro")),
              QStringList{QStringLiteral("1 0")});
}

TEST_F(TextoDoErroTest, TheProgramsOwnTextsPassUnchanged)
{
    // "begin not atomic" lets MariaDB run a compound statement outside a stored routine. The
    // signal comes back through the server, yet its text was written for the operator and so gets
    // no sentence or tail.
    const DbError sinal = falha([&] {
        estacao.exec(QStringLiteral("begin not atomic signal sqlstate '45000' set message_text = 'Documento não "
                                    "encontrado !'; end"));
    });
    EXPECT_EQ(sinal.code(), 1644u);
    EXPECT_EQ(db::textoAoOperador(sinal), QStringLiteral("Documento não encontrado !"));
    // The code is that of the lock wait above, but an error built directly, not by doServidor,
    // carries a text of the program and is shown as it stands.
    EXPECT_EQ(db::textoAoOperador(DbError(1205, QStringLiteral("Outra estação está gravando este código."))),
              QStringLiteral("Outra estação está gravando este código."));
    EXPECT_EQ(db::textoAoOperador(DbError(0, QStringLiteral("Nota já encerrada !"))), QStringLiteral("Nota já encerrada !"));
}

} // namespace
