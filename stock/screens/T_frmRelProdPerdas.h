#pragma once
// "Relatório Perdas/Doações": the written-off products of a branch and period printed by type (loss,
// donation, or consignment only) or by the CFOP of their loss protocol, for one product or all, with the
// totals at cost, average cost and sale price.

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace report {
class TextReport;
}

class T_frmRelProdPerdas : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelProdPerdas(QWidget* owner = nullptr);

    QRadioButton* optPerda;
    QRadioButton* optDoacao;
    QRadioButton* optCfop;
    QComboBox* cbofilial;
    QDateEdit* dtInicio;
    QDateEdit* dtFim;
    QLineEdit* txtcodigo;
    QPushButton* btProduto;
    QLabel* lblProduto;
    QCheckBox* chkTodos;
    QCheckBox* chkConsignados;
    QLineEdit* txtCFOP;
    QPushButton* btCfop;
    QLabel* lblCfop;
    QPushButton* btImprimir;
    QPushButton* btAjuda;
    QPushButton* btSair;

    QString Tipo; // the type letter of the last printout by type

    void btImprimirClick();

protected:
    void primeiraExibicao() override;

private:
    void mostrarCfop();
};
