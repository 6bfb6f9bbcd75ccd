// The windows of the sales documents: the document list, the items of an old document, the counter
// sale and its interest negotiation, the product return and its list, the items of a document, the
// items to deliver, the delivery data, the pre-sale brought to the cash desk, the open pre-sales list,
// the DAV list and the tender proposals, the customer purchase history and the external pre-sales.
#include "app/Janelas.h"

#include "sales_documents/screens/T_FrmDocItens.h"
#include "sales_documents/screens/T_FrmDocItensAntigos.h"
#include "sales_documents/screens/T_FrmDocs.h"
#include "sales_documents/screens/T_FrmPedido1.h"
#include "sales_documents/screens/T_FrmPreVenda.h"
#include "sales_documents/screens/T_frmContDevolucao.h"
#include "sales_documents/screens/T_frmDAVAbertos.h"
#include "sales_documents/screens/T_frmHistoricoCompraCliente.h"
#include "sales_documents/screens/T_frmLicitacao.h"
#include "sales_documents/screens/T_frmNegociacaoJuros.h"
#include "sales_documents/screens/T_frmRomaneio.h"
#include "sales_documents/screens/T_frmRomaneioCarregamento.h"
#include "sales_documents/screens/T_frmTransportadoras.h"
#include "sales_documents/screens/T_frmveiculos.h"
#include "sales_documents/screens/T_frmPreVendaExterna.h"
#include "sales_documents/screens/T_frmaentregar.h"
#include "sales_documents/screens/T_frmdevolucao.h"
#include "sales_documents/screens/T_frmpreaberto.h"

namespace app {

void janelasDocumentos(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmDocs>(QStringLiteral("T_FrmDocs")));
    l.push_back(janela<T_FrmDocItensAntigos>(QStringLiteral("T_FrmDocItensAntigos")));
    l.push_back(janela<T_FrmPedido1>(QStringLiteral("T_FrmPedido1")));
    l.push_back(janela<T_frmNegociacaoJuros>(QStringLiteral("T_frmNegociacaoJuros")));
    l.push_back(janela<T_frmdevolucao>(QStringLiteral("T_frmdevolucao")));
    l.push_back(janela<T_frmContDevolucao>(QStringLiteral("T_frmContDevolucao")));
    l.push_back(janela<T_FrmDocItens>(QStringLiteral("T_FrmDocItens")));
    l.push_back(janela<T_frmaentregar>(QStringLiteral("T_frmaentregar")));
    l.push_back(janela<T_frmEntrega>(QStringLiteral("T_frmEntrega")));
    l.push_back(janela<T_FrmPreVenda>(QStringLiteral("T_FrmPreVenda"), [] { return std::make_unique<T_FrmPreVenda>(nullptr); }));
    l.push_back(janela<T_frmpreaberto>(QStringLiteral("T_frmpreaberto")));
    l.push_back(janela<T_frmDAVAbertos>(QStringLiteral("T_frmDAVAbertos")));
    l.push_back(janela<T_frmLicitacao>(QStringLiteral("T_frmLicitacao")));
    l.push_back(janela<T_frmHistoricoCompraCliente>(QStringLiteral("T_frmHistoricoCompraCliente")));
    l.push_back(janela<T_frmTransportadoras>(QStringLiteral("T_frmTransportadoras")));
    l.push_back(janela<T_frmTranspCad>(QStringLiteral("T_frmTranspCad")));
    l.push_back(janela<T_frmveiculos>(QStringLiteral("T_frmveiculos")));
    l.push_back(janela<T_frmVeicCad>(QStringLiteral("T_frmVeicCad")));
    l.push_back(janela<T_frmRomaneio>(QStringLiteral("T_frmRomaneio")));
    l.push_back(janela<T_frmRomaneioCarregamento>(QStringLiteral("T_frmRomaneioCarregamento")));
    l.push_back(janela<T_frmPreVendaExterna>(QStringLiteral("T_frmPreVendaExterna"),
                                             [] { return std::make_unique<T_frmPreVendaExterna>(DataSet()); }));
}

} // namespace app
