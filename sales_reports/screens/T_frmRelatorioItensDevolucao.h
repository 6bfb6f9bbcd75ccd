#pragma once
// "Relatório Devolução": the finished returns of a period, open cash days included, item by item with
// each return's heading (number, customer, date, operator, branch, seller) and its total.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QPushButton;

class T_frmRelatorioItensDevolucao : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelatorioItensDevolucao(QWidget* parent = nullptr);

    QDateEdit *txtDataI, *txtDataF;
    QComboBox* cboFilial = nullptr;
    QPushButton *btImprimir, *btSair;

    const DataSet& resultado() const { return d_; }

    void btImprimirClick();
    void cboFilialEnter();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataSet d_;
};
