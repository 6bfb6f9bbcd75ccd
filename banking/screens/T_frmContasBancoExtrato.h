#pragma once
// "Extrato de contas bancárias": the statement of one bank account over a period (banking/Extrato.h),
// its printout, and the deletion of a movement of the working day with the rows of its posting. The
// account register's "&Extrato" and the batch list's reversal of a deposit open it modally:
//   T_frmContasBancoExtrato f(this);
//   f.conta = contaSelecionada;
//   f.showModal();

#include "banking/Contas.h"
#include "banking/Extrato.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"

#include <QDateTime>

class DataSetModel;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace banking {
struct CabecalhoRelatorio;
// The 80-column statement of the period, one line per movement, the totals after them.
report::TextReport relatorioExtrato(const extrato::Extrato& e, const ContaBancaria& conta, const QDate& inicio,
                                    const QDate& fim, const CabecalhoRelatorio& c);
} // namespace banking

class T_frmContasBancoExtrato : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmContasBancoExtrato(QWidget* owner = nullptr);

    banking::ContaBancaria conta; // set by the opener before showing

    QDateEdit* txtDatai;
    QDateEdit* TxtDataf;
    QPushButton* SpeedButton1; // "procurar"
    QLabel* lbltitulo;
    QTableView* dbGridExtrato;
    QLabel* lblSaldoAnt;
    QLabel* lblEntrada;
    QLabel* lblSaida;
    QLabel* lblSoma;
    QLabel* lblLimite;
    QLabel* lblSaldo;
    QPushButton* BitBtn2; // "&Imprimir"
    QPushButton* btExcluir;
    QPushButton* btFechar;

    void FormShow();
    void CalculaExtrato();
    void btExcluirClick();
    void ImprimirExtrato();

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    DataSetModel* modelo_;
    banking::extrato::Extrato extrato_;
};
