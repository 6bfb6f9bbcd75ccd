// The order lists: a supplier's orders given by the caller (TfrmMostrarPedCompra) and the last 50
// orders of the order form's supplier and branch (T_frmPedidosCompraAbertos).
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "purchasing/screens/T_frmPedCompra.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// ---- a supplier's orders ----

TfrmMostrarPedCompra::TfrmMostrarPedCompra(const DataSet& pedidos, QWidget* parent)
    : ui::Form(parent), pedidos_(pedidos)
{
    setObjectName(QStringLiteral("frmMostrarPedCompra"));
    setWindowTitle(QStringLiteral("Pedido de compra do fornecedor"));
    auto* raiz = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* modelo = new DataSetModel(this);
    using C = DataSetModel::Column;
    modelo->setColumns({C{QStringLiteral("encerrado"), QStringLiteral("Fin.")},
                        C{QStringLiteral("numero"), QStringLiteral("Numero")},
                        C{QStringLiteral("data"), QStringLiteral("Data")},
                        C{QStringLiteral("codigofornecedor"), QStringLiteral("Cod.For")},
                        C{QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
                        C{QStringLiteral("observacao"), QStringLiteral("Obs.:")}});
    // Rows are later looked up in pedidos_ by the grid's row number, so the model has to show that
    // same set in the same order.
    modelo->setDataSet(pedidos_);
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1, pedidos_);
    raiz->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    btConfirmar = ui::Form::botaoNomeado(this, "btConfirmar", QStringLiteral("&Confirmar"));
    btAbrirPedido = ui::Form::botaoNomeado(this, "btAbrirPedido", QStringLiteral("&Abrir pedido"));
    btFechar = ui::Form::botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btAbrirPedido);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    raiz->addLayout(botoes);
    // Without a current cell the view gives row -1, which qBound lifts to 0; with 3 orders the
    // allowed rows are 0 to 2. The empty test comes first because the upper bound would otherwise
    // be -1. An empty list is still accepted with numeroPedido untouched, so the accepted result
    // alone does not prove that an order was picked.
    connect(btConfirmar, &QPushButton::clicked, this, [this] {
        if (!pedidos_.isEmpty()) {
            const int linha = qBound(0, DBGrid1->currentIndex().row(), pedidos_.recordCount() - 1);
            numeroPedido = pedidos_.field(linha, QStringLiteral("numero")).asInteger();
        }
        accept();
    });
    // Zero stands for no order chosen, so a closed dialog leaves no number behind.
    connect(btFechar, &QPushButton::clicked, this, [this] {
        numeroPedido = 0;
        reject();
    });
    connect(btAbrirPedido, &QPushButton::clicked, this, &TfrmMostrarPedCompra::abrirPedido);
    // A double click opens the order here and leaves the dialog running, while in
    // T_frmPedidosCompraAbertos it picks the row and closes.
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmMostrarPedCompra::abrirPedido);
    if (!pedidos_.isEmpty())
        DBGrid1->selectRow(0);
    resize(760, 380);
}

// Starts from 0, so that confirming an empty list yields no order number.
void TfrmMostrarPedCompra::primeiraExibicao()
{
    numeroPedido = 0;
    DBGrid1->setFocus();
}

// Shows the current order in its own form above this list. The form lives on the stack and is gone
// when showModal returns; the list is not read again and numeroPedido does not change.
void TfrmMostrarPedCompra::abrirPedido()
{
    if (pedidos_.isEmpty())
        return;
    const int linha = qBound(0, DBGrid1->currentIndex().row(), pedidos_.recordCount() - 1);
    T_frmPedCompra f(this);
    // Number and branch are filled in before showModal, so the form already holds both when it
    // appears. Both come from the same row.
    f.TxtNumero->setText(QString::number(pedidos_.field(linha, QStringLiteral("numero")).asInteger()));
    f.cbofilial->setEditText(pedidos_.field(linha, QStringLiteral("codigofilial")).asString());
    f.showModal();
}

T_frmPedidosCompraAbertos::T_frmPedidosCompraAbertos(const DataSet& pedidos, QWidget* parent)
    : ui::Form(parent), pedidos_(pedidos)
{
    setObjectName(QStringLiteral("frmPedidosCompraAbertos"));
    setWindowTitle(QStringLiteral("Pedidos"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Pedidos abertos do fornecedor"), this));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* modelo = new DataSetModel(this);
    using C = DataSetModel::Column;
    modelo->setColumns({C{QStringLiteral("numero"), QStringLiteral("Numero")}, C{QStringLiteral("data"), QStringLiteral("Data")},
                        C{QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
                        C{QStringLiteral("operador"), QStringLiteral("Operador")}});
    // As in the other list, the grid's row number serves as the index into pedidos_, so model and
    // set must stay in step.
    modelo->setDataSet(pedidos_);
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1, pedidos_);
    raiz->addWidget(DBGrid1, 1);
    raiz->addWidget(new QLabel(QStringLiteral("* São exibitos os 50 últimos pedidos realizados pelo fornecedor"), this));
    auto* botoes = new QHBoxLayout;
    btSelecionar = ui::Form::botaoNomeado(this, "btSelecionar", QStringLiteral("&Selecionar"));
    btFechar = ui::Form::botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    botoes->addStretch();
    botoes->addWidget(btSelecionar);
    botoes->addWidget(btFechar);
    raiz->addLayout(botoes);
    // Shared by the button and the double click. Unlike btConfirmar above, an empty list does
    // nothing and keeps the dialog open, so acceptance here means that escolhido was set. With 50
    // rows the index is held within 0 to 49, and a missing current row (-1) becomes the first.
    auto selecionar = [this] {
        if (pedidos_.isEmpty())
            return;
        const int linha = qBound(0, DBGrid1->currentIndex().row(), pedidos_.recordCount() - 1);
        escolhido = pedidos_.field(linha, QStringLiteral("numero")).asInteger();
        accept();
    };
    connect(btSelecionar, &QPushButton::clicked, this, selecionar);
    connect(DBGrid1, &QTableView::doubleClicked, this, selecionar);
    // Rejecting leaves escolhido as it was; the caller has to look at the dialog result before
    // using it.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Selecting a row also makes it current, so the button works on the first order without a
    // click in the grid.
    if (!pedidos_.isEmpty())
        DBGrid1->selectRow(0);
    DBGrid1->setFocus();
    resize(600, 420);
}
