#pragma once
// What stock control needs of the subsystems it does not link. app/ fills it at start-up
// (app/ServicosEstoque.cpp).

#include "platform/db/DataSet.h"

#include <functional>

class QWidget;

namespace estoque {

struct Servicos {
    // The CFOP register (T_frmOperacao) as a picker: the chosen nfoperacao row (codigo, descricao),
    // empty when none was chosen. Left empty, the CFOP buttons stay disabled and the CFOP is typed by
    // its code.
    std::function<DataSet(QWidget*)> escolherOperacao;
};

Servicos& servicos();

} // namespace estoque
