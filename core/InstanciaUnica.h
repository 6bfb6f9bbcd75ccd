#pragma once
// One copy of the program per workstation: a lock file in $TOLV_HOME held for the life of the process.
// The operating system frees it when the process ends, so a crashed copy never blocks the next start.

#include <QLockFile>
#include <memory>

class InstanciaUnica {
public:
    InstanciaUnica();
    // True when this process now holds the lock (no other copy runs). A restarted copy waits up to
    // esperaMs for the copy it replaces to end.
    bool adquirir(int esperaMs = 0);
    static QString caminhoTrava();

private:
    std::unique_ptr<QLockFile> trava_;
};
