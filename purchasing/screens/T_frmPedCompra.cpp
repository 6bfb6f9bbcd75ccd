#include "purchasing/screens/T_frmPedCompra.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/PedidoCompra.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tela_pedido {

Connection& cx()
{
    return _dm7().ConnecDm7;
}

} // namespace tela_pedido
using namespace tela_pedido;

T_frmPedCompra::T_frmPedCompra(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmPedCompra"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Pedido de Compras"), this));

    auto* g = new QGridLayout;
    txtfornecedor = new QComboBox(this);
    txtfornecedor->setObjectName(QStringLiteral("txtfornecedor"));
    txtfornecedor->setEditable(true);
    txtfornecedor->lineEdit()->setReadOnly(true);
    txtfornecedor->setFocusPolicy(Qt::NoFocus);
    cbofilial = new QComboBox(this);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    cbofilial->setEditable(true);
    cbofilial->lineEdit()->setReadOnly(true);
    cbofilial->setFocusPolicy(Qt::NoFocus);
    txtEmail = ui::Form::campoNomeado(this, "txtEmail");
    txtEmail->setReadOnly(true);
    txtEmail->setFocusPolicy(Qt::NoFocus);
    txtobs = new QPlainTextEdit(this);
    txtobs->setObjectName(QStringLiteral("txtobs"));
    txtobs->setReadOnly(true);
    txtobs->setFocusPolicy(Qt::NoFocus);
    txtobs->setMaximumHeight(60);
    TxtNumero = ui::Form::campoNomeado(this, "TxtNumero", 5);
    TxtNumero->setText(QStringLiteral("0"));
    btAbrir = ui::Form::botaoNomeado(this, "btAbrir", QStringLiteral("&Abrir Pedido"));
    g->addWidget(new QLabel(QStringLiteral("Fornecedor:"), this), 0, 0);
    g->addWidget(txtfornecedor, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 0, 2);
    g->addWidget(cbofilial, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("E-mail:"), this), 1, 0);
    g->addWidget(txtEmail, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Obs.:"), this), 2, 0);
    g->addWidget(txtobs, 2, 1, 1, 3);
    auto* numero = new QHBoxLayout;
    numero->addWidget(new QLabel(QStringLiteral("Número:"), this));
    numero->addWidget(TxtNumero);
    numero->addWidget(btAbrir);
    numero->addStretch();
    g->addLayout(numero, 1, 2, 1, 2);
    g->setColumnStretch(1, 1);
    raiz->addLayout(g);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    using C = DataSetModel::Column;
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    modelo_->setColumns(
        {C{QStringLiteral("numero"), QStringLiteral("Ped.")}, C{QStringLiteral("numeroitem"), QStringLiteral("Item")},
         C{QStringLiteral("codigo"), QStringLiteral("Cód.")},
         C{QStringLiteral("codigofornecedor"), QStringLiteral("Cód.Forn.")},
         C{QStringLiteral("produto"), QStringLiteral("Produto")},
         C{QStringLiteral("codigofilial"), QStringLiteral("Filial")},
         C{QStringLiteral("quantidade"), QStringLiteral("Qtd.Pedida"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("qtdrecebida"), QStringLiteral("Qtd.Rec"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("diferencaqtdrecebida"), QStringLiteral("Dif."), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("custo"), QStringLiteral("Custo"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("ultcusto"), QStringLiteral("Ult.Custo"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("totalitem"), QStringLiteral("Total Item"), QStringLiteral("##0.00"), dir}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, itens_);
    raiz->addWidget(DBGrid1, 1);

    auto* baixo = new QHBoxLayout;
    lblTotalPedido = new QLabel(QStringLiteral("R$ 0.00"), this);
    lblTotalPedido->setObjectName(QStringLiteral("lblTotalPedido"));
    lblTotalItens = new QLabel(QStringLiteral("0.00"), this);
    lblTotalItens->setObjectName(QStringLiteral("lblTotalItens"));
    baixo->addWidget(new QLabel(QStringLiteral("Soma total :"), this));
    baixo->addWidget(lblTotalPedido);
    baixo->addSpacing(20);
    baixo->addWidget(new QLabel(QStringLiteral("Total de ítens do pedido :"), this));
    baixo->addWidget(lblTotalItens);
    baixo->addStretch();
    bt_imprimir = ui::Form::botaoNomeado(this, "bt_imprimir", QStringLiteral("Im&primir"));
    btnListaCega = ui::Form::botaoNomeado(this, "btnListaCega", QStringLiteral("Lista Cega"));
    btnConferir = ui::Form::botaoNomeado(this, "btnConferir", QStringLiteral("Listagem Conferência"));
    btEmail = ui::Form::botaoNomeado(this, "btEmail", QStringLiteral("&Enviar por e-mail"));
    for (QPushButton* b : {bt_imprimir, btnListaCega, btnConferir, btEmail})
        baixo->addWidget(b);
    btfechar = ui::Form::botaoNomeado(this, "btfechar", QStringLiteral("&Fechar"));
    baixo->addWidget(btfechar);
    raiz->addLayout(baixo);

    setTabOrder(TxtNumero, btAbrir);
    setTabOrder(btAbrir, DBGrid1);
    setTabOrder(DBGrid1, btfechar);
    TxtNumero->installEventFilter(this);
    connect(btAbrir, &QPushButton::clicked, this, &T_frmPedCompra::btAbrirClick);
    connect(btfechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(bt_imprimir, &QPushButton::clicked, this, &T_frmPedCompra::bt_imprimirClick);
    connect(btnListaCega, &QPushButton::clicked, this, &T_frmPedCompra::btnListaCegaClick);
    connect(btnConferir, &QPushButton::clicked, this, &T_frmPedCompra::btnConferirClick);
    connect(btEmail, &QPushButton::clicked, this, &T_frmPedCompra::btEmailClick);
    resize(1000, 560);
}

void T_frmPedCompra::aviso(const QString& t, QChar tipo)
{
    mensagem = t;
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

void T_frmPedCompra::primeiraExibicao()
{
    // Opened on a given order: that order and nothing else.
    if (TxtNumero->text() != QLatin1String("0")) {
        btAbrirClick();
        return;
    }
    qint64 ultimo = 0;
    ui::comErroMostrado([&] {
        const DataSet f = cx().select(QStringLiteral("SELECT * from filiais order by codigofilial"));
        cbofilial->clear();
        for (int i = 0; i < f.recordCount(); ++i)
            cbofilial->addItem(f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                               f.field(i, QStringLiteral("descricao")).asString());
        ultimo = pedido_compra::ultimoNumero(cx());
    });
    cbofilial->setEditText(glb_filial);
    TxtNumero->setText(ultimo > 0 ? QString::number(ultimo) : QString());
}

// Entering the number offers the last order of this workstation.
void T_frmPedCompra::TxtNumeroEnter()
{
    qint64 n = 0;
    ui::comErroMostrado([&] { n = pedido_compra::ultimoDaEstacao(cx(), glb_ip); });
    TxtNumero->setText(CompletaZeros(QString::number(n > 0 ? n : 1), 5));
    TxtNumero->selectAll();
}

bool T_frmPedCompra::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxtNumero && ui::Form::focoEntreCampos(event)) {
        if (event->type() == QEvent::FocusIn)
            TxtNumeroEnter();
        else if (event->type() == QEvent::FocusOut && !TxtNumero->text().trimmed().isEmpty())
            TxtNumero->setText(CompletaZeros(TxtNumero->text().trimmed(), 5));
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmPedCompra::btAbrirClick()
{
    const qint64 numero = TxtNumero->text().trimmed().toLongLong();
    DataSet cab;
    if (!ui::comErroMostrado([&] { cab = pedido_compra::abrir(cx(), numero); }))
        return;
    if (cab.isEmpty()) {
        aviso(QStringLiteral("Pedido não encontrado !"), u'I');
        TxtNumero->setFocus();
        TxtNumero->selectAll();
        return;
    }
    const QString fornecedor = cab.field(0, QStringLiteral("fornecedor")).asString();
    txtfornecedor->setEditText(fornecedor);
    txtobs->setPlainText(cab.field(0, QStringLiteral("observacao")).asString());
    if (cbofilial->currentText().isEmpty())
        cbofilial->setEditText(cab.field(0, QStringLiteral("codigofilial")).asString());
    TxtNumero->setText(CompletaZeros(QString::number(numero), 5));
    ui::comErroMostrado([&] {
        txtEmail->setText(cx().scalar(QStringLiteral("select email from fornecedores where empresa=:e limit 1"),
                                      {{QStringLiteral("e"), fornecedor}})
                              .toString());
        itens_ = pedido_compra::itens(cx(), numero, entradaConferida);
    });
    setWindowTitle(cab.field(0, QStringLiteral("encerrado")).asString() == QLatin1String("S")
                       ? QStringLiteral("Pedido NR: ") + QString::number(numero) + QStringLiteral(" ( FINALIZADO )")
                       : QStringLiteral("TOLV.net"));
    modelo_->setDataSet(itens_);
    const pedido_compra::Totais t = pedido_compra::totais(itens_);
    lblTotalPedido->setText(QStringLiteral("R$ ") + t.valor.format(u"###,###,##0.00"));
    lblTotalItens->setText(Currency::fromUnits(t.itens).format(u"##,###,##0.00"));
    if (!itens_.isEmpty())
        DBGrid1->selectRow(0);
    DBGrid1->setFocus();
}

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
    connect(btConfirmar, &QPushButton::clicked, this, [this] {
        if (!pedidos_.isEmpty()) {
            const int linha = qBound(0, DBGrid1->currentIndex().row(), pedidos_.recordCount() - 1);
            numeroPedido = pedidos_.field(linha, QStringLiteral("numero")).asInteger();
        }
        accept();
    });
    connect(btFechar, &QPushButton::clicked, this, [this] {
        numeroPedido = 0;
        reject();
    });
    connect(btAbrirPedido, &QPushButton::clicked, this, &TfrmMostrarPedCompra::abrirPedido);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmMostrarPedCompra::abrirPedido);
    if (!pedidos_.isEmpty())
        DBGrid1->selectRow(0);
    resize(760, 380);
}

void TfrmMostrarPedCompra::primeiraExibicao()
{
    numeroPedido = 0;
    DBGrid1->setFocus();
}

void TfrmMostrarPedCompra::abrirPedido()
{
    if (pedidos_.isEmpty())
        return;
    const int linha = qBound(0, DBGrid1->currentIndex().row(), pedidos_.recordCount() - 1);
    T_frmPedCompra f(this);
    f.TxtNumero->setText(QString::number(pedidos_.field(linha, QStringLiteral("numero")).asInteger()));
    f.cbofilial->setEditText(pedidos_.field(linha, QStringLiteral("codigofilial")).asString());
    f.showModal();
}
