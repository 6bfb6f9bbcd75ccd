/*
 * Gives the test process one database, created by databaseSettings() on first use and reached
 * through the connection db() keeps. Two function-local statics hold the state, and an empty name
 * means that no database has been created yet. Nothing locks the connection or the name, so they
 * belong to one thread. dropDatabase() resets both.
 */
#include "platform/testkit/TestDatabase.h"

#include "schema/Schema.h"

#include <QStringList>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace testkit {

namespace {
QString& databaseName()
{
    static QString name;
    return name;
}
std::unique_ptr<Connection>& shared()
{
    static std::unique_ptr<Connection> c;
    return c;
}
} // namespace

ConnectionSettings serverSettings()
{
    return ConnectionSettings::fromDevelopmentServer();
}

ConnectionSettings databaseSettings()
{
    if (databaseName().isEmpty()) {
        QString exe = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
        exe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
        // "ui-teste" with pid 4121 becomes t_ui_teste_4121; the pid keeps parallel runs apart.
        QString name = QStringLiteral("t_%1_%2").arg(exe).arg(QCoreApplication::applicationPid());
        Connection c(QStringLiteral("criacao"));
        c.setSettings(serverSettings());
        c.execRaw(("DROP DATABASE IF EXISTS `" + name + "`").toUtf8());
        // Stored before the creation, so that dropDatabase() also removes a database whose
        // creation failed halfway.
        databaseName() = name;
        schema::createDatabase(c, name);
    }
    ConnectionSettings s = serverSettings();
    s.database = databaseName();
    return s;
}

Connection& db()
{
    if (!shared()) {
        shared() = std::make_unique<Connection>(QStringLiteral("testes"));
        shared()->setSettings(databaseSettings());
    }
    return *shared();
}

void clearTables(std::initializer_list<const char*> tables)
{
    for (const char* t : tables)
        db().execRaw(QByteArray("DELETE FROM `") + t + "`");
}

void dropDatabaseNamed(Connection& c, const QString& name)
{
    // Tries up to 50 times without a pause, only for error 1010; other errors, and the fiftieth
    // 1010, reach the caller.
    for (int vez = 1;; ++vez) {
        try {
            c.execRaw(("DROP DATABASE IF EXISTS `" + name + "`").toUtf8());
            return;
        } catch (const DbError& e) {
            if (e.code() != 1010 || vez == 50)
                throw;
        }
    }
}

void dropDatabase()
{
    shared().reset();
    if (databaseName().isEmpty())
        return;
    // Errors are swallowed: this runs after the tests, and their result must stand.
    try {
        Connection c(QStringLiteral("remocao"));
        c.setSettings(serverSettings());
        c.execRaw(("DROP DATABASE IF EXISTS `" + databaseName() + "`").toUtf8());
    } catch (...) {
    }
    databaseName().clear();
}

QStringList linhas(Connection& c, const QString& sql, const Params& params)
{
    DataSet d = c.select(sql, params);
    QStringList out;
    for (int r = 0; r < d.recordCount(); ++r) {
        QStringList campos;
        for (int i = 0; i < d.fieldCount(); ++i)
            campos << d.value(r, i).toString();
        out << campos.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace testkit
