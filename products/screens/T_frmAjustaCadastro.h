#pragma once
// "Ajuste de produtos em massa ": the NCM, ICMS, PIS, COFINS, CFOP pair, group or subgroup written into
// every product marked in the register, block by block as ticked, with a summary of the products each
// block reached (products/AjusteMassa.h). Opened modally by the register's "Ajuste em massa".

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class T_frmAjustaCadastro : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmAjustaCadastro(QWidget* owner = nullptr);

    // The fields of the PIS block, and the same of the COFINS block.
    struct BlocoPis {
        QCheckBox* caixa;
        QComboBox* cstSaida;
        QLineEdit* aliquotaSaida;
        QComboBox* cstEntrada;
        QLineEdit* aliquotaEntrada;
        QLabel* rotuloNatureza;
        QComboBox* natureza;
        QPushButton* tabela; // "cst pis cofins"
        QWidget* campos;
    };

    void btIniciarClick();
    void btSimplesClick();
    void cboCstIcmsSelect();
    void cstSaidaSelect(bool pis);
    void cstEntradaSelect(bool pis);
    void naturezaEnter(BlocoPis& b);
    bool grupoExit();

    QTabWidget* PageControl1;
    QCheckBox* chkNcm;
    QLineEdit* txtNcm;
    QCheckBox* chkIcms;
    QComboBox* cboOrigem;
    QComboBox* cboCst;
    QLineEdit* txtIcms;
    QLineEdit* txtIcmsSt;
    QLineEdit* txtMva;
    BlocoPis pis{};
    BlocoPis cofins{};
    QCheckBox* chkCfop;
    QComboBox* cboCfopEntrada;
    QComboBox* cboCfopSaida;
    QPushButton* btCfop;
    QCheckBox* chkGrupo;
    QComboBox* cboGrupo;
    QCheckBox* chkSubgrupo;
    QComboBox* cboSubgrupo;
    QPlainTextEdit* memoSumario;
    QPushButton* btIniciar;
    QPushButton* btSimples;
    QPushButton* btSair;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* montarProdutos();
    QWidget* montarGrupos();
    BlocoPis montarPis(const QString& titulo, QWidget* pai);
    void ligarCaixa(QCheckBox* caixa, QWidget* campos);
    void preencherCfops();
    QWidget* icmsCampos_ = nullptr;
    QWidget* ncmCampos_ = nullptr;
    QWidget* cfopCampos_ = nullptr;
};
