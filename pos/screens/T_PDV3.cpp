#include "pos/screens/T_PDV3.h"

#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "fiscal/tef/TTEF.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/screens/GlobaisVenda.h"
#include "pos/Cartoes.h"
#include "pos/GravacaoVenda.h"
#include "pos/VendaAtual.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit* campoValor(QWidget* pai, int maximo = 8)
{
    auto* e = new QLineEdit(QStringLiteral("0.00"), pai);
    e->setMaxLength(maximo);
    e->setAlignment(Qt::AlignRight);
    ui::Form::makeAmountField(e);
    return e;
}

Currency parametroFinanceiro(const char* coluna)
{
    return parametrosAtuais().cf.valor(QString::fromLatin1(coluna));
}

} // namespace

T_PDV3::T_PDV3(QLabel* txtsoma, QWidget* owner) : ui::Form(owner), txtsoma_(txtsoma)
{
    if (txtsoma_)
        pagamento.devido = Currency::fromString(txtsoma_->text().trimmed());
    setObjectName(QStringLiteral("_PDV3"));
    setWindowTitle(QStringLiteral("Pagamento"));
    setFocusColouring(true);
    // The payment fields on the left, the panel of a payment kind beside them on the right: the window
    // takes the size of what it shows, growing sideways with a panel (a 768-line screen has no room
    // for the store-credit panel under the fields) and shrinking back when the panel closes.
    auto* janela = new QHBoxLayout(this);
    janela->setSizeConstraint(QLayout::SetFixedSize);
    auto* raiz = new QVBoxLayout;
    janela->addLayout(raiz);
    auto* paineis = new QVBoxLayout;
    janela->addLayout(paineis);

    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("TOTAL R$:"), this), 0, 0);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    topo->addWidget(lblTotal, 0, 1);
    Label8 = new QLabel(this);
    Label9 = new QLabel(this);
    topo->addWidget(Label8, 1, 0);
    topo->addWidget(Label9, 1, 1);
    raiz->addLayout(topo);

    Plnpag = new QWidget(this);
    Plnpag->setObjectName(QStringLiteral("Plnpag"));
    auto* g = new QGridLayout(Plnpag);
    lblDesconto = new QLabel(QStringLiteral("Desconto(%):"), Plnpag);
    txtdesconto = campoValor(Plnpag, 6);
    dinheiro = campoValor(Plnpag);
    crediario = campoValor(Plnpag);
    ticket = campoValor(Plnpag);
    cheque = campoValor(Plnpag);
    cartao = campoValor(Plnpag);
    devolucao = campoValor(Plnpag);
    const std::pair<QLabel*, QLineEdit*> linhas[] = {
        {lblDesconto, txtdesconto},
        {new QLabel(QStringLiteral("Dinheiro R$:"), Plnpag), dinheiro},
        {new QLabel(QStringLiteral("Crediário R$:"), Plnpag), crediario},
        {new QLabel(QStringLiteral("Tickets R$:"), Plnpag), ticket},
        {new QLabel(QStringLiteral("Cheque R$:"), Plnpag), cheque},
        {new QLabel(QStringLiteral("Cartão/CHQ R$:"), Plnpag), cartao},
        {new QLabel(QStringLiteral("Devoluções R$:"), Plnpag), devolucao},
    };
    const char* nomes[] = {"txtdesconto", "dinheiro", "crediario", "ticket", "cheque", "cartao", "devolucao"};
    int linha = 0;
    for (const auto& [rotulo, campo] : linhas) {
        campo->setObjectName(QString::fromLatin1(nomes[linha]));
        g->addWidget(rotulo, linha, 0);
        g->addWidget(campo, linha, 1);
        campo->installEventFilter(this);
        ++linha;
    }
    // Each kind but cash opens its panel: store credit PnlCR, cheques pnlCh, cards and vouchers pnlCA,
    // a return credit pnlDV.
    // The payment fields take digits and the decimal separator (the discount field takes what it did).
    for (QLineEdit* e : {dinheiro, crediario, ticket, cheque, cartao, devolucao})
        ui::campoNumerico(e, ui::TipoNumero::Decimal);
    memDesc = new QLabel(Plnpag);
    memDesc->setObjectName(QStringLiteral("memDesc"));
    memDesc->hide();
    g->addWidget(memDesc, 0, 2);
    raiz->addWidget(Plnpag);

    Pnltotaltroco = new QWidget(this);
    auto* t = new QGridLayout(Pnltotaltroco);
    total = campoValor(Pnltotaltroco);
    total->setObjectName(QStringLiteral("total"));
    troco = campoValor(Pnltotaltroco);
    troco->setObjectName(QStringLiteral("troco"));
    t->addWidget(new QLabel(QStringLiteral("Total pago R$:"), Pnltotaltroco), 0, 0);
    t->addWidget(total, 0, 1);
    t->addWidget(new QLabel(QStringLiteral("Troco R$:"), Pnltotaltroco), 1, 0);
    t->addWidget(troco, 1, 1);
    Pnltotaltroco->setEnabled(false);
    raiz->addWidget(Pnltotaltroco);

    Label45 = new QLabel(QStringLiteral("Aguarde finalizando cupom ..."), this);
    Label45->hide();
    raiz->addWidget(Label45);
    raiz->addWidget(new QLabel(QStringLiteral("[ F9 ] Liberar Desconto"), this));
    raiz->addWidget(new QLabel(QStringLiteral("[ F10 ] Fidelização"), this));
    raiz->addStretch();

    criarPainelCartao();
    paineis->addWidget(pnlCA);
    criarPainelTef();
    paineis->addWidget(PnlTEF);
    criarPainelDevolucao();
    paineis->addWidget(pnlDV);
    criarPainelCheque();
    paineis->addWidget(pnlCh);
    criarPainelCrediario();
    paineis->addWidget(PnlCR);
    paineis->addStretch();
    TEF1 = std::make_unique<fiscal::tef::TTEF>();
    paineisProntos_ = true;
    registrarConferencias();
    FormCreate();
}

void T_PDV3::registrarConferencias()
{
    // The panels' checks run however the cashier leaves a field (key or mouse) and again on OK; a
    // panel's Cancel takes the focus without them; none runs once the sale is recorded or the screen
    // closes.
    conferencias = new ui::ConferenciaCampos(this);
    conferencias->ativaQuando([this] { return !gravada && !fechando_; });
    for (QWidget* cancelar : std::initializer_list<QWidget*>{BitcancelaCH, BitCancelaCR, CanCombCart, BitBtn15})
        conferencias->semConferenciaPara(cancelar);
    // The kinds whose amount opens a panel (store credit, vouchers, cheques, cards), however the field is
    // left: Tab, Enter or a click into another field. The panel takes the focus from wherever it went.
    const auto abrePainel = [this](QLineEdit* campo, void (T_PDV3::*sair)()) {
        conferencias->conferirAoSair(campo, [this, campo, sair] {
            if (saindo_)
                return true;
            const QScopedValueRollback<bool> saindo(saindo_, true);
            if (campoAtual_ == campo)
                campoAtual_ = nullptr;
            (this->*sair)();
            return true;
        });
    };
    abrePainel(crediario, &T_PDV3::crediarioExit);
    abrePainel(ticket, &T_PDV3::ticketExit);
    abrePainel(cheque, &T_PDV3::chequeExit);
    abrePainel(cartao, &T_PDV3::cartaoExit);
    // Cards: the amount on this card; the count writes this card's rows when the focus goes on to OK
    // (anywhere else it only disables OK until the count is entered again).
    conferencias->conferirAoSair(ValorCA, [this] { return ValorCAExit(); });
    conferencias->conferirAoSair(txtParcCA, [this] {
        if (QApplication::focusWidget() != btokcartao) {
            btokcartao->setEnabled(false);
            return true;
        }
        return txtParcCAExit();
    });
    // Cheques: the registered customer (looked up again only when the name changed), the holder's
    // CPF or CNPJ, the first due date, the count (which writes the cheques).
    conferencias->conferirAoSair(txtclientecheque, [this] {
        if (clienteCredito && clienteCredito->nome == txtclientecheque->text().trimmed())
            return true;
        return txtclientechequeExit();
    });
    conferencias->conferirAoSair(txtcpfch, [this] { return txtcpfchExit(); });
    conferencias->conferirAoSair(vencimentoch, [this] { return vencimentochExit(); });
    conferencias->conferirAoSair(txtparcel, [this] { return txtparcelExit(); });
    // Store credit: the customer (checked again only when the name changed), the first due date, the
    // count, the interval.
    conferencias->conferirAoSair(txtnomecliente, [this] {
        if (localizado && clienteCredito && clienteCredito->nome == txtnomecliente->text().trimmed()) {
            btConfirmaCR->setEnabled(true);
            return true;
        }
        return txtnomeclienteExit();
    });
    conferencias->conferirAoSair(DataVenc, [this] { return DataVencExit(); });
    conferencias->conferirAoSair(Edit14, [this] { return Edit14Exit(); });
    conferencias->conferirAoSair(intervalocr, [this] { return intervalocrExit(); });
    // The screen sees a kind's field being left before its panel's check does (a filter installed
    // again acts first): an amount it proposed is put back to nothing there when the cashier clicks
    // into another kind's field, and opens no panel.
    for (QLineEdit* e : {crediario, ticket, cheque, cartao})
        e->installEventFilter(this);
}

T_PDV3::~T_PDV3() = default;

void T_PDV3::FormCreate()
{
    MsgEcf = parametrosAtuais().ecf.texto(QStringLiteral("mensagem"));
    LoopDesconto = 0;
    txtdesconto->setText(QStringLiteral("0.00"));
    descPgtCartao = QStringLiteral("Cartao");
    // A sale without delivery data carries the moment of the sale as its delivery date and time.
    if (glb_entrega == 0) {
        const QDateTime agora = relogio::agora();
        glb_dataEntrega = agora.toString(QStringLiteral("dd/MM/yyyy"));
        glb_horaEntrega = agora.toString(QStringLiteral("HH:mm:ss"));
    }
    const QChar modelo = fiscal::impressora().modelo;
    Ecf = modelo.isNull() ? QStringLiteral("0") : QString(modelo);
    ecfNumero = pos::numeroEcfDaVenda(parametrosAtuais().ecf.texto(QStringLiteral("numero")));
    PrevendaOrigem = QStringLiteral("0");
    dpfinanceiro = QStringLiteral("Venda");

    // A recording of this operator left unfinished blocks every checkout until it is cleared.
    DataSet p = pos::conexaoVendas().select(
        QStringLiteral("select documento, codigocliente from processo where operador=:operador limit 1"),
        {{QStringLiteral("operador"), glb_operador}});
    if (!p.isEmpty()) {
        criado_ = false;
        T_frmMensagens::Mensagem(QStringLiteral("Processo não finalizado: Cupom: ") +
                                     p.field(0, QStringLiteral("documento")).asString() + QStringLiteral(" Cliente: ") +
                                     p.field(0, QStringLiteral("codigocliente")).asString() +
                                     QStringLiteral(" Exclua cupom ou estorne rec. Para liberar o processo ! "),
                                 QLatin1Char('E'), {mbOk});
        fiscal::servicos().encerrarPrograma();
    }
}

Currency T_PDV3::valorDevido() const
{
    return pagamento.devido;
}

void T_PDV3::mostrarDevido(Currency valor)
{
    if (txtsoma_)
        txtsoma_->setText(valor.format(u"##0.00"));
}

void T_PDV3::lerPagamentos()
{
    pagamento.dinheiro = valorCampo(dinheiro);
    pagamento.crediario = valorCampo(crediario);
    pagamento.ticket = valorCampo(ticket);
    pagamento.cheque = valorCampo(cheque);
    pagamento.cartao = valorCampo(cartao);
    pagamento.devolucao = valorCampo(devolucao);
}

Currency T_PDV3::valorCampo(const QLineEdit* campo) const
{
    return Currency::parse(campo->text().trimmed()).value_or(Currency());
}

void T_PDV3::FormShow()
{
    const Currency devido = valorDevido();
    MaximoDesconto =
        pos::maximoDesconto(devido, parametroFinanceiro("fatmaiordesvenda"), parametroFinanceiro("maxarredondamento"));
    if (!acesso::temDireito(QStringLiteral("vendesconto")) || parametroFinanceiro("fatmaiordesvenda") == Currency())
        txtdesconto->setEnabled(false);
    const int limite = pos::limiteParcelasProdutos(pos::conexaoVendas(), sessaoAtual().tabelaDeProdutos(), glb_ip);
    if (limite > 0 && (limite < MaxParcelas || MaxParcelas == 0))
        MaxParcelas = limite;
    Label8->setText(QStringLiteral("Operador: ") + glb_operador);
    Label9->setText(QStringLiteral("Data: ") + glb_data.toString(QStringLiteral("dd/MM/yyyy")));
    lblTotal->setText(devido.format(u"##0.00"));
    if (valorCampo(dinheiro) == Currency())
        dinheiro->setText(devido.format(u"##0.00"));
    // A counter sale in instalments: its down payment is what the cash field proposes.
    if (Travarparcelas && entradaBalcao > Currency())
        dinheiro->setText(entradaBalcao.format(u"##0.00"));
    if (descontogerencial)
        txtdesconto->setEnabled(false);
    // An amount the front end already took off (a manager's discount) is shown as what it is.
    if (!txtdesconto->isEnabled() && valorCampo(txtdesconto) > Currency()) {
        lblDesconto->setText(QStringLiteral(" Desconto R$:"));
        LoopDesconto = 2;
    }
    if (parametroFinanceiro("fatmaiordesvenda") == Currency())
        txtdesconto->setToolTip(pos::descontoDesativado());
    // Visible as the field is meant to be, not yet on screen: FormShow runs before the window shows.
    if (!txtdesconto->isHidden() && txtdesconto->isEnabled())
        txtdesconto->setFocus();
    else
        dinheiro->setFocus();
    retomarPagamentosDoCupom();
}

void T_PDV3::reiniciarDesconto()
{
    txtdesconto->setEnabled(true);
    txtdesconto->setText(QStringLiteral("0.00"));
    LoopDesconto = 0;
    guardadesconto = Currency();
    lblDesconto->setText(QStringLiteral("Desconto(%):"));
    txtdesconto->setFocus();
    dinheiro->setText(valorDevido().format(u"##0.00"));
}

void T_PDV3::txtdescontoExit()
{
    Currency valor = valorCampo(txtdesconto);
    txtdesconto->setText(valor.format(u"##0.00"));
    const Currency fator = parametroFinanceiro("fatmaiordesvenda");
    const Currency arredondamento = parametroFinanceiro("maxarredondamento");
    if (LoopDesconto == 1 && pagamento.baseDesconto == Currency())
        MaximoDesconto = arredondamento;
    // The branch's limits first, said with where they are set: no release could lift them.
    if (LoopDesconto <= 1) {
        const QString recusa =
            pos::recusaDesconto(LoopDesconto, valor, guardadesconto, {fator, arredondamento, MaximoDesconto});
        if (!recusa.isEmpty()) {
            T_frmMensagens::Mensagem(recusa, QLatin1Char('I'), {mbOk});
            txtdesconto->setFocus();
            txtdesconto->selectAll();
            return;
        }
    }
    // A discount the operator may not give alone is released once for the sale, then applied.
    if (valor > Currency() && LoopDesconto <= 1 && !descontoLiberado && !acesso::temDireito(QStringLiteral("vendesconto"))) {
        if (!acesso::pedirLiberacao(QStringLiteral("vendesconto"), QStringLiteral("Desconto na venda"))) {
            txtdesconto->setFocus();
            return;
        }
        descontoLiberado = true;
    }
    if (LoopDesconto == 0) {
        if (valor != Currency()) {
            memDesc->setText(valor.format(u"%0.00"));
            guardadesconto = pos::descontoPorPercentual(valor, pagamento.baseDesconto);
            dinheiro->setText((valorCampo(dinheiro) - guardadesconto).format(u"##0.00"));
            LoopDesconto = 1;
            lblDesconto->setText(QStringLiteral("Arredond. R$:"));
            txtdesconto->setText(QStringLiteral("0.00"));
            txtdesconto->setFocus();
            // The amount typed next replaces it: selected once the move out of the field is over.
            QMetaObject::invokeMethod(txtdesconto, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else {
            if (pagamento.baseDesconto == Currency())
                MaximoDesconto = arredondamento;
            lblDesconto->setText(QStringLiteral(" Desconto R$:"));
            txtdesconto->setFocus();
            QMetaObject::invokeMethod(txtdesconto, &QLineEdit::selectAll, Qt::QueuedConnection);
            LoopDesconto = 1;
            return;
        }
    } else if (LoopDesconto == 1) {
        dinheiro->setText((valorCampo(dinheiro) - valor).format(u"##0.00"));
        LoopDesconto = 2;
        const Currency inteiro = guardadesconto + valor;
        txtdesconto->setText(inteiro.format(u"##0.00"));
        txtdesconto->setEnabled(false);
        lblDesconto->setText(QStringLiteral(" Desconto R$:"));
        pagamento.devido -= inteiro;
        mostrarDevido(pagamento.devido);
        dinheiro->setFocus();
    }
    if (valorCampo(txtdesconto) > MaximoDesconto)
        reiniciarDesconto();
}

void T_PDV3::dinheiroEnter()
{
    const Currency desconto = valorCampo(txtdesconto);
    if (desconto > Currency()) {
        memDesc->show();
        // The whole discount as a percentage of the sale's total before it (the amount due now, which
        // the discount already lowered, and the discount), whichever road gave it.
        memDesc->setText(pos::percentualDoDesconto(desconto, valorDevido() + desconto).format(u"%0.00"));
    }
    dinheiro->selectAll();
    // Entering cash starts the payments over: the workstation's payment lines go. What the coupon has
    // taken stays paid, and "Total pago" shows it.
    pagamento.dinheiro = Currency();
    pagamento.troco = Currency();
    gravarLinhaDinheiro();
    troco->setText(QStringLiteral("0.00"));
    total->setText(cupom_.total().format(u"##0.00"));
}

void T_PDV3::dinheiroExit()
{
    // With kinds on the coupon (a return credit, a card) the cash pays what they leave.
    const Currency devido = restoParaDinheiro();
    std::optional<Currency> lido = Currency::parse(dinheiro->text().trimmed());
    Currency valor = lido.value_or(Currency()).rounded(2);
    dinheiro->setText(valor.format(u"##0.00"));
    if (valor < Currency() || devido <= Currency()) {
        dinheiro->setFocus();
        return;
    }
    // With no other payment kind open to take the rest, the cash must cover the amount due; a short
    // amount is refused before the printer is told of a payment the sale could not complete.
    if (valor < devido && !proximoCampoPagamento()) {
        T_frmMensagens::Mensagem(QStringLiteral("Valor em dinheiro menor que o total a pagar !\r") +
                                     QStringLiteral("Total R$: ") + devido.format(u"##0.00") +
                                     QStringLiteral("   Falta R$: ") + (devido - valor).format(u"##0.00"),
                                 QLatin1Char('I'), {mbOk});
        dinheiro->setFocus();
        dinheiro->selectAll();
        return;
    }
    registrarSubtotal(valorCampo(txtdesconto)); // an amount off
    // The cash the coupon has taken stays the sale's: less than it cannot be paid in cash.
    if (valor < cupom_.valor(pos::FormaPagamento::Dinheiro)) {
        dinheiro->setText(cupom_.valor(pos::FormaPagamento::Dinheiro).format(u"##0.00"));
        avisarPagamentosDoCupom();
        dinheiro->setFocus();
        dinheiro->selectAll();
        return;
    }
    if (valor == Currency())
        return;
    // Cash the printer did not take is no payment: the cashier is told and stays on the field. Cash
    // already on the coupon (a recording the server stopped, confirmed again) is not sent twice.
    if (!registrarPagamento(pos::FormaPagamento::Dinheiro, QStringLiteral("Dinheiro"),
                            valor - cupom_.valor(pos::FormaPagamento::Dinheiro))) {
        dinheiro->setFocus();
        dinheiro->selectAll();
        return;
    }
    // The cash is received against what it pays (the amount due less the kinds on the coupon).
    pos::Pagamento resto = pagamento;
    resto.devido = devido;
    pos::receberDinheiro(resto, valor);
    const bool entrada = pos::dinheiroDeEntrada(resto);
    pagamento.dinheiro = resto.dinheiro;
    pagamento.troco = resto.troco;
    pagamento.totalPago = resto.totalPago;
    if (valor > devido) {
        troco->setText(pagamento.troco.format(u"##0.00"));
        Label45->show();
        // The coupon with change ends once the sale is recorded (finalizar), so that its footer carries
        // the sale's number and a failed recording leaves the coupon open to be cancelled.
        total->setText(pagamento.totalPago.format(u"##0.00"));
        dinheiro->setText(pagamento.dinheiro.format(u"##0.00"));
    }
    pagamento.desconto = valorCampo(txtdesconto);
    pagamento.nome = QStringLiteral("*") + nomecartaofidelidade;
    gravarLinhaDinheiro();
    // A down payment in cash: "Total pago" shows what was handed over so far.
    if (entrada)
        total->setText(pagamento.totalPago.format(u"##0.00"));
    if (!entrada) {
        if (troco->text() != QLatin1String("0.00"))
            pagamento.totalPago = valorCampo(total);
        else
            total->setText(valorDevido().format(u"##0.00"));
        finalizar();
    }
}

void T_PDV3::campoPagamentoEnter(QLineEdit* campo)
{
    // Each field is pre-filled with what the kinds paid before it leave of the amount due.
    using F = pos::FormaPagamento;
    const F forma = campo == crediario ? F::Crediario
                    : campo == ticket  ? F::Ticket
                    : campo == cheque  ? F::Cheque
                    : campo == cartao  ? F::Cartao
                                       : F::Devolucao;
    if (campo == devolucao) {
        camposAntesDevolucao_.clear();
        for (QLineEdit* e : {dinheiro, crediario, ticket, cheque, cartao, devolucao})
            camposAntesDevolucao_ << e->text();
    }
    lerPagamentos();
    Currency resto = pos::restoParaForma(pagamento, forma);
    // With kinds on the coupon already, every other field counts (they keep their amounts).
    if (!travadas_.empty()) {
        resto = pagamento.devido;
        for (QLineEdit* e : {dinheiro, crediario, ticket, cheque, cartao, devolucao}) {
            if (e != campo)
                resto -= valorCampo(e);
        }
    }
    pagamento.valor(forma) = resto;
    campo->setText(resto.format(u"##0.00"));
    if (resto <= Currency())
        finalizar();
    else
        campo->selectAll();
}

QLineEdit* T_PDV3::proximoCampoPagamento() const
{
    for (QLineEdit* e : {crediario, ticket, cheque, cartao, devolucao}) {
        if (e->isEnabled() && e->isVisibleTo(this))
            return e;
    }
    return nullptr;
}

void T_PDV3::entrarCampo(QWidget* campo)
{
    // The focus given back by a field's own exit handling is no new entry.
    if (saindo_ || campo == campoAtual_) {
        campoAtual_ = campo;
        return;
    }
    campoAtual_ = campo;
    campoDigitado_ = false;
    if (gravada || fechando_)
        return;
    if (campo == dinheiro)
        dinheiroEnter();
    else if (campo != txtdesconto)
        campoPagamentoEnter(static_cast<QLineEdit*>(campo));
}

void T_PDV3::sairCampo(QWidget* campo)
{
    if (gravada || fechando_ || !isVisible())
        return;
    const QScopedValueRollback<bool> saindo(saindo_, true);
    if (campo == txtdesconto && txtdesconto->isEnabled())
        txtdescontoExit();
    else if (campo == dinheiro && dinheiro->isEnabled() && QApplication::focusWidget() != txtdesconto)
        dinheiroExit();
    else if (campo == devolucao && devolucao->isEnabled() && !pnlDV->isVisible())
        devolucaoExit();
}

void T_PDV3::fecharSemGravar()
{
    // The payment lines written so far stay; entering the cash field next time deletes them.
    fechando_ = true;
    reject();
}

bool T_PDV3::focusNextPrevChild(bool next)
{
    if (next && focusWidget() == dinheiro && !proximoCampoPagamento()) {
        sairCampo(dinheiro);
        return true;
    }
    QWidget* atual = focusWidget();
    if (next && !gravada && !fechando_ && (atual == devolucao || atual == txtnrdevolucao)) {
        const QScopedValueRollback<bool> saindo(saindo_, true);
        if (atual == txtnrdevolucao) {
            // The number is checked; the focus stays on it until a return of the amount is found.
            nrdevolucaoExit();
            return true;
        }
        campoAtual_ = nullptr;
        devolucaoExit();
        if (pnlDV->isVisible() || focusWidget() != devolucao)
            return true;
    }
    return ui::Form::focusNextPrevChild(next);
}

bool T_PDV3::eventFilter(QObject* watched, QEvent* event)
{
    // The fields get this filter as the constructor builds them, and their first events (children
    // added, polish) arrive while later panels do not exist yet: until then only the base class looks.
    if (!paineisProntos_)
        return ui::Form::eventFilter(watched, event);
    QWidget* campo = nullptr;
    for (QLineEdit* e : {txtdesconto, dinheiro, crediario, ticket, cheque, cartao, devolucao}) {
        if (watched == e)
            campo = e;
    }
    // Leaving a number not yet checked checks it (for "&Cancelar" nothing: the panel is being given up).
    if (watched == txtnrdevolucao && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) &&
        !gravada && !fechando_ && !saindo_ && txtnrdevolucao->text().trimmed() != devolucaoConferida_ &&
        QApplication::focusWidget() != BitBtn15)
        nrdevolucaoExit();
    if (!campo) {
        if (eventoCheque(watched, event) || eventoCrediario(watched, event) || eventoCartao(watched, event))
            return true;
        return ui::Form::eventFilter(watched, event);
    }
    const QEvent::Type tipo = event->type();
    // With TEF the card and cheque amount stands as the field took it: one card takes it whole, and it
    // is not typed.
    const auto valorDoTef = [&] { return (campo == cartao || campo == cheque) && comTef(); };
    if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
        // A message box or a menu taking the activation for a while neither leaves nor enters the field.
        if (ui::Form::focoEntreCampos(event)) {
            if (tipo == QEvent::FocusIn) {
                entrarCampo(campo);
            } else if (campo == campoAtual_) {
                campoAtual_ = nullptr;
                // An amount the screen proposed (the amount due in cash, what is left in another kind)
                // is no payment until typed or confirmed with Enter: a click into another kind's field
                // leaves it at nothing (cash at what the coupon has taken), and that kind takes what is
                // left. The return field so left is not checked: it pays nothing.
                QWidget* destino = QApplication::focusWidget();
                const bool proposto = campo != txtdesconto && !valorDoTef() && !campoDigitado_ && destino != campo &&
                                      campoDePagamento(destino) &&
                                      static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
                if (proposto) {
                    const Currency nada = campo == dinheiro ? cupom_.valor(pos::FormaPagamento::Dinheiro) : Currency();
                    static_cast<QLineEdit*>(campo)->setText(nada.format(u"##0.00"));
                }
                if (!(proposto && campo == devolucao))
                    sairCampo(campo);
            }
        } else if (tipo == QEvent::FocusIn && !campoAtual_) {
            entrarCampo(campo); // the screen's first field when it is shown
        }
    } else if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((!k->text().isEmpty() && k->text()[0].isPrint()) || k->key() == Qt::Key_Backspace ||
            k->key() == Qt::Key_Delete)
            campoDigitado_ = true;
        if (k->key() == Qt::Key_Escape) {
            if (campo == txtdesconto || campo == dinheiro) {
                fecharSemGravar();
            } else if (!cupom_.pagamentos.empty()) {
                // Payments on the coupon stay, and the screen says so: only the rest starts over.
                voltarAosPagamentosDoCupom();
            } else {
                // The other kinds start over from cash: the cash field takes the whole amount due (what
                // a return confirmed for part of it leaves).
                for (QLineEdit* e : {crediario, ticket, cheque, cartao, devolucao}) {
                    if (!(campo == crediario && e == ticket) && !travada(e))
                        e->setText(QStringLiteral("0.00"));
                }
                dinheiro->setText(restoParaDinheiro().format(u"##0.00"));
                dinheiro->setFocus();
            }
            return true;
        }
        if (valorDoTef() && !k->text().isEmpty() && k->text()[0].isPrint() && k->text() != QLatin1String("0")) {
            T_frmMensagens::Mensagem(QStringLiteral("O Sistema aceita apenas venda com um cartão !"), QLatin1Char('I'),
                                     {mbOk});
            return true;
        }
        if (k->key() == Qt::Key_F10 && (campo == dinheiro || campo == txtdesconto)) {
            if (campo == txtdesconto) {
                txtdesconto->setText(QStringLiteral("0.00"));
                txtdesconto->setEnabled(false);
                dinheiro->setFocus();
            }
            descontoFidelidade();
            return true;
        }
        if (k->key() == Qt::Key_F9 && campo == dinheiro && valorCampo(txtdesconto) == Currency() && !cupom_.desconto) {
            // A branch whose largest discount is 0 gives none: the screen says so and where it is set,
            // and asks no release that could not help.
            if (parametroFinanceiro("fatmaiordesvenda") == Currency()) {
                T_frmMensagens::Mensagem(pos::descontoDesativado(), QLatin1Char('I'), {mbOk});
                return true;
            }
            txtdesconto->setEnabled(true);
            txtdesconto->setFocus();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void T_PDV3::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        fecharSemGravar();
        return;
    }
    ui::Form::keyPressEvent(event);
}

#include "pos/screens/T_PDV2.h"

namespace pos {

void abrirPagamento(T_PDV2& itens)
{
    T_PDV3 f(itens.txtsoma, &itens);
    if (!f.criadoComSucesso())
        return;
    f.pagamento.baseDesconto = itens.desconto;
    f.FormShow();
    f.showModal();
}

} // namespace pos
