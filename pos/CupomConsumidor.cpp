#include "pos/CupomConsumidor.h"

#include "core/Globals.h"
#include "core/ValidaCPFCNPJ.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "core/Parametros.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/AcoesPdv.h"
#include "pos/VendaAtual.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

AcoesPdv& acoesPdv()
{
    static AcoesPdv a;
    return a;
}

DocumentoConsumidor conferirDocumento(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return DocumentoConsumidor::Vazio;
    if (t.size() != 11 && t.size() != 14)
        return DocumentoConsumidor::TamanhoErrado;
    bool digitos = true;
    for (QChar ch : t)
        digitos = digitos && ch.isDigit();
    if (t.size() == 11)
        return digitos && ValidaCPF(t) ? DocumentoConsumidor::Valido : DocumentoConsumidor::CpfErrado;
    return digitos && ValidaCNPJ(t) ? DocumentoConsumidor::Valido : DocumentoConsumidor::CnpjErrado;
}

bool abrirCupomComDocumento(const QString& documento, QString* mensagemErro)
{
    const fiscal::Impressora imp = fiscal::impressora();
    if (imp.modelo != QLatin1Char('1'))
        return true;
    Connection& c = conexaoVendas();
    if (estadoCupom(c, glb_ip).aberto)
        return true;
    if (!fiscal::mostrar(AbrirCupomFiscal(imp, documento, QString(), QString())).ok) {
        if (mensagemErro)
            *mensagemErro = QStringLiteral("Impressora sem comunicação !");
        return false;
    }
    marcarCupomAberto(c, glb_ip);
    return true;
}

void CupomComCpfCnpj(QWidget* dono, bool itemEntry)
{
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
        case DocumentoConsumidor::Vazio: Frm.accept(); return;
        case DocumentoConsumidor::TamanhoErrado:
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
            if (!abrirCupomComDocumento(t, &erro) && !erro.isEmpty())
                T_frmMensagens::Mensagem(erro, itemEntry ? QLatin1Char('I') : QLatin1Char('E'), {mbOk});
            Frm.accept();
            return;
        }
        }
    });
    ui::execModal(Frm);
}

} // namespace pos
