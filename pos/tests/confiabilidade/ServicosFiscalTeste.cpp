// The fiscal printer's services as the program installs them, for every test of this executable.
#include "app/Telas.h"

namespace {
[[maybe_unused]] const bool servicosFiscaisDoTeste = [] {
    app::instalarServicosFiscal();
    return true;
}();
} // namespace
