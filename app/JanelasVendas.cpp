// The windows of the seller register and the sales reports.
#include "app/Janelas.h"

#include "sales_reports/screens/T_FrmVendedores.h"

namespace app {

void janelasVendas(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmVendedores>(QStringLiteral("T_FrmVendedores")));
}

} // namespace app
