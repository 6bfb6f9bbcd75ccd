// The windows in the states that make them grow, each named after its class and the state: a payment
// panel shown beside the payment fields, a register's editors open.
#include "app/Janelas.h"

#include "config/screens/T_FrmDados.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/screens/T_PDV3.h"
#include "products/screens/T_FrmCadProdutos.h"
#include "purchasing/screens/T_FrmFornecedores.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

const std::vector<Janela>& estadosCrescidos()
{
    static const std::vector<Janela> lista = [] {
        std::vector<Janela> l;
        // The payment screen with the store-credit panel open for the whole sum, as the cashier leaves
        // it after typing the sum into "Crediário R$:".
        l.push_back({QStringLiteral("T_PDV3-crediario"), [](const Visita& ver) {
                         QLabel soma(QStringLiteral("52.29"));
                         T_PDV3 pagamento(&soma);
                         exibir(pagamento);
                         pagamento.FormShow();
                         pagamento.dinheiro->setText(QStringLiteral("0.00"));
                         pagamento.crediario->setText(QStringLiteral("52.29"));
                         pagamento.crediarioExit();
                         for (int i = 0; i < 3; ++i)
                             QCoreApplication::processEvents();
                         // Not seen (and the size test fails) unless the panel is there.
                         if (pagamento.PnlCR->isVisible())
                             ver(pagamento);
                         // Cancelled as the cashier does (Esc): the panel's customer check does not run.
                         pagamento.BitCancelaCR->setFocus();
                         pagamento.BitCancelaCRClick();
                         pagamento.hide();
                     }});
        // The supplier register with its entry panel open ("&Novo"), and back on its lists after
        // "&Cancelar": the lists shown again must not grow the window past the screen.
        l.push_back(janela<T_FrmFornecedores>(
            QStringLiteral("T_FrmFornecedores-novo"), [] { return std::make_unique<T_FrmFornecedores>(); },
            [](T_FrmFornecedores& w) { w.BitBtn1->click(); }));
        l.push_back(janela<T_FrmFornecedores>(
            QStringLiteral("T_FrmFornecedores-cancelado"), [] { return std::make_unique<T_FrmFornecedores>(); },
            [](T_FrmFornecedores& w) {
                w.BitBtn1->click();
                QCoreApplication::processEvents();
                w.btCancelaFor->click();
            }));
        // The company form as the first start opens it (the README's first day clicks its captions).
        l.push_back(janela<T_FrmDados>(QStringLiteral("T_FrmDados-primeiraempresa"),
                                       [] { return std::make_unique<T_FrmDados>(T_FrmDados::Modo::PrimeiraEmpresa); }));
        // The product form after "Confirmar", as the README's first day leaves it for the next product: the
        // line of the fields kept from the last one shows above the tabs, over the first page.
        l.push_back({QStringLiteral("T_FrmCadProdutos-mantidos"), [](const Visita& ver) {
                         T_FrmCadProdutos w;
                         w.filialTexto = QStringLiteral("00001 MATRIZ");
                         exibir(w);
                         w.Edit3->setText(QStringLiteral("AGUA MINERAL 500ML"));
                         w.txtncm->setText(QStringLiteral("22011000"));
                         w.txtparmax->setText(QStringLiteral("3"));
                         w.txtcusto->setText(QStringLiteral("1.00000"));
                         w.txtmargem->setText(QStringLiteral("50.00"));
                         w.txtpreco->setText(QStringLiteral("1.50"));
                         w.EditGrupo->setCurrentText(QStringLiteral("MERCEARIA"));
                         w.Editsubgrupo->setCurrentText(QStringLiteral("GRÃOS"));
                         {
                             // "Produto cadastrado com sucesso !" is answered as the operator does.
                             ui::ScopedModalHandler ok([](QDialog& d) {
                                 return int(qobject_cast<T_frmMensagens*>(&d) ? QDialog::Accepted
                                                                              : QDialog::Rejected);
                             });
                             w.btConfirmar->click();
                         }
                         for (int i = 0; i < 3; ++i)
                             QCoreApplication::processEvents();
                         // Not seen (and the size test fails) unless the line is there.
                         if (w.lblMantidos->isVisible())
                             ver(w);
                         w.hide();
                     }});
        return l;
    }();
    return lista;
}

} // namespace app
