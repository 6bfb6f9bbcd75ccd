#pragma once
// A claim several workstations take in turns: a lock of the database server named after the database
// (prefixo + the database's name + sufixo), held by the connection's session until the object goes, so
// one workstation's work that must not run twice at once (the schema update, a branch's closing, an
// import) waits for the other's. Release it after the holder's transaction has ended.
//
//   db::TravaServidor vez(c, QStringLiteral("tolv.esquema."), QString(), 600, QStringLiteral("…"));

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace db {

class TravaServidor {
public:
    // Waits up to `segundos`; throws DbError (1205) with `recusa` when the lock is not had by then.
    TravaServidor(Connection& c, QString prefixo, QString sufixo, int segundos, const QString& recusa)
        : c_(c), prefixo_(std::move(prefixo)), sufixo_(std::move(sufixo))
    {
        const QVariant r = c_.scalar(QStringLiteral("select get_lock(concat(coalesce(:p, ''), database(), coalesce(:s, '')), :t)"),
                                     {{QStringLiteral("p"), prefixo_},
                                      {QStringLiteral("s"), sufixo_},
                                      {QStringLiteral("t"), segundos}});
        if (r.isNull() || r.toInt() != 1)
            throw DbError(1205, recusa);
    }
    ~TravaServidor()
    {
        try {
            c_.scalar(QStringLiteral("select release_lock(concat(coalesce(:p, ''), database(), coalesce(:s, '')))"),
                      {{QStringLiteral("p"), prefixo_}, {QStringLiteral("s"), sufixo_}});
        } catch (...) {
        }
    }
    TravaServidor(const TravaServidor&) = delete;
    TravaServidor& operator=(const TravaServidor&) = delete;

private:
    Connection& c_;
    QString prefixo_, sufixo_;
};

} // namespace db
