// The checkout on the main window: its menu entries, and the cash desk opened from the till's start.
#include "app/Telas.h"

#include "pos/screens/MenuPdv.h"
#include "session/T_main.h"

namespace app {

void abrirPdv(T_main& m)
{
    pos::abrirPdv(&m);
    // The till may have been closed from the cash desk.
    m.aplicarMenu();
}

void registrarPdv(T_main& m)
{
    T_main* janela = &m;
    pos::registrarMenu(*m.menu, janela, [janela] { janela->aplicarMenu(); });
}

} // namespace app
