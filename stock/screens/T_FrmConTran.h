#pragma once
// "Consulta de transferências de produtos entre filiais": the transferred items of a period (by the
// items' date, the posting date of posted items) by situation, origin and destination ("Todas" takes
// every branch), with the cost, sale and average-cost totals, the destination figures the posting
// recorded, and the printed report.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "stock/ListasTransf.h"

class DataSetModel;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

class T_FrmConTran : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmConTran(QWidget* owner = nullptr);

    QString mensagem;
    Currency Custos, Total, CustoMedio; // the totals of the last query
    DataSet lista;
    QComboBox* cboorigem;
    QComboBox* cboDestino;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QComboBox* cboSituacao;    // "Finalizadas", "Abertas", "Todas"
    QPushButton* BitBtn1;      // "OK"
    QPushButton* SpeedButton1; // "&Imprimir"
    QPushButton* bitsair;      // "&Sair"
    QLabel* lblCustos;
    QLabel* lblTotal;
    QLabel* lblCustoMedio;
    QTableView* DBGrid1;
    DataSetModel* modelo;

    void FormShow();
    void cboorigemEnter();
    void cboDestinoEnter();
    void BitBtn1Click();
    void SpeedButton1Click();
    void DBGrid1TitleClick(int coluna);

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    transferenciaFiliais::FiltroTransferidos filtro() const;
    void listar();
    QString ordem_;
};
