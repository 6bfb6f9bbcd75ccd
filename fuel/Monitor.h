#pragma once
// What the pump monitor computes without a window: where the next fuelling pop-up goes, the colour and
// rectangle of each nozzle state, which nozzles newly wait for release, and when the failed polls
// raise the question about leaving.

#include "devices/ControladorBombas.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

namespace postos {

// PosicaoPopups: nine places in a cycle, five in a first row (left 0 to 600 at top 0) and four in a
// second (left 0 to 450 at top 267); the tenth pop-up goes to the first place again.
class PosicaoPopups {
public:
    static constexpr int Largura = 150;
    static constexpr int Altura = 267;
    void reiniciar();
    QPoint proxima();

private:
    int top_ = 0;
    int left_ = -150;
    int contador_ = 1;
};

// A colour as red, green and blue.
struct Cor {
    int r = 0, g = 0, b = 0;
    bool operator==(const Cor&) const = default;
};

// The colour of a nozzle state: 0 green, 2 silver, 4 lime, 5 red, 6 yellow; nothing for 1 and 3.
std::optional<Cor> corDoEstado(int estado);
// The rectangle of index 1 to 44 on the state image: 1 to 22 in a column at x 110 to 125, 23 to 44 at
// x 230 to 245, the first of each from y 20 to 30 and each next one 20 lower.
QRect retanguloDoIndice(int indice);

// The authorisation prompts: an index prompts once when it starts waiting for release, and may prompt
// again after it has left that state.
class PedidosAutorizacao {
public:
    // The indices that wait for release and have not prompted yet (now flagged).
    std::vector<int> novos(const bombas::StatusBicos& s);

private:
    std::array<bool, 45> pedido_{};
};

// AbandonaEmErro's counter: the sixth failed poll since the last question asks it (and starts over).
class ContadorFalhas {
public:
    bool registrarFalha();
    int falhas() const { return n_; }

private:
    int n_ = 0;
};

} // namespace postos
