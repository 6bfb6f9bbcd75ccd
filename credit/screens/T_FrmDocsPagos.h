#pragma once
// "Documentos Pagos": a customer's paid instalments (after the daily closing) over a period, all,
// forgiven or renegotiated, with the totals paid, renegotiated and forgiven, the count, the average
// instalment and days late; the printout and the items of the instalment's document.

#include "credit/AcoesExtrato.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class T_FrmDocsPagos : public ui::Form {
    Q_OBJECT
public:
    // cliente: the customer's row (codigo, nome).
    explicit T_FrmDocsPagos(const DataSet& cliente, QWidget* parent = nullptr);

    QLabel* Label3;
    QDateEdit *datai, *dataf;
    QRadioButton *rbTodos, *rbPerdoados, *rbRenegociados; // RadioGroup1 "Opções"
    QPushButton *btPesquisar, *btImprimir, *btVerItens, *BitBtn2;
    QTableView* DBGrid1;
    QLineEdit *txtpago, *txtRenegociado, *txtPerdoado, *txtQtdParcelas, *txtMediaParcela, *txtMediaDiasAt;
    Currency pago, renegociado, perdoado;

    void FormShow();
    void btPesquisarClick();
    void btImprimirClick();
    void btVerItensClick();

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 codigo_ = 0;
    QString nome_;
    DataSet parcelas_;
    DataSetModel* model_;
};
