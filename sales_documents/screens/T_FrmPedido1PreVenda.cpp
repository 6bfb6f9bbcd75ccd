// The counter sale's pre-sale retrieval ("Importar Pré-venda", F10).

#include "sales_documents/screens/T_FrmPedido1.h"
#include "sales_documents/screens/T_FrmPreVenda.h"

#include "core/access/Access.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/T_frmMensagens.h"

void T_FrmPedido1::importarPreVenda(bool porTecla)
{
    // Refused while the sale grid holds lines; this path returns without calling soma().
    if (modelo_->rowCount() > 0) {
        T_frmMensagens::Informacao(QStringLiteral("Vendas não finalizadas, finalize primeiro !"));
        return;
    }
    // Only the key is stopped by this check, and only with a printer and without the right.
    // Afterwards soma() runs whether the message or the dialog was shown.
    if (porTecla && temImpressora() && !acesso::temDireito(QStringLiteral("vendecfprevenda"))) {
        T_frmMensagens::Informacao(QStringLiteral("Favor ativar a opção \"Imprimir Cupom Fiscal na Pré-Venda\"."));
    } else {
        T_FrmPreVenda f(this, this);
        f.showModal();
    }
    soma();
}
