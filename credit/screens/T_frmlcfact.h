#pragma once
// "Lançamentos": one cheque after another for factoring or a receipt. The charge runs when the due date
// is left (simple or compound interest at the monthly rate), "Lançar" writes the cheque as the
// workstation's next work row and clears the cheque's fields; the rate and the formula stay.

#include "core/Sessao.h"
#include "platform/db/Currency.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class T_frmlcfact : public ui::Form {
    Q_OBJECT
public:
    // The customer the cheques belong to (code and name).
    T_frmlcfact(qint64 codigoCliente, const QString& nomeCliente, QWidget* owner = nullptr);

    QString dpFinanceiro = QStringLiteral("Troca CH");
    QString mensagem;

    QLabel *lblCodigo, *lblNome;
    QLineEdit *TxJurosMes, *TxtValor;
    QDateEdit* TxtVencimento;
    QLabel *lblencargos, *lblliquido;
    QComboBox* cbobanco;
    QLineEdit *txtagencia, *ContaCH, *txtcpf, *txtnomech, *nrcheque;
    QRadioButton *rdjuros1, *rxjuros2;
    QPushButton *btlancar, *btFechar;

    void TxtVencimentoExit();
    void txtcpfExit();
    void btlancarClick();

protected:
    void primeiraExibicao() override;

private:
    Currency encargo_;
    qint64 codigo_;
    QString nome_;
    Sessao sessao_;
};
