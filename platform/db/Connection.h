#pragma once
// One connection to the MariaDB server over Connector/C.
// Statements carry :name placeholders; values are always escaped by the connector (see SqlText.h).
// Results are read whole into DataSets. The connection opens on first use, takes its settings from
// its settings source just before connecting, and stays open; one that the server dropped is
// reopened, and a read is retried once. A single statement run outside a transaction that the server
// rolled back for a conflict with another session (db::ehConflito: a deadlock, a lock wait timeout) is
// sent again after a short pause (db::Conflitos: up to 5 times after a deadlock, once after a lock
// wait that timed out) before the error is thrown; inside a
// transaction, for a CALL of a procedure and for execRaw's text the error comes through at once.
// Settings may name other servers besides host:port (the other nodes of a cluster): a connect that
// finds its server unreachable or not ready tries the next one, and after a lost connection the next
// connect begins with the server after the one lost.

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <vector>

struct st_mysql;

struct ConnectionSettings {
    QString host = QStringLiteral("127.0.0.1");
    unsigned port = 3306;
    QString user;
    QString password;
    QString database;
    QString unixSocket; // used instead of host and port when set
    // The other servers of the same database (the other nodes of a cluster), host and port, tried in
    // this order after host:port when it cannot be reached.
    std::vector<std::pair<QString, unsigned>> reservas;
    // TLS. With tlsRequired the connection is refused unless the server speaks TLS with a certificate
    // that verifies against the CA file tlsCa (the system's CAs when empty) and names the host.
    bool tlsRequired = false;
    QString tlsCa;

    // "host", "host:port" or "host:" (port 3306), split at the last colon.
    static std::pair<QString, unsigned> splitHost(const QString& hostWithPort);
    // A list of servers separated by commas ("no1:3306,no2,no3:3307"), each split as splitHost does;
    // `porta` for an entry that names none. Empty entries are skipped.
    static std::vector<std::pair<QString, unsigned>> splitHosts(const QString& lista, unsigned porta = 3306);
    // The settings' servers as a list in that form: host:port first, then the others.
    QString hostsText() const;
    // The private server that `scripts/db.sh env` names for tests and tools (TOLV_TEST_DB_SOCKET, or
    // TOLV_TEST_DB_HOST and TOLV_TEST_DB_PORT; TOLV_TEST_DB_USER, TOLV_TEST_DB_PASSWORD), no database.
    static ConnectionSettings fromDevelopmentServer();
};

class Connection {
public:
    explicit Connection(QString name = QStringLiteral("conexao"));
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& name() const { return name_; }

    // Fixed settings, or a source asked for them just before each connect (the before-connect rule).
    void setSettings(const ConnectionSettings& settings);
    void setSettingsSource(std::function<ConnectionSettings()> source);

    void open();  // throws DbError
    void close(); // harmless when closed
    bool isOpen() const { return handle_ != nullptr; }

    // Rows of a query.
    DataSet select(const QString& sql, const Params& params = {});
    // Affected (matched) rows of a change.
    qint64 exec(const QString& sql, const Params& params = {});
    // Every result set of a statement, as a CALL of a procedure gives them.
    std::vector<DataSet> call(const QString& sql, const Params& params = {});
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // A statement without placeholders, sent as it stands (schema scripts).
    void execRaw(const QByteArray& sqlUtf8);

    // A read that decides a write after other workstations' commits (a key already recorded, a day
    // already closed): on a node of a Galera cluster it first waits until this node has applied every
    // transaction the cluster committed before it (wsrep_sync_wait for this statement alone); on a
    // single server it is the plain read.
    DataSet selectCaughtUp(const QString& sql, const Params& params = {});
    QVariant scalarCaughtUp(const QString& sql, const Params& params = {});
    // Whether the server of this session is a node of a Galera cluster (wsrep_on), asked once a session.
    bool clusterNode();

    quint64 lastInsertId() const;
    QString serverVersion();
    // The statement text as it would be sent (values escaped), for logs in development.
    QByteArray expand(const QString& sql, const Params& params);

    // Transaction bracket; prefer the Transaction guard.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }
    // A statement sent on this session as soon as the open transaction ends (commit or rollback; at
    // once when none is open), each one once: a session setting that work inside the transaction
    // needs for that transaction's time only. When it cannot be sent the connection is closed, so the
    // next use opens a new session with the server's defaults.
    void aoTerminarTransacao(const QByteArray& sqlUtf8);

    // Number of times this connection has connected (tests of the reconnect rule).
    int connectCount() const { return connectCount_; }
    // The server ("host:port") of the open session, or of the last one; empty before the first.
    const QString& servidorAtual() const { return servidorAtual_; }

private:
    std::vector<DataSet> run(const QString& sql, const Params& params, qint64* affected);
    // mayRetry: a read, sent again once on a new connection when the server dropped this one.
    // mayResend: a single statement that is not a procedure call, sent again after a conflict with
    // another session when it ran in autocommit.
    std::vector<DataSet> runText(const QByteArray& text, const QString& sqlForErrors, bool mayRetry, bool mayResend,
                                 qint64* affected);
    void ensureOpen();
    // Connects to one server; throws DbError.
    st_mysql* connectTo(const QString& host, unsigned port);
    // The session was lost: the next connect begins with the next server of the list.
    void lost();
    [[noreturn]] void fail(const QString& sql);
    // Sends the statements left for the end of the transaction (aoTerminarTransacao).
    void encerrarAjustesDaTransacao() noexcept;

    QString name_;
    ConnectionSettings settings_;
    std::function<ConnectionSettings()> source_;
    st_mysql* handle_ = nullptr;
    bool inTransaction_ = false;
    std::vector<QByteArray> aoTerminar_;
    int connectCount_ = 0;
    // Position in the list of servers (host:port, then the reserves) where the next connect begins.
    std::size_t proximoServidor_ = 0;
    QString servidorAtual_;
    int clusterNode_ = -1; // -1: not asked yet in this session
    QElapsedTimer idle_;
};

// All or nothing: rolls back unless commit() was called. Joins nothing: a second guard on a
// connection already in a transaction throws, since MariaDB would commit the first silently. Work that
// joins the caller's transaction or opens its own: db::emTransacao (platform/db/Transaction.h).
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.begin(); }
    ~Transaction()
    {
        if (!done_) {
            try {
                c_.rollback();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        c_.commit();
        done_ = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& c_;
    bool done_ = false;
};
