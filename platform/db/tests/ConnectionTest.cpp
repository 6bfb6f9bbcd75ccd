// The data layer against the private server: hostile values round-trip unchanged and never change
// what a statement does; results keep their types; procedures give every result set; transactions
// are all or nothing; a dropped connection is reopened; a statement outside a transaction that lost a
// lock conflict is sent again.

#include "platform/db/Connection.h"
#include "platform/db/SqlScript.h"
#include "platform/db/Transaction.h"
#include "platform/testkit/ProxyMariaDB.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.setSettings(testkit::databaseSettings());
        c.execRaw("CREATE TABLE IF NOT EXISTS hostil (id INT AUTO_INCREMENT PRIMARY KEY, texto TEXT, "
                  "bin BLOB, valor DECIMAL(15,4), qtd DECIMAL(12,3), data DATE, quando DATETIME, f DOUBLE) "
                  "DEFAULT CHARSET=utf8mb4");
        c.execRaw("DELETE FROM hostil");
    }
    Connection c{QStringLiteral("teste")};
};

TEST_F(ConnectionTest, HostileTextsRoundTripAndStayValues)
{
    const QString hostile[] = {
        QStringLiteral("O'Brien"),
        QStringLiteral("x'; DROP TABLE hostil; --"),
        QStringLiteral("back\\slash\\"),
        QStringLiteral("100% _certo_"),
        QString::fromUtf8("nul\0byte", 8),
        QStringLiteral("ação à crédito ÇÃÕ"),
        QString::fromUtf8("emoji \xF0\x9F\x98\x80 4 bytes"),
        QStringLiteral("\"aspas\" e \r\n quebras \x1a"),
        QStringLiteral(":texto dentro"),
    };
    for (const QString& h : hostile) {
        c.exec("insert into hostil (texto) values (:t)", {{"t", h}});
        quint64 id = c.lastInsertId();
        EXPECT_EQ(c.scalar("select texto from hostil where id=:id", {{"id", id}}).toString(), h);
        EXPECT_EQ(c.scalar("select count(*) from hostil where texto=:t", {{"t", h}}).toLongLong(), 1)
            << h.toStdString();
    }
    // "%" and "_" in a LIKE value match literally only where the caller escapes them; as '=' values they are plain.
    EXPECT_EQ(c.scalar("select count(*) from hostil").toLongLong(), 9);
}

TEST_F(ConnectionTest, BinaryValuesWithNulBytes)
{
    QByteArray bytes("\0\x01\xff'\\\"", 6);
    c.exec("insert into hostil (bin) values (:b)", {{"b", bytes}});
    DataSet ds = c.select("select bin from hostil");
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field("bin").asBytes(), bytes);
    EXPECT_EQ(ds.fieldInfo(0).type, FieldType::Bytes);
}

TEST_F(ConnectionTest, TypedFieldsAndNulls)
{
    c.exec("insert into hostil (valor, qtd, data, quando, f) values (:v, :q, :d, :w, :f)",
           {{"v", QVariant::fromValue(Currency::fromRaw(-123456789))},
            {"q", QVariant::fromValue(Currency::fromRaw(15000))},
            {"d", QDate(2026, 2, 28)},
            {"w", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))},
            {"f", 0.5}});
    c.exec("insert into hostil (texto) values (NULL)");
    DataSet ds = c.select("select * from hostil order by id");
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.field("VALOR").asCurrency().raw(), -123456789);
    EXPECT_EQ(ds.field("valor").asString(), "-12345.6789");
    EXPECT_EQ(ds.field("qtd").asString(), "1.500");
    EXPECT_EQ(ds.field("data").asDate(), QDate(2026, 2, 28));
    EXPECT_EQ(ds.field("data").asString(), "28/02/2026");
    EXPECT_EQ(ds.field("quando").asDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_DOUBLE_EQ(ds.field("f").asFloat(), 0.5);
    ds.next();
    EXPECT_TRUE(ds.field("texto").isNull());
    EXPECT_EQ(ds.field("valor").asCurrency().raw(), 0);
    EXPECT_EQ(ds.field("data").asString(), "");
    EXPECT_THROW(ds.field("naoexiste"), std::out_of_range);
}

// Rows of a result are converted when read; edits, removed rows, copies and a closed connection
// leave every other value as the server sent it.
TEST_F(ConnectionTest, ResultRowsKeepTheirValuesThroughEditsCopiesAndClosing)
{
    for (int i = 1; i <= 4; ++i)
        c.exec("insert into hostil (texto, valor, data) values (:t, :v, :d)",
               {{"t", QStringLiteral("linha %1 ação").arg(i)},
                {"v", QVariant::fromValue(Currency::fromRaw(i * 12345))},
                {"d", i == 3 ? QVariant() : QVariant(QDate(2026, 3, i))}});
    DataSet ds = c.select("select texto, valor, data, id from hostil order by id");
    c.close();
    ASSERT_EQ(ds.recordCount(), 4);
    DataSet copia = ds;
    ds.setValue(1, QStringLiteral("texto"), QStringLiteral("trocado"));
    ds.removeRow(0);
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.field(0, "texto").asString(), "trocado");
    EXPECT_EQ(ds.field(0, "valor").asString(), "2.4690");
    EXPECT_TRUE(ds.field(1, "data").isNull());
    EXPECT_EQ(ds.field(2, "data").asDate(), QDate(2026, 3, 4));
    EXPECT_TRUE(ds.locate("texto", QStringLiteral("LINHA 4 AÇÃO")));
    EXPECT_EQ(ds.currentRow(), 2);
    ds.appendRow({QStringLiteral("nova")});
    EXPECT_EQ(ds.field(3, "texto").asString(), "nova");
    EXPECT_TRUE(ds.field(3, "valor").isNull());
    // The copy taken before the edits still has the rows as read.
    ASSERT_EQ(copia.recordCount(), 4);
    EXPECT_EQ(copia.field(1, "texto").asString(), QStringLiteral("linha 2 ação"));
    EXPECT_EQ(copia.value(0, 1).toString(), "1.2345");
    EXPECT_EQ(copia.fieldInfo(3).type, FieldType::Integer);
}

TEST_F(ConnectionTest, InListsAndAffectedRows)
{
    for (int i = 1; i <= 4; ++i)
        c.exec("insert into hostil (texto) values (:t)", {{"t", QString::number(i)}});
    EXPECT_EQ(c.exec("update hostil set f=1 where texto in (:l)", {{"l", QStringList{"1", "3", "x'"}}}), 2);
    // Matched rows are counted even when the value does not change.
    EXPECT_EQ(c.exec("update hostil set f=1 where texto in (:l)", {{"l", QStringList{"1", "3"}}}), 2);
    EXPECT_EQ(c.exec("update hostil set f=2 where texto=:t", {{"t", QStringLiteral("nenhum")}}), 0);
}

TEST_F(ConnectionTest, ProceduresGiveEveryResultSetAndScriptsKeepBodiesWhole)
{
    sqlscript::run(
        c,
        QStringLiteral(
            "DROP PROCEDURE IF EXISTS p_dois;\n"
            "DELIMITER $$\n"
            "CREATE PROCEDURE p_dois(IN a INT)\nBEGIN\n  SELECT a AS um;\n  SELECT a+1 AS dois, 'x;y' AS t;\nEND$$\n"
            "DELIMITER ;\n"
            "CREATE OR REPLACE FUNCTION f_dobro(a INT) RETURNS INT DETERMINISTIC RETURN a*2;\n"),
        "teste.sql");
    auto sets = c.call("call p_dois(:a)", {{"a", 41}});
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].field("um").asInteger(), 41);
    EXPECT_EQ(sets[1].field("dois").asInteger(), 42);
    EXPECT_EQ(sets[1].field("t").asString(), "x;y");
    EXPECT_EQ(c.scalar("select f_dobro(:a)", {{"a", 21}}).toInt(), 42);
    // The connection is usable after a multi-result call.
    EXPECT_EQ(c.scalar("select 1").toInt(), 1);
}

TEST_F(ConnectionTest, ScriptStopsAtTheFailedStatementAndNamesIt)
{
    try {
        sqlscript::run(c,
                       QStringLiteral("insert into hostil (texto) values ('a');\nselect * from nao_existe;\n"
                                      "insert into hostil (texto) values ('b');"),
                       QStringLiteral("x.sql"));
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith("x.sql, comando 2:")) << e.message().toStdString();
    }
    EXPECT_EQ(c.scalar("select count(*) from hostil").toInt(), 1);
}

TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    {
        Transaction t(c);
        c.exec("insert into hostil (texto) values ('a')");
        EXPECT_THROW(Transaction inner{c}, DbError); // never nested
    }
    EXPECT_EQ(c.scalar("select count(*) from hostil").toInt(), 0);
    {
        Transaction t(c);
        c.exec("insert into hostil (texto) values ('a')");
        t.commit();
    }
    EXPECT_EQ(c.scalar("select count(*) from hostil").toInt(), 1);
}

TEST_F(ConnectionTest, WorkJoinsTheCallersTransactionOrOpensItsOwn)
{
    const auto inserir = [&] { c.exec("insert into hostil (texto) values ('a')"); };
    {
        Transaction t(c);
        db::emTransacao(c, inserir); // joins: the caller's rollback undoes it
        EXPECT_TRUE(c.inTransaction());
    }
    EXPECT_EQ(c.scalar("select count(*) from hostil").toInt(), 0);
    db::emTransacao(c, inserir); // its own, committed
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(c.scalar("select count(*) from hostil").toInt(), 1);
    EXPECT_THROW(db::emTransacao(c,
                                 [&] {
                                     inserir();
                                     throw DbError(0, QStringLiteral("falha"));
                                 }),
                 DbError); // its own, rolled back
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(c.scalar("select count(*) from hostil").toInt(), 1);
}

// A transaction refused at its COMMIT, as a Galera cluster refuses one that lost certification against
// another node's (1213 "WSREP detected deadlock/conflict", nothing kept), is run again whole by the
// transaction road: its row is there once and the caller sees no error. On a single server a read that
// waits for the cluster is the plain read.
TEST_F(ConnectionTest, TransactionRefusedAtCommitIsRunAgainWhole)
{
    ConnectionSettings s = testkit::databaseSettings();
    s.unixSocket.clear();
    testkit::ProxyMariaDB proxy(s.host, s.port);
    Connection via(QStringLiteral("pelo-proxy"));
    via.setSettings(proxy.atraves(s));
    EXPECT_FALSE(via.clusterNode());

    proxy.recusarProximoCommit(
        1213, "WSREP detected deadlock/conflict and aborted the transaction. Try restarting the transaction", false);
    int vezes = 0;
    db::emTransacao(via, [&] {
        ++vezes;
        via.exec("insert into hostil (texto) values ('a')");
    });
    EXPECT_EQ(proxy.commitsRecusados(), 1);
    EXPECT_EQ(vezes, 2);
    EXPECT_FALSE(via.inTransaction());
    EXPECT_EQ(via.scalarCaughtUp("select count(*) from hostil where texto = :t", {{"t", QStringLiteral("a")}}).toInt(),
              1);
    EXPECT_EQ(c.scalar("select count(*) from hostil").toInt(), 1);
}

TEST_F(ConnectionTest, DroppedConnectionIsReopenedForReads)
{
    EXPECT_EQ(c.scalar("select 1").toInt(), 1);
    QVariant id = c.scalar("select connection_id()");
    Connection killer(QStringLiteral("k"));
    killer.setSettings(testkit::databaseSettings());
    killer.exec("kill :id", {{"id", id}});
    EXPECT_EQ(c.scalar("select 2").toInt(), 2);
    EXPECT_EQ(c.connectCount(), 2);
}

TEST_F(ConnectionTest, ErrorsCarryTheServerMessage)
{
    try {
        c.exec("insert into nao_existe values (1)");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), 1146u);
        EXPECT_TRUE(e.message().contains("nao_existe"));
    }
    Connection bad(QStringLiteral("ruim"));
    ConnectionSettings s = testkit::databaseSettings();
    s.password = QStringLiteral("errada");
    s.user = QStringLiteral("ninguem");
    bad.setSettings(s);
    EXPECT_THROW(bad.open(), DbError);
    EXPECT_FALSE(bad.isOpen());
}

// Two workstations on one row: one holds its lock in a transaction while the other's statement waits
// for it (one second at most), in a thread of its own where it must not block the test.
class LockConflictTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        c.execRaw("CREATE TABLE IF NOT EXISTS bloqueio (id INT PRIMARY KEY, v INT) ENGINE=InnoDB");
        c.execRaw("DELETE FROM bloqueio");
        c.execRaw("INSERT INTO bloqueio VALUES (1, 0)");
        sqlscript::run(c,
                       QStringLiteral("DROP PROCEDURE IF EXISTS p_soma_bloqueio;\n"
                                      "CREATE PROCEDURE p_soma_bloqueio() UPDATE bloqueio SET v=v+10 WHERE id=1;\n"),
                       "bloqueio.sql");
        for (Connection* x : {&dono, &outro})
            x->setSettings(testkit::databaseSettings());
        outro.execRaw("SET SESSION innodb_lock_wait_timeout=1");
    }

    // How many statements of a kind ("update", "call_procedure") the other connection has sent to the server.
    qint64 enviados(const QString& tipo)
    {
        return outro
            .scalar("select variable_value from information_schema.session_status where variable_name=:n",
                    {{"n", QStringLiteral("COM_") + tipo.toUpper()}})
            .toLongLong();
    }

    Connection dono{QStringLiteral("dono")};
    Connection outro{QStringLiteral("outro")};
};

TEST_F(LockConflictTest, AnAutocommitUpdateThatTimedOutIsSentAgainAndLands)
{
    // The update waits two seconds a try; the lock goes after three, in the middle of its second try, with
    // a second to spare each side for a loaded machine.
    outro.execRaw("SET SESSION innodb_lock_wait_timeout=2");
    const qint64 antes = enviados("update");
    Transaction segura(dono);
    dono.exec("update bloqueio set v=1 where id=1");
    qint64 afetadas = -1;
    unsigned erro = 0;
    std::thread t([&] {
        try {
            afetadas = outro.exec("update bloqueio set v=v+10 where id=1");
        } catch (const DbError& e) {
            erro = e.code();
        }
    });
    // A third workstation, started after the update, waits three seconds for the same row and gives up; the
    // update's first try (two seconds) has timed out by then. Then the lock goes.
    c.execRaw("SET SESSION innodb_lock_wait_timeout=3");
    {
        Transaction espera(c);
        EXPECT_THROW(c.select("select v from bloqueio where id=1 for update"), DbError);
    }
    segura.commit();
    t.join();
    EXPECT_EQ(erro, 0u);
    EXPECT_EQ(afetadas, 1);
    EXPECT_GE(enviados("update") - antes, 2);
    EXPECT_EQ(c.scalar("select v from bloqueio where id=1").toInt(), 11);
}

TEST_F(LockConflictTest, InsideATransactionACallOrARawTextTheErrorComesAtOnce)
{
    struct Caso {
        const char* nome;
        const char* tipo;
        std::function<void()> executar;
    };
    const Caso casos[] = {
        {"transação", "update",
         [&] {
             Transaction tr(outro);
             outro.exec("update bloqueio set v=v+10 where id=1");
         }},
        {"transação aberta por texto", "update",
         [&] {
             outro.execRaw("START TRANSACTION");
             try {
                 outro.exec("update bloqueio set v=v+10 where id=1");
             } catch (...) {
                 outro.execRaw("ROLLBACK");
                 throw;
             }
         }},
        {"procedimento", "call_procedure", [&] { outro.call("call p_soma_bloqueio()"); }},
        {"texto", "update", [&] { outro.execRaw("update bloqueio set v=v+10 where id=1"); }},
    };
    // The lock is held throughout: a statement sent again would only time out again.
    Transaction segura(dono);
    dono.exec("update bloqueio set v=1 where id=1");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qint64 antes = enviados(caso.tipo);
        unsigned erro = 0;
        try {
            caso.executar();
        } catch (const DbError& e) {
            erro = e.code();
        }
        EXPECT_EQ(erro, 1205u);
        EXPECT_EQ(enviados(caso.tipo) - antes, 1);
    }
    segura.commit();
    EXPECT_EQ(c.scalar("select v from bloqueio where id=1").toInt(), 1);
}

TEST(ConnectionSettingsTest, HostSplitsAtTheLastColon)
{
    EXPECT_EQ(ConnectionSettings::splitHost("servidor:3307"), std::make_pair(QString("servidor"), 3307u));
    EXPECT_EQ(ConnectionSettings::splitHost("servidor:"), std::make_pair(QString("servidor"), 3306u));
    EXPECT_EQ(ConnectionSettings::splitHost("servidor"), std::make_pair(QString("servidor"), 3306u));
    EXPECT_EQ(ConnectionSettings::splitHost("fe80::1:3310"), std::make_pair(QString("fe80::1"), 3310u));
}

} // namespace
