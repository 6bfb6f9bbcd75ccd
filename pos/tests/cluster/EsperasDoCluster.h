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
// From now until the next zerarEsperas, the statements of one session of a node (its connection_id(),
// no counted 0, 1, 2) are left out of what esperasPorNo gives: a test bounds what the other
// workstations wait, not how long a piece of work it runs itself takes (that grows with the machine).
void ignorarSessao(int no, qint64 sessao);

QString descrever(const Espera& e);

} // namespace clustertest
