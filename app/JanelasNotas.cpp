// The windows of the invoices.
#include "app/Janelas.h"

#include "invoices/screens/T_frmNotaFiscal.h"
#include "invoices/screens/T_frmSerieNF.h"

namespace app {

void janelasNotas(std::vector<Janela>& l)
{
    // As the menu opens it for a typed invoice.
    l.push_back(janela<T_frmNotaFiscal>(QStringLiteral("T_frmNotaFiscal"), [] {
        auto w = std::make_unique<T_frmNotaFiscal>();
        w->avulsa = true;
        w->arquivovenda = QStringLiteral("vendanf");
        return w;
    }));
    l.push_back(janela<T_frmSerieNF>(QStringLiteral("T_frmSerieNF")));
}

} // namespace app
