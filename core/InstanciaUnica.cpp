#include "core/InstanciaUnica.h"

#include "platform/files/Paths.h"

InstanciaUnica::InstanciaUnica() = default;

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
    return trava_->tryLock(esperaMs);
}
