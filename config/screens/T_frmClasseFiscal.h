#pragma once
// Fiscal classes ("Classe Fiscal de produtos"): the ICMS rules products point to by code, the same for
// every branch. Lists the classes, adds (the panel stays open for the next one), changes and deletes
// them. Rates are chosen from their lists or typed; a typed rate that is not a number is refused when
// its box is left, an emptied one becomes 0. The CFOP boxes list the operations of code 5 (inside the
// state) and 6 (outside). Operators without the right `estentrada` only consult.

#include "config/ClassesFiscais.h"
#include "config/screens/CadastroBase.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The list kept with the data module T_dm11.
DataSet& ClientDataSetCFiscal();

class T_frmClasseFiscal : public CadastroBase {
    Q_OBJECT
public:
    explicit T_frmClasseFiscal(QWidget* parent = nullptr);

    QLineEdit* txtCod;
    QLineEdit* TxtDesc;
    QLineEdit* TxtReducao;
    QLineEdit* txtRedForaEstado;
    QComboBox* cboUsarICMS;
    QComboBox* cboIcms;
    QTabWidget* PageControl1; // "ICMS" and "ICMS ST"
    QComboBox* IcmsEstadoPJ;
    QComboBox* IcmsEstadoPF;
    QComboBox* IcmsoutroEstadoPJ;
    QComboBox* IcmsoutroEstadoPF;
    QComboBox* IcmsEstadoPJST;
    QComboBox* IcmsEstadoPFST;
    QComboBox* IcmsoutroEstadoPJST;
    QComboBox* IcmsoutroEstadoPFST;
    QLineEdit* TxtReducaoST;
    QLineEdit* txtRedForaEstadoST;
    QComboBox* tribEstado;
    QComboBox* tribForaEstado;
    QComboBox* cboCFOP;
    QComboBox* cboCFOPFora;
    QPlainTextEdit* txtLei;
    QPlainTextEdit* txtLei2;
    QPushButton* BitNovo;
    QPushButton* Bitalterar;
    QPushButton* BitExcluir;
    QPushButton* btImprimir;
    QPushButton* btFechar;
    QPushButton* btok;
    QPushButton* btAlt;
    QPushButton* btCancelar;

    void FormShow();
    void BitNovoClick();
    void BitalterarClick();
    void BitExcluirClick();
    void btImprimirClick();
    void btokClick();
    void btAltClick();
    // Fills the CFOP box with the operations of code 5 (inside) or 6 (outside the state).
    void cboCFOPEnter(QComboBox* box);
    // Leaving a rate or reduction box: emptied gives 0; false (message, focus back) for a text that is
    // not a number.
    bool campoValorExit(QWidget* box);

protected:
    void recarregar() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The class in the boxes; nothing (message shown, focus on the box) when a value is not a number.
    std::optional<config::ClasseFiscal> lerCampos();
    QList<QWidget*> caixasValor_; // the rate and reduction boxes, tested when left
    bool verificando_ = false;
};
