#pragma once
// "Lançamento de Receitas": posts a revenue of the open till under an account and sub-account of the
// revenue chart, optionally withdrawn from a bank account, and prints its receipt.

#include "payables/Receitas.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class T_frmRecLanca : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRecLanca(QWidget* parent = nullptr);

    QLineEdit* txtValor;
    QComboBox* ComboBox1; // account
    QComboBox* ComboBox2; // sub-account
    QLineEdit* txtHistorico;
    QDateEdit* DataFiscal;
    QComboBox* cboContaBanco;
    QLineEdit* txtCheque;
    QPushButton *btConfirma, *btVerLanca, *BitBtn2;

    // The printer device of the raw road (empty: the system's default).
    QString dispositivoImpressora;

    void FormShow();
    void carregarContas();
    void ComboBox2Enter();
    void cboContaBancoEnter();
    bool ComboBox1Exit();
    bool ComboBox2Exit();
    bool cboContaBancoExit();
    void btConfirmaClick();
    void btVerLancaClick();
    // The receipt of the posting just made.
    void imprimirRecibo();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataSet contas_, subcontas_;
    QStringList bancos_;
};
