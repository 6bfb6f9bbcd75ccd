#pragma once
// Opening the customer's credit statement: the customer picker first, then the statement of the
// chosen customer, shown modally and freed when it closes.
//
//   credito::abrirExtrato(this);                  // picker, then the statement
//   credito::mostrarExtrato(this, clienteRow);     // a customer already chosen (full clientes row)

#include "platform/db/DataSet.h"

class QWidget;

namespace credito {

void abrirExtrato(QWidget* dono);
void mostrarExtrato(QWidget* dono, const DataSet& cliente);

} // namespace credito
