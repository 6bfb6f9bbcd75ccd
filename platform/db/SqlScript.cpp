/*
 * Cuts a script into statements and sends them one by one over a connection. split walks the text
 * line by line, carrying the open quote, the open block comment, the delimiter and the statement
 * gathered so far from one line to the next; run then executes the list in order and adds the
 * script's name and the statement's position to an error.
 */
#include "platform/db/SqlScript.h"

#include "platform/db/Connection.h"

namespace sqlscript {

QStringList split(const QString& script)
{
    QStringList out;
    QString delimiter = QStringLiteral(";");
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    // State carried across lines: inside a quoted text or a block comment.
    QChar quote;
    bool blockComment = false;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Inside a quoted text or a block comment, a line beginning with DELIMITER is plain
        // content and must not change the delimiter.
        if (quote.isNull() && !blockComment) {
            QString t = line.trimmed();
            if (t.startsWith(QLatin1String("DELIMITER "), Qt::CaseInsensitive)) {
                if (!current.trimmed().isEmpty())
                    out << current.trimmed();
                current.clear();
                delimiter = t.mid(10).trimmed();
                continue;
            }
        }
        int i = 0;
        const int n = line.size();
        while (i < n) {
            QChar c = line[i];
            if (blockComment) {
                if (c == u'*' && i + 1 < n && line[i + 1] == u'/') {
                    blockComment = false;
                    current += QLatin1String("*/");
                    i += 2;
                    continue;
                }
                current += c;
                ++i;
                continue;
            }
            if (!quote.isNull()) {
                current += c;
                // The escaped character is copied along with its backslash, so the quote in 'a\';'
                // does not close the text and the delimiter after it does not cut. Backticks know
                // no such escape.
                if (c == u'\\' && quote != u'`' && i + 1 < n) {
                    current += line[i + 1];
                    i += 2;
                    continue;
                }
                // A doubled quote needs no case of its own: the first closes the text and the
                // second opens it again at once.
                if (c == quote)
                    quote = QChar();
                ++i;
                continue;
            }
            if (c == u'\'' || c == u'"' || c == u'`') {
                quote = c;
                current += c;
                ++i;
                continue;
            }
            // Two dashes open a comment only before a space or the line's end, so 5--3 stays an
            // expression.
            if ((c == u'-' && i + 1 < n && line[i + 1] == u'-' && (i + 2 >= n || line[i + 2].isSpace())) || c == u'#') {
                break; // rest of the line is a comment
            }
            if (c == u'/' && i + 1 < n && line[i + 1] == u'*') {
                blockComment = true;
                current += QLatin1String("/*");
                i += 2;
                continue;
            }
            // The delimiter may have several characters; with $$ in force, a ";" is copied like
            // any other character.
            if (QStringView(line).mid(i).startsWith(delimiter)) {
                if (!current.trimmed().isEmpty())
                    out << current.trimmed();
                current.clear();
                i += delimiter.size();
                continue;
            }
            current += c;
            ++i;
        }
        current += QLatin1Char('\n');
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

void run(Connection& connection, const QString& script, const QString& scriptName)
{
    const QStringList statements = split(script);
    for (int i = 0; i < statements.size(); ++i) {
        try {
            connection.execRaw(statements[i].toUtf8());
        } catch (const DbError& e) {
            const QString texto = QStringLiteral("%1, comando %2: %3").arg(scriptName).arg(i + 1).arg(e.message());
            // The rebuilt error keeps its origin mark, which the plain constructor would leave
            // false.
            if (e.doServidor())
                throw DbError::doServidor(e.code(), texto, statements[i]);
            throw DbError(e.code(), texto, statements[i]);
        }
    }
}

} // namespace sqlscript
