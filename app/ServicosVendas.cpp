// The sales reports' links to the other subsystems: the cash reports' sales-by-product buttons, the
// product edit screen's "&Ver vendas", and the cash report's scope read by the open-day listing.
#include "app/Telas.h"

#include "cash/screens/T_FrmCaixaPer.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "products/Servicos.h"
#include "sales_reports/screens/MenuVendas.h"
#include "sales_reports/screens/T_frmRelVendasProdutos.h"
#include "session/T_main.h"

// Commissions: their menu entries and their payment through the cash withdrawal window.
#include "cash/screens/T_FrmSangria.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/MenuComissoes.h"

#include <QComboBox>
#include <QLineEdit>
// Returns reports, goals chart and sales by registration date.
#include "sales_reports/screens/MenuDevolucoesMetas.h"

#include <QPointer>

namespace app {

void instalarServicosVendas()
{
    T_FrmCaixaPer::vendasPorProduto = &vendas::vendasPorProdutoPeriodo;
    T_FrmRelCaixa::vendasPorProduto = &vendas::vendasPorProdutoDoDia;
    produtos::servicos().verVendasMensais = &vendas::vendasMensaisDoProduto;

    // Commission payment: the withdrawal window in mode "S" with the remainder and the commission
    // sub-account, both account boxes locked (the window then posts once and closes).
    comissao::abrirSangriaComissao = [](QWidget* pai, const comissao::PagamentoComissao& p) {
        T_FrmSangria f(pai);
        f.sangria = QStringLiteral("S");
        f.txtValor->setText(p.valor);
        f.cboconta->clear();
        f.cboconta->addItem(p.conta);
        f.cboconta->setCurrentIndex(0);
        f.cbosubconta->clear();
        f.cbosubconta->addItem(p.subconta);
        f.cbosubconta->setCurrentIndex(0);
        f.cboconta->setEnabled(false);
        f.cbosubconta->setEnabled(false);
        // A payment on receivables pays exactly the commission of the instalments it marks: its
        // value stays as computed.
        f.parcelasComissao = p.parcelas;
        if (!p.parcelas.empty())
            f.txtValor->setEnabled(false);
        if (!p.historico.isEmpty())
            f.txtHistorico->setText(p.historico);
        f.showModal();
    };
}

void registrarVendas(T_main& m)
{
    vendas::registrarMenu(*m.menu, &m);
    comissao::registrarMenu(*m.menu, &m);
    QPointer<T_main> principal(&m);
    T_frmRelVendasProdutos::escopoCaixa = [principal] { return principal ? principal->Tiporel : QString(); };

    // Returns reports, goals chart and sales by registration date.
    vendas::registrarMenuDevolucoesMetas(*m.menu, &m);
}

} // namespace app
