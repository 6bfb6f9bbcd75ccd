#pragma once
// What purchasing offers the other subsystems, and what it needs of those it does not link. app/
// fills it at start-up (app/ServicosCompras.cpp); a service not installed throws servico::NaoInstalado.

#include "core/Servico.h"

#include <QString>
#include <functional>

class QWidget;

namespace compras {

struct Servicos {
    // The CFOP register of the configuration (T_frmOperacao), shown modally; nothing is read back.
    // Left empty, the entry form's CFOP button stays disabled and the CFOP is typed by code.
    std::function<void(QWidget*)> abrirOperacoes;
    // The supplier's expired products still pending, for a purchase order (the stock's expired-products
    // list preset with the supplier, the branch and the order, every expiry up to the working date):
    // true when the list has products, and then it has been shown modally.
    std::function<bool(QWidget*, const QString& fornecedor, const QString& filial, const QString& pedido)>
        produtosVencidosDoPedido = servico::ausente<bool(QWidget*, const QString&, const QString&, const QString&)>(
            "compras: produtos vencidos do pedido");
};

Servicos& servicos();

} // namespace compras
