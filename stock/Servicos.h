#pragma once
// What stock control needs of other subsystems' windows, which it does not link. app/ fills it at
// start-up (app/ServicosNotas.cpp, app/ServicosProdutos.cpp); a window left empty keeps its button
// visible and disabled.
//
//   if (auto c = estoque::servicos().escolherCliente(this)) txtCliente->setText(c->codigo);

#include "platform/db/DataSet.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace estoque {

struct ClienteEscolhido {
    QString codigo;
    QString nome;
};

struct Servicos {
    // The CFOP register (T_frmOperacao) as a picker: the chosen nfoperacao row (codigo, descricao),
    // empty when none was chosen. Left empty, the CFOP buttons stay disabled and the CFOP is typed by
    // its code.
    std::function<DataSet(QWidget*)> escolherOperacao;
    // The customer picker: the customer chosen, nothing when none was.
    std::function<std::optional<ClienteEscolhido>(QWidget*)> escolherCliente;
    // The manufacturers' page of the supplier register, shown modally.
    std::function<void(QWidget*)> abrirFabricantes;
};

Servicos& servicos();

} // namespace estoque
