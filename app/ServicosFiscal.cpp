// The fiscal subsystem's services: the workstation's printer, the showing of its answers, the end of
// the program, and the sound of the workstation's beeps.
#include "app/Telas.h"

#include "core/Relogio.h"
#include "fiscal/Servicos.h"
#include "fiscal/Som.h"
#include "fiscal/screens/FiscalGlobals.h"
#include "session/T_main.h"

#include <QApplication>

namespace app {

void instalarServicosFiscal()
{
    fiscal::Servicos& s = fiscal::servicos();
    s.impressora = &fiscal::impressoraAtual;
    s.mostrarRetorno = &fiscal::mostrarRetorno;
    // A checkout that cannot go on (the printer answered NAK, a recording left unfinished) ends the
    // program: a refusal to go on.
    s.encerrarPrograma = [] {
        if (T_main::terminarAplicacao)
            T_main::terminarAplicacao(1);
    };
    // The workstation's beeps sound and last their time on the program's clock.
    fiscal::usarSaidaSom([](int, int duracao) {
        QApplication::beep();
        relogio::esperar(duracao);
    });
}

} // namespace app
