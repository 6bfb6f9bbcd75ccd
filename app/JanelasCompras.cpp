// The windows of purchasing.
#include "app/Janelas.h"

#include "purchasing/screens/T_FrmDicCod.h"
#include "purchasing/screens/T_FrmEntAberto.h"
#include "purchasing/screens/T_frmImpEntrada.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_frmEntradaItens.h"
#include "purchasing/screens/T_frmImportacaoNFe.h"
#include "purchasing/screens/T_FrmFornecedores.h"
#include "purchasing/screens/T_FrmSugestao.h"
#include "purchasing/screens/T_frmPedCompra.h"
#include "purchasing/screens/T_frmPesquisaRFB.h"

namespace app {

void janelasCompras(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmFornecedores>(QStringLiteral("T_FrmFornecedores")));
    l.push_back(janela<T_FrmEntrada>(QStringLiteral("T_FrmEntrada")));
    // As the supplier register's look-up button opens it.
    l.push_back(janela<T_frmPesquisaRFB>(QStringLiteral("T_frmPesquisaRFB")));
    // The item dialog on an entry of the head office, adding items.
    l.push_back(janela<T_frmEntradaItens>(QStringLiteral("T_frmEntradaItens"), [] {
        ContextoEntrada e;
        e.numero = 1;
        e.filial = QStringLiteral("00001");
        e.fornecedor = QStringLiteral("FORNECEDOR");
        return std::make_unique<T_frmEntradaItens>(e);
    }));
    // The tax-substitution chooser over an empty list.
    l.push_back(janela<T_frmEscolherST>(QStringLiteral("T_frmEscolherST"),
                                        [] { return std::make_unique<T_frmEscolherST>(DataSet()); }));
    l.push_back(janela<T_FrmDicCod>(QStringLiteral("T_FrmDicCod")));
    l.push_back(janela<T_frmCadDicCodigo>(QStringLiteral("T_frmCadDicCodigo")));
    l.push_back(janela<T_frmPedCompra>(QStringLiteral("T_frmPedCompra")));
    // The supplier's last orders, none listed.
    l.push_back(janela<T_frmPedidosCompraAbertos>(QStringLiteral("T_frmPedidosCompraAbertos"),
                                                  [] { return std::make_unique<T_frmPedidosCompraAbertos>(DataSet()); }));
    l.push_back(janela<T_frmImportacaoNFe>(QStringLiteral("T_frmImportacaoNFe")));
    l.push_back(janela<T_FrmEntAberto>(QStringLiteral("T_FrmEntAberto")));
    l.push_back(janela<T_frmImpEntrada>(QStringLiteral("T_frmImpEntrada")));
    l.push_back(janela<T_FrmSugestao>(QStringLiteral("T_FrmSugestao")));
    // The result over an empty suggestion.
    l.push_back(janela<T_Frmsugestao2>(QStringLiteral("T_Frmsugestao2"),
                                       [] { return std::make_unique<T_Frmsugestao2>(DataSet()); }));
}

} // namespace app
