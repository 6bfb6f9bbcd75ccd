#pragma once
// The payment screen: the amount due (the item screen's txtsoma) split among the payment kinds, each
// payment a work row of caixas for this workstation; when nothing remains to pay it records the sale
// (finalizar) and ends the coupon or asks for the receipt. Cash with change, the discount and its
// rounding are taken here; cheques, cards, store credit, vouchers and return credit show their fields
// disabled until their screens exist.

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

class T_PDV3 : public ui::Form {
    Q_OBJECT
public:
    // txtsoma: the item screen's sum field, read and lowered as the amount due.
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
    QString nomeCliente;                    // customer of a sale with cheques or store credit
    QString codigoCliente = QStringLiteral("0");
    Currency ValorServicos, DescontoServicos, encargos, devolucaoliq, custodevolucao;
    QString classedevolucao;
    QString Edit14;
    QString nCupomEcf, TCancelamento, nreducoes;
    int doc = 0;

    // Discount and payment state.
    Currency vlrpag, totalPago, MaximoDesconto, guardadesconto, ValorParaDesconto, percdesconto;
    int LoopDesconto = 0;
    bool custorepassado = false;
    bool custosencargosrep = false;
    bool gravada = false; // the sale was recorded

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

private:
    void FormCreate();
    Currency valorCampo(const QLineEdit* campo) const;
    void reiniciarDesconto();
    void travarCampos(bool travar);
    void encerrarComCupom();
    void perguntasImpressao();
    void fecharTelas();

    QLabel* txtsoma_;
    bool criado_ = true;
    bool emDesconto_ = false;
};

namespace pos {
// Installs the payment screen on the item screen's Page Up (acoesPdv().pagamento); called once at
// start-up, after the receipts are installed (printing::instalarRecibos).
void instalarTelaPagamento();
} // namespace pos
