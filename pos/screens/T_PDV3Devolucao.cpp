// The payment screen's return credit: the return field opens the return panel pnlDV, where the number
// of a closed, unused return is typed; its value, checked against its items, pays that much of the
// sale (the amount typed, or less when the return is worth less); OK writes the workstation's "DV"
// line and records the sale, which claims the return, or, when the return pays part of it, leaves the
// rest to cash.

#include "pos/screens/T_PDV3.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/CreditoDevolucao.h"
#include "pos/Servicos.h"
#include "pos/VendaAtual.h"
#include "platform/db/TextoDoErro.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void T_PDV3::criarPainelDevolucao()
{
    pnlDV = new QWidget(this);
    pnlDV->setObjectName(QStringLiteral("pnlDV"));
    auto* l = new QHBoxLayout(pnlDV);
    l->addWidget(new QLabel(QStringLiteral("Nr. Devolução"), pnlDV));
    txtnrdevolucao = new QLineEdit(QStringLiteral("0"), pnlDV);
    txtnrdevolucao->setObjectName(QStringLiteral("nrdevolucao"));
    txtnrdevolucao->setMaxLength(10);
    ui::campoNumerico(txtnrdevolucao, ui::TipoNumero::Inteiro);
    txtnrdevolucao->installEventFilter(this);
    l->addWidget(txtnrdevolucao);
    BitBtn14 = new QPushButton(QStringLiteral("OK"), pnlDV);
    BitBtn14->setObjectName(QStringLiteral("BitBtn14"));
    btitensdv = new QPushButton(QStringLiteral("Ver &Itens"), pnlDV);
    btitensdv->setObjectName(QStringLiteral("btitensdv"));
    BitBtn15 = new QPushButton(QStringLiteral("&Cancelar"), pnlDV);
    BitBtn15->setObjectName(QStringLiteral("BitBtn15"));
    for (QPushButton* b : {BitBtn14, btitensdv, BitBtn15}) {
        b->setAutoDefault(false);
        l->addWidget(b);
    }
    BitBtn14->setEnabled(false);
    btitensdv->setEnabled(false);
    // Another number than the one whose value was checked takes the value again: leaving the field
    // does it, and so does OK, which a number typed enables (so that the mouse alone can confirm it).
    connect(txtnrdevolucao, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed() != devolucaoConferida_) {
            BitBtn14->setEnabled(!t.trimmed().isEmpty() && t.trimmed() != QLatin1String("0"));
            btitensdv->setEnabled(false);
        }
    });
    connect(BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
    connect(BitBtn15, &QPushButton::clicked, this, [this] { BitBtn15Click(); });
    connect(btitensdv, &QPushButton::clicked, this, [this] { btitensdvClick(); });
    esconderPainel(pnlDV);
}

void T_PDV3::devolucaoExit()
{
    const Currency valor = valorCampo(devolucao).rounded(2);
    devolucao->setText(valor.format(u"##0.00"));
    if (valor < Currency()) {
        devolucao->setFocus();
        return;
    }
    lerPagamentos();
    // The payments may not exceed the amount due; a return that pays part of it leaves the rest to pay.
    const Currency soma = pos::somaPagamentos(pagamento);
    if (!Travarparcelas && (soma > valorDevido() || (valor == Currency() && soma != valorDevido()))) {
        T_frmMensagens::Mensagem(QStringLiteral("Valores não conferem !"), QLatin1Char('C'), {mbOk});
        dinheiro->setFocus();
        return;
    }
    if (!Travarparcelas) {
        devolucaoConferida_.clear();
        BitBtn14->setEnabled(false);
        btitensdv->setEnabled(false);
        txtnrdevolucao->setText(QStringLiteral("0"));
        devolucaoPedida_ = valor;
        if (valor > Currency()) {
            Plnpag->setEnabled(false);
            pnlDV->show();
            txtnrdevolucao->setFocus();
            txtnrdevolucao->selectAll();
        }
        return;
    }
    // A plan fixed by a front end: the return line is written at once, keeping the plan's rows, and
    // carries the sale's charges and discount when no row carries them yet.
    if (valor > Currency()) {
        if (!custosencargosrep)
            custorepassado = false;
        const pos::EncargosLinha encargos{pagamento.encargos, valorCampo(txtdesconto)};
        const bool comEncargos = !custorepassado;
        try {
            pos::gravarCreditoDevolucao(pos::conexaoVendas(), sessaoAtual(), valor, true,
                                        comEncargos ? &encargos : nullptr);
        } catch (const DbError& e) {
            T_frmMensagens::Mensagem(QStringLiteral("Erro ao gravar a devolução: ") + db::textoAoOperador(e),
                                     QLatin1Char('E'), {mbOk});
            devolucao->setFocus();
            return;
        }
        if (comEncargos)
            custorepassado = true;
        custosencargosrep = true;
    }
}

void T_PDV3::nrdevolucaoExit()
{
    const QString numero = txtnrdevolucao->text().trimmed();
    devolucaoConferida_.clear();
    if (numero.isEmpty() || numero == QLatin1String("0")) {
        BitBtn14->setEnabled(false);
        btitensdv->setEnabled(false);
        return;
    }
    const pos::CreditoDevolucao d = pos::lerCreditoDevolucao(pos::conexaoVendas(), numero);
    abaterdevolucao = d.doDocumento;
    // The amount the panel was opened for: a return worth less pays what it is worth (the field shows it),
    // one worth more is refused.
    const Currency informado = devolucaoPedida_ > Currency() ? devolucaoPedida_ : valorCampo(devolucao);
    const bool confere = d.valor == informado || (d.valor > Currency() && d.valor < informado);
    if (confere)
        devolucaoConferida_ = numero;
    BitBtn14->setEnabled(confere);
    btitensdv->setEnabled(confere);
    if (confere) {
        devolucao->setText(d.valor.format(u"##0.00"));
    } else {
        // A return that cannot pay (unknown, open, or used by another document) is told as such; one
        // that can, of another value, is told its value.
        const QString indisponivel = d.valor == Currency() ? pos::devolucaoIndisponivel(pos::conexaoVendas(), numero)
                                                           : QString();
        T_frmMensagens::Mensagem(indisponivel.isEmpty() ? pos::mensagemValorDevolucao(d.valor, informado) : indisponivel,
                                 QLatin1Char('C'), {mbOk});
    }
    classedevolucao = d.classe;
    devolucaoliq = d.liquido;
    if (confere && isVisible())
        BitBtn14->setFocus();
}

void T_PDV3::BitBtn14Click()
{
    // The return used is the one whose value was checked; a number changed since is checked first.
    if (devolucaoConferida_.isEmpty() || txtnrdevolucao->text().trimmed() != devolucaoConferida_) {
        nrdevolucaoExit();
        if (devolucaoConferida_.isEmpty())
            return;
    }
    const Currency valor = valorCampo(devolucao);
    custosencargosrep = true;
    esconderPainel(pnlDV);
    try {
        pos::gravarCreditoDevolucao(pos::conexaoVendas(), sessaoAtual(), valor, Travarparcelas);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao gravar a devolução: ") + db::textoAoOperador(e),
                                 QLatin1Char('E'), {mbOk});
        Plnpag->setEnabled(true);
        devolucao->setFocus();
        return;
    }
    // A payment the printer refused leaves the panel open: OK tries again, Cancelar takes another kind.
    if (!registrarPagamento(pos::FormaPagamento::Devolucao, QStringLiteral("Devolucao"), valor)) {
        pnlDV->show();
        BitBtn14->setFocus();
        return;
    }
    // The recording claims this return: a return another workstation took meanwhile records nothing.
    nrdevolucao = devolucaoConferida_;
    Plnpag->setEnabled(true);
    lerPagamentos();
    if (pos::somaPagamentos(pagamento) >= valorDevido()) {
        finalizar();
        return;
    }
    // The return pays part of the sale: it stays (with or without a coupon, entering cash keeps its
    // line), the other kinds start over and cash proposes the rest (Enter takes it, or the amount handed
    // over is typed).
    travar(pos::FormaPagamento::Devolucao);
    for (QLineEdit* e : {crediario, ticket, cheque, cartao}) {
        if (!travada(e))
            e->setText(QStringLiteral("0.00"));
    }
    dinheiro->setText(restoParaDinheiro().format(u"##0.00"));
    campoAtual_ = nullptr;
    dinheiro->setFocus(Qt::TabFocusReason);
}

void T_PDV3::BitBtn15Click()
{
    // The return given up: the payment fields as they were before it was typed.
    const QList<QLineEdit*> campos{dinheiro, crediario, ticket, cheque, cartao, devolucao};
    if (camposAntesDevolucao_.size() == campos.size()) {
        for (int i = 0; i < campos.size(); ++i) {
            if (!travada(campos[i]))
                campos[i]->setText(camposAntesDevolucao_[i]);
        }
    }
    lerPagamentos();
    devolucaoConferida_.clear();
    txtnrdevolucao->setText(QStringLiteral("0"));
    Plnpag->setEnabled(true);
    esconderPainel(pnlDV);
    devolucao->setFocus();
}

void T_PDV3::btitensdvClick()
{
    pos::servicos().verDevolucao(this, txtnrdevolucao->text().trimmed().toInt());
}
