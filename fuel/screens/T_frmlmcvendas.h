#pragma once
// The nozzle readings of an LMC day ("Volume vendido no Dia (em litros)"): per tank and nozzle the
// closing (5.3) and opening (5.4) totaliser, the calibrations (5.5) and the nozzle's sales (5.6 =
// 5.3 - (5.4 + 5.5)). The closing is proposed from the nozzle's fuellings of the day. Opened modally
// from the sheet.

#include "fuel/LinhasLmc.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmlmcvendas : public ui::Form {
    Q_OBJECT
public:
    T_frmlmcvendas(QWidget* parent, postos::DiaLmc dia);

    QTableView* grdVendas;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnSair;
    QGroupBox* pnlVendas; // "Informe o volume vendido em cada bico"
    QComboBox *cboTanque, *cboBico;
    QLineEdit *txtFechamento, *txtAbertura, *txtAfericoes, *txtVendasBico;
    QPushButton *btnOk, *btnCancelar;
    QString Modo = QStringLiteral("grd");

    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnOkClick();
    void btnCancelarClick();
    void txtFechamentoEnter();
    void CalculaVendas();
    const DataSet& linhas() const { return dados_; }

protected:
    void primeiraExibicao() override;

private:
    void carregar();
    void abrirPainel(bool abrir);
    void limpar();

    postos::DiaLmc dia_;
    DataSet dados_;
    DataSetModel* modelo_;
    // The nozzle whose totaliser the closing field was last given: entering the field again keeps
    // what the operator typed since.
    int propostoPara_ = 0;
};
