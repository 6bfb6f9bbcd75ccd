#pragma once
// One copy of the program per workstation: a lock file in $TOLV_HOME held for the life of the process.
// The operating system frees it when the process ends, so a crashed copy never blocks the next start.

#include <QLockFile>
#include <memory>

class InstanciaUnica {
public:
    InstanciaUnica();
    ~InstanciaUnica();
    // True when this process now holds the lock (no other copy runs). A restarted copy waits up to
    // esperaMs for the copy it replaces to end.
    bool adquirir(int esperaMs = 0);
    // Gives the lock up (a no-op when this object does not hold it).
    void liberar();
    static QString caminhoTrava();
    // Gives up the lock this process holds, so that a fresh copy started now (the logoff) finds the
    // workstation free while this copy is still ending.
    static void liberarDestaCopia();

private:
    std::unique_ptr<QLockFile> trava_;
};
