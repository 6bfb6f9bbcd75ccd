/*
 * Works out positions, colours and alerts for the pump monitor. The pop-up place, prompt flags and
 * failure count persist between calls, while the colour and rectangle depend on their argument
 * alone.
 */
#include "fuel/Monitor.h"

namespace postos {

void PosicaoPopups::reiniciar()
{
    top_ = 0;
    left_ = -150;
    contador_ = 1;
}

// left_ starts one width before the edge, so the first call lands on 0. Call 5 reaches left 600,
// call 6 restarts at (0, 267), and call 10 resets the cycle and gives (0, 0).
QPoint PosicaoPopups::proxima()
{
    if (contador_ > 5)
        top_ = Altura;
    if (contador_ == 6)
        left_ = -150;
    if (contador_ == 10) {
        contador_ = 1;
        left_ = -150;
        top_ = 0;
    }
    const QPoint p(left_ + Largura, top_);
    left_ = p.x();
    top_ = p.y();
    ++contador_;
    return p;
}

std::optional<Cor> corDoEstado(int estado)
{
    switch (estado) {
    case bombas::Livre:
        return Cor{0, 128, 0};
    case bombas::SemComunicacao:
        return Cor{192, 192, 192};
    case bombas::Abastecendo:
        return Cor{0, 255, 0};
    case bombas::Bloqueado:
        return Cor{255, 0, 0};
    case bombas::AguardandoLiberacao:
        return Cor{255, 255, 0};
    default:
        return std::nullopt;
    }
}

// Index 22 gives y 440, and index 23 starts the second column at y 20.
QRect retanguloDoIndice(int indice)
{
    const bool segunda = indice > 22;
    const int x = segunda ? 230 : 110;
    const int y = 20 + ((segunda ? indice - 23 : indice - 1) * 20);
    return QRect(QPoint(x, y), QPoint(x + 15, y + 10));
}

std::vector<int> PedidosAutorizacao::novos(const bombas::StatusBicos& s)
{
    std::vector<int> l;
    for (int i = 1; i <= 44; ++i) {
        if (s.estado(i) != bombas::AguardandoLiberacao) {
            pedido_[std::size_t(i)] = false;
        } else if (!pedido_[std::size_t(i)]) {
            pedido_[std::size_t(i)] = true;
            l.push_back(i);
        }
    }
    return l;
}

bool ContadorFalhas::registrarFalha()
{
    if (++n_ < 6)
        return false;
    n_ = 0;
    return true;
}

} // namespace postos
