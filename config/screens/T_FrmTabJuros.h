#pragma once
// Interest tables ("Tabela de Juros"): the instalment plans of the fifteen tables of each branch
// (table juros), one tab per table. Also the picker of a plan: the caller reads the current row of
// ClientDataSetJuros() after the window closes. Statements on T_dm4's connection.

#include "config/screens/CadastroBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The plans of the listed table, kept with the data module T_dm4.
DataSet& ClientDataSetJuros();

class T_FrmTabJuros : public CadastroBase {
    Q_OBJECT
public:
    explicit T_FrmTabJuros(QWidget* parent = nullptr);

    QTabWidget* PageControl1; // tabs TabSheet1 .. TabSheet15
    QPushButton* btNova;
    QPushButton* SpeedButton2; // "&Alterar"
    QPushButton* SpeedButton3; // "&Excluir"
    QPushButton* bitfechar;
    QComboBox* cbofilial;
    QLineEdit* Txtcabeca;
    QLineEdit* txtdesc;
    QLineEdit* txtparcel;
    QLabel* lblintervalo;
    QLineEdit* txtintervalo;
    QLineEdit* txtjuros;
    QLineEdit* txtcoef;
    QComboBox* txtclasse;
    QPushButton* SpeedButton5; // "+": the sales classes
    QComboBox* cbopagamento;
    QComboBox* cbodescontos;
    QLineEdit* PercEntrada;
    QComboBox* cboentrada;
    QComboBox* cboentradamaior;
    QPushButton* btOk;
    QPushButton* btAlterar;
    QPushButton* btcancelar;

    // The key of the listed table ("TabSheet1" ...).
    QString tabela;

    void FormShow();
    void filtrar();
    void btNovaClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void btOkClick();
    void btAlterarClick();
    void btcancelarClick();
    void SpeedButton5Click();
    void TxtcabecaEnter(); // also entering the description
    void txtdescExit(QWidget* proximo);
    void txtcoefEnter();
    void txtclasseEnter();

protected:
    void recarregar() override { filtrar(); }
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Valores;
    // The checks of both saves and the numbers of the boxes; nothing (message shown) when refused.
    std::optional<Params> valores();
    void mostrarIntervalo(bool visivel);
    bool verificando_ = false;
};
