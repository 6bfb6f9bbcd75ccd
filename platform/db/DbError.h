#pragma once
// The one exception of the data layer: a failed connection or statement, with the server's code and text.

#include <QString>
#include <stdexcept>

class DbError : public std::runtime_error {
public:
    DbError(unsigned code, const QString& message, const QString& statement = {})
        : std::runtime_error(message.toStdString()), code_(code), message_(message), statement_(statement)
    {
    }
    unsigned code() const { return code_; }
    // The server's (or connector's) message, as the operator is shown it.
    const QString& message() const { return message_; }
    // The statement that failed, for the developer; never shown to operators (it may hold data).
    const QString& statement() const { return statement_; }

private:
    unsigned code_;
    QString message_;
    QString statement_;
};
