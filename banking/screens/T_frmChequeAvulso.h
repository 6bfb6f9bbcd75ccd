#pragma once
// A single cheque filled on the cheque printer outside any sale: the bank code (three digits, zeros
// on the left), the value, the payee, the city and the date. "Imprimir" opens the printer's port,
// fills the cheque and closes the port (fiscal/ImpressoraCheque.h); every code the printer answers is
// told as its message and kept as the printer's last return code. The window stays open for another
// cheque. Nothing is read from or written to the database.

#include "platform/ui/Form.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

class T_frmChequeAvulso : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmChequeAvulso(QWidget* owner = nullptr);

    QLineEdit* txtBanco;
    QLineEdit* txtValor;
    QLineEdit* txtFavorecido;
    QLineEdit* txtCidade;
    QDateEdit* txtData;
    QPushButton* btImprimir;
    QPushButton* btCancelar;

    void txtBancoExit();
    // True when the printer filled the cheque.
    bool btImprimirClick();

protected:
    void primeiraExibicao() override;
};
