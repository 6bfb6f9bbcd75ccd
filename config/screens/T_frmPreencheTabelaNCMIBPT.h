#pragma once
// The IBPT table fill ("Preencher a tabela de dados IBPT"): empties tabelaibpt and loads it again from
// its installation script, both in one transaction, so a script that is missing or fails leaves the
// old rows. "Tabela preenchida com sucesso!" only after the commit.

#include "platform/ui/Form.h"

class PainelAguarde;
class QLabel;
class QPushButton;

class T_frmPreencheTabelaNCMIBPT : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmPreencheTabelaNCMIBPT(QWidget* parent = nullptr);

    QLabel* lblPreenchida;
    QPushButton* btIniciar;
    QPushButton* btFechar;
    PainelAguarde* pnlAguarde; // "Aguarde.... Processando..." and the progress bar

    void FormShow();
    void btIniciarClick();

protected:
    void showEvent(QShowEvent* e) override;
};
