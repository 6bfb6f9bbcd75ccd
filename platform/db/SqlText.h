#pragma once
// Turning a statement with :name placeholders and its values into the text sent to the server.
// Every value becomes a literal escaped by the connector's rules; nothing typed reaches SQL unescaped.

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

using Params = std::vector<std::pair<QString, QVariant>>;

namespace sqltext {

// Escapes the inside of a quoted string (no quotes added). The default follows the connector for
// utf8mb4 with backslash escapes on.
using Escaper = std::function<QByteArray(const QByteArray&)>;
QByteArray defaultEscape(const QByteArray& utf8);

// The SQL literal of one value: NULL, a number, 'text', X'bytes', 'yyyy-mm-dd', a list "a,b,c".
QByteArray literal(const QVariant& value, const Escaper& escape = defaultEscape);

// Replaces each :name outside quotes, back-quoted names and comments by its literal. ":=" and "::"
// are left alone. A placeholder without a value, or a value without a placeholder, throws
// std::invalid_argument: both are programming errors.
QByteArray expand(const QString& sql, const Params& params, const Escaper& escape = defaultEscape);

// True for statements that only read (select, show, describe, explain): they may be retried.
bool isRead(const QString& sql);

} // namespace sqltext
