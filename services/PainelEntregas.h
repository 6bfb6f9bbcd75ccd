#pragma once
// The board display ("PROGRAMAÇÃO DE ENTREGA DE SERVIÇOS"): the open rows of one status at a time, and
// the rotation between the statuses and the advertisement, counted in ticks of 10 s.

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QString>

namespace oficina {

// At most 20 open rows (situacao other than 1) of the branch with that status, by delivery date and
// slot: OS, NomeCliente (30), Motor (30), Motorista (10), Status, Previsao ("dd/mm/yy HH:MM").
DataSet linhasPainel(Connection& c, const QString& status, const QString& filial);

// The rotation: the display starts on "EM EXECUÇÃO" with the counter at 0; at the ticks that find the
// counter at 3, 4 and 7 it loads "AGUARD.PEÇA", "ENTREGA" and "EM EXECUÇÃO"; the tick that brings
// the counter to 10 shows the advertisement, after which the counter restarts at 1 (a 100 s cycle).
// Ticks while the advertisement is open only count.
class RotacaoPainel {
public:
    static constexpr int IntervaloMs = 10000;
    static constexpr int PropagandaMs = 15000;

    struct Passo {
        QString carregar;        // the status to load now; empty: none
        bool propaganda = false; // show the advertisement now
    };
    Passo tique();
    void propagandaFechada() { contador_ = 1; }
    int contador() const { return contador_; }

    static QString statusInicial();

private:
    int contador_ = 0;
};

} // namespace oficina
