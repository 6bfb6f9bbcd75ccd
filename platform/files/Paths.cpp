/*
 * Turns the Windows paths used by the program into local ones under a single home folder. map
 * works on the text alone, resolve then looks on the disk for the real spelling, and inside
 * confines a typed name to a given folder. The home folder is worked out again on each call, so a
 * changed override or environment variable takes effect at once.
 */
#include "platform/files/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace paths {

namespace {
QString& overrideHome()
{
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static QString h;
    return h;
}
} // namespace

QString home()
{
    // The override comes before TOLV_HOME, and that before the default; an empty value counts as
    // not set.
    QString h = overrideHome();
    if (h.isEmpty())
        h = qEnvironmentVariable("TOLV_HOME");
    if (h.isEmpty())
        h = QDir::homePath() + QStringLiteral("/.local/share/tolv.net");
    QDir().mkpath(h);
    return QDir(h).absolutePath();
}

void setHomeForTests(const QString& dir)
{
    overrideHome() = dir;
}

QString map(const QString& windowsPath)
{
    QString p = windowsPath.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QString install = QStringLiteral("c:/vorudavara/tolv.net");
    // Tested before the drive letters: the installation folder also begins with "c:" and would
    // otherwise end up under the "c" folder of home.
    if (p.startsWith(install, Qt::CaseInsensitive)) {
        QString rest = p.mid(install.size());
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        return rest.isEmpty() ? home() : home() + QLatin1Char('/') + rest;
    }
    if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter()) {
        QString rest = p.mid(2);
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        QString drive = p.left(1).toLower();
        return home() + QLatin1Char('/') + drive + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
    }
    // A local absolute path passes through, so mapping a path that is already mapped changes
    // nothing.
    if (p.startsWith(QLatin1Char('/')))
        return p;
    return home() + QLatin1Char('/') + p;
}

QString resolve(const QString& windowsPath)
{
    QString mapped = map(windowsPath);
    if (QFileInfo::exists(mapped))
        return mapped;
    QStringList parts = mapped.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    for (int i = 0; i < parts.size(); ++i) {
        QDir dir(current);
        QString next = dir.filePath(parts[i]);
        // The exact spelling wins; the folder is listed only when that is missing.
        if (!QFileInfo::exists(next)) {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const QString& e) { return e.compare(parts[i], Qt::CaseInsensitive) == 0; });
            // One component without a match gives back the whole mapped path, dropping the
            // spellings found so far.
            if (it == entries.end())
                return mapped;
            next = dir.filePath(*it);
        }
        current = next;
    }
    return current;
}

QString inside(const QString& base, const QString& typedName)
{
    QString n = typedName.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n[1] == QLatin1Char(':')))
        return {};
    const QStringList parts = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Only a whole component ".." is refused; a name such as "a..b" passes.
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return {};
    }
    // The folder with its separator: "/" for the root itself, which already ends with one.
    QString root = QDir(base).absolutePath();
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    QString full = QDir::cleanPath(root + parts.join(QLatin1Char('/')));
    // The name "." cleans to the base folder itself, which no longer starts with root and its
    // separator. When base is "/", the size test refuses it instead.
    if (!full.startsWith(root) || full.size() == root.size())
        return {};
    return full;
}

QString companheiro(const QString& nome)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(nome);
}

} // namespace paths
