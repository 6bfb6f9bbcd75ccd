#include "schema/Schema.h"

#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"
#include "platform/db/SqlScript.h"
#include "platform/db/Reivindicacao.h"

#include <QCryptographicHash>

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
        QStringLiteral("fuel.sql"),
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
    db::criarTabelaReivindicacoes(connection);
    for (const QString& file : files())
        if (!fileOrder().contains(file))
            throw DbError(0, QStringLiteral("Arquivo de esquema fora da ordem de aplicação: %1").arg(file));
    for (const QString& file : fileOrder()) {
        const QString text = fileText(file);
        if (text.isEmpty())
            throw DbError(0, QStringLiteral("Arquivo de esquema ausente: %1").arg(file));
        sqlscript::run(connection, text, file);
    }
    connection.exec(QStringLiteral("replace into esquemaaplicado (id, resumo, aplicadoem) values (1, :r, now())"),
                    {{QStringLiteral("r"), digest()}});
}

QString digest()
{
    static const QString resumo = [] {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString& file : fileOrder()) {
            h.addData(file.toUtf8());
            h.addData(QByteArrayView("\0", 1));
            h.addData(fileText(file).toUtf8());
            h.addData(QByteArrayView("\0", 1));
        }
        return QString::fromLatin1(h.result().toHex());
    }();
    return resumo;
}

namespace {

// The digest the database records; empty when it records none (a database older than the record).
QString digestGravado(Connection& c)
{
    try {
        return c.scalar(QStringLiteral("select resumo from esquemaaplicado where id = 1")).toString();
    } catch (const DbError& e) {
        if (e.code() == 1146) // no such table yet
            return {};
        throw;
    }
}

qint64 ultimoAviso(Connection& c)
{
    try {
        return c.scalar(QStringLiteral("select coalesce(max(inc), 0) from esquemaavisos")).toLongLong();
    } catch (const DbError& e) {
        if (e.code() == 1146)
            return 0;
        throw;
    }
}

} // namespace

Atualizacao atualizar(Connection& c, const ConnectionSettings& mesmaBase)
{
    Atualizacao r;
    if (digestGravado(c) == digest())
        return r;
    // Held while one workstation applies the schema; the others wait for it (up to ten minutes while it
    // works; a workstation that vanished while applying lets go within the program's bound). The schema's
    // statements end transactions, so the claim is held on a connection of its own.
    db::criarTabelaReivindicacoes(c);
    db::ReivindicacaoAParte vez(mesmaBase, QStringLiteral("esquema"),
                                QStringLiteral("Outra estação ainda atualiza o banco de dados."), 600);
    // Another workstation may have applied it while this one waited.
    if (digestGravado(c) == digest())
        return r;
    const qint64 antes = ultimoAviso(c);
    db::Conflitos conflitos(10);
    for (;;) {
        try {
            apply(c);
            break;
        } catch (const DbError& e) {
            if (c.inTransaction() || !conflitos.tentarDeNovo(e))
                throw;
        }
    }
    r.aplicado = true;
    const DataSet avisos = c.select(QStringLiteral("select aviso from esquemaavisos where inc > :i order by inc"),
                                    {{QStringLiteral("i"), antes}});
    for (int i = 0; i < avisos.recordCount(); ++i)
        r.avisos << avisos.field(i, QStringLiteral("aviso")).asString();
    return r;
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
