#pragma once
// "Documento Auxiliar de Venda - DAV": the branch's DAVs, open or finalised, by period or by number;
// the items of one (with the stock before and after it written on each item row) and the 80-column
// summary of the last search. The rules are plain functions of sales_documents/DavsAbertos.h.
//
//   T_frmDAVAbertos f(this); f.showModal();

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <QDate>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class DataSetModel;

namespace report {
class TextReport;
}

class T_frmDAVAbertos : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmDAVAbertos(QWidget* owner = nullptr);

    QDateEdit *dataInicial, *dataFinal;
    QRadioButton *rdAberta, *rdFinalidas;
    QLineEdit* txtNumero;
    QPushButton *btPesquisar, *BitBtn1, *Imprimir, *btnSair;
    QTableView* DBGrid1;

    void btPesquisarClick();
    void BitBtn1Click();
    void ImprimirClick();
    // The summary as it would print (the last search's rows and period).
    report::TextReport resumo() const;
    const DataSet& lista() const;

private:
    DataSetModel* modelo_;
    QDate inicio_, fim_;
};
