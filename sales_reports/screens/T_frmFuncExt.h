#pragma once
// "Extrato do Funcionário": an employee's account over a period (previous balance, the period's
// credits and debits, the end balance and that balance plus the salary), the open advances selected
// with a double click and settled with one credit "Abatimento de vales", and the printed statement.
// The selection is held by the window (the marks are still written for the grid).

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "sales_reports/ExtratoFuncionario.h"
#include "sales_reports/Funcionarios.h"

#include <set>

class DataSetModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QDateEdit;
class QTableView;

class T_frmFuncExt : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmFuncExt(QWidget* parent = nullptr);

    funcionarios::Funcionario funcionario; // the list's current employee

    QLabel *lblNome, *lblselecionado;
    QTableView* dbGrid1;
    QDateEdit *txtDataI, *txtDataF;
    QPushButton* btProcurar;
    QLineEdit *txtSaldoAnt, *txtEntrada, *txtSaida, *txtDebito, *txtSaldo;
    QPushButton *BitBtn1, *btImprimir, *btFechar;

    QString Datai, Dataf, idFunc, mensagem;
    Currency Valor; // the debits selected
    int linha = 0;

    void FormShow();
    void CalculaExtrato();
    void dbGrid1DblClick();
    void BitBtn1Click();
    void btImprimirClick();

    const funcionarios::Extrato& extrato() const { return extrato_; }
    const std::set<qint64>& selecionados() const { return selecionados_; }

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrarSelecao();
    funcionarios::Extrato extrato_;
    DataSetModel* modelo_;
    std::set<qint64> selecionados_;
};
