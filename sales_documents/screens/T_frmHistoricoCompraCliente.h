#pragma once
// "Histórico de Compra de Cliente": the last 30 purchases of one product by one customer (closed and
// open days) and the price paid the last time. Opened empty from the main window ("K - &Ver Histórico de
// Compra de um Cliente"), or filled and searched at once by the counter sale.
//
//   T_frmHistoricoCompraCliente f(this);
//   f.txtCodigoCliente->setText("12"); f.txtCodigo->setText("789"); f.btnPesquisarClick(); f.showModal();

#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class DataSetModel;

class T_frmHistoricoCompraCliente : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmHistoricoCompraCliente(QWidget* parent = nullptr);

    QFrame* pnlCabecalho;
    QLineEdit* txtCodigoCliente;
    QPushButton* btProcuraForn; // the customer picker
    QLineEdit* txtCodigo;
    QPushButton* SpeedButton1; // the product picker
    QLabel* lblCliente;
    QLabel* lblPreco;
    QPushButton* btnPesquisar;
    QLabel* Label3;
    QTabWidget* abas;
    QWidget* TabSheet1;
    QTableView* DBGrid1;
    QPushButton* btSair;
    QPlainTextEdit* memoSql; // hidden: the text of the last query

    void btnPesquisarClick();
    void btProcuraFornClick();
    void SpeedButton1Click();
    // The rows the grid shows.
    int linhas() const;

private:
    DataSetModel* modelo_;
};

namespace documentos {
// The main window's "K - &Ver Histórico de Compra de um Cliente": the window, empty.
void abrirHistoricoCompra(QWidget* pai);
} // namespace documentos
