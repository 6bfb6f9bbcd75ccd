#pragma once
// What purchasing offers the other subsystems, and what it needs of those it does not link. app/
// fills it at start-up (app/ServicosCompras.cpp); a service not installed throws servico::NaoInstalado.

#include "core/Servico.h"

#include <functional>

class QWidget;

namespace compras {

struct Servicos {
    // The CFOP register of the configuration (T_frmOperacao), shown modally; nothing is read back.
    // Left empty, the entry form's CFOP button stays disabled and the CFOP is typed by code.
    std::function<void(QWidget*)> abrirOperacoes;
};

Servicos& servicos();

} // namespace compras
