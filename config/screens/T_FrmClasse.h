#pragma once
// Sales classes ("Classificação de Vendas"): short coded categories of a branch, attached to its
// sale documents and interest-table rows. Lists the classes of the chosen branch, adds, changes and
// deletes them, and prints their list. Table `classe`; statements on T_dm4's connection.

#include "config/screens/CadastroBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The list of classes kept with the data module T_dm4 (its current row outlives the window).
DataSet& ClientDataSetCla();

class T_FrmClasse : public CadastroBase {
    Q_OBJECT
public:
    explicit T_FrmClasse(QWidget* parent = nullptr);

    // Edit boxes.
    QLineEdit* TxtCodigo;
    QLineEdit* TxtDesc;
    QLineEdit* TxtPerc;
    QComboBox* cbosomar;
    QPushButton* BitBtn1; // "&Ok": insert
    QPushButton* Bitbtn2; // "&Alterar": update
    QPushButton* BitBtn5; // "&Cancelar"
    QPushButton* btnAjuda;

    // Handlers.
    void FormShow();
    void btnNovoClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnFecharClick();
    void BitBtn1Click();
    void Bitbtn2Click();
    void TxtCodigoEnter();
    // Leaving the code box towards `proximo` (nothing is checked when it is the cancel button).
    void TxtCodigoExit(QWidget* proximo);
    void TxtPercExit();

    // The list report of the kept list, as the print button builds it.
    report::TextReport montarRelatorio();

protected:
    void recarregar() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString codigoAtual() const;
    bool verificando_ = false;
};
