#pragma once
// "Consulta de Receitas": the revenue postings of a period by branch, operator, account, sub-account
// and amount with their total; prints the list, reprints a receipt, moves a posting to another
// account and cancels a posting of the day with its bank debit.

#include "payables/Receitas.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class T_frmRecCons : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRecCons(QWidget* parent = nullptr);

    QComboBox *cbofilial, *cbooperador;
    QDateEdit *inicio, *final;
    QCheckBox* chkDataFiscal;
    QComboBox *cboContaCons, *cboSubContaCons;
    QLineEdit *Valor1, *Valor2;
    QPushButton* Bitok;
    QTableView* DBGrid1;
    QLabel* lblTotal;
    QPushButton *BitBtn2, *BitBtn3, *BitBtn4, *btReimprimir, *BitBtn6;
    QFrame* pnlAltConta;
    QLabel* lblLancamento;
    QComboBox* cboConta;
    QLineEdit* txtCodigoConta;
    QComboBox* cboSubConta;
    QLineEdit* txtCodigoSub;
    QLineEdit* txtHistorico;
    QPushButton *BitBtn7, *BitBtn8;

    // The printer device of the raw road (empty: the system's default).
    QString dispositivoImpressora;

    void FormShow();
    void cbofilialEnter();
    void cbooperadorEnter();
    void cboContaConsEnter();
    void cboSubContaConsEnter();
    void BitokClick();
    void BitBtn4Click();
    void BitBtn2Click();
    void btReimprimirClick();
    void BitBtn6Click();
    void cboContaEnter();
    void cboContaExit();
    void cboSubContaEnter();
    void cboSubContaExit();
    void BitBtn7Click();
    void BitBtn8Click();

    const DataSet& lancamentos() const;
    void selecionar(int linha);
    Currency total() const { return total_; }

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int linhaAtual() const;
    void habilitar(bool sim);

    DataSetModel* modelo_;
    Currency total_;
    DataSet contasAlt_, subcontasAlt_, contasCons_, subcontasCons_;
};
