#pragma once
// The small windows that split a value of the cash report into its parts ("ver detalhes..."): a
// caption, a height and the rows of label and value. The rows are computed here; the screens' window only
// shows them in a read-only grid.

#include "cash/ResumoCaixa.h"
#include "cash/TotaisPeriodo.h"

#include <QString>
#include <vector>

namespace cash {

enum class DetalheCaixa {
    Saldo,
    Entradas,
    Cheques,
    Cartao,
    Crediario,
    Recebimento,
    TotalVendas,
    JurosRecebidos,
    Devolucoes,
    Renegociacoes,
    Perdao,
    DescontosRecebimento
};

struct LinhaDetalhe {
    QString rotulo;
    QString valor; // "##0.00", a sub-heading, or "***" for a masked value
};

struct Detalhe {
    QString titulo;
    int altura = 100;
    std::vector<LinhaDetalhe> linhas;
    int largura = 340;
};

Detalhe detalhe(DetalheCaixa qual, const ResumoCaixa& r, bool relvendas);
// The same windows over the totals of the registers closed in a period (no masked values there).
Detalhe detalhe(DetalheCaixa qual, const TotaisPeriodo& t);

} // namespace cash
