/*
 * Cuts the last line of a fixed-column file into the workstation's settings.
 */
#include "core/ConfiguracaoEstacao.h"

#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QFileInfo>

ConfiguracaoEstacao interpretarConfiguracaoEstacao(const QString& linha)
{
    return {linha.mid(0, 5), linha.mid(5, 1), linha.mid(6, 3), linha.mid(9, 1), linha.mid(10, 1)};
}

std::optional<ConfiguracaoEstacao> lerConfiguracaoEstacao()
{
    const QString arquivo = paths::resolve(QStringLiteral("C:\\tolv.cnf"));
    if (!QFileInfo(arquivo).isFile())
        return std::nullopt;
    const QStringList linhas = textfiles::readLines(arquivo);
    // An empty file gives a structure of empty texts, not nullopt, so callers can tell it from a
    // missing one.
    return interpretarConfiguracaoEstacao(linhas.isEmpty() ? QString() : linhas.last());
}
