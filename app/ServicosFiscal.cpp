// The fiscal subsystem's services: the workstation's printer and the showing of its answers.
#include "app/Telas.h"

#include "fiscal/Servicos.h"
#include "fiscal/screens/FiscalGlobals.h"

namespace app {

void instalarServicosFiscal()
{
    fiscal::Servicos& s = fiscal::servicos();
    s.impressora = &fiscal::impressoraAtual;
    s.mostrarRetorno = &fiscal::mostrarRetorno;
    s.encerrarPrograma = &fiscal::encerrarPrograma;
}

} // namespace app
