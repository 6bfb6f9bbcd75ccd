#include "pos/tests/ServicosPdvTeste.h"

#include "app/Telas.h"
#include "pos/Servicos.h"
#include "printing/Servicos.h"

namespace postest {

void instalarServicosPdv()
{
    // The program's services, then no receipt printer and no fiscal-printer menu: the tests read the
    // recorded rows and the printer's tape.
    app::instalarServicosPdv();
    printing::servicos().imprimirRecibo = [](const QString&, const printing::DadosRecibo&) {};
    pos::servicos().menuECF = [](QWidget*) {};
}

namespace {
[[maybe_unused]] const bool servicosDoTeste = [] {
    instalarServicosPdv();
    return true;
}();
} // namespace

} // namespace postest
