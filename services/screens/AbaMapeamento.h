#pragma once
// The tab "Mapeamento de Peças" of the workshop form: the service orders and quotations (of every
// branch) in which a part was used, with their quantities and totals, narrowed by date on the rows
// already loaded.

#include "platform/db/DataSet.h"

#include <QWidget>

class DataSetModel;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class AbaMapeamento : public QWidget {
    Q_OBJECT
public:
    explicit AbaMapeamento(QWidget* parent = nullptr);

    QLineEdit *txtCodigoProduto, *txtDescricaoProduto;
    QPushButton *btnBuscarProduto, *btnExibir;
    QTableView* gridServicos;
    DataSetModel* modeloServicos;
    QLabel* lblTotalServicos;
    QRadioButton *rdDataAbertura, *rdDataFechamento;
    QDateEdit *dtIniServ, *dtFimServ;
    QPushButton* btnFiltrarServ;
    QTableView* gridOrcamentos;
    DataSetModel* modeloOrcamentos;
    QLabel* lblTotalOrcamentos;
    QDateEdit *dtIniOrc, *dtFimOrc;
    QPushButton* btnFiltrarOrc;

    void mostrarAba();
    void btnBuscarProdutoClick();
    void btnExibirClick();
    void btnFiltrarServClick();
    void btnFiltrarOrcClick();

private:
    void mostrarServicos(const DataSet& d);
    void mostrarOrcamentos(const DataSet& d);
    DataSet servicos_, orcamentos_; // the rows loaded by "Exibir"
};
