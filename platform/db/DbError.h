#pragma once
// The one exception of the data layer: a failed connection or statement, with the server's code and text.
// What the operator reads of it comes from one place: db::textoAoOperador (platform/db/TextoDoErro.h).

#include <QString>
#include <stdexcept>

class DbError : public std::runtime_error {
public:
    DbError(unsigned code, const QString& message, const QString& statement = {})
        : std::runtime_error(message.toStdString()), code_(code), message_(message), statement_(statement)
    {
    }
    // A failure the server or the connector reported in its own words (English, technical), as the
    // connection throws it; every other DbError carries a text written for the operator.
    static DbError doServidor(unsigned code, const QString& message, const QString& statement = {})
    {
        DbError e(code, message, statement);
        e.doServidor_ = true;
        return e;
    }
    bool doServidor() const { return doServidor_; }
    unsigned code() const { return code_; }
    // The server's (or connector's) message, as the operator is shown it.
    const QString& message() const { return message_; }
    // The statement that failed, for the developer; never shown to operators (it may hold data).
    const QString& statement() const { return statement_; }

private:
    unsigned code_;
    QString message_;
    QString statement_;
    bool doServidor_ = false;
};
