#pragma once
// Receipt layout '10' (ImprimirCupomBematechTermica): the sale's lines sent one by one to the thermal
// receipt printer (fiscal/ImpressoraTermica.h) after the logo, then the paper cut and the drawer pulse.
// The printer's port belongs to the main window, which opens it for this layout. Every call's answer is
// checked: at the first one that fails nothing more is sent, and the result tells the operator that
// the receipt did not print (the sale itself is already recorded).

#include "printing/DadosCupom.h"

#include <QString>
#include <vector>

namespace printing {

// One text of the receipt: letter type 1 compressed or 2 normal, underlined, bold; it ends with CR LF.
struct LinhaTermica {
    QString texto;
    int tipoLetra = 2;
    bool sublinhado = false;
    bool negrito = false;
};

// The texts of the receipt in order.
std::vector<LinhaTermica> linhasCupomTermica(const DadosCupom& d);

struct ResultadoTermica {
    int codigo = 1;   // the printer's answer to the call that failed; 1 when all printed
    QString mensagem; // for the operator, empty when all printed
    bool ok() const { return codigo == 1; }
};

ResultadoTermica ImprimirCupomBematechTermica(const DadosCupom& d);

} // namespace printing
