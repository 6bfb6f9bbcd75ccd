#pragma once
// Cards, vouchers and finance companies ("Cartões, Ticket´s, Financeiras"): the payment means that are
// not cash or cheque (table cartoes), with the fee, the fiscal printer's payment name, credit or debit
// and the TEF settings. Statements on T_dm3's connection; a row is changed and deleted by its id.

#include "config/screens/CadastroBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The cards kept with the data module T_dm3.
DataSet& ClientDataSetCartoes();

class T_Frmcartoes : public CadastroBase {
    Q_OBJECT
public:
    explicit T_Frmcartoes(QWidget* parent = nullptr);

    QPushButton* BitBtn1; // "&Novo"
    QPushButton* BitBtn2; // "&Alterar"
    QPushButton* btexcluir;
    QPushButton* btfechar;
    QLineEdit* txtdesc;
    QLineEdit* txttaxa;
    QComboBox* cbotipo;
    QComboBox* cborede;
    QLineEdit* txtcupom;
    QComboBox* cbotipopagamento;
    QLineEdit* txtpathreq;
    QLineEdit* txtpathresp;
    QComboBox* cbotransacao;
    QPushButton* btCadastrar; // "OK" of a new row
    QPushButton* btAlterar;   // "OK" of an alteration
    QPushButton* BitBtn6;     // "Cancelar"

    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();
    void btexcluirClick();
    void btCadastrarClick();
    void btAlterarClick();
    void BitBtn6Click();
    void txtdescExit(QWidget* proximo);
    void txtcupomExit();
    void cbotipoExit();

protected:
    void recarregar() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The checks of both saves; the values to bind, or nothing (message shown).
    std::optional<Params> valores();
    void abrirEdicao(Modo modo, const QString& titulo);
    QString nomeAlterado_;
    qint64 idAlterado_ = 0;
    bool verificando_ = false;
};
