#pragma once
// Professions ("Profissões"): the list offered for a customer's, spouse's and guarantor's profession
// (table profissao). Renaming a profession carries the new name into the customers of every branch
// that held the old one, in one transaction. Statements on T_dm10's connection.

#include "config/screens/CadastroBase.h"

class QLineEdit;
class QPushButton;

// The professions kept with the data module T_dm10.
DataSet& ClientDataSetProf();

class T_frmprof : public CadastroBase {
    Q_OBJECT
public:
    explicit T_frmprof(QWidget* parent = nullptr);

    QPushButton* BitBtn1; // "&Alterar"
    QPushButton* btnovo;
    QPushButton* btexcluir;
    QPushButton* btsair;
    QLineEdit* txtdesc;
    QPushButton* btok;      // "&Confirma"
    QPushButton* btalterar; // "&Alterar" of the panel
    QPushButton* btcancela;

    void FormShow();
    void btnovoClick();
    void BitBtn1Click();
    void btexcluirClick();
    void btokClick();
    void btalterarClick();

protected:
    void recarregar() override;
    void showEvent(QShowEvent* e) override;
    // Enter stays in its box: it neither moves on nor presses a button.
    bool enterPressed(QWidget*) override { return true; }

private:
    // A profession has a name: an empty one is refused (message shown).
    bool nomeValido();
};
