// The windows of the cash (till, withdrawals, closings), of the cash desk and of its fiscal printer.
#include "app/Janelas.h"

#include "cash/screens/T_FrmAberCaixa.h"
#include "cash/screens/T_FrmCaixAber.h"
#include "cash/screens/T_FrmCaixaPer.h"
#include "cash/screens/T_FrmFecdiario.h"
#include "cash/screens/T_frmArquivoMorto.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "cash/screens/T_FrmSangria.h"
#include "cash/screens/T_frmConsDesp.h"
#include "core/Globals.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/screens/T_FrmMenuECF.h"
#include "fiscal/screens/T_frmDigitacao60m60a.h"
#include "fiscal/screens/T_frmmapaResumoECF.h"
#include "fiscal/screens/TelasExportacaoECF.h"
#include "platform/db/Connection.h"
#include "pos/screens/T_FrmConsultaPrecos.h"
#include "pos/screens/T_PDV.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"
#include "pos/screens/T_frmVendaPadronizada.h"
#include "pos/screens/T_frmkit.h"
#include "pos/screens/T_frmAliquotaDif.h"
#include "pos/VendaAtual.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

namespace {

void tecla(QWidget* alvo, int key, const QString& texto = QString())
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &e);
}

// Types a text key by key into a field, as the operator or a scanner does.
void digitar(QWidget* alvo, const QString& texto)
{
    for (QChar ch : texto)
        tecla(alvo, ch == QLatin1Char('*') ? int(Qt::Key_Asterisk) : int(ch.toUpper().unicode()), QString(ch));
}

} // namespace

void janelasCaixa(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmAberCaixa>(QStringLiteral("T_FrmAberCaixa"), [] {
        // The start of the day offers the opening with yesterday's balance and the float to count.
        auto w = std::make_unique<T_FrmAberCaixa>();
        w->Iniciar = true;
        w->txtsaldoinicial->setText(QStringLiteral("0.00"));
        w->Label1->setText(QStringLiteral("Saldo anterior R$: 80.00"));
        return w;
    }));
    l.push_back(janela<T_FrmRelCaixa>(QStringLiteral("T_FrmRelCaixa"),
                                      [] { return std::make_unique<T_FrmRelCaixa>(QStringLiteral("O")); }));
    l.push_back(janela<T_FrmSangria>(
        QStringLiteral("T_FrmSangria"),
        [] {
            auto w = std::make_unique<T_FrmSangria>();
            w->sangria = QStringLiteral("S");
            return w;
        },
        [](T_FrmSangria& w) {
            w.txtValor->setText(QStringLiteral("30.00"));
            w.cboconta->setCurrentText(QStringLiteral("00001 GERAIS"));
            w.cbosubconta->setCurrentText(QStringLiteral("00001 COFRE"));
            w.cbosubcontaSelect();
            w.txtHistorico->setText(QStringLiteral("TROCO PARA O COFRE"));
        }));
    l.push_back(janela<T_frmConsDesp>(
        QStringLiteral("T_frmConsDesp"), [] { return std::make_unique<T_frmConsDesp>(); },
        [](T_frmConsDesp& w) { w.btFiltrarClick(); }));
    l.push_back(janela<T_FrmCaixAber>(QStringLiteral("T_FrmCaixAber")));
    l.push_back(janela<T_FrmCaixaPer>(QStringLiteral("T_FrmCaixaPer")));
    l.push_back(janela<T_FrmFecdiario>(QStringLiteral("T_FrmFecdiario")));
    l.push_back(janela<T_frmArquivoMorto>(QStringLiteral("T_frmArquivoMorto")));
}

void janelasPdv(std::vector<Janela>& l)
{
    l.push_back(janela<T_PDV>(QStringLiteral("T_PDV")));
    l.push_back(janela<T_FrmConsultaPrecos>(
        QStringLiteral("T_FrmConsultaPrecos"), [] { return std::make_unique<T_FrmConsultaPrecos>(); },
        [](T_FrmConsultaPrecos& w) {
            digitar(w.Edit4, QStringLiteral("7891000100103"));
            tecla(w.Edit4, Qt::Key_Return);
        }));
    // The fiscal-printer menu of F7, over ANA's open till.
    l.push_back(janela<T_FrmMenuECF>(QStringLiteral("T_FrmMenuECF")));
    // The menu's export drop-down: the summary map of the month (its typed-day entry), the Daruma
    // Sintegra registers and the MFD download.
    l.push_back(janela<T_frmmapaResumoECF>(
        QStringLiteral("T_frmmapaResumoECF"), [] { return std::make_unique<T_frmmapaResumoECF>(); },
        [](T_frmmapaResumoECF& w) { w.btMostrar->click(); }));
    l.push_back(janela<T_frmDigitacao60m60a>(QStringLiteral("T_frmDigitacao60m60a"), [] {
        auto w = std::make_unique<T_frmDigitacao60m60a>();
        w->acao = QStringLiteral("cadastrar");
        return w;
    }));
    l.push_back(janela<T_frmSintegra_Daruma>(QStringLiteral("T_frmSintegra_Daruma")));
    l.push_back(janela<T_frmMfdEcf>(QStringLiteral("T_frmMfdEcf")));
    l.push_back(janela<T_frmkit>(QStringLiteral("T_frmkit")));
    l.push_back(janela<T_frmAliquotaDif>(QStringLiteral("T_frmAliquotaDif")));
    l.push_back(janela<T_frmVendaPadronizada>(
        QStringLiteral("T_frmVendaPadronizada"), [] { return std::make_unique<T_frmVendaPadronizada>(); },
        [](T_frmVendaPadronizada& w) {
            // The first kit of the sample (its number depends on the kits made before).
            w.TxtNumero->setText(
                pos::conexaoVendas().scalar(QStringLiteral("select min(numero) from contvendapadronizada")).toString());
            w.AbrirKit();
        }));
    // A sale under way: two packs of rice and a bag of beans typed at the item screen, then the payment
    // screen over its sum. The sale is dropped afterwards (work rows and the printer's open coupon).
    l.push_back({QStringLiteral("T_PDV2"), [](const Visita& ver) {
                     {
                         T_PDV2 itens;
                         itens.txtcodigo->setText(QStringLiteral("2*789"));
                         exibir(itens);
                         digitar(itens.txtcodigo, QStringLiteral("790"));
                         tecla(itens.txtcodigo, Qt::Key_Return);
                         ver(itens);
                         itens.hide();
                     }
                     pos::encerrarVenda(pos::conexaoVendas(), glb_ip);
                     devices::fiscalPrinter(devices::Vendor::Bematech).reset();
                 }});
    l.push_back({QStringLiteral("T_PDV3"), [](const Visita& ver) {
                     QLabel soma(QStringLiteral("52.29"));
                     T_PDV3 pagamento(&soma);
                     exibir(pagamento);
                     pagamento.FormShow();
                     ver(pagamento);
                     pagamento.hide();
                 }});
}

} // namespace app
