#pragma once
// The windows of the fiscal-printer menu's export drop-down that ask the printer's library directly: the
// Sintegra file from a Bematech printer (TfrmPrincipal), the Sintegra registers from a Daruma printer
// (T_frmSintegra_Daruma) and the download of the detail memory (T_frmMfdEcf). Each is shown modally by
// the menu; the work is in fiscal/ExportacoesECF.h and DownloadMFDECF.

#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Exportação de Arquivos do ECF para Sintegra (ECF Bematech)".
class TfrmPrincipal : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* parent = nullptr);

    QLineEdit* txtRazaoSocial;
    QLineEdit* txtEndereco;
    QLineEdit* txtNumero;
    QLineEdit* txtComplemento;
    QLineEdit* txtBairro;
    QLineEdit* txtCidade;
    QLineEdit* txtCEP;
    QLineEdit* txtDDDTelefone;
    QLineEdit* txtTelefone;
    QLineEdit* txtDDDFax;
    QLineEdit* txtFax;
    QLineEdit* txtContato;
    QComboBox* cboMes;
    QLineEdit* txtAno;
    QCheckBox* chk60M;
    QCheckBox* chk60A;
    QCheckBox* chk60D;
    QCheckBox* chk75;
    QCheckBox* chk60R;
    QCheckBox* chk60I;
    QPushButton* btGerar;
    QPushButton* btSair;

    void FormShow();
    void btGerarClick();

protected:
    void primeiraExibicao() override;
};

// "Exportação Sintegra Daruma".
class T_frmSintegra_Daruma : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmSintegra_Daruma(QWidget* parent = nullptr);

    QLineEdit* txtInicio;
    QLineEdit* txtFim;
    QLineEdit* txtMunicipio;
    QLineEdit* txtFax;
    QLineEdit* txtConvenio;
    QLineEdit* txtNatureza;
    QLineEdit* txtFinalidade;
    QLineEdit* txtLogradouro;
    QLineEdit* txtNumero;
    QLineEdit* txtComplemento;
    QLineEdit* txtBairro;
    QLineEdit* txtCEP;
    QLineEdit* txtContato;
    QLineEdit* txtTelefone;
    QPushButton* btExportar;
    QPushButton* btFechar;

    void FormShow();
    void btExportarClick();

protected:
    void primeiraExibicao() override;
};

// "Download da MFD": by dates, by coupon numbers or whole, into "C:\VORUDAVARA\RETORNO.MFD".
class T_frmMfdEcf : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmMfdEcf(QWidget* parent = nullptr);

    QDateEdit* txtDataInicial;
    QDateEdit* txtDataFinal;
    QLineEdit* txtCOOInicial;
    QLineEdit* txtCOOFinal;
    QRadioButton* rbTotal;
    QRadioButton* rbData;
    QRadioButton* rbCOO;
    QPushButton* btGerar;
    QPushButton* btFechar;

    void btGerarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
