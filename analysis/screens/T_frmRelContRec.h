#pragma once
// "Relatório de Contas à Receber": the four-step wizard of the open store-credit instalments by
// customer. Step 1 the kind (every open instalment, those late by a number of days, those of a period),
// step 2 the filters, step 3 branch, operator and layout, step 4 the summary (reaching it refreshes the
// instalments' due month); "&Imprimir" refreshes the interest past the grace days, reads the rows and
// the grand totals, shows the simple or detailed printout and closes the wizard. Advancing needs the
// right relreceberanalcli.

#include "analysis/ReceberPorCliente.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

class T_frmRelContRec : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelContRec(QWidget* parent = nullptr);

    QLabel* lblPasso; // the step shown
    QStackedWidget* paginas;
    // Step 1.
    QRadioButton *rbGeral, *rbAtrasados, *rbPeriodo; // "Tipos de relatório"
    QLabel* lblDias;
    QLineEdit* txtDias;
    QWidget* PainelPeriodo;
    QDateEdit *DataI, *DataF;
    QCheckBox* chkEmissao; // "Por data da emissão"
    // Step 2.
    QComboBox *cboArea, *cboVendedor, *cboSituacao, *cboClasse, *cboCobrador, *CboSetor;
    QCheckBox* chkExceto;
    QLineEdit* txtCidade;
    QCheckBox *chkBoleto, *chkSPC;
    // Step 3.
    QComboBox *cboFilial, *cboOperador;
    QRadioButton *rbSimples, *rbDetalhado; // "Modelo de impressão"
    QCheckBox *chkDadosCliente, *chkPreDatados, *chkMaiores, *chkRota;
    QSpinBox* spnMaiores;
    // Step 4.
    QPlainTextEdit* memoResumo;
    QWidget* PainelEspera;
    QLabel* lblEspera;
    QPushButton *btAvancar, *btVoltar, *btCancelar;

    int ProximoPasso = 1;
    QString tiporel = QStringLiteral("Geral"); // "Geral", "Atrasado" or "Periodo"
    QString ModoRel;                           // "Simples" or "Detalhado", set when printing
    int diasAt = 1;
    QDate hoje; // the workstation's date when the window was created
    QString area, vend, sit, cid, classe, Setor = QStringLiteral("Todos");

    void FormShow();
    void btAvancarClick();
    void btVoltarClick();
    void cboOperadorEnter();
    // The choices of the wizard as the query takes them.
    gerencial::FiltroReceberCliente filtro() const;
    QString resumo() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void mostrarPasso(int passo);
    void tipoClick();
    void encherFiltros();
    bool imprimir();
    QString filialEscolhida() const;
};
