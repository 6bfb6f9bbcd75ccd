/*
 * Hands an address to a replaceable opener, which reports failure by clearing a shared flag before
 * it returns.
 */
#include "platform/ui/Navegador.h"

#include <QDesktopServices>

namespace ui {

namespace {
bool aberto = true;
} // namespace

std::function<void(const QUrl&)>& abridorDeEnderecos()
{
    static std::function<void(const QUrl&)> abridor = [](const QUrl& u) {
        if (!QDesktopServices::openUrl(u))
            enderecoNaoAberto();
    };
    return abridor;
}

void enderecoNaoAberto()
{
    aberto = false;
}

bool abrirEndereco(const QUrl& endereco)
{
    // Reset first, or one failed opening would make later calls return false too.
    aberto = true;
    abridorDeEnderecos()(endereco);
    return aberto;
}

} // namespace ui
