// The windows of the sales documents: the document list, the items of an old document, the counter
// sale and its interest negotiation.
#include "app/Janelas.h"

#include "sales_documents/screens/T_FrmDocItensAntigos.h"
#include "sales_documents/screens/T_FrmDocs.h"
#include "sales_documents/screens/T_FrmPedido1.h"
#include "sales_documents/screens/T_frmNegociacaoJuros.h"

namespace app {

void janelasDocumentos(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmDocs>(QStringLiteral("T_FrmDocs")));
    l.push_back(janela<T_FrmDocItensAntigos>(QStringLiteral("T_FrmDocItensAntigos")));
    l.push_back(janela<T_FrmPedido1>(QStringLiteral("T_FrmPedido1")));
    l.push_back(janela<T_frmNegociacaoJuros>(QStringLiteral("T_frmNegociacaoJuros")));
}

} // namespace app
