#pragma once
// The tank measurements of an LMC day ("Estoque de Abertura - Medição física no início do dia"): each
// tank's opening and closing measurement, included, changed or deleted. Opened modally from the sheet
// for items 3 and 7; the sheet's totals change at its next "Salvar".

#include "fuel/LinhasLmc.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmLmcTanques : public ui::Form {
    Q_OBJECT
public:
    T_frmLmcTanques(QWidget* parent, postos::DiaLmc dia);

    QTableView* grdTanques;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnSair;
    QGroupBox* pnlTanque; // "Informe o valor de abertura para cada tanque"
    QComboBox* cboTanque;
    QLineEdit *txtAbertura, *txtFechamento;
    QPushButton *btnOk, *btnCancelar;
    QString Modo = QStringLiteral("grd");

    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnOkClick();
    void btnCancelarClick();
    const DataSet& linhas() const { return dados_; }

protected:
    void primeiraExibicao() override;

private:
    void carregar();
    void abrirPainel(bool abrir);

    postos::DiaLmc dia_;
    DataSet dados_;
    DataSetModel* modelo_;
};
