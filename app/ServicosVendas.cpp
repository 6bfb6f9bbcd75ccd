// The sales reports' links to the other subsystems: the cash reports' sales-by-product buttons, the
// product edit screen's "&Ver vendas", and the cash report's scope read by the open-day listing.
#include "app/Telas.h"

#include "cash/screens/T_FrmCaixaPer.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "products/Servicos.h"
#include "sales_reports/screens/MenuVendas.h"
#include "sales_reports/screens/T_frmRelVendasProdutos.h"
#include "session/T_main.h"

// Returns reports, goals chart and sales by registration date.
#include "sales_reports/screens/MenuDevolucoesMetas.h"

#include <QPointer>

namespace app {

void instalarServicosVendas()
{
    T_FrmCaixaPer::vendasPorProduto = &vendas::vendasPorProdutoPeriodo;
    T_FrmRelCaixa::vendasPorProduto = &vendas::vendasPorProdutoDoDia;
    produtos::servicos().verVendasMensais = &vendas::vendasMensaisDoProduto;
}

void registrarVendas(T_main& m)
{
    vendas::registrarMenu(*m.menu, &m);
    QPointer<T_main> principal(&m);
    T_frmRelVendasProdutos::escopoCaixa = [principal] { return principal ? principal->Tiporel : QString(); };

    // Returns reports, goals chart and sales by registration date.
    vendas::registrarMenuDevolucoesMetas(*m.menu, &m);
}

} // namespace app
