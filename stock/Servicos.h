#pragma once
// What stock control needs of other subsystems' windows, which it does not link. app/ fills it at
// start-up (app/ServicosProdutos.cpp); a window left empty keeps its button visible and disabled.
//
//   if (auto c = estoque::servicos().escolherCliente(this)) txtCliente->setText(c->codigo);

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
    // The customer picker: the customer chosen, nothing when none was.
    std::function<std::optional<ClienteEscolhido>(QWidget*)> escolherCliente;
    // The manufacturers' page of the supplier register, shown modally.
    std::function<void(QWidget*)> abrirFabricantes;
};

Servicos& servicos();

} // namespace estoque
