// The cash desk from the main window: "&2 - PDV" (Action45) after the fiscal-printer gate, F10 (the
// menu's key handler passes its own gate first).
#include "app/Telas.h"

#include "core/DataModules.h"
#include "core/access/screens/MenuPrincipal.h"
#include "core/access/screens/PortoesVenda.h"
#include "session/T_main.h"
#include "pos/T_PDV.h"

namespace app {

namespace {
QString parametroVenda(const char* nome)
{
    const DataSet& cf = _dm().ClientDataSetCf;
    const QString n = QLatin1String(nome);
    return cf.isEmpty() || !cf.hasField(n) ? QString() : cf.field(0, n).asString();
}
} // namespace

void abrirPdv(T_main& m)
{
    {
        T_PDV f(&m);
        f.showModal();
    }
    // The till may have been closed from the cash desk.
    m.aplicarMenu();
}

void registrarPdv(T_main& m)
{
    T_main* janela = &m;
    m.menu->registrar(QStringLiteral("Action45"), [janela] {
        const acesso::ParametrosVenda p{parametroVenda("EmitirNF_e"), parametroVenda("emissornfe")};
        if (acesso::podeAbrirCaixaPeloMenu(p))
            abrirPdv(*janela);
    });
    m.menu->registrar(QStringLiteral("F10"), [janela] { abrirPdv(*janela); });
}

} // namespace app
