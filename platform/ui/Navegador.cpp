#include "platform/ui/Navegador.h"

#include <QDesktopServices>

namespace ui {

std::function<void(const QUrl&)>& abridorDeEnderecos()
{
    static std::function<void(const QUrl&)> abridor = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    return abridor;
}

void abrirEndereco(const QUrl& endereco)
{
    abridorDeEnderecos()(endereco);
}

} // namespace ui
