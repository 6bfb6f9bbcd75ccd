#pragma once
// The deliveries received on an LMC day ("Volume Recebido no dia em litros"): invoice, date, tank
// unloaded into (4.1) and volume (4.2), included, changed or deleted. Opened modally from the sheet.

#include "fuel/LinhasLmc.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmLmcRecebido : public ui::Form {
    Q_OBJECT
public:
    T_frmLmcRecebido(QWidget* parent, postos::DiaLmc dia);

    QTableView* grdRecebido;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnSair;
    QGroupBox* pnlRecebido; // "Informe o volume recebido"
    QLineEdit* txtNotaFiscal;
    QDateEdit* txtData;
    QComboBox* cboTanque;
    QLineEdit* txtVolume;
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
    void limpar();

    postos::DiaLmc dia_;
    DataSet dados_;
    DataSetModel* modelo_;
    int idLinha_ = 0;
};
