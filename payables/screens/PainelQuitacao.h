#pragma once
// The payment panel of the payables list, "Juros das parcelas selecionadas": the interest paid with
// the marked bills and its account, whether the expenses leave the till, the bank account to debit and
// the cheque. Hidden until "Quitar"; the rest of the list stays usable while it is open.

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace payables_telas {

class PainelQuitacao : public QFrame {
    Q_OBJECT
public:
    explicit PainelQuitacao(QWidget* parent);

    QLineEdit* VlrJuros;
    QLabel *lblcontaj, *lblsubcontaj;
    QComboBox* cbolancar;
    QComboBox* cboContaBanco2;
    QLineEdit* txtChequeNumero;
    QPushButton *BitBtn1, *BitBtn2;

    // The interest account named by the branch's parameters, read when the panel opens.
    QString contaJuros, subcontaJuros;

    // Entering the bank account box refills it with every bank account, none chosen.
    void cboContaBanco2Enter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace payables_telas
