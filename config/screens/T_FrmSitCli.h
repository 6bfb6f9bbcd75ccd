#pragma once
// Customer situations ("SItuação de Clientes"): the state words of a customer's record with the flag
// that says whether the situation restricts the customer (table situacaocli, shared by all branches).
// Renaming a situation or changing its flag carries the change into the current branch's customers
// that held the old name, in one transaction. Statements on the main data module's connection.

#include "config/screens/CadastroBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The situations kept with the main data module.
DataSet& ClientDataSetSit();

class T_FrmSitCli : public CadastroBase {
    Q_OBJECT
public:
    explicit T_FrmSitCli(QWidget* parent = nullptr);

    QPushButton* BitBtn1;    // "&Nova"
    QPushButton* BitBtn2;    // "&Apagar"
    QPushButton* bitalterar; // "&Alterar"
    QPushButton* BitBtn3;    // "&Sair"
    QLineEdit* Edit1;
    QComboBox* Txtrestricao;
    QPushButton* BitBtn4; // "Cadastrar" or "Al&terar"
    QPushButton* BitBtn5; // "&Cancelar"
    bool alterar = false;

    void FormShow();
    void BitBtn1Click();
    void bitalterarClick();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void Edit1Exit(QWidget* proximo);

protected:
    void recarregar() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool verificando_ = false;
};
