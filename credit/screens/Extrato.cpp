/*
 * Opens the statement as a modal window; abrirExtrato does nothing when the picker returns no
 * customer, and otherwise passes the row to mostrarExtrato.
 */
#include "credit/screens/Extrato.h"

#include "credit/screens/T_frmcrdextrato.h"
#include "customers/Servicos.h"

namespace credito {

void abrirExtrato(QWidget* dono)
{
    const auto r = clientes::servicos().escolherCliente(dono, {});
    if (!r.escolhido || r.vazio())
        return;
    mostrarExtrato(dono, r.cliente);
}

void mostrarExtrato(QWidget* dono, const DataSet& cliente)
{
    T_frmcrdextrato f(cliente, dono);
    f.showModal();
}

} // namespace credito
