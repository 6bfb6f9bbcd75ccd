/*
 * Opens the platform's printer set-up and copies the choices into the caller's options only when
 * the dialog returns some.
 */
#include "printing/screens/ConfiguracaoImpressora.h"

#include "platform/report/PrinterSetup.h"

namespace printing {

bool configurarImpressora(report::PrintOptions& opcoes, QWidget* parent)
{
    const auto escolhidas = report::configurarImpressora(opcoes, parent, QStringLiteral("Rdprint Setup"));
    if (!escolhidas)
        return false;
    opcoes = *escolhidas;
    return true;
}

} // namespace printing
