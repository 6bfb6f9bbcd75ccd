// The windows of purchasing.
#include "app/Janelas.h"

#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_FrmFornecedores.h"
#include "purchasing/screens/T_frmPesquisaRFB.h"

namespace app {

void janelasCompras(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmFornecedores>(QStringLiteral("T_FrmFornecedores")));
    l.push_back(janela<T_FrmEntrada>(QStringLiteral("T_FrmEntrada")));
    // As the supplier register's look-up button opens it.
    l.push_back(janela<T_frmPesquisaRFB>(QStringLiteral("T_frmPesquisaRFB")));
}

} // namespace app
