/*
 * Holds the sale state shared by the cash-desk screens; limparEntrega resets the delivery flag and
 * its texts together.
 */
#include "pos/screens/GlobaisVenda.h"

int glb_preVenda = 0;
int glb_numeroPreVenda = 0;
int glb_preVendaInalterada = 1;

int glb_entrega = 0;
QString glb_observacaoEntrega;
QString glb_responsavelEntrega;
QString glb_enderecoEntrega;
QString glb_numeroEntrega;
QString glb_bairroEntrega;
QString glb_cepEntrega;
QString glb_cidadeEntrega;
QString glb_horaEntrega;
QString glb_dataEntrega;
QString glb_ufEntrega;

namespace pos {

std::optional<TrocoDaVenda> ultimoTroco;

void limparEntrega()
{
    glb_entrega = 0;
    // A new delivery text has to join this list, or its value stays behind for the next sale.
    for (QString* t :
         {&glb_observacaoEntrega, &glb_responsavelEntrega, &glb_enderecoEntrega, &glb_numeroEntrega, &glb_bairroEntrega,
          &glb_cepEntrega, &glb_cidadeEntrega, &glb_horaEntrega, &glb_dataEntrega, &glb_ufEntrega})
        t->clear();
}

} // namespace pos
