#pragma once
// The fields the "Adicionar peças" and "Adicionar Serviços" dialogs share: code (kept in upper case),
// the read-only description, quantity, unit price and the read-only subtotal, with OK and Cancelar.
// A dialog inherits them, so the widgets keep the dialog's own names.

#include "platform/db/Currency.h"

#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace ui {
class Form;
}

class CamposItemOficina {
public:
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtDescricao = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QLineEdit* txtUnitario = nullptr;
    QLineEdit* txtSubtotal = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancelar (closes the dialog)

protected:
    // Lays the fields out in rows 0 to 4 of `g` (caption, field), the buttons in row 5 across
    // `colunas` columns; Tab runs code, quantity, price, OK, Cancelar; the focus starts on the code.
    void montarCamposItem(ui::Form* tela, QGridLayout* g, const QString& rotuloCodigo, int colunas);
    Currency quantidade() const;
    Currency unitario() const;
    void calcularSubtotal();
};
