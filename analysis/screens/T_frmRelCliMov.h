#pragma once
// "Relatório da movimentação de clientes no Crediário": the customers with the largest store-credit
// payments or purchases in a period, or the customers whose open instalments are older than a number
// of days; "Compras a vista" opens the cash purchases screen. Needs the right relmovclientes.

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class T_frmRelCliMov : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelCliMov(QWidget* parent = nullptr);

    QRadioButton *rbMaisMovimentados, *rbSemMovimentacao;     // RadioGroup2
    QRadioButton *rbPagamentos, *rbCompras, *rbComprasAVista; // rdTipoMov
    QComboBox *cboFilial, *cboVendedor;
    QLineEdit* txtCidade;
    QGroupBox* grpPeriodo;
    QDateEdit *dataI, *dataF;
    QLineEdit* Limite;
    QLabel *lblExibir, *lblMovimentados;
    QGroupBox* grpOpcoes;
    QLineEdit* SemMov;
    QCheckBox* chkRestricao;
    QPushButton *btImprimir, *BitBtn8;

    void FormShow();
    void cboFilialEnter();
    void cboVendedorEnter();
    void RadioGroup2Click();
    void rdTipoMovClick();
    void btImprimirClick();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// "Relatório da movimentação de clientes com compras a vista".
class T_frmComprasClientesAvista : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmComprasClientesAvista(QWidget* parent = nullptr);

    QLineEdit* txtCidade;
    QDateEdit *dataI, *dataF;
    QPushButton *btImprimir, *BitBtn8;

    void FormShow();
    void btImprimirClick();

protected:
    void primeiraExibicao() override;
};
