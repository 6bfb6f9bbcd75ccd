/*
 * Holds a lock file under the program's home directory and remembers, in a file-wide pointer,
 * which object took it, so that a static call can release it without having that object at hand.
 */
#include "core/InstanciaUnica.h"

#include "platform/files/Paths.h"

namespace {
InstanciaUnica* detentora = nullptr; // the object that holds this process's lock
}

InstanciaUnica::InstanciaUnica() = default;

InstanciaUnica::~InstanciaUnica()
{
    liberar();
}

QString InstanciaUnica::caminhoTrava()
{
    return paths::home() + QStringLiteral("/tolv.lock");
}

bool InstanciaUnica::adquirir(int esperaMs)
{
    if (trava_ && trava_->isLocked())
        return true;
    trava_ = std::make_unique<QLockFile>(caminhoTrava());
    trava_->setStaleLockTime(0); // only a lock whose process is gone is stale
    if (!trava_->tryLock(esperaMs))
        return false;
    detentora = this;
    return true;
}

void InstanciaUnica::liberar()
{
    if (trava_ && trava_->isLocked())
        trava_->unlock();
    trava_.reset();
    // An object that never got the lock leaves the holder's pointer alone.
    if (detentora == this)
        detentora = nullptr;
}

void InstanciaUnica::liberarDestaCopia()
{
    if (detentora)
        detentora->liberar();
}
