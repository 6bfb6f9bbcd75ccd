#pragma once
// "Contas Bancárias - Lançamentos": credits and debits typed by hand on one bank account (bank fees,
// transfers, deposits no other road records). Opened by the account register for its selected
// account; the form stays open for the next entry. Posting needs the rights rotcaixaadm and
// outmovbanco; without them the form can be looked at only.
//
//   T_frmContasBancoLanc f(this);
//   f.conta = "12345-6"; f.tipo = "CORRENTE";
//   f.showModal();

#include "platform/ui/Form.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class T_frmContasBancoLanc : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmContasBancoLanc(QWidget* owner = nullptr);

    QString conta; // the account's number, bank and type, set by the caller
    int codigobanco = 0;
    QString tipo;

    QLabel* _Header1;
    QRadioButton* optCredito; // "Tipo da movimentação"
    QRadioButton* optDebito;
    QLineEdit* txtValor;
    QDateEdit* txtData;
    QLineEdit* txtHistorico;
    QLineEdit* txtcheque;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;
    QPushButton* btFechar;

    void FormShow();
    void btConfirmarClick();
    void btCancelarClick();

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    void optTipoClick();
};
