#include "core/Som.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace som {

namespace {

// The system's player of wave files (ALSA's or PulseAudio's), run with an argument list.
void tocarNoSistema(const QString& arquivo)
{
    if (!QFile::exists(arquivo))
        return;
    for (const char* programa : {"paplay", "aplay"}) {
        const QString caminho = QStandardPaths::findExecutable(QLatin1String(programa));
        if (!caminho.isEmpty()) {
            QProcess::execute(caminho, {arquivo});
            return;
        }
    }
}

Tocador& atual()
{
    static Tocador t = tocarNoSistema;
    return t;
}

} // namespace

void tocar(const QString& arquivo)
{
    atual()(arquivo);
}

Tocador usarTocador(Tocador tocador)
{
    Tocador anterior = atual();
    atual() = tocador ? std::move(tocador) : Tocador(tocarNoSistema);
    return anterior;
}

} // namespace som
