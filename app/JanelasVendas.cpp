// The windows of the seller register and the sales reports.
#include "app/Janelas.h"

#include "sales_reports/screens/T_FrmVendedores.h"
#include "sales_reports/screens/T_frmGrafVendMensal.h"
#include "sales_reports/screens/T_frmRelVendasProdutos.h"
#include "sales_reports/screens/T_frmVendasMensal.h"
#include "sales_reports/screens/T_frmquery.h"

namespace app {

void janelasVendas(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmVendedores>(QStringLiteral("T_FrmVendedores")));
    l.push_back(janela<T_frmRelVendasProdutos>(QStringLiteral("T_frmRelVendasProdutos")));
    l.push_back(janela<T_frmquery>(QStringLiteral("T_frmquery")));
    l.push_back(janela<T_frmVendasMensal>(
        QStringLiteral("T_frmVendasMensal"), [] { return std::make_unique<T_frmVendasMensal>(); },
        [](T_frmVendasMensal& m) { m.btProcessaVendasClick(); }));
    l.push_back(janela<T_frmGrafVendMensal>(QStringLiteral("T_frmGrafVendMensal"), [] {
        vendasmensal::Meses m;
        for (int i = 0; i < 12; ++i)
            m.venda[size_t(i)] = Currency::fromUnits(1000 + 150 * i);
        return std::make_unique<T_frmGrafVendMensal>(m);
    }));
}

} // namespace app
