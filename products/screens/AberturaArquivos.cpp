/*
 * Passes a file path to a replaceable opener held in a function-local static, which setter and
 * caller share, or to QDesktopServices as a local-file URL when none is set.
 */
#include "products/screens/AberturaArquivos.h"

#include <QDesktopServices>
#include <QUrl>

namespace produtos {

namespace {
std::function<void(const QString&)>& abridor()
{
    static std::function<void(const QString&)> a;
    return a;
}
} // namespace

void abrirComProgramaDoSistema(const QString& caminho)
{
    if (abridor())
        abridor()(caminho);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void setAbridorDeArquivos(std::function<void(const QString&)> a)
{
    abridor() = std::move(a);
}

} // namespace produtos
