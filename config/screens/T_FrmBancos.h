#pragma once
// Banks ("Cadastro de Bancos"): the list of banks by number and name (table bancos) that other
// screens pick a bank from. Statements on T_dm3's connection; a bank is changed and deleted by its
// number, which is unique.

#include "config/screens/CadastroBase.h"

class QLineEdit;
class QPushButton;
namespace ui {
class ConferenciaCampos;
}

// The banks kept with the data module T_dm3.
DataSet& ClientDataSetBancos();

class T_FrmBancos : public CadastroBase {
    Q_OBJECT
public:
    explicit T_FrmBancos(QWidget* parent = nullptr);

    QPushButton* btnovo;
    QPushButton* btalterar;
    QPushButton* btexcluir;
    QPushButton* btsair;
    QLineEdit* txtcodigo;
    QLineEdit* txtdescricao;
    QPushButton* btconfcad; // "OK": new bank
    QPushButton* btconfalt; // "Alterar"
    QPushButton* BitBtn6;   // "Cancelar"

    void FormShow();
    void btnovoClick();
    void btalterarClick();
    void btexcluirClick();
    void btconfcadClick();
    void btconfaltClick();
    void BitBtn6Click();
    // Leaving the code box towards `proximo` (nothing is checked when it is the cancel button).
    void txtcodigoExit(QWidget* proximo);
    // The name fits the register's 15 characters; else the operator is told and the focus returns.
    bool txtdescricaoExit();

protected:
    void recarregar() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool gravar(const QString& sql, const Params& params, bool umaLinha);
    QString codigoAlterado_; // the bank being altered
    bool verificando_ = false;
    ui::ConferenciaCampos* conferencias_;
};
