// Purchasing's links to the other subsystems: the CFOP register it opens, and the manufacturers' page
// the product forms open.
#include "app/Telas.h"

#include "config/screens/T_frmOperacao.h"
#include "products/Servicos.h"
#include "stock/Servicos.h"
#include "purchasing/Servicos.h"
#include "purchasing/screens/MenuCompras.h"
#include "stock/screens/T_frmRelProdVenc.h"

namespace app {

void instalarServicosCompras()
{
    compras::servicos().abrirOperacoes = [](QWidget* dono) {
        T_frmOperacao f(dono);
        f.showModal();
    };
    compras::servicos().produtosVencidosDoPedido = [](QWidget* dono, const QString& fornecedor,
                                                      const QString& filial, const QString& pedido) {
        T_frmRelProdVenc f(dono);
        if (!f.prepararPedido(fornecedor, filial, pedido))
            return false;
        f.showModal();
        return true;
    };
    produtos::servicos().abrirFabricantes = [](QWidget* dono) { compras::abrirFornecedores(dono, 1); };
    // The retained products' manufacturer filter: the same page of the supplier register.
    estoque::servicos().abrirFabricantes = [](QWidget* dono) { compras::abrirFornecedores(dono, 1); };
}

} // namespace app
