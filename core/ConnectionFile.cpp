#include "core/ConnectionFile.h"

#include "core/Helpers.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QFileInfo>

namespace connectionfile {

QString chave()
{
    return QStringLiteral("Z\u00DA"); // 'Z' ^ 'Ú' == 0x80
}

QString trimBlanks(const QString& s)
{
    int b = 0, e = int(s.size());
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

QString field(const QString& line, int first, int length)
{
    if (line.size() < first)
        return {};
    return EmbaralhaTexto(trimBlanks(line.mid(first - 1, length)), chave());
}

QString pad(const QString& value, int length)
{
    return EmbaralhaTexto(value.left(length), chave()).leftJustified(length, QLatin1Char(' '));
}

std::optional<QStringList> readLines(const QString& windowsPath)
{
    QString path = paths::resolve(windowsPath);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    bool ok = false;
    QStringList lines = textfiles::readLines(path, &ok);
    if (!ok)
        return std::nullopt;
    return lines;
}

} // namespace connectionfile
