#include "platform/db/Connection.h"

#include "platform/db/Retentativa.h"

#include <QDateTime>
#include <algorithm>
#include <mysql.h>
#include <errmsg.h>
#include <mutex>
#include <optional>

namespace {

constexpr unsigned BinaryCharset = 63;

void initLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

FieldType typeOf(const MYSQL_FIELD& f)
{
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
    case MYSQL_TYPE_BIT:
        return FieldType::Integer;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return FieldType::Decimal;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return FieldType::Float;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return FieldType::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return FieldType::DateTime;
    case MYSQL_TYPE_TIME:
        return FieldType::Time;
    case MYSQL_TYPE_NULL:
        return FieldType::Null;
    default:
        return f.charsetnr == BinaryCharset ? FieldType::Bytes : FieldType::String;
    }
}

// The result's rows as the server sent them; the DataSet converts each value when it is first read.
DataSet readResult(MYSQL_RES* res)
{
    unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    std::vector<FieldInfo> infos;
    std::vector<RawRows::Column> columns;
    infos.reserve(n);
    columns.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        const FieldType type = typeOf(fields[i]);
        infos.push_back({QString::fromUtf8(fields[i].name), type, int(fields[i].decimals)});
        columns.push_back({type, fields[i].type == MYSQL_TYPE_BIT, (fields[i].flags & UNSIGNED_FLAG) != 0});
    }
    auto raw = std::make_shared<RawRows>(std::move(columns));
    raw->reserve(int(mysql_num_rows(res)));
    while (MYSQL_ROW row = mysql_fetch_row(res))
        raw->appendRow(row, mysql_fetch_lengths(res));
    return DataSet(std::move(infos), std::move(raw));
}

QString timeZoneOffset()
{
    int secs = QDateTime::currentDateTime().offsetFromUtc();
    QChar sign = secs < 0 ? QLatin1Char('-') : QLatin1Char('+');
    secs = std::abs(secs);
    return QStringLiteral("%1%2:%3")
        .arg(sign)
        .arg(secs / 3600, 2, 10, QLatin1Char('0'))
        .arg((secs % 3600) / 60, 2, 10, QLatin1Char('0'));
}

// The session is gone, or its server (a cluster node that left the cluster's majority) refuses every
// statement (1047): the work goes to a new session, on the next server of the list when there is one.
bool connectionLost(unsigned err)
{
    return err == CR_SERVER_GONE_ERROR || err == CR_SERVER_LOST || err == 1047;
}

// A statement lost to a conflict with another session outside a transaction is sent again this many
// times at most, each after a short pause that grows (the other transaction usually ends meanwhile).
constexpr int MaxSends = 6;

bool isProcedureCall(const QString& sql)
{
    const QString head = sql.trimmed().left(5).toLower();
    return head.startsWith(QLatin1String("call")) && (head.size() == 4 || !head.at(4).isLetterOrNumber());
}

// True when the server runs each statement as a transaction of its own: autocommit on and no
// transaction open (one opened by a statement this connection did not track counts too).
bool serverInAutocommit(MYSQL* h)
{
    unsigned status = 0;
    if (mariadb_get_infov(h, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0)
        return false;
    return (status & SERVER_STATUS_AUTOCOMMIT) != 0 && (status & SERVER_STATUS_IN_TRANS) == 0;
}

} // namespace

ConnectionSettings ConnectionSettings::fromDevelopmentServer()
{
    ConnectionSettings s;
    s.unixSocket = qEnvironmentVariable("TOLV_TEST_DB_SOCKET");
    s.host = qEnvironmentVariable("TOLV_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariable("TOLV_TEST_DB_PORT", QStringLiteral("3306")).toUInt();
    s.user = qEnvironmentVariable("TOLV_TEST_DB_USER", QStringLiteral("root"));
    s.password = qEnvironmentVariable("TOLV_TEST_DB_PASSWORD");
    return s;
}

std::pair<QString, unsigned> ConnectionSettings::splitHost(const QString& hostWithPort)
{
    QString h = hostWithPort.trimmed();
    int colon = h.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return {h, 3306};
    QString portText = h.mid(colon + 1).trimmed();
    bool ok = false;
    unsigned port = portText.toUInt(&ok);
    return {h.left(colon).trimmed(), ok && port > 0 && port < 65536 ? port : 3306};
}

std::vector<std::pair<QString, unsigned>> ConnectionSettings::splitHosts(const QString& lista, unsigned porta)
{
    std::vector<std::pair<QString, unsigned>> r;
    for (const QString& parte : lista.split(QLatin1Char(','))) {
        const QString h = parte.trimmed();
        if (h.isEmpty())
            continue;
        r.push_back(h.contains(QLatin1Char(':')) ? splitHost(h) : std::make_pair(h, porta));
    }
    return r;
}

QString ConnectionSettings::hostsText() const
{
    QString r = host + QLatin1Char(':') + QString::number(port);
    for (const auto& [h, p] : reservas)
        r += QLatin1Char(',') + h + QLatin1Char(':') + QString::number(p);
    return r;
}

Connection::Connection(QString name) : name_(std::move(name)) {}

Connection::~Connection()
{
    close();
}

void Connection::setSettings(const ConnectionSettings& settings)
{
    settings_ = settings;
    source_ = nullptr;
}

void Connection::setSettingsSource(std::function<ConnectionSettings()> source)
{
    source_ = std::move(source);
}

MYSQL* Connection::connectTo(const QString& hostName, unsigned port)
{
    MYSQL* h = mysql_init(nullptr);
    if (!h)
        throw DbError(CR_OUT_OF_MEMORY, QStringLiteral("Sem memória para a conexão."));
    unsigned timeout = 5;
    mysql_options(h, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(h, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray host = hostName.toUtf8();
    const QByteArray user = settings_.user.toUtf8();
    const QByteArray pass = settings_.password.toUtf8();
    const QByteArray db = settings_.database.toUtf8();
    const QByteArray sock = settings_.tlsRequired ? QByteArray() : settings_.unixSocket.toUtf8();
    const QByteArray ca = settings_.tlsCa.toUtf8();
    if (settings_.tlsRequired) {
        my_bool on = 1;
        mysql_optionsv(h, MYSQL_OPT_SSL_ENFORCE, &on);
        mysql_optionsv(h, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
        if (!ca.isEmpty())
            mysql_optionsv(h, MYSQL_OPT_SSL_CA, ca.constData());
    }
    // Affected rows count matched rows, so "changed none" means "found none".
    unsigned long flags = CLIENT_MULTI_RESULTS | CLIENT_FOUND_ROWS;
    if (!mysql_real_connect(h, sock.isEmpty() ? host.constData() : nullptr, user.constData(), pass.constData(),
                            db.isEmpty() ? nullptr : db.constData(), port, sock.isEmpty() ? nullptr : sock.constData(),
                            flags)) {
        unsigned err = mysql_errno(h);
        QString msg = QString::fromUtf8(mysql_error(h));
        mysql_close(h);
        throw DbError::doServidor(err, msg);
    }
    return h;
}

namespace {

// Errors after which the next server of the list is tried: the server cannot be reached or answers
// that it takes no work (a cluster node that is not part of the cluster's majority or not yet synced,
// one shutting down, one full).
bool outroServidor(unsigned err)
{
    return (err >= 2000 && err < 3000) || err == 1047 || err == 1053 || err == 1040;
}

} // namespace

void Connection::open()
{
    if (handle_)
        return;
    initLibrary();
    if (source_)
        settings_ = source_();
    std::vector<std::pair<QString, unsigned>> servidores{{settings_.host, settings_.port}};
    // A local socket names one server only.
    if (settings_.unixSocket.isEmpty() || settings_.tlsRequired)
        servidores.insert(servidores.end(), settings_.reservas.begin(), settings_.reservas.end());
    const std::size_t n = servidores.size();
    const std::size_t inicio = proximoServidor_ % n;
    std::optional<DbError> primeiroErro;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (inicio + k) % n;
        try {
            handle_ = connectTo(servidores[i].first, servidores[i].second);
            ++connectCount_;
            inTransaction_ = false;
            clusterNode_ = -1;
            aoTerminar_.clear();
            servidorAtual_ = servidores[i].first + QLatin1Char(':') + QString::number(servidores[i].second);
            execRaw("SET SESSION sql_mode = REPLACE(@@SESSION.sql_mode, 'ONLY_FULL_GROUP_BY', '')");
            execRaw(("SET time_zone = '" + timeZoneOffset() + "'").toLatin1());
            // A cluster node outside the cluster's majority, or still receiving its state, accepts the
            // connection but refuses every query (1047): the next node is tried instead. The check waits
            // until the node has applied what the cluster committed before it: after a node dies, what
            // this workstation committed there (a reply lost with the node) is then seen here, so a
            // clearing of the workstation's rows does not run before them and leave them behind.
            if (n > 1)
                execRaw("SET STATEMENT wsrep_sync_wait=1 FOR SELECT 1");
        } catch (const DbError& e) {
            close();
            if (n == 1 || !outroServidor(e.code()))
                throw;
            if (!primeiroErro)
                primeiroErro = e;
            continue;
        } catch (...) {
            close();
            throw;
        }
        proximoServidor_ = i;
        idle_.start();
        return;
    }
    throw *primeiroErro;
}

void Connection::lost()
{
    close();
    ++proximoServidor_;
}

void Connection::close()
{
    if (handle_) {
        mysql_close(handle_);
        handle_ = nullptr;
    }
    inTransaction_ = false;
    clusterNode_ = -1;
    // A new session starts with the server's defaults: nothing is left to undo.
    aoTerminar_.clear();
}

void Connection::ensureOpen()
{
    if (handle_ && !inTransaction_ && idle_.isValid() && idle_.elapsed() > 30000) {
        // Idle for a while: the server may have dropped us (wait_timeout). Check before sending.
        if (mysql_ping(handle_) != 0)
            lost();
    }
    if (!handle_)
        open();
}

void Connection::fail(const QString& sql)
{
    unsigned err = mysql_errno(handle_);
    QString msg = QString::fromUtf8(mysql_error(handle_));
    if (connectionLost(err))
        lost();
    throw DbError::doServidor(err, msg, sql);
}

QByteArray Connection::expand(const QString& sql, const Params& params)
{
    ensureOpen();
    MYSQL* h = handle_;
    return sqltext::expand(sql, params, [h](const QByteArray& in) {
        QByteArray out(in.size() * 2 + 1, Qt::Uninitialized);
        unsigned long n = mysql_real_escape_string(h, out.data(), in.constData(), in.size());
        out.truncate(qsizetype(n));
        return out;
    });
}

std::vector<DataSet> Connection::run(const QString& sql, const Params& params, qint64* affected)
{
    QByteArray text = expand(sql, params);
    return runText(text, sql, sqltext::isRead(sql), !isProcedureCall(sql), affected);
}

std::vector<DataSet> Connection::runText(const QByteArray& text, const QString& sqlForErrors, bool mayRetry,
                                         bool mayResend, qint64* affected)
{
    bool reconnected = false;
    db::Conflitos conflicts(MaxSends);
    for (;;) {
        ensureOpen();
        // A single statement in autocommit that loses a conflict was rolled back whole by the server,
        // so sending it again cannot apply it twice. Inside a transaction the earlier statements are gone
        // too: the caller's transaction decides. A procedure's inner statements may have committed
        // separately, and a text of several statements may have run in part: neither is sent again.
        const bool resendable = mayResend && !inTransaction_ && serverInAutocommit(handle_);
        if (mysql_real_query(handle_, text.constData(), text.size()) != 0) {
            unsigned err = mysql_errno(handle_);
            if (connectionLost(err) && !reconnected && mayRetry && !inTransaction_) {
                reconnected = true;
                lost();
                continue;
            }
            if (resendable && conflicts.tentarDeNovo(err))
                continue;
            fail(sqlForErrors);
        }
        std::vector<DataSet> sets;
        for (;;) {
            MYSQL_RES* res = mysql_store_result(handle_);
            if (res) {
                sets.push_back(readResult(res));
                mysql_free_result(res);
            } else if (mysql_field_count(handle_) == 0) {
                if (affected)
                    *affected = qint64(mysql_affected_rows(handle_));
            } else {
                fail(sqlForErrors);
            }
            int next = mysql_next_result(handle_);
            if (next > 0)
                fail(sqlForErrors);
            if (next != 0)
                break;
        }
        idle_.restart();
        return sets;
    }
}

DataSet Connection::select(const QString& sql, const Params& params)
{
    auto sets = run(sql, params, nullptr);
    return sets.empty() ? DataSet() : std::move(sets.front());
}

qint64 Connection::exec(const QString& sql, const Params& params)
{
    qint64 affected = 0;
    run(sql, params, &affected);
    return affected;
}

std::vector<DataSet> Connection::call(const QString& sql, const Params& params)
{
    QByteArray text = expand(sql, params);
    return runText(text, sql, false, false, nullptr);
}

QVariant Connection::scalar(const QString& sql, const Params& params)
{
    DataSet ds = select(sql, params);
    if (ds.isEmpty() || ds.fieldCount() == 0)
        return {};
    return ds.value(0, 0);
}

void Connection::execRaw(const QByteArray& sqlUtf8)
{
    runText(sqlUtf8, QString::fromUtf8(sqlUtf8.left(200)), false, false, nullptr);
}

bool Connection::clusterNode()
{
    if (!handle_ || clusterNode_ < 0) {
        // SHOW answers with no row on a server built without the cluster's library, where the variable
        // does not exist.
        const DataSet ds = select(QStringLiteral("show variables like 'wsrep_on'"));
        clusterNode_ =
            !ds.isEmpty() && ds.value(0, 1).toString().compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
    }
    return clusterNode_ == 1;
}

DataSet Connection::selectCaughtUp(const QString& sql, const Params& params)
{
    if (!clusterNode())
        return select(sql, params);
    // 1: reads wait for the node to catch up. Set for this statement alone, so no other read of the
    // session pays for the wait.
    const QByteArray text = "SET STATEMENT wsrep_sync_wait=1 FOR " + expand(sql, params);
    auto sets = runText(text, sql, sqltext::isRead(sql), false, nullptr);
    return sets.empty() ? DataSet() : std::move(sets.front());
}

QVariant Connection::scalarCaughtUp(const QString& sql, const Params& params)
{
    const DataSet ds = selectCaughtUp(sql, params);
    if (ds.isEmpty() || ds.fieldCount() == 0)
        return {};
    return ds.value(0, 0);
}

quint64 Connection::lastInsertId() const
{
    return handle_ ? mysql_insert_id(handle_) : 0;
}

QString Connection::serverVersion()
{
    ensureOpen();
    return QString::fromUtf8(mysql_get_server_info(handle_));
}

void Connection::begin()
{
    if (inTransaction_)
        throw DbError(0, QStringLiteral("Transação já aberta nesta conexão."));
    execRaw("START TRANSACTION");
    inTransaction_ = true;
}

void Connection::commit()
{
    if (!inTransaction_)
        throw DbError(0, QStringLiteral("Nenhuma transação aberta nesta conexão."));
    execRaw("COMMIT");
    inTransaction_ = false;
    encerrarAjustesDaTransacao();
}

void Connection::rollback()
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    if (handle_) {
        try {
            execRaw("ROLLBACK");
        } catch (...) {
            encerrarAjustesDaTransacao();
            throw;
        }
    }
    encerrarAjustesDaTransacao();
}

void Connection::aoTerminarTransacao(const QByteArray& sqlUtf8)
{
    if (std::find(aoTerminar_.begin(), aoTerminar_.end(), sqlUtf8) == aoTerminar_.end())
        aoTerminar_.push_back(sqlUtf8);
    if (!inTransaction_)
        encerrarAjustesDaTransacao();
}

void Connection::encerrarAjustesDaTransacao() noexcept
{
    std::vector<QByteArray> pendentes;
    pendentes.swap(aoTerminar_);
    if (!handle_)
        return; // gone with its session
    for (const QByteArray& sql : pendentes) {
        try {
            execRaw(sql);
        } catch (...) {
            // The setting would outlive the transaction: the session goes with it.
            close();
            return;
        }
    }
}
