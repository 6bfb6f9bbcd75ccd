#pragma once
// "Relatório de Despesas" and "Relatório de Receitas": the expense or revenue postings of a period,
// general (every account) or individual (one account), analytic or synthetic, as text reports shown
// in the preview. The two screens differ only where the revenue screen has no expense type and no
// profit base, lists every branch and builds its account list on entering the box.

#include "payables/RelatorioContas.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class T_frmRelContas : public ui::Form {
    Q_OBJECT
public:
    T_frmRelContas(payables::OrigemRelatorio origem, QWidget* parent);

    QLabel* lblTitulo;
    QRadioButton *rdGeral, *rdIndividual;
    QComboBox* cboFilial;
    QCheckBox* chkDataFiscal;
    QFrame* pnlConfGeral;
    QDateEdit *dataI, *dataF;
    QRadioButton *rdAnalitica, *rdSintetica;
    QRadioButton *rdTodas, *rdApenas, *rdControle;
    QComboBox* cboTipo; // expense screen only
    QPushButton* btImprimirGeral;
    QFrame* pnlConfIndividual;
    QComboBox *cboConta, *cbosubconta;
    QDateEdit *DataIInd, *DataFInd;
    QRadioButton *rdAnalitico, *rdSintetico;
    QPushButton *btImprimirIndividual, *btSair;

    void FormShow();
    void rdTipoRelClick();
    void cboFilialSelect();
    void cboContaEnter();
    void cbosubcontaEnter();
    void btImprimirGeralClick();
    void btImprimirIndividualClick();

    // The last report built (for its text dump); the gross profit base of the last general print.
    const report::TextReport* ultimoRelatorio() const { return ultimo_.get(); }
    Currency receitaVendas() const { return ReceitaVendas_; }

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool despesas() const { return origem_ == payables::OrigemRelatorio::Despesas; }
    QString filialCodigo() const;
    bool podeImprimir();
    void imprimir(const payables::FiltroRelatorio& f, const QString& conta, const QString& subconta);
    void carregarContas();

    payables::OrigemRelatorio origem_;
    Currency ReceitaVendas_;
    std::unique_ptr<report::TextReport> ultimo_;
};

class T_frmRelDesp : public T_frmRelContas {
    Q_OBJECT
public:
    explicit T_frmRelDesp(QWidget* parent = nullptr) : T_frmRelContas(payables::OrigemRelatorio::Despesas, parent) {}
};

class T_frmRelRec : public T_frmRelContas {
    Q_OBJECT
public:
    explicit T_frmRelRec(QWidget* parent = nullptr) : T_frmRelContas(payables::OrigemRelatorio::Receitas, parent) {}
};
