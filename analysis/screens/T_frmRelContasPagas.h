#pragma once
// "Relatório de Contas Recebidas": the money received from customers in a period, from the till lines
// (who took the money) or from the paid instalments ("Operador da venda": who made the sale), simple or
// detailed by customer. "Imprimir" needs the right relcontasrecanalcli.

#include "analysis/ContasPagas.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class T_frmRelContasPagas : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelContasPagas(QWidget* parent = nullptr);

    QRadioButton *rbSimples, *rbDetalhado; // RadioGroup2
    QCheckBox* CheckBox1;                  // "Imprimir dados do cliente"
    QDateEdit *dataI, *dataF;
    QCheckBox *ChkRN, *ChkDV, *chkPD, *chkOperadorVenda;
    QComboBox *cboFilial, *ComboSit, *cboOperador;
    QLineEdit* txtCidade;
    QPushButton *btImprimir, *btCancelar;

    void FormShow();
    void cboFilialEnter();
    void ComboSitEnter();
    void cboOperadorEnter();
    void chkOperadorVendaClick();
    void btImprimirClick();
    // The screen's choices as the query takes them.
    gerencial::FiltroContasPagas filtro() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
