#include "session/EncerramentoPorSinal.h"

#include "core/DataModules.h"
#include "core/InstanciaUnica.h"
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

void encerrarPorSinal(int)
{
    // The operator's working period, when the main window is up.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* principal = qobject_cast<T_main*>(w);
        if (!principal || !principal->isVisible())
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
    if (terminarProcesso)
        terminarProcesso(0);
}

} // namespace session
