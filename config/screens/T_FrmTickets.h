#pragma once
// Voucher types ("Manutenção de Tickets "): the meal and benefit vouchers the shop accepts, with the
// fee the voucher company keeps (table tickets, all branches). Statements on T_dm3's connection.

#include "config/screens/CadastroBase.h"

class QLineEdit;
class QPushButton;

// The voucher types kept with the data module T_dm3.
DataSet& ClientDataSetTicket();

class T_FrmTickets : public CadastroBase {
    Q_OBJECT
public:
    explicit T_FrmTickets(QWidget* parent = nullptr);

    QPushButton* BitBtn1; // "&Novo"
    QPushButton* BitBtn2; // "&Alterar"
    QPushButton* btexcluir;
    QPushButton* btfechar;
    QLabel* Label3; // caption strip
    QLineEdit* Txtdesc;
    QLineEdit* txttaxa;
    QPushButton* btCadastrar;
    QPushButton* btAlterar;
    QPushButton* BitBtn6; // "Cancelar"

    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();
    void btexcluirClick();
    void btCadastrarClick();
    void btAlterarClick();
    void BitBtn6Click();

protected:
    void recarregar() override;
    void showEvent(QShowEvent* e) override;

private:
    void painelLista(bool habilitado);
};
