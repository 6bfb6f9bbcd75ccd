// The order form's items: the item panel (one branch or the branch grid), alteration, deletion and the
// quantities typed in the list.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "purchasing/PedidoCompraEdicao.h"
#include "purchasing/screens/T_frmPedCompra.h"
#include "purchasing/screens/T_frmPedCompraModelo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tela_pedido {
// Includes products in the open order, alters and deletes them, and saves the quantities typed in
// the list. A product is first looked up by txtcodigoExit, which fills produto_; both ways of
// including then build on it through itemDigitado and end in fimDaDigitacao. The list edits the
// model's own set, while itens_ keeps the rows as last loaded, and btnCancelarClick compares the
// two. Changes go to pedido_compra for the order in aberto_: an error or a refusal ends the
// action, and a success is followed by reading the items again.
Connection& cx();
}
using namespace tela_pedido;

void T_frmPedCompra::montarPainelItens()
{
    pnlQtd = new QFrame(this);
    pnlQtd->setObjectName(QStringLiteral("pnlQtd"));
    pnlQtd->setFrameShape(QFrame::Panel);
    auto* v = new QVBoxLayout(pnlQtd);
    v->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Digitação dos ítens do pedido"), pnlQtd));
    auto* g = new QGridLayout;
    txtcodfor = ui::Form::campoNomeado(pnlQtd, "txtcodfor", 20);
    txtcodigo = ui::Form::campoNomeado(pnlQtd, "txtcodigo", 13);
    SpeedButton5 = ui::Form::botaoNomeado(pnlQtd, "SpeedButton5", QStringLiteral("..."));
    // A click on the button does not take the focus from the field being typed in, so it sets off
    // no leave handling there.
    SpeedButton5->setFocusPolicy(Qt::NoFocus);
    txtQtd = ui::Form::valorNomeado(pnlQtd, "txtQtd");
    txtPreco = ui::Form::valorNomeado(pnlQtd, "txtPreco");
    txtPreco->setText(QStringLiteral("0.00000"));
    lblProduto = new QLabel(pnlQtd);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblQtdAtual = new QLabel(pnlQtd);
    btIncluirItem = ui::Form::botaoNomeado(pnlQtd, "btIncluirItem", QStringLiteral("Incluir"));
    btFecharDig = ui::Form::botaoNomeado(pnlQtd, "btFecharDig", QStringLiteral("Fechar"));
    chkFiliais = new QCheckBox(QStringLiteral("Digitar quantidades por filial"), pnlQtd);
    chkFiliais->setObjectName(QStringLiteral("chkFiliais"));
    g->addWidget(new QLabel(QStringLiteral("Cód. do Fornecedor"), pnlQtd), 0, 0);
    g->addWidget(txtcodfor, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Cód. Produto"), pnlQtd), 0, 1);
    auto* cod = new QHBoxLayout;
    cod->addWidget(txtcodigo);
    cod->addWidget(SpeedButton5);
    g->addLayout(cod, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlQtd), 0, 2);
    g->addWidget(txtQtd, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Custo Un :"), pnlQtd), 0, 3);
    g->addWidget(txtPreco, 1, 3);
    g->addWidget(btIncluirItem, 1, 4);
    g->addWidget(btFecharDig, 1, 5);
    g->addWidget(lblProduto, 2, 0, 1, 3);
    g->addWidget(lblQtdAtual, 2, 3, 1, 2);
    g->addWidget(chkFiliais, 3, 0, 1, 3);
    v->addLayout(g);

    // A child of pnlQtd, so it disappears together with it. That is why btnFecharFilial can hide
    // pnlQtd itself.
    pnlQuantidadeFilial = new QFrame(pnlQtd);
    pnlQuantidadeFilial->setObjectName(QStringLiteral("pnlQuantidadeFilial"));
    auto* vf = new QVBoxLayout(pnlQuantidadeFilial);
    vf->addWidget(new QLabel(QStringLiteral("Quantidade desejada por filial"), pnlQuantidadeFilial));
    gridFiliais = new QTableWidget(0, 3, pnlQuantidadeFilial);
    gridFiliais->setObjectName(QStringLiteral("gridFiliais"));
    gridFiliais->setHorizontalHeaderLabels(
        {QStringLiteral("Filial"), QStringLiteral("Qtd.Atual"), QStringLiteral("Pedido")});
    gridFiliais->setColumnWidth(0, 60);
    gridFiliais->setColumnWidth(1, 60);
    gridFiliais->setColumnWidth(2, 120);
    gridFiliais->verticalHeader()->setDefaultSectionSize(20);
    gridFiliais->verticalHeader()->hide();
    gridFiliais->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
    gridFiliais->setMaximumHeight(150);
    vf->addWidget(gridFiliais);
    auto* bf = new QHBoxLayout;
    btnAddFilial = ui::Form::botaoNomeado(pnlQuantidadeFilial, "btnAddFilial", QStringLiteral("Incluir"));
    btnFecharFilial = ui::Form::botaoNomeado(pnlQuantidadeFilial, "btnFecharFilial", QStringLiteral("Fechar"));
    bf->addWidget(btnAddFilial);
    bf->addWidget(btnFecharFilial);
    bf->addStretch();
    vf->addLayout(bf);
    v->addWidget(pnlQuantidadeFilial);
    pnlQuantidadeFilial->hide();
    pnlQtd->hide();

    // Each call places the second control right after the first, so the calls must stay in this
    // sequence to form one chain through the panel and into the branch grid.
    setTabOrder(txtcodfor, txtcodigo);
    setTabOrder(txtcodigo, txtQtd);
    setTabOrder(txtQtd, txtPreco);
    setTabOrder(txtPreco, btIncluirItem);
    setTabOrder(btIncluirItem, btFecharDig);
    setTabOrder(btFecharDig, chkFiliais);
    setTabOrder(chkFiliais, gridFiliais);
    setTabOrder(gridFiliais, btnAddFilial);
    setTabOrder(btnAddFilial, btnFecharFilial);

    connect(btIncluirItem, &QPushButton::clicked, this, &T_frmPedCompra::btIncluirItemClick);
    connect(btnAddFilial, &QPushButton::clicked, this, &T_frmPedCompra::btnAddFilialClick);
    connect(btFecharDig, &QPushButton::clicked, pnlQtd, &QWidget::hide);
    connect(btnFecharFilial, &QPushButton::clicked, pnlQtd, &QWidget::hide);
    // Emptying the code is what makes txtcodigoExit open the product picker instead of looking up
    // the text.
    connect(SpeedButton5, &QPushButton::clicked, this, [this] {
        txtcodigo->clear();
        txtcodigoExit();
    });
    connect(chkFiliais, &QCheckBox::toggled, this, [this](bool on) {
        // Ticking swaps one way of entry for the other: the branch grid appears, and the single
        // quantity and its button are disabled so that the two cannot be mixed for one product.
        pnlQuantidadeFilial->setVisible(on);
        txtQtd->setEnabled(!on);
        btIncluirItem->setEnabled(!on);
        // A product already looked up gets its grid at once; otherwise the grid is filled when
        // txtcodigoExit finds one.
        if (on && produto_)
            montarGradeFiliais(produto_->codigo);
        // Ticked: the product whose branches are keyed is next.
        if (on && pnlQtd->isVisible()) {
            // Only done with the panel on the screen. DBGrid1DblClick can tick the box while the
            // panel is still hidden, and it places the focus itself afterwards.
            txtcodigo->setFocus();
            txtcodigo->selectAll();
        }
    });
}

// Builds the panel hidden. Its fields do not say which row is being altered; btAlterarClick keeps
// that in alterando_ for btConfirmaAltClick.
void T_frmPedCompra::montarPainelAlteracao()
{
    pnlAlt = new QFrame(this);
    pnlAlt->setObjectName(QStringLiteral("pnlAlt"));
    pnlAlt->setFrameShape(QFrame::Panel);
    auto* g = new QGridLayout(pnlAlt);
    g->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Alteração de ítens do pedido"), pnlAlt), 0, 0, 1, 4);
    lblAlt = new QLabel(pnlAlt);
    g->addWidget(lblAlt, 1, 0, 1, 4);
    txtQtdAlt = ui::Form::valorNomeado(pnlAlt, "txtQtdAlt");
    txtPrecoAlt = ui::Form::valorNomeado(pnlAlt, "txtPrecoAlt");
    btConfirmaAlt = ui::Form::botaoNomeado(pnlAlt, "btConfirmaAlt", QStringLiteral("Alterar"));
    btFecharAlt = ui::Form::botaoNomeado(pnlAlt, "btFecharAlt", QStringLiteral("Fechar"));
    g->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlAlt), 2, 0);
    g->addWidget(txtQtdAlt, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Custo Un :"), pnlAlt), 2, 2);
    g->addWidget(txtPrecoAlt, 2, 3);
    g->addWidget(btConfirmaAlt, 3, 2);
    g->addWidget(btFecharAlt, 3, 3);
    pnlAlt->hide();
    connect(btConfirmaAlt, &QPushButton::clicked, this, &T_frmPedCompra::btConfirmaAltClick);
    connect(btFecharAlt, &QPushButton::clicked, pnlAlt, &QWidget::hide);
}

// Brings the panel back to having no product.
void T_frmPedCompra::limparDigitacao()
{
    txtcodfor->clear();
    txtcodigo->clear();
    txtQtd->setText(QStringLiteral("0.00"));
    txtPreco->setText(QStringLiteral("0.00000"));
    lblProduto->clear();
    lblQtdAtual->clear();
    // Must go together with the texts. btIncluirItemClick and btnAddFilialClick skip the lookup
    // while produto_ holds a value, so a product left here would be included under a newly typed
    // code.
    produto_.reset();
    cadDic_ = false;
    gridFiliais->setRowCount(0);
}

void T_frmPedCompra::btIncluirClick()
{
    pnlAlt->hide();
    pnlImportacao->hide();
    pnlQtd->show();
    limparDigitacao();
    const int l = linhaDoGrid();
    // When keying per branch, the product of the current row is looked up right away so that its
    // grid is ready; otherwise the panel opens empty.
    if (chkFiliais->isChecked() && l >= 0) {
        txtcodigo->setText(modelo_->dataSet().field(l, QStringLiteral("codigo")).asString());
        txtcodigoExit();
    }
    // The focus ends here in both cases, even after txtcodigoExit has moved it to the branch grid.
    txtcodfor->setFocus();
}

// Opens the product of the current row for keying per branch. Nothing happens without a row,
// without an open order or on a closed one.
void T_frmPedCompra::DBGrid1DblClick()
{
    const int l = linhaDoGrid();
    if (l < 0 || aberto_ == 0 || fechado_)
        return;
    // The grid is made visible by the box's toggled handler. If the box is already ticked no
    // signal is sent, and none is needed because the grid is already showing.
    chkFiliais->setChecked(true);
    pnlAlt->hide();
    pnlImportacao->hide();
    pnlQtd->show();
    limparDigitacao();
    txtcodigo->setText(modelo_->dataSet().field(l, QStringLiteral("codigo")).asString());
    if (txtcodigoExit()) {
        gridFiliais->setFocus();
        // Column 2 is the one that accepts typing, so the cursor starts there.
        gridFiliais->setCurrentCell(0, 2);
    }
}

// The product typed (or picked) in the item panel, in the branch chosen in the header.
bool T_frmPedCompra::txtcodigoExit()
{
    // An empty field opens the product picker, and the code chosen goes through the same lookup as
    // a typed one. Leaving the picker without a choice returns false.
    if (txtcodigo->text().trimmed().isEmpty()) {
        std::optional<DataSet> p;
        ui::comErroMostrado([&] { p = produtos::servicos().escolherProduto(this, {}); });
        if (!p || p->isEmpty())
            return false;
        txtcodigo->setText(p->field(QStringLiteral("codigo")).asString());
    }
    // The results are held in locals and reach produto_ and the fields only after both calls went
    // through, so an error between them cannot leave a product without its dictionary code.
    std::optional<pedido_compra::Produto> p;
    QString codDic;
    if (!ui::comErroMostrado([&] {
            p = pedido_compra::procurarProduto(cx(), glb_tabelaProdutos, filialDoCombo(), txtcodigo->text());
            if (p)
                codDic = pedido_compra::codigoNoDicionario(cx(), p->codigo, txtfornecedor->currentText());
        }))
        return false;
    if (!p) {
        aviso(QStringLiteral("Código não encontrado na filial origem !"), u'A');
        txtcodigo->clear();
        txtcodigo->setFocus();
        // With no product held, the next attempt to include has to look one up again.
        produto_.reset();
        return false;
    }
    produto_ = p;
    // cadDic_ decides whether itemDigitado sends the typed supplier code as codigoDicionario. If
    // the dictionary already has A12, the field shows A12 and nothing is sent. If it has none and
    // B7 was typed, the flag is true and B7 goes along with the item. If it has none and the field
    // is blank, the flag is false.
    if (!codDic.isEmpty()) {
        txtcodfor->setText(codDic);
        cadDic_ = false;
    } else {
        cadDic_ = !txtcodfor->text().trimmed().isEmpty();
    }
    lblQtdAtual->setText(QStringLiteral("Qtd. atual: ") + p->quantidade.toString(2));
    lblProduto->setText(p->descricao);
    // The product's supplier cost is only a starting value; itemDigitado reads the field again, so
    // a price typed over it is the one used.
    txtPreco->setText(p->custofornecedor.toString(4));
    montarGradeFiliais(p->codigo);
    // Per branch, the quantities are typed in the grid, from its first branch.
    if (chkFiliais->isChecked() && gridFiliais->rowCount() > 0) {
        gridFiliais->setFocus();
        gridFiliais->setCurrentCell(0, 2);
    }
    return true;
}

// Fills one row per record: the branch, its current quantity and its quantity in the order.
// btnAddFilialClick reads columns 0 and 2 back by position, so the column order here and there
// must change together.
void T_frmPedCompra::montarGradeFiliais(const QString& codigo)
{
    DataSet g;
    if (!ui::comErroMostrado([&] { g = pedido_compra::gradeFiliais(cx(), codigo, glb_grupo, aberto_); }))
        return;
    gridFiliais->setRowCount(g.recordCount());
    for (int i = 0; i < g.recordCount(); ++i) {
        auto fixa = [](const QString& t) {
            // Removing the editable flag locks the first two columns. The branch code in
            // particular is sent back as the key of the typed quantity.
            auto* it = new QTableWidgetItem(t);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            return it;
        };
        gridFiliais->setItem(i, 0, fixa(g.field(i, QStringLiteral("codigofilial")).asString()));
        gridFiliais->setItem(i, 1, fixa(g.field(i, QStringLiteral("quantidade")).asCurrency().toString(2)));
        // Left with the default flags, which allow editing, as this is the quantity to be typed.
        gridFiliais->setItem(i, 2, new QTableWidgetItem(g.field(i, QStringLiteral("pedido")).asCurrency().toString(2)));
    }
    if (g.recordCount() > 0)
        gridFiliais->setCurrentCell(0, 2);
}

// Gathers what the panel holds into a new item; codigoFornecedor is left for the callers to fill.
// produto_ must hold a value, since it is dereferenced without a test, and both callers see to
// that with a lookup first.
pedido_compra::ItemNovo T_frmPedCompra::itemDigitado() const
{
    pedido_compra::ItemNovo i;
    i.produto = *produto_;
    i.quantidade = Currency::fromString(txtQtd->text().trimmed());
    i.custo = Currency::fromString(txtPreco->text().trimmed());
    i.fornecedor = txtfornecedor->currentText();
    i.codigoDicionario = cadDic_ ? txtcodfor->text().trimmed() : QString();
    return i;
}

// Common ending of both ways of including: the list is read again, then the panel is emptied with
// the focus in its first field, ready for the next product.
void T_frmPedCompra::fimDaDigitacao()
{
    recarregarItens();
    limparDigitacao();
    txtcodfor->setFocus();
}

void T_frmPedCompra::btIncluirItemClick()
{
    // A code typed but not yet looked up is looked up now. If that fails, txtcodigoExit has dealt
    // with the message and nothing is sent.
    if (!produto_ && !txtcodigoExit())
        return;
    pedido_compra::ItemNovo i = itemDigitado();
    // Zero and negative quantities stop here, before the database is reached.
    if (i.quantidade <= Currency()) {
        aviso(QStringLiteral("Digite uma quantidade !"), u'A');
        txtQtd->setFocus();
        return;
    }
    i.codigoFornecedor = txtcodfor->text().trimmed();
    pedido_compra::Recusa r{};
    if (!ui::comErroMostrado([&] { r = pedido_compra::incluirItem(cx(), sessaoAtual(), aberto_, filialDoCombo(), i); }))
        return;
    // Handled apart from the other refusals so that the focus returns to the code, with everything
    // typed still in place to be corrected.
    if (r == pedido_compra::Recusa::JaIncluido) {
        aviso(pedido_compra::textoRecusa(r), u'A');
        txtcodigo->setFocus();
        return;
    }
    if (recusado(int(r)))
        return;
    fimDaDigitacao();
}

void T_frmPedCompra::btnAddFilialClick()
{
    if (!produto_ && !txtcodigoExit())
        return;
    QList<pedido_compra::CelulaFilial> celulas;
    // QTableWidget gives a null pointer for a cell that was never set, hence the test of both
    // before they are read. Quantities go on as typed text, zeros included: branch 01 with 5.00
    // and branch 02 with 0.00 give two cells.
    for (int r = 0; r < gridFiliais->rowCount(); ++r)
        if (gridFiliais->item(r, 0) && gridFiliais->item(r, 2))
            celulas.append({gridFiliais->item(r, 0)->text(), gridFiliais->item(r, 2)->text()});
    // The single quantity it carries is not checked here, because the quantities of this action
    // are those in celulas.
    pedido_compra::ItemNovo i = itemDigitado();
    // The current row is kept within the list, and an empty list gives -1 and an empty code.
    const int f = fornecedores_.isEmpty() ? -1 : qBound(0, fornecedores_.currentRow(), fornecedores_.recordCount() - 1);
    i.codigoFornecedor = f < 0 ? QString() : fornecedores_.field(f, QStringLiteral("codigo")).asString();
    pedido_compra::Recusa r{};
    if (!ui::comErroMostrado([&] { r = pedido_compra::lancarPorFilial(cx(), sessaoAtual(), aberto_, i, celulas); }))
        return;
    if (recusado(int(r)))
        return;
    fimDaDigitacao();
}

void T_frmPedCompra::btAlterarClick()
{
    const int l = linhaDoGrid();
    if (l < 0) {
        aviso(QStringLiteral("Nenhum ítem selecionado !"), u'A');
        return;
    }
    // This is the list's own set, so a quantity typed in the list and not yet saved is what the
    // panel starts from.
    const DataSet& d = modelo_->dataSet();
    pnlQtd->hide();
    pnlImportacao->hide();
    pnlAlt->show();
    lblAlt->setText(d.field(l, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                    d.field(l, QStringLiteral("produto")).asString() + QStringLiteral(" - ") +
                    d.field(l, QStringLiteral("codigofilial")).asString());
    txtQtdAlt->setText(d.field(l, QStringLiteral("quantidade")).asCurrency().toString(2));
    txtPrecoAlt->setText(d.field(l, QStringLiteral("custo")).asCurrency().toString(4));
    // The key is kept because the current row can change while the panel is open. The confirmation
    // then still alters the row named in lblAlt, not the one current at that moment.
    alterando_ = {d.field(l, QStringLiteral("codigo")).asString(), d.field(l, QStringLiteral("codigofilial")).asString()};
    txtQtdAlt->setFocus();
    txtQtdAlt->selectAll();
}

void T_frmPedCompra::btConfirmaAltClick()
{
    const Currency q = Currency::fromString(txtQtdAlt->text().trimmed());
    const Currency custo = Currency::fromString(txtPrecoAlt->text().trimmed());
    // A zero quantity or cost stops before the database call, with the focus put on the field that
    // has to be corrected.
    if (q.isZero()) {
        aviso(QStringLiteral("Quantidade não pode ser zero !"), u'A');
        txtQtdAlt->setFocus();
        return;
    }
    if (custo.isZero()) {
        aviso(QStringLiteral("Custo não pode ser zero !"), u'A');
        txtPrecoAlt->setFocus();
        return;
    }
    pedido_compra::Recusa r{};
    if (!ui::comErroMostrado(
            [&] { r = pedido_compra::alterar(cx(), aberto_, alterando_.first, alterando_.second, q, custo); }))
        return;
    if (recusado(int(r)))
        return;
    // Reached only after a success. After an error or a refusal the panel stays open with the
    // values typed.
    recarregarItens();
    pnlAlt->hide();
    DBGrid1->setFocus();
}

void T_frmPedCompra::btExcluirClick()
{
    const int l = linhaDoGrid();
    if (l < 0) {
        aviso(QStringLiteral("Nenhum ítem selecionado !"), u'A');
        return;
    }
    const DataSet& d = modelo_->dataSet();
    // Taken before the question is asked, so the deletion goes by the item the question names.
    // Only the code is passed to excluir, not the row's branch, unlike the alteration, which
    // passes both.
    const QString codigo = d.field(l, QStringLiteral("codigo")).asString();
    if (!T_frmMensagens::Pergunta(QStringLiteral("Excluir o item  '") + d.field(l, QStringLiteral("produto")).asString() +
                                  QStringLiteral("' ?")))
        return;
    pedido_compra::Recusa r{};
    if (!ui::comErroMostrado([&] { r = pedido_compra::excluir(cx(), aberto_, codigo); }))
        return;
    if (recusado(int(r)))
        return;
    recarregarItens();
    DBGrid1->setFocus();
}

// Sends each row of the list's set in one call, changed or not, identified by code and branch
// together.
void T_frmPedCompra::btnSalvarClick()
{
    const DataSet& d = modelo_->dataSet();
    QList<pedido_compra::QuantidadeLinha> linhas;
    for (int i = 0; i < d.recordCount(); ++i)
        linhas.append({d.field(i, QStringLiteral("codigo")).asString(), d.field(i, QStringLiteral("codigofilial")).asString(),
                       d.field(i, QStringLiteral("quantidade")).asCurrency()});
    pedido_compra::Recusa r{};
    if (!ui::comErroMostrado([&] { r = pedido_compra::salvarQuantidades(cx(), aberto_, linhas); }))
        return;
    if (recusado(int(r)))
        return;
    // Reading the items again makes itens_ match what was saved, which is the basis
    // btnCancelarClick compares with.
    recarregarItens();
}

void T_frmPedCompra::btnCancelarClick()
{
    // The row being edited gets back the quantity the order holds; the other rows keep what was typed.
    const int l = linhaDoGrid();
    if (l < 0)
        return;
    // The set being edited; itens_ holds the same items as last loaded. Rows are paired by key and
    // not by position, since filtering or ordering the list can place an item differently in each.
    DataSet& d = modelo_->dataSet();
    // The separator keeps different pairs apart: code 12 with branch 3 and code 1 with branch 23
    // would both read 123 without it.
    const auto chave = [](const DataSet& ds, int i) {
        return ds.field(i, QStringLiteral("codigo")).asString() + QLatin1Char('|') +
               ds.field(i, QStringLiteral("codigofilial")).asString();
    };
    // Tells whether other rows still differ from the order. With 10, 5 and 8 loaded and 12, 5 and
    // 9 typed, cancelling on the first row restores 10, and the third still differs, so this
    // becomes true. Cancelling on the third row next leaves it false.
    bool restam = false;
    for (int i = 0; i < itens_.recordCount(); ++i)
        for (int j = 0; j < d.recordCount(); ++j) {
            if (chave(itens_, i) != chave(d, j))
                continue;
            const QVariant gravada = itens_.field(i, QStringLiteral("quantidade")).asCurrency().toString(2);
            if (j == l)
                d.setValue(j, QStringLiteral("quantidade"), gravada);
            else if (d.field(j, QStringLiteral("quantidade")).asCurrency() !=
                     itens_.field(i, QStringLiteral("quantidade")).asCurrency())
                restam = true;
        }
    // The value was set directly in the data, so the view learns of it only through this signal.
    // It covers the whole row, and so also the columns that may depend on the quantity.
    emit modelo_->dataChanged(modelo_->index(l, 0), modelo_->index(l, modelo_->columnCount() - 1));
    // The form counts as edited, and lblSalvar stays visible, for as long as some other row holds
    // an unsaved quantity.
    editado_ = restam;
    lblSalvar->setVisible(restam);
}
