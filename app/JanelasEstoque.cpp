// The windows of stock control.
#include "app/Janelas.h"

#include "stock/screens/T_FrmConTran.h"
#include "stock/screens/T_FrmRelBalanco.h"
#include "stock/screens/T_FrmTranAber.h"
#include "stock/screens/T_FrmTransf.h"
#include "stock/screens/T_frmAssistenciaInc.h"
#include "stock/screens/T_frmTransfFinalizadas.h"
#include "stock/screens/T_frmbalanco.h"
#include "stock/screens/T_frmrelBalancoDiario.h"
#include "tax_files/screens/T_frmAnaliseCadastros.h"
#include "tax_files/screens/T_frmExportadorContabil.h"
#include "tax_files/screens/T_frmInventario.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace app {

void janelasEstoque(std::vector<Janela>& l)
{
    // As the product register opens it for its selected product.
    l.push_back(janela<T_frmAssistenciaInc>(QStringLiteral("T_frmAssistenciaInc"), [] {
        auto w = std::make_unique<T_frmAssistenciaInc>();
        w->txtcodigo->setText(QStringLiteral("3001"));
        w->txtcodigo->setEnabled(false);
        w->lblProduto->setText(QStringLiteral("CAMISA POLO"));
        return w;
    }));
    // The stock count with its entry panel open, as "&Digitar" leaves it.
    l.push_back(janela<T_frmbalanco>(
        QStringLiteral("T_frmbalanco"), [] { return std::make_unique<T_frmbalanco>(); },
        [](T_frmbalanco& w) { w.btDigitarClick(); }));
    l.push_back(janela<T_FrmRelBalanco>(QStringLiteral("T_FrmRelBalanco")));
    // The transfer form with its item panel open, as "&Digitar" leaves it.
    l.push_back(janela<T_FrmTransf>(QStringLiteral("T_FrmTransf")));
    l.push_back(janela<T_FrmTranAber>(QStringLiteral("T_FrmTranAber")));
    // The two lists with their queries run.
    l.push_back(janela<T_frmTransfFinalizadas>(
        QStringLiteral("T_frmTransfFinalizadas"), [] { return std::make_unique<T_frmTransfFinalizadas>(); },
        [](T_frmTransfFinalizadas& w) { w.btOkClick(); }));
    l.push_back(janela<T_FrmConTran>(
        QStringLiteral("T_FrmConTran"), [] { return std::make_unique<T_FrmConTran>(); },
        [](T_FrmConTran& w) {
            w.cboDestinoEnter();
            w.cboDestino->setCurrentIndex(0);
            w.BitBtn1Click();
        }));
    l.push_back(janela<T_frmrelBalancoDiario>(QStringLiteral("T_frmrelBalancoDiario")));
    l.push_back(janela<T_frmInventario>(QStringLiteral("T_frmInventario")));
    // With the head office's products analysed and the first line's detail shown.
    l.push_back(janela<T_frmAnaliseCadastros>(
        QStringLiteral("T_frmAnaliseCadastros"), [] { return std::make_unique<T_frmAnaliseCadastros>(); },
        [](T_frmAnaliseCadastros& w) {
            w.rbProdutos->click();
            w.btAnaliseClick();
            w.sgMasterSelectCell(0);
        }));
    l.push_back(janela<T_frmExportadorContabil>(QStringLiteral("T_frmExportadorContabil")));
}

} // namespace app
