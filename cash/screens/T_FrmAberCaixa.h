#pragma once
// "Abertura de caixa": starts the operator's register with an opening float, adds supplies, changes
// the float of an open register, deletes supplies and opens the cash drawer. The postings are the
// plain functions of AberturaCaixa.h.

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QFrame;
class DataSetModel;

class T_FrmAberCaixa : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmAberCaixa(QWidget* parent = nullptr);

    bool Iniciar = true; // opening mode; callers set false for change and supply mode
    Currency Saldo;      // the operator's float, read on show in change or supply mode
    Currency valor;      // the amount in the field when the window was shown
    QString mensagem;

    QLabel* Label1;
    QLineEdit* txtsaldoinicial;
    QCheckBox* chksup;
    QPushButton* BitBtn1;      // &Confirmar
    QPushButton* BitBtn2;      // Ignorar
    QPushButton* SpeedButton1; // &Ver
    QPushButton* btabrir;      // &Abrir Gaveta
    QLabel* lbldata;
    QFrame* pnlSuprimentos;
    QTableView* grdSuprimentos;
    QPushButton* BitBtn3; // &Excluir
    QPushButton* BitBtn4; // &Fechar

    void FormShow();
    void txtsaldoinicialExit();
    void chksupClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void btabrirClick();

protected:
    void primeiraExibicao() override;
    void reject() override;

private:
    void carregarSuprimentos();
    Currency valorDigitado() const;
    DataSetModel* modelo_;
};
