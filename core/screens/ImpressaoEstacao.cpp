/*
 * Turns the workstation's loaded parameter into print options, read afresh on each call.
 */
#include "core/screens/ImpressaoEstacao.h"

#include "core/Parametros.h"

report::PrintOptions opcoesImpressaoDaEstacao()
{
    report::PrintOptions o;
    o.usePrintManager = report::usaGerenciador(parametrosAtuais().ecf.texto(QStringLiteral("usargerenciador")));
    return o;
}
