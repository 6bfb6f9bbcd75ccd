#include "session/EncerramentoPorSinal.h"

#include "core/DataModules.h"
#include "core/InstanciaUnica.h"
#include "session/PosseEstacao.h"
#include "session/T_main.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace session {

std::function<void(int codigo)> terminarProcesso = [](int codigo) {
    std::fflush(nullptr);
    std::_Exit(codigo);
};

void encerrarPrograma(int codigo)
{
    // The operator's working period, when the main window is up (or on its way up: the first show's
    // checks end the program too) and was not ended yet.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* principal = qobject_cast<T_main*>(w);
        if (!principal || !principal->isVisible() || principal->sessaoEncerrada())
            continue;
        try {
            principal->encerrarSessao();
        } catch (const std::exception&) {
            // The server is gone as well: the session's mark stays, as after a power cut.
        }
    }
    for (DataModule* m : createdDataModules()) {
        m->connection().close();
        if (auto* zk = dynamic_cast<T_dm14*>(m))
            zk->connectZK.close();
    }
    InstanciaUnica::liberarDestaCopia();
    PosseEstacao::liberarDestaCopia();
    if (terminarProcesso)
        terminarProcesso(codigo);
}

void encerrarPorSinal(int)
{
    encerrarPrograma(0);
}

} // namespace session
