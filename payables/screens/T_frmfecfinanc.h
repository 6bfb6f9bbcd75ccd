#pragma once
// "Fechamento Financeiro": the closing of the shop's accounts with its finance company for a period,
// per sale class, less the deducted expenses and the returns; its printout and its documents.

#include "payables/Fechamento.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTableView;
class QTabWidget;
class QTimer;
class T_frmBordero;

class T_frmfecfinanc : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmfecfinanc(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QDateEdit *Data1, *Data2;
    QComboBox* cboOperador;
    QListWidget* ListaClasse;
    QCheckBox *Chkdp, *chkEmprestimo, *chkTrocaCH;
    QPushButton* spok;
    QComboBox *cboFinanceira, *cbobordero;
    QPushButton *btImprimir, *btDocs, *btbordero, *BitBtn1;
    QTabWidget* PageControl1;
    QTableView *gridReceitas, *gridDespesas;
    QLabel *lblCapital, *lblVrbruto, *lblJuros, *lblTotal, *lblCustos;
    QLabel *lblDescontos, *lblReneg, *lblBrutoReneg, *lblDevolucoes;
    QLabel *lblCapitalInv, *lblAbatimento, *lblFechamento;
    QFrame* pnlAguarde;
    QProgressBar* Gauge;
    QLabel* lblTempo;

    QString dpfinanceiro, tempoDecorrido, mensagem;
    const payables::Fechamento& fechamento() const { return fechamento_; }

    void FormShow();
    void cboFilialEnter();
    void cboFilialChange();
    void cboOperadorEnter();
    void cboFinanceiraEnter();
    void ListaClasseClick(QListWidgetItem* item);
    void LimparClick();
    void spokClick();
    void btImprimirClick();
    // The documents report and the bordereau (T_frmfecfinancBordero.cpp).
    void btDocsClick();
    void btborderoClick();

    // The bordereau this closing keeps hidden: its classes follow the ticks made here.
    T_frmBordero* bordero = nullptr;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aviso(const QString& texto, QChar tipo);
    void carregarClasses();
    QStringList classesMarcadas() const;
    QString filial() const;

    payables::Fechamento fechamento_;
    DataSetModel *modeloReceitas_, *modeloDespesas_;
    QTimer* timer_;
    bool veJuros_ = false;
    bool todasFiliais_ = false;
};
