/*
 * Looks up what one customer bought of one product and shows the purchases in a grid, with the
 * price of the first row in large type. The two codes are typed or taken from pickers, and
 * btnPesquisarClick then checks them, checks the right, runs the query and fills the grid. The
 * query and the rule on the codes belong to the historico functions; the window holds the result
 * in its model. Because the fields and the search are public, a caller can fill the codes and
 * search before showing the window.
 */
#include "sales_documents/screens/T_frmHistoricoCompraCliente.h"

#include "core/DataModules.h"
#include "core/access/Access.h"
#include "customers/Servicos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "products/Servicos.h"
#include "sales_documents/HistoricoCompra.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Builds the header with the two codes, the price line, the results tab and a hidden text box. No
// query runs here, so the window opens with an empty grid.
T_frmHistoricoCompraCliente::T_frmHistoricoCompraCliente(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmHistoricoCompraCliente"));
    setWindowTitle(QStringLiteral("Histórico de Compra de Cliente"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);

    pnlCabecalho = new QFrame(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto* g = new QGridLayout(pnlCabecalho);
    txtCodigoCliente = campoNomeado(pnlCabecalho, "txtCodigoCliente");
    btProcuraForn = botaoNomeado(pnlCabecalho, "btProcuraForn", QStringLiteral("..."));
    btProcuraForn->setToolTip(QStringLiteral("Procurar cliente"));
    txtCodigo = campoNomeado(pnlCabecalho, "txtCodigo", 20);
    SpeedButton1 = botaoNomeado(pnlCabecalho, "SpeedButton1", QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Procurar produto"));
    lblCliente = new QLabel(pnlCabecalho);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    btnPesquisar = botaoNomeado(pnlCabecalho, "btnPesquisar", QStringLiteral("&Pesquisar"));
    g->addWidget(new QLabel(QStringLiteral("Código Cliente:"), pnlCabecalho), 0, 0);
    g->addWidget(txtCodigoCliente, 0, 1);
    g->addWidget(btProcuraForn, 0, 2);
    g->addWidget(lblCliente, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Código Produto:"), pnlCabecalho), 1, 0);
    g->addWidget(txtCodigo, 1, 1);
    g->addWidget(SpeedButton1, 1, 2);
    g->addWidget(btnPesquisar, 1, 3, Qt::AlignLeft);
    raiz->addWidget(pnlCabecalho);

    auto* meio = new QHBoxLayout;
    Label3 = new QLabel(QStringLiteral("Serão  mostrado  os  últimos 30  produtos  comprado   pelo \r\n"
                                       "cliente.    Vendas  no  Crediário  e   no   Cartão  Fidelidade.\r\n"
                                       "Para mostrar as vendas a Vista (Cheque,Cartão,Dinheiro) é \r\n"
                                       "preciso teclar F10 na finalização da venda para associar a \r\n"
                                       "venda a um cliente."),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    meio->addWidget(Label3, 1);
    auto* preco = new QLabel(QStringLiteral("Último Preço R$:"), this);
    lblPreco = new QLabel(QStringLiteral("0.00"), this);
    lblPreco->setObjectName(QStringLiteral("lblPreco"));
    // The label's own font is copied and enlarged, so the price follows the application's font and
    // stands 4 points above it.
    QFont f = lblPreco->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblPreco->setFont(f);
    meio->addWidget(preco);
    meio->addWidget(lblPreco);
    raiz->addLayout(meio);

    abas = new QTabWidget(this);
    TabSheet1 = new QWidget(abas);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* l = new QVBoxLayout(TabSheet1);
    DBGrid1 = new QTableView(TabSheet1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    // The first name of each entry is the field that the query must return under exactly that
    // name; the optional third text is the number format.
    modelo_->setColumns(
        {{QStringLiteral("codigo"), QStringLiteral("Cód.:")},
         {QStringLiteral("produto"), QStringLiteral("Produto")},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.000"), Qt::AlignRight},
         {QStringLiteral("data"), QStringLiteral("Data")},
         {QStringLiteral("preco"), QStringLiteral("Preço R$"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("descontoperc"), QStringLiteral("Desc %"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("total"), QStringLiteral("Total R$:"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("vendedor"), QStringLiteral("Vend")},
         {QStringLiteral("codigobarras"), QStringLiteral("Cod.Barras")},
         {QStringLiteral("classe"), QStringLiteral("Class.:")},
         {QStringLiteral("icms"), QStringLiteral("ICMS")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    // The grid only displays past sales, so no key or click may start editing a cell.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(DBGrid1);
    abas->addTab(TabSheet1, QStringLiteral("Venda Concluída "));
    raiz->addWidget(abas, 1);

    memoSql = new QPlainTextEdit(this);
    // Never shown to the user. btnPesquisarClick writes the SQL text here before running the
    // query, so the text is available even when the query fails.
    memoSql->setObjectName(QStringLiteral("memoSql"));
    memoSql->hide();
    btSair = botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    raiz->addWidget(btSair, 0, Qt::AlignRight);

    // The pickers are taken with the mouse; Enter goes from one code to the next and on to "&Pesquisar".
    btProcuraForn->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // The order is customer, product, search; the two picker buttons take no focus and so do not
    // interrupt it.
    setTabOrder(txtCodigoCliente, txtCodigo);
    setTabOrder(txtCodigo, btnPesquisar);
    connect(btnPesquisar, &QPushButton::clicked, this, &T_frmHistoricoCompraCliente::btnPesquisarClick);
    connect(btProcuraForn, &QPushButton::clicked, this, &T_frmHistoricoCompraCliente::btProcuraFornClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &T_frmHistoricoCompraCliente::SpeedButton1Click);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 560);
}

// Comes from the model, so it is 0 before the first search and after one that was refused, failed
// or found nothing.
int T_frmHistoricoCompraCliente::linhas() const
{
    return modelo_->rowCount();
}

// Runs the search in steps, each of which may end it. The grid is emptied before anything is
// checked, so rows of an earlier customer or product never remain beside new codes when the search
// stops early.
void T_frmHistoricoCompraCliente::btnPesquisarClick()
{
    // 1-2. The grid closes; nothing more without both codes.
    modelo_->setDataSet(DataSet());
    // Both codes are trimmed here, and the same trimmed values go to the check, the release
    // request and the query.
    const QString cliente = txtCodigoCliente->text().trimmed();
    const QString produto = txtCodigo->text().trimmed();
    if (!historico::podePesquisar(cliente, produto))
        return;
    // 3. A right is held only when it is "S"; otherwise a supervisor may release it.
    if (!acesso::temDireito(QStringLiteral("verhistoricocompracliente"))) {
        // The request carries the customer's code and the name in the label, so that whoever
        // releases it can see which customer is meant. The name comes from the picker; for a code
        // typed into an empty window it is blank.
        acesso::PedidoRemoto r;
        r.cliente = true;
        r.codCli = cliente;
        r.descCli = lblCliente->text();
        if (!acesso::pedirLiberacao(QStringLiteral("verhistoricocompracliente"),
                                    QStringLiteral("Consultar histórico de compra de cliente"), r))
            return;
    }
    // 4-5. The query, its newest row current and its price shown.
    memoSql->setPlainText(historico::sqlHistorico());
    // The result is held locally until the query has succeeded. On an error the message is shown
    // and the grid stays empty, as it was cleared at the start.
    DataSet compras;
    if (!ui::comErroMostrado([&] { compras = historico::comprasDoCliente(_dm6().ConnecDm6, cliente, produto); }))
        return;
    if (!compras.isEmpty())
        lblPreco->setText(compras.field(0, QStringLiteral("preco")).asCurrency().format(u"##0.00"));
    // The rows must be in the model before row 0 is selected, as a row that is not there cannot
    // be. Row 0 is also the row whose price was taken above, so the selection and the price refer
    // to the same purchase.
    modelo_->setDataSet(compras);
    if (!compras.isEmpty())
        DBGrid1->selectRow(0);
}

// Works only while the customer code is empty: to pick another customer, the user clears the field
// first. This keeps a typed code from being replaced by a stray click.
void T_frmHistoricoCompraCliente::btProcuraFornClick()
{
    if (!txtCodigoCliente->text().trimmed().isEmpty())
        return;
    const clientes::ClienteEscolhido r =
        clientes::servicos().escolherCliente(this, {clientes::PreCarga::Nome, QString(), 20});
    // Leaving the picker without a customer changes neither the code nor the name.
    if (r.vazio())
        return;
    // Code and name are set together from the same row; the name is later sent with a release
    // request.
    txtCodigoCliente->setText(r.cliente.field(0, QStringLiteral("codigo")).asString());
    lblCliente->setText(r.cliente.field(0, QStringLiteral("nome")).asString());
}

// Works only while the product code is empty, like the customer picker. It fills the code but does
// not search; the user goes on to the search button.
void T_frmHistoricoCompraCliente::SpeedButton1Click()
{
    if (!txtCodigo->text().trimmed().isEmpty())
        return;
    // Every product, use-and-consumption items included, and nothing of the register's histories.
    produtos::OpcoesSeletor opcoes;
    opcoes.incluirConsumoEImobilizado = true;
    opcoes.semHistoricos = true;
    // Two outcomes count as no choice: no data set at all, and a data set without rows. The first
    // must be tested before p is dereferenced.
    const std::optional<DataSet> p = produtos::servicos().escolherProduto(this, opcoes);
    if (!p || p->isEmpty())
        return;
    txtCodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
    // The button takes no focus, so it is placed on the code explicitly. From there Enter leads to
    // the search, and with the text selected, typing replaces the picked code.
    txtCodigo->setFocus();
    txtCodigo->selectAll();
}

namespace documentos {

// The window lives on the stack: showModal holds this call until the user closes it, and the
// window is destroyed on return.
void abrirHistoricoCompra(QWidget* pai)
{
    T_frmHistoricoCompraCliente f(pai);
    f.showModal();
}

} // namespace documentos
