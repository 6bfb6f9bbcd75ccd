/*
 * Keeps every beep in one static list and passes it to the installed sound output, or waits out
 * its duration when there is none.
 */
#include "fiscal/Som.h"

#include "core/Relogio.h"

namespace fiscal {

namespace {
struct EstadoSom {
    QList<QPair<int, int>> bipes;
    std::function<void(int, int)> saida;
};
EstadoSom& estadoSom()
{
    static EstadoSom e;
    return e;
}
} // namespace

void bip(int frequencia, int duracao)
{
    // Recorded first, with or without an output installed.
    estadoSom().bipes.append({frequencia, duracao});
    if (estadoSom().saida)
        estadoSom().saida(frequencia, duracao);
    else
        relogio::esperar(duracao);
}

void usarSaidaSom(std::function<void(int, int)> saida)
{
    estadoSom().saida = std::move(saida);
}

QList<QPair<int, int>> bipes()
{
    return estadoSom().bipes;
}

void limparBipes()
{
    estadoSom().bipes.clear();
}

} // namespace fiscal
