#pragma once
// "Transferências  realizadas": the posted transfers typed at a chosen branch in a period (by the
// header's date), with the totals of items, cost and sale and the printed list. Opened by the main
// menu and, to look a transfer number up, by the invoice import (through the invoices' services).

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

class T_frmTransfFinalizadas : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmTransfFinalizadas(QWidget* owner = nullptr);

    QString mensagem;
    DataSet lista;
    QComboBox* cboOrigem;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QPushButton* btOk;    // "&Consultar"
    QPushButton* btImp;   // "&Imprimir"
    QPushButton* BitBtn1; // "&Sair"
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QLabel* lblTotalItens;
    QLabel* lblTotalCustos;
    QLabel* lblTotalVenda;

    void FormShow();
    void cboOrigemEnter();
    void btOkClick();
    void btImpClick();
    void DBGrid1TitleClick(int coluna);

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void consultar();
    QString ordem_;
};

namespace estoque {
// The list of posted transfers, shown modally (the main menu and the invoice import).
void abrirTransferenciasFinalizadas(QWidget* dono);
} // namespace estoque
