#pragma once
// The payment screen: the amount due (the item screen's sum when the screen is created) split among the
// payment kinds, held in the value `pagamento` that the screen shows and updates from its fields; the
// payments are work rows of caixas for this workstation, written from that value (pos::gravarPagamentos); when nothing
// remains to pay it records the sale (finalizar), or saves it as a pre-sale in pre-sale mode, and ends the coupon with
// the customer's acknowledgements as linked vouchers or asks which documents to print. Cash with change, the discount
// and its rounding are taken here; cheques, cards, store credit, vouchers and return credit show their
// fields disabled until their screens exist (front ends may fill them and call finalizar).

#include "platform/db/Currency.h"
#include "pos/Pagamento.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>
#include <functional>

class Connection;
class QLabel;
class QLineEdit;
class QWidget;
class T_PDV2;

class T_PDV3 : public ui::Form {
    Q_OBJECT
public:
    // txtsoma: the item screen's sum field; its amount is the amount due, and it shows the amount due as
    // the discount lowers it.
    explicit T_PDV3(QLabel* txtsoma, QWidget* owner = nullptr);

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
    QString MsgEcf;
    QString PrevendaOrigem = QStringLiteral("0");
    QString dependente;
    QString nomecartaofidelidade;
    QString cartaofidelidade = QStringLiteral("0");
    QString nomeCliente; // customer of a sale with cheques or store credit
    QString codigoCliente = QStringLiteral("0");
    QString cpfCliente;
    // Card payment (filled by the card panel): payment form sent to the printer, card name, number and
    // instalments; the TEF cheque check ("Consultar cheque REDECARD").
    QString descPgtCartao = QStringLiteral("Cartao");
    QString ComboCartao, Txtnumero, txtParcCA;
    bool ChkCheque = false;
    Currency ValorServicos, DescontoServicos, devolucaoliq, custodevolucao;
    QString classedevolucao;
    QString Edit14;
    QString nCupomEcf, TCancelamento, nreducoes;
    int doc = 0;
    // The key of the sale being recorded, read once: a try after a lost reply asks the server by it.
    QString chaveVenda;

    // The sale being paid: amount due, discount, payments per kind, change, charges.
    pos::Pagamento pagamento;
    // The discount's steps: 0 the percentage, 1 the amount in R$ (rounding), 2 granted.
    Currency MaximoDesconto, guardadesconto;
    int LoopDesconto = 0;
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
    // Records the sale (header, FinalizarVenda) and ends it.
    void finalizar();

    Currency valorDevido() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter and Tab leave a field towards the next enabled one; from the cash field, with no enabled
    // payment field after it, they leave it in place (the cash payment runs, the focus stays).
    bool focusNextPrevChild(bool next) override;

private:
    void FormCreate();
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

    QLabel* txtsoma_;
    bool criado_ = true;
    QWidget* campoAtual_ = nullptr; // the field the operator is in
    bool saindo_ = false;           // a field's exit handling is running
    bool fechando_ = false;         // the screen is closing without recording
};

namespace pos {

// The payment screen over the item screen (its Page Up): the amount due is the item screen's sum.
void abrirPagamento(T_PDV2& itens);
} // namespace pos
