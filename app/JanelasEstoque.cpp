// The windows of stock control.
#include "app/Janelas.h"

#include "stock/screens/T_FrmAcerto.h"
#include "stock/screens/T_FrmConTran.h"
#include "stock/screens/T_frmRelAcertoProd.h"
#include "stock/screens/T_frmRelDepPrat.h"
#include "stock/screens/T_frmRelReposicao.h"
#include "stock/screens/T_frmReposicao.h"
#include "stock/screens/T_FrmRelBalanco.h"
#include "stock/screens/T_FrmTranAber.h"
#include "stock/screens/T_FrmTransf.h"
#include "stock/screens/T_frmContPerdas.h"
#include "stock/screens/T_frmPerdasDoacoes.h"
#include "stock/screens/T_frmProdVenc.h"
#include "stock/screens/T_frmRelProdPerdas.h"
#include "stock/screens/T_frmRelProdVenc.h"
#include "stock/screens/T_frmAssistenciaInc.h"
#include "stock/screens/T_frmTransfFinalizadas.h"
#include "stock/screens/T_frmAssistencia.h"
#include "stock/screens/T_frmCustoAcmFilial.h"
#include "stock/screens/T_frmCustoAcumGrp.h"
#include "stock/screens/T_frmRelProdRet.h"
#include "stock/screens/T_frmbalanco.h"
#include "stock/screens/T_frmrelBalancoDiario.h"
#include "tax_files/screens/T_frmAnaliseCadastros.h"
#include "tax_files/screens/T_frmExportadorContabil.h"
#include "tax_files/screens/T_FrmSEF.h"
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
    // The companies' register with its edit panel open for a new company, as "&Novo" leaves it.
    l.push_back(janela<T_frmAssistencia>(
        QStringLiteral("T_frmAssistencia"), [] { return std::make_unique<T_frmAssistencia>(); },
        [](T_frmAssistencia& w) { w.btNovoClick(); }));
    // The retained products with the return panel open, as "&Retornar " leaves it.
    l.push_back(janela<T_frmRelProdRet>(
        QStringLiteral("T_frmRelProdRet"), [] { return std::make_unique<T_frmRelProdRet>(); },
        [](T_frmRelProdRet& w) {
            w.btPesquisarClick();
            if (!w.lista.isEmpty())
                w.btretornarClick();
        }));
    l.push_back(janela<T_frmCustoAcumGrp>(QStringLiteral("T_frmCustoAcumGrp")));
    l.push_back(janela<T_frmCustoAcmFilial>(QStringLiteral("T_frmCustoAcmFilial")));
    // The stock count with its entry panel open, as "&Digitar" leaves it.
    l.push_back(janela<T_frmbalanco>(
        QStringLiteral("T_frmbalanco"), [] { return std::make_unique<T_frmbalanco>(); },
        [](T_frmbalanco& w) { w.btDigitarClick(); }));
    l.push_back(janela<T_FrmRelBalanco>(QStringLiteral("T_FrmRelBalanco")));
    // The adjustment with its entry panel open, as "&Digitar" leaves it.
    l.push_back(janela<T_FrmAcerto>(
        QStringLiteral("T_FrmAcerto"), [] { return std::make_unique<T_FrmAcerto>(); },
        [](T_FrmAcerto& w) { w.btDigitarClick(); }));
    l.push_back(janela<T_frmRelAcertoProd>(QStringLiteral("T_frmRelAcertoProd")));
    // The replenishment with its entry panel open, as "Criar &Nova" leaves it.
    l.push_back(janela<T_frmReposicao>(
        QStringLiteral("T_frmReposicao"), [] { return std::make_unique<T_frmReposicao>(); },
        [](T_frmReposicao& w) { w.btDigitarClick(); }));
    l.push_back(janela<T_frmRelReposicao>(QStringLiteral("T_frmRelReposicao")));
    l.push_back(janela<T_frmRelDepPrat>(QStringLiteral("T_frmRelDepPrat")));
    // The transfer form with its item panel open, as "&Digitar" leaves it.
    l.push_back(janela<T_FrmTransf>(QStringLiteral("T_FrmTransf")));
    l.push_back(janela<T_FrmTranAber>(QStringLiteral("T_FrmTranAber")));
    l.push_back(janela<T_frmContPerdas>(QStringLiteral("T_frmContPerdas")));
    l.push_back(janela<T_frmPerdasDoacoes>(QStringLiteral("T_frmPerdasDoacoes")));
    l.push_back(janela<T_frmRelProdPerdas>(QStringLiteral("T_frmRelProdPerdas")));
    // The expired-products document with its entry panel open, as "&Digitar" leaves it.
    l.push_back(janela<T_frmProdVenc>(
        QStringLiteral("T_frmProdVenc"), [] { return std::make_unique<T_frmProdVenc>(); },
        [](T_frmProdVenc& w) { w.pnlDigitar->setVisible(true); }));
    // The follow-up with its settlement panel open.
    l.push_back(janela<T_frmRelProdVenc>(
        QStringLiteral("T_frmRelProdVenc"), [] { return std::make_unique<T_frmRelProdVenc>(); },
        [](T_frmRelProdVenc& w) { w.pnlDestino->setVisible(true); }));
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
    l.push_back(janela<T_FrmSEF>(QStringLiteral("T_FrmSEF")));
}

} // namespace app
