#pragma once
// The printer set-up a workstation may ask for before each receipt (ecf.setupimpressora "S") and the
// character printer offers: the report set-up (print queue and copies) under the caption "Rdprint Setup".

#include "platform/report/Printing.h"

class QWidget;

namespace printing {

// Shows the set-up modally and takes the operator's choices into the options; false when the operator
// cancels, and then nothing is printed.
bool configurarImpressora(report::PrintOptions& opcoes, QWidget* parent = nullptr);

} // namespace printing
