#include "schema/Schema.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace schema {

const QStringList& fileOrder()
{
    static const QStringList order = {
        QStringLiteral("core"),      QStringLiteral("config"),     QStringLiteral("products"),
        QStringLiteral("fiscal"),    QStringLiteral("pos"),        QStringLiteral("printing"),
        QStringLiteral("cash"),      QStringLiteral("customers"),  QStringLiteral("credit"),
        QStringLiteral("sales_documents"), QStringLiteral("invoices"), QStringLiteral("purchasing"),
        QStringLiteral("stock"),     QStringLiteral("banking"),    QStringLiteral("payables"),
        QStringLiteral("tax_files"), QStringLiteral("sales_reports"), QStringLiteral("analysis"),
        QStringLiteral("services"),  QStringLiteral("fuel"),
    };
    return order;
}

QStringList filesOf(const QString& subsystem)
{
    QStringList out;
    if (QFile::exists(QStringLiteral(":/schema/%1.sql").arg(subsystem)))
        out << subsystem + QStringLiteral(".sql");
    QStringList parts = QDir(QStringLiteral(":/schema")).entryList({subsystem + QStringLiteral("_*.sql")}, QDir::Files,
                                                                  QDir::Name);
    out += parts;
    return out;
}

QString fileText(const QString& fileName)
{
    QFile f(QStringLiteral(":/schema/") + fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void apply(Connection& connection)
{
    for (const QString& subsystem : fileOrder()) {
        for (const QString& file : filesOf(subsystem)) {
            QString text = fileText(file);
            if (!text.isEmpty())
                sqlscript::run(connection, text, file);
        }
    }
}

void createDatabase(Connection& c, const QString& database)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!valid.match(database).hasMatch())
        throw DbError(0, QStringLiteral("Nome de banco de dados inválido: %1").arg(database));
    // The name was checked above: letters, digits and underscores only.
    c.execRaw(("CREATE DATABASE IF NOT EXISTS `" + database + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                  .toUtf8());
    c.execRaw(("USE `" + database + "`").toUtf8());
    apply(c);
}

} // namespace schema
