// The card panel of the payment screen ("Venda no Cartão"): cards, finance companies, financing agents
// and vouchers of the register cartoes, one work row of caixas per instalment. Without TEF several cards
// may share the amount; with TEF the whole card amount goes to one card and the TEF exchange
// (T_PDV3Tef.cpp) takes it.

#include "pos/screens/T_PDV3.h"

#include "config/Cartoes.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/Cartoes.h"
#include "pos/Servicos.h"
#include "pos/VendaAtual.h"
#include "pos/screens/GlobaisVenda.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <optional>
#include <span>

namespace {

// The register's row of a card or voucher by its description.
std::optional<config::FormaCartao> formaPorDescricao(const QString& descricao, bool ticket)
{
    // The register is read again at each call, so a card added or changed meanwhile is seen. The
    // match is on the exact text and the first row wins; an empty or unknown description gives
    // nullopt, which the callers take as no card chosen.
    const auto formas =
        ticket ? config::ticketsOferecidos(pos::conexaoVendas()) : config::cartoesOferecidos(pos::conexaoVendas());
    for (const config::FormaCartao& f : formas) {
        if (f.descricao == descricao)
            return f;
    }
    return std::nullopt;
}

void avisoCartao(const QString& texto)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char('I'), {mbOk});
}

} // namespace

// Builds the panel once and leaves it hidden; cartaoExit and ticketExit fill and show it. The same
// widgets serve cards and vouchers, told apart by tipocartao ("CA" or "TI"), so nothing built here
// may assume one of the two.
void T_PDV3::criarPainelCartao()
{
    pnlCA = new QGroupBox(QStringLiteral("Venda no Cartão"), this);
    pnlCA->setObjectName(QStringLiteral("pnlCA"));
    auto* raiz = new QHBoxLayout(pnlCA);
    grpCartao = new QWidget(pnlCA);
    grpCartao->setObjectName(QStringLiteral("grpCartao"));
    auto* g = new QGridLayout(grpCartao);
    ValorCA = new QLineEdit(QStringLiteral("0.00"), grpCartao);
    ValorCA->setObjectName(QStringLiteral("ValorCA"));
    ValorCA->setAlignment(Qt::AlignRight);
    ui::Form::makeAmountField(ValorCA);
    ui::campoNumerico(ValorCA, ui::TipoNumero::Decimal);
    ComboCartao = new QComboBox(grpCartao);
    ComboCartao->setObjectName(QStringLiteral("ComboCartao"));
    Txtnumero = new QLineEdit(grpCartao);
    Txtnumero->setObjectName(QStringLiteral("Txtnumero"));
    Txtnumero->setMaxLength(20);
    ui::campoNumerico(Txtnumero, ui::TipoNumero::Inteiro);
    txtnomecartao = new QLineEdit(grpCartao);
    txtnomecartao->setObjectName(QStringLiteral("txtnomecartao"));
    txtnomecartao->setMaxLength(40);
    ui::campoMaiusculo(txtnomecartao);
    txtParcCA = new QLineEdit(QStringLiteral("1"), grpCartao);
    txtParcCA->setObjectName(QStringLiteral("txtParcCA"));
    // Two digits keep the count at 99 at most; txtParcCAExit applies the real limits.
    txtParcCA->setMaxLength(2);
    ui::campoNumerico(txtParcCA, ui::TipoNumero::Inteiro);
    Label46 = new QLabel(grpCartao);
    Label46->setObjectName(QStringLiteral("Label46"));
    txtTipoPagamentoCartao = new QLineEdit(grpCartao);
    txtTipoPagamentoCartao->setObjectName(QStringLiteral("txtTipoPagamentoCartao"));
    // The payment type is derived from the chosen row by ComboCartaoSelect, so the field is
    // read-only and stays out of the focus chain.
    txtTipoPagamentoCartao->setReadOnly(true);
    txtTipoPagamentoCartao->setFocusPolicy(Qt::NoFocus);
    lblcartaoTipoPagamento = new QLabel(grpCartao);
    lblcartaoTipoPagamento->hide();
    const std::pair<const char*, QWidget*> linhas[] = {
        {"Valor neste Cartão:", ValorCA}, {"Tipo Cartão:", ComboCartao}, {"Número:", Txtnumero},
        {"Nome:", txtnomecartao},         {"Parcelamento:", txtParcCA},  {"Tipo Pagamento :", txtTipoPagamentoCartao},
    };
    int linha = 0;
    for (const auto& [rotulo, campo] : linhas) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), grpCartao), linha, 0);
        g->addWidget(campo, linha, 1);
        // Only the instalment row has the two extra columns: the "X" and Label46, which later
        // shows the value of an instalment.
        if (campo == txtParcCA) {
            g->addWidget(new QLabel(QStringLiteral("X"), grpCartao), linha, 2);
            g->addWidget(Label46, linha, 3);
        }
        ++linha;
    }
    raiz->addWidget(grpCartao);
    btProcuraForn = new QPushButton(QStringLiteral("..."), pnlCA);
    btProcuraForn->setObjectName(QStringLiteral("btProcuraForn"));
    // Without a focus policy a click here leaves the focus where it is, so opening the register
    // does not count as leaving the current field.
    btProcuraForn->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(btProcuraForn, 0, Qt::AlignTop);
    auto* botoes = new QVBoxLayout;
    btokcartao = new QPushButton(QStringLiteral("&OK"), pnlCA);
    btokcartao->setObjectName(QStringLiteral("btokcartao"));
    CanCombCart = new QPushButton(QStringLiteral("&Cancelar"), pnlCA);
    CanCombCart->setObjectName(QStringLiteral("CanCombCart"));
    botoes->addWidget(btokcartao);
    botoes->addWidget(CanCombCart);
    botoes->addStretch();
    raiz->addLayout(botoes);
    for (QWidget* w : std::initializer_list<QWidget*>{ValorCA, ComboCartao, Txtnumero, txtnomecartao, txtParcCA})
        w->installEventFilter(this);
    setTabOrder(ValorCA, ComboCartao);
    setTabOrder(ComboCartao, Txtnumero);
    setTabOrder(Txtnumero, txtnomecartao);
    setTabOrder(txtnomecartao, txtParcCA);
    setTabOrder(txtParcCA, btokcartao);
    setTabOrder(btokcartao, CanCombCart);
    // activated comes only from the user's own choice, not from setCurrentIndex, so refilling or
    // clearing the list in code does not run the selection step.
    connect(ComboCartao, &QComboBox::activated, this, [this](int) { ComboCartaoSelect(); });
    connect(btokcartao, &QPushButton::clicked, this, [this] { btokcartaoClick(); });
    connect(CanCombCart, &QPushButton::clicked, this, [this] { CanCombCartClick(); });
    connect(btProcuraForn, &QPushButton::clicked, this, [this] { btProcuraFornClick(); });
    pnlCA->hide();
}

// Handles the events of the panel's fields: entering and leaving the card list, entering the
// count, and Esc as Cancelar. The amount and count checks are not started here. Returns true only
// when the event is consumed.
bool T_PDV3::eventoCartao(QObject* watched, QEvent* event)
{
    // Both focus branches ask focoEntreCampos, so only a move between fields counts.
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == ComboCartao)
            ComboCartaoEnter();
        else if (watched == txtParcCA)
            btokcartao->setEnabled(true);
    } else if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && !saindo_ &&
               pnlCA->isVisible()) {
        // Leaving the list can start the TEF check, which may move the focus itself. The flag
        // keeps a second exit from starting inside the first, and the rollback restores it on
        // every way out.
        const QScopedValueRollback<bool> saindo(saindo_, true);
        if (watched == ComboCartao)
            ComboCartaoExit();
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CanCombCartClick();
        // Consumed here, so that Esc cancels the panel and is not handled again as the form's own
        // Esc.
        return true;
    }
    return false;
}

void T_PDV3::ComboCartaoEnter()
{
    // The list offers vouchers for the voucher field, the other rows for the card field.
    const QString atual = ComboCartao->currentText();
    // Clearing and refilling would otherwise signal index changes for rows nobody chose.
    const QSignalBlocker bloqueio(ComboCartao);
    ComboCartao->clear();
    const auto formas = tipocartao == QLatin1String("TI") ? config::ticketsOferecidos(pos::conexaoVendas())
                                                          : config::cartoesOferecidos(pos::conexaoVendas());
    for (const config::FormaCartao& f : formas)
        ComboCartao->addItem(f.descricao);
    // Puts the previous choice back. When it is not in the new list, for example a card
    // description after switching to vouchers, findText gives -1 and the box shows no selection.
    ComboCartao->setCurrentIndex(ComboCartao->findText(atual));
}

void T_PDV3::ComboCartaoSelect()
{
    const auto f = formaPorDescricao(ComboCartao->currentText(), tipocartao == QLatin1String("TI"));
    if (!f)
        return;
    // A card chosen can be confirmed at once: OK checks the amount and the count itself.
    btokcartao->setEnabled(true);
    // The hidden label keeps the short code, the visible field the readable text; both must change
    // together.
    lblcartaoTipoPagamento->setText(f->debito ? QStringLiteral("DB") : QStringLiteral("CR"));
    if (f->debito) {
        txtTipoPagamentoCartao->setText(QStringLiteral("Débito"));
        // Debit cannot be split, so a count left from a credit card is put back to 1; otherwise
        // txtParcCAExit would refuse it.
        txtParcCA->setText(QStringLiteral("1"));
    } else {
        txtTipoPagamentoCartao->setText(QStringLiteral("Crédito"));
    }
    if (comTef())
        quebralinhaimpTEF = !f->descricao.startsWith(QLatin1String("RED"));
}

void T_PDV3::ComboCartaoExit()
{
    const auto f = formaPorDescricao(ComboCartao->currentText(), tipocartao == QLatin1String("TI"));
    if (!f)
        return;
    // Repeats the selection step so that type, count and the OK button match the text now in the
    // box, even if no choice was signalled.
    ComboCartaoSelect();
    // Kept for btokcartaoClick, which sends this text to the printer with the payment.
    descPgtCartao = f->descricaoCupom;
    // Back to a card transaction; btokcartaoClick sets it to 1 when the chosen description is
    // CHEQUE.
    tTRA = 0;
    redecartao = f->rede;
    if (comTef()) {
        if (tefDedicado())
            InicializaTefDedicado();
        else
            VerificaTef();
    }
}

// Limits the typed amount to what the other kinds leave, drops the cards entered before and opens
// the panel for a new split. With 80.00 left, 100.00 typed becomes 80.00; a negative amount
// becomes 0.00.
void T_PDV3::cartaoExit()
{
    lerPagamentos();
    const Currency resto = pos::restoParaForma(pagamento, pos::FormaPagamento::Cartao);
    Currency valor = valorCampo(cartao).rounded(2);
    if (valor > resto)
        valor = resto;
    if (valor < Currency())
        valor = Currency();
    cartao->setText(valor.format(u"##0.00"));
    pagamento.cartao = valor;
    tipocartao = QStringLiteral("CA");
    // The old rows go before the zero test below, so setting the field to 0.00 also removes the
    // cards of an earlier split. The list, index and charges flag are reset with them because they
    // describe those rows.
    pos::apagarLinhasCartao(pos::conexaoVendas(), glb_ip, false);
    cartoesLancados_.clear();
    cartaoAtual_ = -1;
    encargosNoCartao_ = false;
    // With TEF one card takes the whole amount, so its value cannot be edited and the focus starts
    // at the card list instead.
    ValorCA->setEnabled(!comTef());
    ValorCA->setText(valor.format(u"##0.00"));
    if (valor <= Currency())
        return;
    if (comTef() && Ecf != QLatin1String("0"))
        ImprimirComprovanteVinculado(fiscal::impressora(), QStringLiteral("Fechar"));
    // Nothing is covered yet: the whole amount stays open until txtParcCAExit writes a card.
    RestanteCA = valor;
    // OK stays off until a card is chosen or the count field is entered.
    btokcartao->setEnabled(false);
    grpCartao->setEnabled(true);
    pnlCA->show();
    ComboCartaoEnter();
    if (ValorCA->isEnabled())
        ValorCA->setFocus(Qt::TabFocusReason);
    else
        ComboCartao->setFocus(Qt::TabFocusReason);
    // Done after the focus has moved to the panel: disabling the widget that holds the focus makes
    // Qt pass it on to another field.
    Plnpag->setEnabled(false);
}

// The voucher counterpart of cartaoExit, sharing its panel, list and counters. It sets tipocartao
// to "TI", which makes the later steps use the voucher rows and pagamento.ticket.
void T_PDV3::ticketExit()
{
    lerPagamentos();
    const Currency resto = pos::restoParaForma(pagamento, pos::FormaPagamento::Ticket);
    Currency valor = valorCampo(ticket).rounded(2);
    if (valor > resto)
        valor = resto;
    if (valor < Currency())
        valor = Currency();
    ticket->setText(valor.format(u"##0.00"));
    pagamento.ticket = valor;
    if (valor == Currency())
        return;
    tipocartao = QStringLiteral("TI");
    pos::apagarLinhasCartao(pos::conexaoVendas(), glb_ip, true);
    cartoesLancados_.clear();
    cartaoAtual_ = -1;
    encargosNoCartao_ = false;
    // Vouchers may be split even on a TEF workstation, so the amount is always editable here.
    ValorCA->setEnabled(true);
    ValorCA->setText(valor.format(u"##0.00"));
    RestanteCA = valor;
    btokcartao->setEnabled(false);
    grpCartao->setEnabled(true);
    pnlCA->show();
    ComboCartaoEnter();
    ValorCA->setFocus(Qt::TabFocusReason);
    Plnpag->setEnabled(false);
}

// The amount of the kind less every card except the one being typed. With 100.00 and cards of
// 60.00 and 40.00, editing the second gives 40.00, since its own old value is not counted; a new
// card (index -1) gives 0.00.
Currency T_PDV3::restanteParaCartaoAtual() const
{
    Currency resto = tipocartao == QLatin1String("TI") ? pagamento.ticket : pagamento.cartao;
    for (int i = 0; i < int(cartoesLancados_.size()); ++i) {
        if (i != cartaoAtual_)
            resto -= cartoesLancados_[size_t(i)].valor();
    }
    return resto;
}

// Refuses zero, negative amounts and anything above what is left for this card beyond a small
// tolerance. With 100.00 to pay and 60.00 on the first card, 50.00 on a new one is refused. The
// focus returns to the field with its text selected.
bool T_PDV3::ValorCAExit()
{
    const Currency valor = valorCampo(ValorCA).rounded(2);
    ValorCA->setText(valor.format(u"##0.00"));
    if (valor > restanteParaCartaoAtual() + Currency::fromRaw(100) || valor <= Currency()) {
        ValorCA->setFocus();
        ValorCA->selectAll();
        return false;
    }
    return true;
}

// Checks the card, the count and its limit, then writes the card's instalments and works out what
// is left. It runs on leaving the count and may run again on OK, so it must be repeatable: the
// card at cartaoAtual_ is replaced, not added twice.
bool T_PDV3::txtParcCAExit()
{
    const bool ticketAtual = tipocartao == QLatin1String("TI");
    const auto f = formaPorDescricao(ComboCartao->currentText(), ticketAtual);
    if (!f) {
        avisoCartao(QStringLiteral("Escolha um cartão !"));
        ComboCartao->setFocus();
        return false;
    }
    // toInt gives 0 for an empty field, which becomes one instalment.
    int parcelas = txtParcCA->text().toInt();
    if (parcelas < 1) {
        parcelas = 1;
        txtParcCA->setText(QStringLiteral("1"));
    }
    if (f->debito && parcelas > 1) {
        avisoCartao(QStringLiteral("Cartão de débito não pode dividir  parcelas !"));
        txtParcCA->setFocus();
        txtParcCA->selectAll();
        return false;
    }
    // MaxParcelas of 0 means no limit. A release once given is kept for this field, so the
    // repeated check on OK does not ask for the password again.
    if (MaxParcelas > 0 && parcelas > MaxParcelas && !conferencias->liberacaoGuardada(txtParcCA, QStringLiteral("gerente"))) {
        avisoCartao(QStringLiteral("Só é possível parcelar venda em ") + QString::number(MaxParcelas) +
                    QStringLiteral(" X  Use senha gerencial"));
        if (!liberarCliente(QStringLiteral("gerente"), QStringLiteral("Parcelamento superior ao da configuração"))) {
            txtParcCA->setFocus();
            return false;
        }
        conferencias->guardarLiberacao(txtParcCA, QStringLiteral("gerente"));
    }
    const Currency valor = valorCampo(ValorCA).rounded(2);
    // Read before the charges are decided, because that choice depends on the cash amount.
    lerPagamentos();
    // The first card written since the card field was left carries the sale's charges and discount
    // when no cash line carries them; the others never do.
    if (cartoesLancados_.empty()) {
        // While custosencargosrep is false the earlier decision is dropped and taken afresh below;
        // btokcartaoClick sets it to true once a payment is accepted.
        if (!custosencargosrep)
            custorepassado = false;
        encargosNoCartao_ = !custorepassado && pagamento.dinheiro == Currency();
        if (encargosNoCartao_)
            custorepassado = true;
    }
    pos::CartaoLancado k;
    // The count is at least 1 by now. The line below reads the last instalment, so the plan must
    // never be empty.
    k.parcelas = pos::parcelasCartao(valor, parcelas, f->debito, glb_data);
    Label46->setText(k.parcelas.back().valor.format(u"##0.00"));
    k.linha.tipo = f->tipoLinha;
    k.linha.cartao = ComboCartao->currentText();
    k.linha.numero = Txtnumero->text();
    k.linha.nome = txtnomecartao->text();
    k.linha.parcelasTexto = txtParcCA->text();
    k.linha.encargos = pagamento.encargos;
    k.linha.desconto = valorCampo(txtdesconto);
    // True for a single-instalment card that pays only part of a sale without cash: 40.00 of
    // 100.00 due in 1 X gives true, the full 100.00 or a 2 X card gives false.
    k.linha.entrada = valor != valorDevido() && pagamento.dinheiro == Currency() && parcelas == 1;
    // The card being typed replaces what it wrote before: leaving the count again, or OK after it,
    // writes it once.
    std::vector<pos::CartaoLancado> novos = cartoesLancados_;
    if (cartaoAtual_ < 0 || cartaoAtual_ >= int(novos.size())) {
        novos.push_back(k);
    } else {
        novos[size_t(cartaoAtual_)] = k;
    }
    // Set again on the whole list at each write, so that at most the first card carries the
    // charges.
    for (size_t i = 0; i < novos.size(); ++i)
        novos[i].linha.comEncargos = i == 0 && encargosNoCartao_;
    pos::regravarCartoes(pos::conexaoVendas(), sessaoAtual(), ticketAtual, novos);
    // The member list changes only after the rows are written; if the write throws, it still holds
    // the previous cards.
    cartoesLancados_ = std::move(novos);
    // A card just added becomes the current one, so the next run replaces it.
    if (cartaoAtual_ < 0)
        cartaoAtual_ = int(cartoesLancados_.size()) - 1;
    // The rest leaves the current card out, so its value is taken off here: 100.00 with a first
    // card of 60.00 leaves 40.00.
    RestanteCA = restanteParaCartaoAtual() - valor;
    // With the amount covered the fields are locked, and btokcartaoClick then skips their checks.
    if (RestanteCA <= Currency())
        grpCartao->setEnabled(false);
    return true;
}

// Confirms the card being typed. An amount still open brings the panel back for another card; a
// covered one goes to the TEF exchange or is registered on the coupon, after which the focus moves
// to the next kind or the sale is recorded.
void T_PDV3::btokcartaoClick()
{
    if (ComboCartao->currentText().isEmpty()) {
        ComboCartao->setFocus();
        return;
    }
    // The card's fields are checked again, in their order, before anything is taken as paid.
    if (grpCartao->isEnabled() && !conferencias->conferirCampos({ValorCA, txtParcCA}))
        return;
    if (RestanteCA > Currency()) {
        // The rest goes on another card: the panel shows that card alone, nothing of the first one's
        // (its card to be picked, its number, holder and instalments to be typed).
        cartaoAtual_ = -1;
        grpCartao->setEnabled(true);
        ValorCA->setText(RestanteCA.format(u"##0.00"));
        ComboCartao->setCurrentIndex(-1);
        Txtnumero->clear();
        txtnomecartao->clear();
        txtParcCA->setText(QStringLiteral("1"));
        Label46->clear();
        txtTipoPagamentoCartao->clear();
        lblcartaoTipoPagamento->clear();
        ValorCA->setFocus(Qt::TabFocusReason);
        // Off again until the next card is picked, as when the panel opened.
        btokcartao->setEnabled(false);
        return;
    }
    const bool ticketAtual = tipocartao == QLatin1String("TI");
    if (!formaPorDescricao(ComboCartao->currentText(), ticketAtual)) {
        avisoCartao(QStringLiteral("Cartão não está cadastrado !"));
        ComboCartao->setFocus();
        return;
    }
    // Hidden before the focus moves on, because eventoCartao ignores exits once the panel is not
    // visible.
    pnlCA->hide();
    lerPagamentos();
    if (comTef() && pagamento.cartao > Currency()) {
        tTRA = ComboCartao->currentText() == QLatin1String("CHEQUE") ? 1 : 0;
        // The payment fields are enabled before the exchange starts, since this branch returns and
        // does not reach the later enabling.
        Plnpag->setEnabled(true);
        chama_tef();
        return;
    }
    const Currency valor = ticketAtual ? pagamento.ticket : pagamento.cartao;
    // A payment the printer refused leaves the panel open: OK tries again, Cancelar takes another kind.
    if (!registrarPagamento(ticketAtual ? pos::FormaPagamento::Ticket : pos::FormaPagamento::Cartao, descPgtCartao,
                            valor)) {
        pnlCA->show();
        btokcartao->setEnabled(true);
        btokcartao->setFocus();
        return;
    }
    // From here the charges decision stands: a later card or voucher does not clear
    // custorepassado, so the charges are not carried twice.
    custosencargosrep = true;
    Plnpag->setEnabled(true);
    // The next kind in the tab order takes the rest; with nothing left the sale is recorded.
    // (A named array: the arrays of two initializer_lists chosen by ?: die before the loop reads them.)
    QLineEdit* proximo = nullptr;
    QLineEdit* const seguintes[] = {cheque, cartao, devolucao};
    // After a voucher the search starts at the cheque field (offset 0); after a card only the
    // return field remains (offset 2).
    for (QLineEdit* e : std::span(seguintes).subspan(ticketAtual ? 0 : 2)) {
        if (e->isEnabled()) {
            proximo = e;
            break;
        }
    }
    // Checked before moving on, so an enabled field does not take the focus when nothing is left
    // to pay.
    if (pos::restoParaForma(pagamento, pos::FormaPagamento::Devolucao) <= Currency()) {
        finalizar();
    } else if (proximo) {
        proximo->setFocus(Qt::TabFocusReason);
    } else {
        dinheiro->setFocus(Qt::TabFocusReason);
    }
}

// Goes back to the amount field the panel was opened from. The cards already written are not
// removed here; leaving the card field again clears them in cartaoExit.
void T_PDV3::CanCombCartClick()
{
    // Must come before setFocus, as a field inside a disabled panel cannot take the focus.
    Plnpag->setEnabled(true);
    pnlCA->hide();
    QLineEdit* campo = tipocartao == QLatin1String("TI") ? ticket : cartao;
    campoAtual_ = nullptr;
    campo->setFocus(Qt::TabFocusReason);
}

void T_PDV3::btProcuraFornClick()
{
    pos::servicos().cartoes(this);
    // Fills the list again from the register, keeping the current choice if it is still offered.
    ComboCartaoEnter();
}
