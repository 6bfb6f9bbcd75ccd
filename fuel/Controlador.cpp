/*
 * Reads and writes one ini entry, the controller's name; both functions take the path from
 * tolvIni, so they use the same file, and blanks are trimmed on reading, not on writing.
 */
#include "fuel/Controlador.h"

#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"

namespace postos {

namespace {
QString tolvIni()
{
    return paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini"));
}
} // namespace

QString nomeControlador()
{
    return ini::read(tolvIni(), QStringLiteral("Bombas"), QStringLiteral("Controlador")).trimmed();
}

void definirNomeControlador(const QString& nome)
{
    ini::write(tolvIni(), QStringLiteral("Bombas"), QStringLiteral("Controlador"), nome);
}

} // namespace postos
