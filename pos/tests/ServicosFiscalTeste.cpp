// The fiscal printer's services as the program installs them (app::instalarServicosFiscal), for every
// test of this executable.
#include "fiscal/Servicos.h"
#include "fiscal/screens/FiscalGlobals.h"

namespace {
[[maybe_unused]] const bool servicosFiscaisDoTeste = [] {
    fiscal::servicos().impressora = &fiscal::impressoraAtual;
    fiscal::servicos().mostrarRetorno = &fiscal::mostrarRetorno;
    fiscal::servicos().encerrarPrograma = &fiscal::encerrarPrograma;
    return true;
}();
} // namespace
