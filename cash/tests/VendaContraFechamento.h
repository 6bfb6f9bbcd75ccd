#pragma once
// A sale recorded at a cash desk (pos::gravarVenda, after whatever the desk writes first) and the branch's
// daily closing on two workstations, in an order the test chooses: released together, or held at the
// recording's steps so that one order is certain.

#include "platform/db/Connection.h"
#include "platform/testkit/Concorrencia.h"

#include <functional>
#include <vector>

namespace cashtest {

enum class OrdemVendaFechamento {
    AoMesmoTempo,            // both released at once: either may come first
    VendaAntes,              // the closing starts once the sale has returned
    FechamentoDuranteAVenda, // the whole closing runs while the sale's transaction is open before its header
    VendaDuranteOFechamento, // the sale holds every row it wrote, uncommitted, until the closing waits for them
};

const char* nome(OrdemVendaFechamento ordem);

struct DesfechoVendaFechamento {
    std::vector<testkit::DesfechoEstacao> estacoes; // the closing's, then the sale's
    int fechamento = -1;                            // the closing's ResultadoFechamentoDiario; -1: none
    int documento = 0;                              // what the sale returned
    bool fechamentoEsperou = false;                 // the closing waited for a row lock of the sale
};

// Runs the closing (cashtest::opcoesFechamento) on one workstation and `venda` on another in the order.
DesfechoVendaFechamento venderEFechar(OrdemVendaFechamento ordem, const std::function<int(Connection&)>& venda);

} // namespace cashtest
