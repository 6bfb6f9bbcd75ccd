#pragma once
// How long statements ran on the nodes of the test cluster while the cluster tests ran: a watcher reads
// every node's process list ten times a second and keeps, for each node, the longest statement seen,
// and apart from it the longest claim (a statement that writes a row of reivindicacoes waits, by
// design, for the holder's transaction to end). The program prints both for each node at the end of
// the run; a test may read them for its own stretch.

#include <QString>
#include <array>

namespace clustertest {

struct Espera {
    qint64 ms = 0;
    int no = 0;        // 1, 2, 3
    QString instrucao; // the statement's first characters
};

struct Esperas {
    Espera instrucao;     // the longest statement other than a claim
    Espera reivindicacao; // the longest claim
};

// The longest seen on each node (node 1 first) since the run began, or since the last call of
// zerarEsperas; and the longest of the three.
std::array<Esperas, 3> esperasPorNo();
Esperas esperasVistas();
void zerarEsperas();

QString descrever(const Espera& e);

} // namespace clustertest
