// The cash withdrawal entries of the main window.
#include "app/Telas.h"

#include "core/session/T_main.h"

namespace app {

void registrarSangria(T_main& m)
{
    (void)m;
}

} // namespace app
