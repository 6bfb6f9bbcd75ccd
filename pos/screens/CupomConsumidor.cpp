/*
 * Modal dialog that takes the consumer's document number and opens the fiscal coupon with it. The
 * button's handler has conferirDocumento sort the text: a wrong number brings a message and leaves
 * the dialog open with the focus back in the field, a valid one goes to abrirCupomComDocumento.
 * itemEntry changes only the kinds and small details of the messages.
 */
#include "pos/screens/CupomConsumidor.h"

#include "core/Globals.h"
#include "fiscal/Servicos.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/CupomConsumidor.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

void CupomComCpfCnpj(QWidget* dono, bool itemEntry)
{
    // Lives on the stack: execModal holds this function until the dialog closes, so the handler's
    // reference to Frm stays valid.
    QDialog Frm(dono);
    Frm.setWindowTitle(QStringLiteral("Abertura de cupom fiscal com CPF/CNPJ na ECF Bematech"));
    Frm.setWindowFlag(Qt::Tool);
    Frm.resize(350, 80);
    auto* lbl = new QLabel(QStringLiteral("Digite os números do CPF ou CNPJ do cliente e confirme:"), &Frm);
    lbl->move(10, 5);
    auto* txt = new QLineEdit(&Frm);
    txt->setObjectName(QStringLiteral("txt"));
    txt->move(10, 20);
    auto* btn = new QPushButton(QStringLiteral("Confirmar"), &Frm);
    btn->setObjectName(QStringLiteral("btn"));
    btn->move(200, 20);
    QObject::connect(btn, &QPushButton::clicked, &Frm, [&Frm, txt, itemEntry] {
        const QString t = txt->text().trimmed();
        switch (conferirDocumento(t)) {
        // An empty field is a way out: the dialog closes without opening a coupon.
        case DocumentoConsumidor::Vazio:
            Frm.accept();
            return;
        case DocumentoConsumidor::TamanhoErrado:
            // The length shown counts every character of the trimmed text, dots and dashes
            // included.
            T_frmMensagens::Mensagem(QStringLiteral("Erro:  Cpf ou Cnpj não podem ter ") + QString::number(t.size()) +
                                         QStringLiteral(" dítigos !"),
                                     itemEntry ? QLatin1Char('C') : QLatin1Char('I'), {mbOk});
            txt->setFocus();
            return;
        case DocumentoConsumidor::CpfErrado:
            T_frmMensagens::Mensagem(itemEntry ? QStringLiteral("CPF Errado!") : QStringLiteral("CPF Errado! "),
                                     itemEntry ? QLatin1Char('C') : QLatin1Char('E'), {mbOk});
            txt->setFocus();
            return;
        case DocumentoConsumidor::CnpjErrado:
            T_frmMensagens::Mensagem(itemEntry ? QStringLiteral("CNPJ Errado!") : QStringLiteral("CNPJ Errado !"),
                                     QLatin1Char('E'), {mbOk});
            txt->setFocus();
            return;
        case DocumentoConsumidor::Valido: {
            QString erro;
            // A failure is shown only when it comes with a text, and the dialog closes in either
            // case.
            if (!abrirCupomComDocumento(glb_ip, fiscal::impressora(), t, &erro) && !erro.isEmpty())
                T_frmMensagens::Mensagem(erro, itemEntry ? QLatin1Char('I') : QLatin1Char('E'), {mbOk});
            Frm.accept();
            return;
        }
        }
    });
    ui::execModal(Frm);
}

} // namespace pos
