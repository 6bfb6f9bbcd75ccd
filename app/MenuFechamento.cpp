// The till closing, open registers, period totals and daily closing entries of the main window.
#include "app/Telas.h"

#include "core/session/T_main.h"

namespace app {

void registrarFechamento(T_main& m)
{
    (void)m;
}

} // namespace app
