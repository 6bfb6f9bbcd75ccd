// The product catalogue's entries of the main window (registered by the catalogue itself).
#include "app/Telas.h"

#include "session/T_main.h"
#include "products/MenuProdutos.h"

namespace app {

void registrarProdutos(T_main& m)
{
    produtos::registrarMenu(*m.menu, &m);
}

} // namespace app
