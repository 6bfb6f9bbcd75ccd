/*
 * Reads and writes single values of an INI file by going through its lines from the top. Both
 * directions share the same two line tests, so they agree on what a section and a key are. Nothing
 * is cached: each call reads the whole file again, and a write puts all its lines back.
 */
#include "platform/files/IniFile.h"

#include "platform/files/TextFiles.h"

#include <QStringList>

namespace ini {

namespace {

bool isSection(const QString& line, QString* name)
{
    // The name ends at the first ']' and what follows is ignored: "[ Rede ] x" gives "Rede".
    QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
        *name = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
        return true;
    }
    return false;
}

bool isKey(const QString& line, const QString& key, QString* value)
{
    QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')))
        return false;
    int eq = t.indexOf(QLatin1Char('='));
    // A line without '=' or with nothing before it is no key.
    if (eq <= 0 || t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    *value = t.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QString read(const QString& path, const QString& section, const QString& key)
{
    bool ok = false;
    const QStringList lines = textfiles::readLines(path, &ok);
    if (!ok)
        return {};
    bool inSection = false;
    for (const QString& line : lines) {
        QString name;
        if (isSection(line, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && isKey(line, key, &value)) {
            // The length test keeps a lone quote from counting as both the opening and the closing
            // one.
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

void write(const QString& path, const QString& section, const QString& key, const QString& value)
{
    // A missing file reads as no lines, so the code below builds it from nothing.
    QStringList lines = textfiles::readLines(path);
    int sectionLine = -1;
    int lastOfSection = -1;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSection(lines[i], &name)) {
            // The search ends with the first matching section. A key missing there is added to it,
            // even if a later section of the same name has one; read then finds the added one
            // first.
            if (inSection)
                break;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                sectionLine = i;
                lastOfSection = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        QString old;
        if (isKey(lines[i], key, &old)) {
            lines[i] = key + QLatin1Char('=') + value;
            textfiles::writeLines(path, lines);
            return;
        }
        // Blank lines do not move the mark, so a new key goes before the gap that separates the
        // next section. An empty section takes it right under its header.
        if (!lines[i].trimmed().isEmpty())
            lastOfSection = i;
    }
    if (sectionLine < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']');
        lines << key + QLatin1Char('=') + value;
    } else {
        lines.insert(lastOfSection + 1, key + QLatin1Char('=') + value);
    }
    textfiles::writeLines(path, lines);
}

} // namespace ini
