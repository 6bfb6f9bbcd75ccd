// tolv: the program of every workstation. Its working folder is the program folder $TOLV_HOME.

#include "app/Telas.h"
#include "core/screens/Inicializacao.h"
#include "session/AplicacaoTolv.h"
#include "session/EncerramentoPorSinal.h"
#include "session/T_frmLogin.h"
#include "session/T_frmPOS.h"
#include "platform/files/Paths.h"
#include "platform/ui/FimPorSinal.h"
#include "platform/ui/ModalHook.h"

#include <QDir>

int main(int argc, char** argv)
{
    AplicacaoTolv app(argc, argv);
    // A shutdown, the session's end or Ctrl+C ends the program cleanly from whichever window is open.
    ui::instalarFimPorSinal(session::encerrarPorSinal);
    QDir::setCurrent(paths::home());
    Inicializacao inicio;
    if (app.arguments().contains(QStringLiteral("--reinicio")))
        inicio.esperaInstancia = 15000; // the copy that logged off is still ending
    const ResultadoInicio r = inicio.executar();
    if (r == ResultadoInicio::TerminalPOS) {
        // The reprint terminal: no login, only the reprint window; closing it ends the program.
        app::instalarTelas();
        T_frmPOS pos;
        ui::execModal(pos);
        return 0;
    }
    if (r != ResultadoInicio::Login)
        return 1;
    app::instalarTelas();
    T_frmLogin login;
    login.showModal();
    return 0;
}
