#include "schema/Schema.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace schema {

const QStringList& fileOrder()
{
    // By subsystem, the lower ones first. The till ledger (cash.sql) comes before the checkout, whose
    // work payment lines take the ledger's shape; the till and daily closings (cash_fechamento.sql,
    // cash_sangria.sql) come after it, since they archive the checkout's tables.
    static const QStringList order = {
        QStringLiteral("core.sql"),           QStringLiteral("core_access.sql"),
        QStringLiteral("core_agenda.sql"),
        QStringLiteral("config.sql"),         QStringLiteral("config_registers.sql"),
        QStringLiteral("products.sql"),       QStringLiteral("products_busca.sql"),
        QStringLiteral("products_entry.sql"), QStringLiteral("fiscal.sql"),
        QStringLiteral("cash.sql"),           QStringLiteral("pos.sql"),
        QStringLiteral("pos_cash.sql"),       QStringLiteral("pos_registro.sql"),
        QStringLiteral("pos_venda.sql"),      QStringLiteral("pos_venda_prevenda.sql"),
        QStringLiteral("printing.sql"),       QStringLiteral("cash_fechamento.sql"),
        QStringLiteral("cash_sangria.sql"),   QStringLiteral("purchasing.sql"),
        QStringLiteral("payables_cash.sql"),  QStringLiteral("payables.sql"),
        QStringLiteral("payables_quitacao.sql"),
        QStringLiteral("sales_reports.sql"),
        QStringLiteral("services.sql"),       QStringLiteral("customers.sql"),
        QStringLiteral("customers_municipios.sql"), QStringLiteral("credit.sql"),
        QStringLiteral("sales_documents.sql"),
        QStringLiteral("stock.sql"),          QStringLiteral("banking.sql"),
        QStringLiteral("invoices.sql"),
        QStringLiteral("tax_files.sql"),
        QStringLiteral("analysis.sql"),
    };
    return order;
}

QStringList files()
{
    return QDir(QStringLiteral(":/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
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
    for (const QString& file : files())
        if (!fileOrder().contains(file))
            throw DbError(0, QStringLiteral("Arquivo de esquema fora da ordem de aplicação: %1").arg(file));
    for (const QString& file : fileOrder()) {
        const QString text = fileText(file);
        if (text.isEmpty())
            throw DbError(0, QStringLiteral("Arquivo de esquema ausente: %1").arg(file));
        sqlscript::run(connection, text, file);
    }
}

void createDatabase(Connection& c, const QString& database)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!valid.match(database).hasMatch())
        throw DbError(0, QStringLiteral("Nome de banco de dados inválido: %1").arg(database));
    // The name was checked above: letters, digits and underscores only.
    c.execRaw(
        ("CREATE DATABASE IF NOT EXISTS `" + database + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").toUtf8());
    c.execRaw(("USE `" + database + "`").toUtf8());
    apply(c);
}

} // namespace schema
