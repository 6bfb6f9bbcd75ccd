#pragma once
// "Manutenção de cheques": the discount of post-dated cheques at a monthly rate (banking/Descontos.h),
// opened modally by the cheque register's "Descon&tar": DescontarTodos 1 for every cheque this
// workstation marked, 0 for the register's current cheque alone (its value and due date previewed as
// the discount date is left). "Confirmar Desconto" writes the cheques and the register's discount total
// and shows its expense group; "&Fechar" writes nothing.

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class T_frmChequeCons;

class T_frmDescCheque : public ui::Form {
    Q_OBJECT
public:
    // cadastro: the register the discount is written back to (none: the cheques alone are written).
    explicit T_frmDescCheque(T_frmChequeCons* cadastro = nullptr);

    int DescontarTodos = 0;
    qint64 idCheque = 0; // the register's current cheque (DescontarTodos 0)

    QLabel* lblTitulo;
    QLineEdit* txtJuros;
    QDateEdit* txtDataDesconto;
    QLineEdit* txtVencCheque;
    QLabel* lblDias;
    QLineEdit* txtValorCheques;
    QLineEdit* TxtValorDesconto;
    QLineEdit* TxtTotalLiquido;
    QPushButton* rxdepositar; // "Confirmar Desconto"
    QPushButton* btFechar;

    void FormShow();
    void txtJurosExit();        // the rate shown as ",0.00%"
    void txtDataDescontoExit(); // the preview of one cheque
    bool rxdepositarClick();

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    Currency taxa() const;
    T_frmChequeCons* cadastro_;
    Currency valor_;
    QDate vencimento_;
};
