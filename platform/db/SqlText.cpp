/*
 * Writes bound values into SQL text as literals and tells reading statements from others by how
 * they begin. expand scans a statement once, steps over quoted text and comments, and hands the
 * value of each :name to literal, which formats it by the variant's type and calls the given
 * escaper for what it writes as text. A name without a value, a value whose name is not used and a
 * non-finite number throw std::invalid_argument.
 */
#include "platform/db/SqlText.h"

#include "platform/db/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <cmath>
#include <stdexcept>

namespace sqltext {

QByteArray defaultEscape(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size() + 8);
    // Going byte by byte suits UTF-8: the bytes of a multi-byte character are all 0x80 or above,
    // so none of them is taken for a quote or a backslash.
    for (char c : in) {
        switch (c) {
        case '\0':
            out += "\\0";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\'':
            out += "\\'";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\032':
            out += "\\Z";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray literal(const QVariant& v, const Escaper& escape)
{
    if (!v.isValid() || v.isNull())
        return "NULL";
    // Currency is a registered type with no constant to switch on; without this test it would
    // reach the default case and be written as quoted text.
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>().toSql().toLatin1();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? "1" : "0";
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return QByteArray::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return QByteArray::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        double d = v.toDouble();
        // SQL has no literal for infinity or NaN. Seventeen significant digits are enough for a
        // double to read back unchanged: 0.1 goes out as 0.10000000000000001.
        if (!std::isfinite(d))
            throw std::invalid_argument("valor numérico inválido");
        return QByteArray::number(d, 'g', 17);
    }
    case QMetaType::QByteArray: {
        QByteArray b = v.toByteArray();
        // Hex digits need no escaping, whatever bytes the value holds.
        return "X'" + b.toHex() + "'";
    }
    case QMetaType::QDate:
        return "'" + v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + "'";
    case QMetaType::QDateTime:
        return "'" + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1() + "'";
    case QMetaType::QTime:
        return "'" + v.toTime().toString(QStringLiteral("hh:mm:ss")).toLatin1() + "'";
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList list = v.toList();
        // An empty list still has to fill the brackets around it: "in (NULL)" is valid and matches
        // no row, while "in ()" is a syntax error.
        if (list.isEmpty())
            return "NULL";
        QByteArray out;
        for (const QVariant& item : list) {
            if (!out.isEmpty())
                out += ',';
            // The items come out without brackets, which the statement itself supplies: 1 and 2
            // give 1,2 for "in (:ids)".
            out += literal(item, escape);
        }
        return out;
    }
    default:
        return "'" + escape(v.toString().toUtf8()) + "'";
    }
}

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

QByteArray expand(const QString& sql, const Params& params, const Escaper& escape)
{
    QByteArray out;
    out.reserve(sql.size() + 64);
    QSet<QString> used;
    // A statement of many rows binds thousands of values: their names are looked up through an index.
    QHash<QString, int> indice;
    // Going from last to first lets an earlier duplicate overwrite a later one, the same choice
    // the linear search below makes for 16 parameters or fewer.
    if (params.size() > 16)
        for (int k = int(params.size()) - 1; k >= 0; --k)
            indice.insert(params[k].first.toLower(), k); // a repeated name keeps its first value
    const int n = sql.size();
    int i = 0;
    int chunkStart = 0;
    auto flush = [&](int upTo) {
        if (upTo > chunkStart)
            out += QStringView(sql).mid(chunkStart, upTo - chunkStart).toUtf8();
    };
    while (i < n) {
        QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            QChar q = c;
            ++i;
            while (i < n) {
                // Skipping the escaped character keeps the scan inside the literal: in 'a\':b' the
                // middle quote does not end it, so :b is not taken for a parameter.
                if (sql[i] == u'\\' && q != u'`') {
                    i += 2;
                    continue;
                }
                if (sql[i] == q) {
                    if (i + 1 < n && sql[i + 1] == q) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
        } else if (c == u'-' && i + 2 < n && sql[i + 1] == u'-' && sql[i + 2].isSpace()) {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'#') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            // A block comment left open runs to the end of the statement.
            int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1]) && (i == 0 || sql[i - 1] != u':')) {
            // The name must start with a letter or an underscore, so ":=" and a time such as 10:30
            // are left alone, as is a colon that follows another.
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            QString name = sql.mid(i + 1, j - i - 1);
            auto it = params.end();
            if (indice.isEmpty()) {
                it = std::find_if(params.begin(), params.end(),
                                  [&](const auto& p) { return p.first.compare(name, Qt::CaseInsensitive) == 0; });
            } else if (const auto k = indice.constFind(name.toLower()); k != indice.constEnd()) {
                it = params.begin() + *k;
            }
            if (it == params.end())
                throw std::invalid_argument(("parâmetro sem valor: " + name).toStdString());
            // Text is copied in chunks between parameters. In "a = :p" with p = 5, flush copies "a
            // = ", the literal adds "5" and the next chunk starts at 6. The scan goes on in the
            // statement, not in the output, so a value that holds ":x" is not expanded again.
            flush(i);
            out += literal(it->second, escape);
            used.insert(name.toLower());
            i = j;
            chunkStart = j;
        } else {
            ++i;
        }
    }
    flush(n);
    // A parameter the statement does not mention is refused, which brings out a misspelt name.
    for (const auto& p : params) {
        if (!used.contains(p.first.toLower()))
            throw std::invalid_argument(("parâmetro não usado: " + p.first).toStdString());
    }
    return out;
}

bool isRead(const QString& sql)
{
    // Only the opening characters are looked at, so a statement that begins with a comment is not
    // counted as a read. The bracket covers a parenthesised select.
    QString head = sql.trimmed().left(10).toLower();
    return head.startsWith(QLatin1String("select")) || head.startsWith(QLatin1String("show")) ||
           head.startsWith(QLatin1String("describe")) || head.startsWith(QLatin1String("desc ")) ||
           head.startsWith(QLatin1String("explain")) || head.startsWith(QLatin1String("("));
}

} // namespace sqltext
