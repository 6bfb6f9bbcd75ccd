#include "schema/Schema.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlScript.h"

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

QString fileText(const QString& subsystem)
{
    QFile f(QStringLiteral(":/schema/%1.sql").arg(subsystem));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void apply(Connection& connection)
{
    for (const QString& name : fileOrder()) {
        QString text = fileText(name);
        if (!text.isEmpty())
            sqlscript::run(connection, text, name + QStringLiteral(".sql"));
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
