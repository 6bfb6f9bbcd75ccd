#pragma once
// The small window of a detail of the cash report ("ver detalhes...").

#include "cash/DetalhesCaixa.h"

class QWidget;

namespace cash {

// Shows the detail modally (its width, usually 340 pixels, tool window, one header row "R$ Valor").
void mostrarDetalhe(const Detalhe& d, QWidget* pai = nullptr);

} // namespace cash
