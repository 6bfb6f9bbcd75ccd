#pragma once
// "Gestão de Relação com o Cliente (CRM)": the customer list's selection of customers with open
// instalments by the list's own criteria (branch, city, district, situation, type, marks, letters,
// the delinquency window) and a profile: salary, marital status, sex, age of the record, purchase
// recency. "&Selecionar" loads the selection into the list, whose letters, labels and listings then
// work on it; the screen writes nothing.

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class T_FrmClientes;

class T_frmCrmcli : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmCrmcli(T_FrmClientes* lista);

    QLineEdit* TxtSalario;
    QComboBox* cboOperador; // shown beside the salary; the salary is always "at least"
    QComboBox* cboinad;
    QComboBox* cbocivil;
    QComboBox* cbosexo;
    QSpinBox* RxCliente;
    QSpinBox* RxCompra;
    QSpinBox* RxEfCompra;
    QLabel* pnlAguarde;

    void BitBtn2Click();

private:
    T_FrmClientes* lista_;
};
