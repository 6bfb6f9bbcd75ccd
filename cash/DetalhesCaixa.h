#pragma once
// The small windows that split a value of the cash report into its parts ("ver detalhes..."): a
// caption, a height and the rows of label and value. The rows are computed here; the window only
// shows them in a read-only grid.

#include "cash/ResumoCaixa.h"

#include <QString>
#include <vector>

class QWidget;

namespace cash {

enum class DetalheCaixa {
    Saldo, Entradas, Cheques, Cartao, Crediario, Recebimento, TotalVendas, JurosRecebidos, Devolucoes,
    Renegociacoes, Perdao, DescontosRecebimento
};

struct LinhaDetalhe {
    QString rotulo;
    QString valor; // "##0.00", a sub-heading, or "***" for a masked value
};

struct Detalhe {
    QString titulo;
    int altura = 100;
    std::vector<LinhaDetalhe> linhas;
};

Detalhe detalhe(DetalheCaixa qual, const ResumoCaixa& r, bool relvendas);

// Shows the detail modally (340 pixels wide, tool window, one header row "R$ Valor").
void mostrarDetalhe(const Detalhe& d, QWidget* pai = nullptr);

} // namespace cash
