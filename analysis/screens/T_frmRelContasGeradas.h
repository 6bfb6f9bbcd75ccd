#pragma once
// "Relatório de contas a receber geradas": the store-credit instalments a branch's sales generated in a
// period, totals only ("Simples") or one line per instalment ("Detalhado"); the screen closes after
// printing. Needs the right relcontasgeradas.

#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

class T_frmRelContasGeradas : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelContasGeradas(QWidget* parent = nullptr);

    QDateEdit *dataI, *dataF;
    QComboBox* cboFilial;
    QRadioButton *rbSimples, *rbDetalhado; // RadioGroup2
    QPushButton *btImprimir, *btCancelar;

    void FormShow();
    void cboFilialEnter();
    void btImprimirClick();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
