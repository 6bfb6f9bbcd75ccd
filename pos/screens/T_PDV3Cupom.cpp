// The payments on the fiscal coupon, as the payment screen sees them. Each payment the printer takes
// is recorded with the coupon at once (pos::anotarPagamentoCupom) and its field locked: what the tape
// shows cannot be paid again in another kind. A screen opened again on a coupon that took payments
// before (after Esc, or after the program ended in the middle of a payment) starts from them: when
// they pay the sale it is recorded with them, when they pay part of it the cashier takes the rest, and
// when the payment lines no longer match them nothing is recorded and the coupon is to be cancelled.

#include "pos/screens/T_PDV3.h"

#include "core/Globals.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/CreditoCliente.h"
#include "pos/CreditoDevolucao.h"
#include "pos/VendaAtual.h"
#include "platform/db/TextoDoErro.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

using F = pos::FormaPagamento;

constexpr F kNaoDinheiro[] = {F::Crediario, F::Ticket, F::Cheque, F::Cartao, F::Devolucao};

QString reais(Currency v)
{
    return QStringLiteral("R$ ") + v.format(u"##0.00").replace(QLatin1Char('.'), QLatin1Char(','));
}

QString nomeDaForma(F f)
{
    switch (f) {
    case F::Dinheiro:
        return QStringLiteral("Dinheiro");
    case F::Crediario:
        return QStringLiteral("Crediário");
    case F::Ticket:
        return QStringLiteral("Tickets");
    case F::Cheque:
        return QStringLiteral("Cheque");
    case F::Cartao:
        return QStringLiteral("Cartão");
    case F::Devolucao:
        break;
    }
    return QStringLiteral("Devoluções");
}

const QString kCancelarCupom = QStringLiteral("Cancele o cupom nos comandos do ECF [ F7 ] e refaça a venda.");

} // namespace

QString T_PDV3::cooDoCupom()
{
    if (!coo_)
        coo_ = Ecf == QLatin1String("0") ? QString() : NumeroCupomECF(fiscal::impressora()).texto.trimmed();
    return *coo_;
}

QLineEdit* T_PDV3::campoDaForma(pos::FormaPagamento forma) const
{
    switch (forma) {
    case F::Dinheiro:
        return dinheiro;
    case F::Crediario:
        return crediario;
    case F::Ticket:
        return ticket;
    case F::Cheque:
        return cheque;
    case F::Cartao:
        return cartao;
    case F::Devolucao:
        break;
    }
    return devolucao;
}

bool T_PDV3::travada(const QLineEdit* campo) const
{
    for (F f : travadas_) {
        if (campoDaForma(f) == campo)
            return true;
    }
    return false;
}

void T_PDV3::travar(pos::FormaPagamento forma)
{
    // A kind on the coupon keeps its amount. The cash field stays open to take what the kinds on the
    // coupon leave (entering it again keeps their lines, and what is handed over is measured against
    // that rest), except on a screen opened again on the coupon, which locks it itself.
    if (!travada(campoDaForma(forma)))
        travadas_.push_back(forma);
    campoDaForma(forma)->setEnabled(false);
}

Currency T_PDV3::restoParaDinheiro() const
{
    Currency resto = pagamento.devido;
    for (F f : kNaoDinheiro) {
        if (travada(campoDaForma(f)))
            resto -= valorCampo(campoDaForma(f));
    }
    return resto;
}

bool T_PDV3::registrarPagamento(pos::FormaPagamento forma, const QString& descricao, Currency valor)
{
    if (Ecf == QLatin1String("0") || valor <= Currency())
        return true;
    fiscal::Retorno r = EfetuarPagamentoCupom(fiscal::impressora(), descricao, valor);
    if (!r.ok) {
        r.aviso(QStringLiteral("Pagamento não registrado no cupom fiscal: ") + descricao.trimmed() + QLatin1Char(' ') +
                reais(valor) +
                QStringLiteral(".\rVerifique a impressora e confirme de novo, ou receba de outra forma."));
        fiscal::mostrar(r);
        return false;
    }
    fiscal::mostrar(r);
    pos::PagamentoNoCupom p{forma, descricao.trimmed(), valor.rounded(2), QString()};
    if (forma == F::Devolucao)
        p.referencia = txtnrdevolucao->text().trimmed();
    cupom_.pagamentos.push_back(p);
    if (forma != F::Dinheiro)
        travar(forma);
    try {
        pos::anotarPagamentoCupom(pos::conexaoVendas(), glb_ip, cooDoCupom(), p);
    } catch (const DbError& e) {
        // The payment is on the coupon all the same; only a screen opened again could not know it.
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível anotar o pagamento do cupom: ") +
                                     db::textoAoOperador(e),
                                 QLatin1Char('E'), {mbOk});
    }
    return true;
}

void T_PDV3::registrarSubtotal(Currency desconto)
{
    // The coupon's subtotal is taken once: the discount on it is then the sale's for good.
    if (Ecf == QLatin1String("0") || cupom_.desconto)
        return;
    const Currency noSubtotal = std::max(desconto - descontoNosItens, Currency());
    const fiscal::Retorno r = fiscal::mostrar(
        IniciarFechamentoCupom(fiscal::impressora(), QStringLiteral("$"), QStringLiteral("D"), noSubtotal));
    if (!r.ok)
        return;
    cupom_.desconto = desconto;
    txtdesconto->setEnabled(false);
    try {
        pos::anotarSubtotalCupom(pos::conexaoVendas(), glb_ip, cooDoCupom(), desconto);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível anotar o subtotal do cupom: ") +
                                     db::textoAoOperador(e),
                                 QLatin1Char('E'), {mbOk});
    }
}

void T_PDV3::gravarLinhaDinheiro()
{
    std::vector<F> mantidas;
    for (F f : travadas_) {
        if (f != F::Dinheiro)
            mantidas.push_back(f);
    }
    pos::gravarPagamentos(pos::conexaoVendas(), sessaoAtual(), pagamento, mantidas);
}

void T_PDV3::retomarPagamentosDoCupom()
{
    if (Ecf == QLatin1String("0"))
        return;
    Connection& c = pos::conexaoVendas();
    cupom_ = pos::pagamentosDoCupom(c, glb_ip, cooDoCupom());
    if (cupom_.vazio())
        return;
    const pos::RetomadaPagamentos r = pos::retomarPagamentos(pagamento, cupom_, pos::linhasPorForma(c, glb_ip));
    formaDivergente_ = r.divergente;
    // The coupon's subtotal took this discount: it is the sale's.
    if (cupom_.desconto) {
        txtdesconto->setText(cupom_.desconto->format(u"##0.00"));
        txtdesconto->setEnabled(false);
        lblDesconto->setText(QStringLiteral(" Desconto R$:"));
        LoopDesconto = 2;
        pagamento.devido = r.pagamento.devido;
        pagamento.desconto = r.pagamento.desconto;
        mostrarDevido(pagamento.devido);
        MaximoDesconto = pagamento.desconto;
    }
    retomada_ = r.situacao;
    if (r.situacao == pos::RetomadaPagamentos::Situacao::Nenhuma) {
        dinheiro->setText(pagamento.devido.format(u"##0.00"));
        return;
    }
    // Every field shows what the coupon took, and keeps it.
    for (F f : kNaoDinheiro) {
        campoDaForma(f)->setText(r.pagamento.valor(f).format(u"##0.00"));
        if (cupom_.temForma(f))
            travar(f);
    }
    pagamento.dinheiro = r.pagamento.dinheiro;
    pagamento.crediario = r.pagamento.crediario;
    pagamento.ticket = r.pagamento.ticket;
    pagamento.cheque = r.pagamento.cheque;
    pagamento.cartao = r.pagamento.cartao;
    pagamento.devolucao = r.pagamento.devolucao;
    pagamento.troco = r.pagamento.troco;
    pagamento.totalPago = r.pagamento.totalPago;
    dinheiro->setText(pagamento.dinheiro.format(u"##0.00"));
    faltaRetomada_ = pagamento.devido - pos::somaPagamentos(pagamento);
    travar(F::Dinheiro);
    // "Total pago" shows what the coupon took, beside the fields that hold it.
    total->setText(cupom_.total().format(u"##0.00"));
    if (r.situacao == pos::RetomadaPagamentos::Situacao::Diverge) {
        Plnpag->setEnabled(false);
        return;
    }
    gravarLinhaDinheiro();
    // What the recording and the coupon's ending read of the card and of the customer.
    const pos::DadosDasLinhas d = pos::dadosDasLinhas(c, glb_ip);
    if (cupom_.temForma(F::Cartao) || cupom_.temForma(F::Ticket)) {
        tipocartao = cupom_.temForma(F::Ticket) ? QStringLiteral("TI") : QStringLiteral("CA");
        descPgtCartao = cupom_.descricao(cupom_.temForma(F::Cartao) ? F::Cartao : F::Ticket);
        ComboCartaoEnter();
        ComboCartao->setCurrentIndex(ComboCartao->findText(d.cartao));
        Txtnumero->setText(d.numeroCartao);
        txtParcCA->setText(d.parcelasCartao.isEmpty() ? QStringLiteral("1") : d.parcelasCartao);
    }
    if (d.codigoCliente > 0) {
        const DataSet linha = c.select(QStringLiteral("select * from clientes where codigo=:c"),
                                       {{QStringLiteral("c"), d.codigoCliente}});
        if (const auto cli = pos::clienteDaLinha(linha))
            assumirCliente(*cli);
        if (d.parcelasCrediario > 0)
            Edit14->setText(QString::number(d.parcelasCrediario));
    }
    if (cupom_.temForma(F::Devolucao)) {
        nrdevolucao = cupom_.referencia(F::Devolucao);
        txtnrdevolucao->setText(nrdevolucao);
        const pos::CreditoDevolucao dv = pos::lerCreditoDevolucao(c, nrdevolucao);
        abaterdevolucao = dv.doDocumento;
        classedevolucao = dv.classe;
        devolucaoliq = dv.liquido;
    }
    if (r.situacao == pos::RetomadaPagamentos::Situacao::Completa) {
        troco->setText(pagamento.troco.format(u"##0.00"));
        total->setText((pagamento.troco > Currency() ? pagamento.totalPago : pagamento.devido).format(u"##0.00"));
        Plnpag->setEnabled(false);
        return;
    }
    // Part of the sale is paid: the next kind open takes the rest.
    if (QLineEdit* proximo = proximoCampoPagamento())
        proximo->setFocus();
    else
        Plnpag->setEnabled(false);
}

bool T_PDV3::campoDePagamento(const QWidget* w) const
{
    for (F f : {F::Dinheiro, F::Crediario, F::Ticket, F::Cheque, F::Cartao, F::Devolucao}) {
        if (campoDaForma(f) == w)
            return true;
    }
    return false;
}

void T_PDV3::avisarPagamentosDoCupom()
{
    const Currency falta = pagamento.devido - cupom_.total();
    T_frmMensagens::Mensagem(QStringLiteral("O cupom fiscal desta venda já tem os pagamentos ") + cupom_.texto() +
                                 QStringLiteral(", que ficam na venda.\rFalta receber ") + reais(falta) +
                                 QLatin1Char('.'),
                             QLatin1Char('I'), {mbOk});
}

void T_PDV3::voltarAosPagamentosDoCupom()
{
    for (F f : kNaoDinheiro) {
        if (!travada(campoDaForma(f)))
            campoDaForma(f)->setText(QStringLiteral("0.00"));
    }
    // Cash shows what the coupon took in cash, or else proposes what the kinds on the coupon leave.
    if (!travada(dinheiro))
        dinheiro->setText(
            (cupom_.temForma(F::Dinheiro) ? cupom_.valor(F::Dinheiro) : restoParaDinheiro()).format(u"##0.00"));
    lerPagamentos();
    avisarPagamentosDoCupom();
    campoAtual_ = nullptr;
    if (dinheiro->isEnabled())
        dinheiro->setFocus(Qt::TabFocusReason);
    else if (QLineEdit* proximo = proximoCampoPagamento()) {
        if (proximo->hasFocus())
            entrarCampo(proximo); // the field Esc was typed in: it proposes the rest again
        else
            proximo->setFocus(Qt::TabFocusReason);
    }
}

void T_PDV3::primeiraExibicao()
{
    if (retomada_ == pos::RetomadaPagamentos::Situacao::Nenhuma)
        return;
    QTimer::singleShot(0, this, [this] { gravarRetomada(); });
}

void T_PDV3::gravarRetomada()
{
    using S = pos::RetomadaPagamentos::Situacao;
    const QString jaTem = QStringLiteral("O cupom fiscal desta venda já tem os pagamentos ") + cupom_.texto();
    switch (retomada_) {
    case S::Nenhuma:
        return;
    case S::Completa:
        T_frmMensagens::Mensagem(jaTem + QStringLiteral(".\rA venda será gravada com eles."), QLatin1Char('I'), {mbOk});
        finalizar();
        return;
    case S::Parcial:
        if (Plnpag->isEnabled()) {
            avisarPagamentosDoCupom();
            return;
        }
        T_frmMensagens::Mensagem(jaTem + QStringLiteral(", e falta receber ") +
                                     reais(faltaRetomada_) +
                                     QStringLiteral(" sem outra forma de pagamento neste caixa.\r") + kCancelarCupom,
                                 QLatin1Char('E'), {mbOk});
        fecharSemGravar();
        return;
    case S::Diverge:
        break;
    }
    T_frmMensagens::Mensagem(jaTem + QStringLiteral(", mas a venda não tem as linhas de pagamento de ") +
                                 nomeDaForma(formaDivergente_.value_or(F::Dinheiro)) +
                                 QStringLiteral(".\r") + kCancelarCupom,
                             QLatin1Char('E'), {mbOk});
    fecharSemGravar();
}

bool T_PDV3::registrarPagamentosQueFaltam()
{
    // Whatever road took a payment (a panel, the TEF exchange, a pre-sale or a service order brought to
    // the desk), the sale is recorded only with every payment on the coupon: one the printer has not
    // taken yet is sent here, after the subtotal, so that the coupon can close.
    if (Ecf == QLatin1String("0"))
        return true;
    const std::vector<pos::PagamentoNoCupom> faltam = pos::pagamentosForaDoCupom(pagamento, cupom_);
    if (faltam.empty())
        return true;
    registrarSubtotal(valorCampo(txtdesconto));
    for (const pos::PagamentoNoCupom& p : faltam) {
        const bool doCartao = p.forma == F::Cartao || p.forma == F::Ticket;
        const QString descricao = doCartao && !descPgtCartao.trimmed().isEmpty() ? descPgtCartao : p.descricao;
        if (!registrarPagamento(p.forma, descricao, p.valor))
            return false;
    }
    return true;
}

bool T_PDV3::conferirPagamentosDoCupom()
{
    // Only a coupon whose payments this screen registered: a front end that registers its own (the
    // pre-sale brought to the desk) is not checked here.
    if (Ecf == QLatin1String("0") || cupom_.pagamentos.empty())
        return true;
    std::optional<F> difere;
    for (F f : kNaoDinheiro) {
        if (!difere && pagamento.valor(f) != cupom_.valor(f))
            difere = f;
    }
    if (!difere && pagamento.dinheiro > cupom_.valor(F::Dinheiro))
        difere = F::Dinheiro;
    if (!difere)
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Os pagamentos do cupom fiscal (") + cupom_.texto() +
                                 QStringLiteral(") não conferem com os da venda: ") + nomeDaForma(*difere) +
                                 QLatin1Char(' ') + reais(pagamento.valor(*difere)) +
                                 QStringLiteral(".\rConfirme esse pagamento de novo, ou ") +
                                 kCancelarCupom.left(1).toLower() + kCancelarCupom.mid(1),
                             QLatin1Char('E'), {mbOk});
    return false;
}
