#pragma once
// The payment screen: the amount due (the item screen's sum when the screen is created) split among the
// payment kinds, held in the value `pagamento` that the screen shows and updates from its fields; the
// payments are work rows of caixas for this workstation, written from that value (pos::gravarPagamentos); when nothing
// remains to pay it records the sale (finalizar), or saves it as a pre-sale in pre-sale mode, and ends the coupon with
// the customer's acknowledgements as linked vouchers or asks which documents to print. Cash with change, the discount
// and its rounding are taken here; cards and vouchers through the card panel pnlCA (T_PDV3Cartao.cpp), with
// the TEF exchange on a TEF workstation (T_PDV3Tef.cpp); cheques through the cheque panel pnlCh
// (T_PDV3Cheque.cpp), store credit through PnlCR (T_PDV3Crediario.cpp), a return credit through pnlDV
// (T_PDV3Devolucao.cpp); F10 gives the loyalty discount (T_PDV3Fidelidade.cpp).

#include "platform/db/Currency.h"
#include "pos/Cartoes.h"
#include "pos/CreditoCliente.h"
#include "pos/Pagamento.h"
#include "pos/PagamentosCupom.h"
#include "pos/Servicos.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fiscal::tef {
class TTEF;
class T_TefDedicado;
struct Operador;
} // namespace fiscal::tef

namespace pos {
enum class RegraVencimento;
struct PlanoParcelas;
struct LinhaParcelas;
struct ParcelaPagamento;
} // namespace pos

class Connection;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QWidget;
class T_PDV2;

class T_PDV3 : public ui::Form {
    Q_OBJECT
public:
    // txtsoma: the item screen's sum field; its amount is the amount due, and it shows the amount due as
    // the discount lowers it.
    explicit T_PDV3(QLabel* txtsoma, QWidget* owner = nullptr);
    ~T_PDV3() override;

    // Creation checks (FormCreate); false when an unfinished recording of the operator was found
    // (the message was shown and the program asked to end).
    bool criadoComSucesso() const { return criado_; }

    // Payment fields (panel Plnpag) and the read-only totals.
    QWidget* Plnpag;
    QLabel* lblDesconto;
    QLineEdit* txtdesconto;
    QLineEdit* dinheiro;
    QLineEdit* crediario;
    QLineEdit* ticket;
    QLineEdit* cheque;
    QLineEdit* cartao;
    QLineEdit* devolucao;
    QWidget* Pnltotaltroco;
    QLineEdit* total;
    QLineEdit* troco;
    QLabel* lblTotal;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label45;
    QLabel* memDesc;

    // Hand-off state set by the front ends (see finalizar).
    QString vendedor;
    QString classe;
    QString dpfinanceiro = QStringLiteral("Venda");
    QString nrdevolucao;
    QString Ordemservico;
    QString Ecf = QStringLiteral("0");
    QString ecfNumero;
    // A coupon already ended for this sale (a pre-sale saved with the printer): six digits, recorded
    // as the sale's coupon (model "2D") when the sale prints none of its own. Empty: none.
    QString cupomEmitido;
    QString MsgEcf;
    QString PrevendaOrigem = QStringLiteral("0");
    QString dependente;
    QString nomecartaofidelidade;
    QString cartaofidelidade = QStringLiteral("0");
    QString nomeCliente; // customer of a sale with cheques or store credit
    QString codigoCliente = QStringLiteral("0");
    QString cpfCliente;
    QString cnpjCliente; // a company customer's CNPJ (its acknowledgement prints it where a person's CPF goes)
    // Card panel "Venda no Cartão" (cards, finance companies, financing agents, vouchers).
    QWidget* pnlCA;
    QWidget* grpCartao;
    QLineEdit* ValorCA;
    QComboBox* ComboCartao;
    QLineEdit* Txtnumero;
    QLineEdit* txtnomecartao;
    QLineEdit* txtParcCA;
    QLabel* Label46;
    QLineEdit* txtTipoPagamentoCartao;
    QLabel* lblcartaoTipoPagamento;
    QPushButton* btokcartao;
    QPushButton* CanCombCart;
    QPushButton* btProcuraForn;
    // TEF message panel.
    QWidget* PnlTEF;
    QLabel* lblTitulo;
    QLabel* lblMensagem;
    QLabel* lblMsg;
    QPushButton* Btsair;
    // Return panel: the return's number, OK (enabled once its value is verified), "Ver &Itens", cancel.
    QWidget* pnlDV;
    QLineEdit* txtnrdevolucao;
    QPushButton* BitBtn14;
    QPushButton* btitensdv;
    QPushButton* BitBtn15;
    bool abaterdevolucao = false;

    // Cheque panel "Venda com cheques".
    QWidget* pnlCh;
    QLineEdit* txtclientecheque;
    QComboBox* TxtBanco;
    QPushButton* Button1; // the bank register
    QLineEdit* txtagencia;
    QLineEdit* txtcheque;
    QCheckBox* chkavista;
    QLineEdit* txtnomech;
    QLineEdit* txtcpfch;
    QLineEdit* Edit10; // city
    QLineEdit* Edit11; // phone
    QLineEdit* vencimentoch;
    QLineEdit* txtintervalo;
    QLineEdit* txtparcel;
    QPushButton* btokcheque;
    QPushButton* BitcancelaCH;
    QPushButton* btAlterarCH;
    QCheckBox* chkConsultarCheque; // "Consultar cheque REDECARD" (object ChkCheque)
    QLabel* Label12; // credit
    QLabel* Label20; // balance
    QLabel* Label34; // value of one cheque
    // Store-credit panel "Venda no crediário".
    QWidget* PnlCR;
    QLineEdit* txtnomecliente;
    QLineEdit* DataVenc;
    QLineEdit* Edit14;
    QLineEdit* intervalocr;
    QPushButton* btConfirmaCR;
    QPushButton* BitCancelaCR;
    QPushButton* BtAlterarVencCR;
    QLabel *Label36, *Label39, *Label40, *Label43; // name, address, city, phone
    QLabel *Label61, *Label35;                     // "n x de", value of one instalment
    QLabel *Label37, *Label38;                     // credit, balance
    QLabel* lblVencimentoCR;                       // says when a changed interval moved "1º Venc."
    // The customer of the cheques or the store credit and what its checks left for the recording.
    std::optional<pos::ClienteCredito> clienteCredito;
    QString cliente;
    qint64 codcliente = 0;
    Currency Credito, vlrpag, sobra, Sobrafinanciamento, vrparcelch, vrparcelcr;
    int nparcelch = 0, nparcelcr = 0;
    bool ultrapassado = false, restricao = false, inadimplente = false, localizado = false;
    bool AlterarVencimento = false;
    QString tipopagamento = QStringLiteral("CR");

    // Card payment state: payment form sent to the printer, the card's network, the TEF transaction
    // kind (0 card, 1 cheque), the receipt's line break (CR LF or CR), the TEF cheque check.
    QString descPgtCartao = QStringLiteral("Cartao");
    QString tipocartao = QStringLiteral("CA");
    Currency RestanteCA;
    int redecartao = 0;
    int tTRA = 0;
    bool quebralinhaimpTEF = true;
    int MaxParcelas = 0;
    bool custorepassado = false;
    bool custosencargosrep = true;
    bool ChkCheque = false;
    // TEF payment: status of the response, approved-and-printed flag, manager restarted at the end,
    // printer ready after the last line, the network 4 product and quantity.
    QString stCartao;
    int c = 0;
    int confirmaTrn = 0;
    bool EstadoECF = true;
    QString mensagem;
    QString petrocardProd;
    Currency petrocardQtd;
    std::unique_ptr<fiscal::tef::TTEF> TEF1;
    // The slip lines of the last approved TEF transaction (pos::servicos().linhasTef reads them).
    QStringList linhasTefVenda;
    Currency ValorServicos, DescontoServicos, devolucaoliq, custodevolucao;
    // The part of the sale's discount the coupon's items already carry (a service order's, on its lines):
    // the coupon's subtotal takes only the rest.
    Currency descontoNosItens;
    QString classedevolucao;
    // Counter-sale hand-off: the instalments fixed by the chosen table (MaxParcelas the most), the most
    // store credit may finance, a manager discount already granted, the counter sale's down payment
    // (pre-filled as cash), the customer's name box.
    bool Travarparcelas = false;
    // The counter sale's plan comes from an interest table: the store-credit confirmation puts the
    // cheque and card counts back to one.
    bool tabelaJuros = false;
    Currency ValorMaxCR;
    bool descontogerencial = false;
    Currency entradaBalcao;
    // The counter sale's screen closes as soon as the sale is recorded: the change is told to the
    // operator in a message first, so that it is seen before the window goes.
    bool avisarTroco = false;
    QString nCupomEcf, TCancelamento, nreducoes;
    int doc = 0;
    // The key of the sale being recorded, read once: a try after a lost reply asks the server by it.
    QString chaveVenda;

    // The sale being paid: amount due, discount, payments per kind, change, charges.
    pos::Pagamento pagamento;
    // The discount's steps: 0 the percentage, 1 the amount in R$ (rounding), 2 granted.
    Currency MaximoDesconto, guardadesconto;
    int LoopDesconto = 0;
    // A supervisor released this sale's discount: it is not asked again while the sale is paid.
    bool descontoLiberado = false;
    bool gravada = false;     // the sale was recorded
    bool parceladoCR = false; // the sale has store credit

    // Documents of a store-credit sale and the cheque filling: the services of pos::servicos().
    void ImprimirCarne();
    void ImprimirPromiss();
    void ImprimirBoleto();
    void preencherCH();

    // Handlers.
    void FormShow();
    void txtdescontoExit();
    void dinheiroEnter();
    void dinheiroExit();
    void campoPagamentoEnter(QLineEdit* campo);
    // Card and voucher panel (T_PDV3Cartao.cpp).
    void cartaoExit();
    void ticketExit();
    void ComboCartaoEnter();
    void ComboCartaoSelect();
    void ComboCartaoExit();
    bool ValorCAExit();
    bool txtParcCAExit();
    void btokcartaoClick();
    void CanCombCartClick();
    void btProcuraFornClick();
    void BtsairClick();
    // Cheques (T_PDV3Cheque.cpp).
    void chequeExit();
    bool txtclientechequeExit();
    bool txtcpfchExit();
    bool vencimentochExit();
    void chkavistaClick();
    bool txtparcelExit();
    void btokchequeClick();
    void BitcancelaCHClick();
    void btAlterarCHClick();
    void TxtBancoEnter();
    // Store credit (T_PDV3Crediario.cpp).
    void crediarioExit();
    void txtnomeclienteEnter();
    bool txtnomeclienteExit();
    bool DataVencExit();
    bool Edit14Exit();
    bool intervalocrExit();
    void btConfirmaCRClick();
    void BtAlterarVencCRClick();
    void BitCancelaCRClick();
    // F10: the loyalty discount (T_PDV3Fidelidade.cpp).
    void descontoFidelidade();
    // Return credit (T_PDV3Devolucao.cpp).
    void devolucaoExit();
    void nrdevolucaoExit();
    void BitBtn14Click();
    void BitBtn15Click();
    void btitensdvClick();
    // TEF (T_PDV3Tef.cpp).
    void chama_tef();
    void VerificaTef();
    void InicializaTefDedicado();
    // Records the sale (header, FinalizarVenda) and ends it.
    void finalizar();

    Currency valorDevido() const;

protected:
    // A screen opened on a coupon whose payments already pay the sale records it (or refuses to, when
    // they cannot be matched) as soon as it shows.
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter and Tab leave a field towards the next enabled one; from the cash field, with no enabled
    // payment field after it, they leave it in place (the cash payment runs, the focus stays).
    bool focusNextPrevChild(bool next) override;

private:
    void FormCreate();
    // The payments on the coupon (T_PDV3Cupom.cpp). Each payment the printer takes is recorded with the
    // coupon at once and its field locked: what is on the coupon cannot be paid again in another kind.
    // registrarPagamento: false when the printer refused it (the operator was told); true without a
    // printer. registrarSubtotal: the coupon's subtotal with the discount, sent once per coupon.
    bool registrarPagamento(pos::FormaPagamento forma, const QString& descricao, Currency valor);
    void registrarSubtotal(Currency desconto);
    // The open coupon's number ("" without a printer), read once.
    QString cooDoCupom();
    QLineEdit* campoDaForma(pos::FormaPagamento forma) const;
    bool travada(const QLineEdit* campo) const;
    void travar(pos::FormaPagamento forma);
    // The amount due less the kinds on the coupon: what cash pays (the whole amount due without them).
    Currency restoParaDinheiro() const;
    // Entering the screen on a coupon that took payments before (FormShow).
    void retomarPagamentosDoCupom();
    void gravarRetomada();
    // The payments the sale records against those on the coupon: false (and the operator told) when a
    // kind differs.
    bool conferirPagamentosDoCupom();
    // Sends the coupon the sale's payments it has not taken; false when the printer refused one.
    bool registrarPagamentosQueFaltam();
    // The cash line written from the value, the lines of the kinds on the coupon kept.
    void gravarLinhaDinheiro();
    // Esc in a payment field of a sale whose coupon has taken payments: the fields show what the
    // coupon holds (the kinds on it kept, cash at what it took), the others start over, the cashier
    // is told what the coupon has and what is left, and the focus goes to cash (or, cash being
    // locked, to the next kind open).
    void voltarAosPagamentosDoCupom();
    // "O cupom fiscal desta venda já tem os pagamentos …, que ficam na venda. Falta receber …".
    void avisarPagamentosDoCupom();
    // One of the payment fields, cash included.
    bool campoDePagamento(const QWidget* w) const;
    pos::PagamentosDoCupom cupom_;
    std::optional<QString> coo_;
    std::vector<pos::FormaPagamento> travadas_;
    pos::RetomadaPagamentos::Situacao retomada_ = pos::RetomadaPagamentos::Situacao::Nenhuma;
    std::optional<pos::FormaPagamento> formaDivergente_;
    Currency faltaRetomada_; // what the coupon's payments leave to receive (taken before a field fills in the rest)
    // The audit rows of the releases this sale needed (ultrapassado, restricao, inadimplente,
    // descontogerencial), as a step of the recording's transaction; empty when none was needed.
    std::function<void(Connection&, int)> auditoriaDasLiberacoes(Currency desconto) const;
    void criarPainelCartao();
    void criarPainelTef();
    void criarPainelDevolucao();
    void criarPainelCheque();
    void criarPainelCrediario();
    // Hides a detail panel; the focus it held goes to the form first, so that Qt does not hand it to a
    // payment field (whose entry would restart the payments).
    void esconderPainel(QWidget* painel);
    bool eventoCheque(QObject* watched, QEvent* event);
    bool eventoCrediario(QObject* watched, QEvent* event);
    // A supervisor release about the payment's customer (code and name recorded with the request).
    bool liberarCliente(const QString& direito, const QString& texto);
    // The rows of the cheque split, written (Algorithm of the count's exit).
    void dividirCheques();
    // The working date's first-due-date check of a due-date field; false keeps the focus there.
    bool conferirPrimeiroVencimento(QLineEdit* campo);
    // The chosen customer's city, phone, credit and balance (T_PDV3Cliente.cpp).
    void mostrarCreditoCliente(const pos::ClienteCredito& cli, QLabel* credito, QLabel* saldo);
    // The customer's credit against the amount paid on it: an excess is told and needs the "clisaldo"
    // right or a supervisor's release (asked with `textoLiberacao`); false when refused.
    bool conferirCreditoCliente(const pos::ClienteCredito& cli, const Currency& valor, bool crediario,
                                const QString& textoLiberacao);
    // The customer becomes the sale's.
    void assumirCliente(const pos::ClienteCredito& cli);
    // The instalment plan of a panel's amount, its interval read from the panel's field.
    pos::PlanoParcelas planoParcelas(pos::RegraVencimento regra, const Currency& valor, int parcelas,
                                     const QDate& primeiroVencimento, const QLineEdit* intervalo) const;
    // Writes the instalments' work rows; the caller gives the kind, the customer and the count.
    void gravarLinhasParcelas(pos::LinhaParcelas l, const std::vector<pos::ParcelaPagamento>& linhas);
    bool comTef() const;
    bool tefDedicado() const;
    fiscal::tef::Operador operadorTef();
    bool eventoCartao(QObject* watched, QEvent* event);
    // The printer question of a failed TEF receipt line (1..5); false ends the copy.
    bool falhaImpressoraTef(int pergunta, bool& retry);
    bool imprimirLinhasTef(int pergunta, bool gerencial, bool& retry);
    Currency valorCampo(const QLineEdit* campo) const;
    // The payment kinds' fields read into the value.
    void lerPagamentos();
    // The amount due shown on the item screen's sum.
    void mostrarDevido(Currency valor);
    // The first enabled payment field after cash in the tab order, or null.
    QLineEdit* proximoCampoPagamento() const;
    // A field entered or left as the operator moves between the fields (not when the window merely
    // loses or regains the activation to a message box).
    void entrarCampo(QWidget* campo);
    void sairCampo(QWidget* campo);
    // Esc closes the screen without recording.
    void fecharSemGravar();
    void reiniciarDesconto();
    void travarCampos(bool travar);
    void salvarPreVenda();
    void encerrarComCupom();
    // The coupon's closing text: the branch message, the sale's number, the operator and the seller.
    QString rodapeCupom() const;
    void imprimirVinculados(bool temTef);
    // The non-fiscal receipt of the sale or pre-sale (printing::servicos().imprimirRecibo).
    void imprimirRecibo();
    void perguntasImpressao();
    void fecharTelas();

    // The cards of the card or voucher amount, each written once (the rows are rewritten whole from
    // this list); the one being typed (-1: a new one); whether the first carries the charges.
    std::vector<pos::CartaoLancado> cartoesLancados_;
    int cartaoAtual_ = -1;
    bool encargosNoCartao_ = false;
    // What the card or voucher amount still leaves for the card being typed.
    Currency restanteParaCartaoAtual() const;
    void registrarConferencias();
    // The panels' field checks, run however the cashier leaves a field and again on OK.
    ui::ConferenciaCampos* conferencias = nullptr;
    // The cheque panel's state the cheque rows were written from; OK rewrites them when it changed.
    QString assinaturaCheques() const;
    QString chequesEscritos_;
    // The interval "1º Venc." was last set with (proposed with the customer, or recomputed): only
    // another one moves the date.
    int intervaloDoVencimento_ = 30;
    // The return whose value was checked against the return field: the one OK uses.
    QString devolucaoConferida_;
    // The amount the return panel was opened for (what the return field held).
    Currency devolucaoPedida_;

    QLabel* txtsoma_;
    bool criado_ = true;
    bool paineisProntos_ = false;   // every panel is built: the event filter may look at their fields
    QWidget* campoAtual_ = nullptr; // the field the operator is in
    bool saindo_ = false;           // a field's exit handling is running
    bool campoDigitado_ = false;    // the cashier typed in the payment field since entering it
    // The payment fields as they were when the return-credit field was entered: "Cancelar" of the
    // return panel puts them back.
    QStringList camposAntesDevolucao_;
    bool fechando_ = false;         // the screen is closing without recording
    bool desistirTef_ = false;      // the operator gave up waiting for the TEF response
};

namespace pos {

// The payment screen over the item screen (its Page Up): the amount due is the item screen's sum.
void abrirPagamento(T_PDV2& itens);
// The payment screen of a counter sale, over a hidden item screen whose txtsoma holds the amount to
// collect; true when it recorded the sale (or saved the pre-sale).
bool pagarVendaBalcao(QWidget* pai, const VendaBalcao& venda);
// Records a pre-sale brought to the cash desk without showing the payment screen (its amounts are the
// pre-sale's); true when the sale was recorded.
bool finalizarPreVenda(QWidget* pai, const PreVendaPaga& p);
// The retrieved pre-sale the next recording rewrites (glb_numeroPreVenda; 0: a new pre-sale is saved).
void retomarPreVenda(int numero);
} // namespace pos
