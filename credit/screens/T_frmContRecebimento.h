#pragma once
// "Controle de recebimento de clientes": the branch's mobile collection batches and their payments;
// "Processar baixa*" settles the payments of the batch shown that are still pending, each on the
// customer's open instalments in due-date order, the money into this workstation's open till.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <functional>

class Connection;
class DataSetModel;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmContRecebimento : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmContRecebimento(QWidget* parent = nullptr);

    QLineEdit* txtNumero;
    QPushButton* btnAbrir;
    QDateEdit *dataI, *dataF;
    QCheckBox* chkNaoEncerrados;
    QPushButton* btnFiltrar;
    QTableView *DBGrid1, *DBGrid2;
    QPushButton *btnProcessar, *btnSair;

    void FormShow();
    void btnAbrirClick();
    void btnFiltrarClick();
    void DBGrid1CellClick();
    void btnProcessarClick();

protected:
    void primeiraExibicao() override { FormShow(); }
    bool enterPressed(QWidget* focused) override;

private:
    void mostrarLotes(const DataSet& ds);
    void carregarPagamentos(qint64 lote);
    DataSet lotes_, pagamentos_;
    DataSetModel *modelLotes_, *modelPagamentos_;
    qint64 loteAtual_ = 0;
    std::function<DataSet(Connection&)> consultaLotes_; // the upper list's last query, run again after a posting
};
