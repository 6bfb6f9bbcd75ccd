// The fiscal printer's services as the program installs them, and the program's clock with instantaneous
// pauses, for every test of this executable.
#include "app/Telas.h"
#include "core/Relogio.h"

namespace {
[[maybe_unused]] const bool servicosFiscaisDoTeste = [] {
    app::instalarServicosFiscal();
    relogio::setEsperaInstantanea(true);
    return true;
}();
} // namespace
