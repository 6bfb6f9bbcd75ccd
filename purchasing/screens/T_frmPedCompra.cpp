// The order form's layout and its header: supplier by name, CNPJ or picker, branch, the number field
// and opening an order.
#include "purchasing/screens/T_frmPedCompra.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/ValidaCPFCNPJ.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/PedidoCompra.h"
#include "purchasing/screens/T_frmPedCompraModelo.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tela_pedido {

// Every query in this file goes through this one connection of the data module. It is returned by
// reference and is not the caller's to close.
Connection& cx()
{
    return _dm7().ConnecDm7;
}

} // namespace tela_pedido
using namespace tela_pedido;

// Takes edits of the quantity column only. The value goes into the model's rows and nothing is
// written to the database here; aoEditar tells the form that there is something to save.
bool ItensModel::setData(const QModelIndex& i, const QVariant& v, int role)
{
    if (role != Qt::EditRole || i.column() != colunaQuantidade)
        return false;
    // Text that is not a number refuses the edit and leaves the cell as it was.
    const std::optional<Currency> q = Currency::parse(v.toString().trimmed());
    if (!q)
        return false;
    dataSet().setValue(i.row(), QStringLiteral("quantidade"), q->toString(2));
    // Announces the whole row, from column 0 to the last, so that the view refreshes each of its
    // cells.
    emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
    // The callback is optional, hence the test, and it runs after the new value is in place.
    if (aoEditar)
        aoEditar();
    return true;
}

// The order of the steps matters. The main layout comes first because the montar methods add to
// it, the panels are built before they are placed, and the signals are connected once their
// widgets exist. pronto_ is set last and lets eventFilter start working.
T_frmPedCompra::T_frmPedCompra(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmPedCompra"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    setFocusColouring(true);
    // montarCabecalho and montarRodape fetch this layout through layout() and cast it to
    // QVBoxLayout, so it must stay of that type and be created before they run.
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Pedido de Compras"), this));
    Label12 = new QLabel(this);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    Label12->hide();
    titulo->addWidget(Label12);
    titulo->addStretch();
    raiz->addLayout(titulo);
    montarCabecalho();

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new ItensModel(this);
    using C = DataSetModel::Column;
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    // Two other places depend on this column order: colunaQuantidade below and the campos array of
    // the title click. Moving or adding a column means changing all three.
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
    // Counted from zero: numero 0, numeroitem 1, codigo 2, codigofornecedor 3, produto 4,
    // codigofilial 5, quantidade 6.
    modelo_->colunaQuantidade = 6;
    modelo_->aoEditar = [this] {
        // Both the flag and the red reminder are cleared again by recarregarItens.
        editado_ = true;
        lblSalvar->show();
    };
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, itens_);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::EditKeyPressed);
    raiz->addWidget(DBGrid1, 1);

    // These calls come before the addWidget lines below, which need pnlQtd, pnlAlt and
    // pnlImportacao to exist.
    montarPainelItens();
    montarPainelAlteracao();
    montarPainelImportacao();
    raiz->addWidget(pnlQtd);
    raiz->addWidget(pnlAlt);
    raiz->addWidget(pnlImportacao);
    montarRodape();

    // The list's pop-up menu: "&Excluir" removes the current product, as the button does.
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    acExcluir_ = popup->addAction(QStringLiteral("&Excluir"), this, &T_frmPedCompra::btExcluirClick);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& p) {
        // The menu entry copies the button's state each time the menu opens, so a closed order
        // cannot lose an item this way either.
        acExcluir_->setEnabled(btExcluir->isEnabled());
        // For a scrolling view the point is given in the viewport's coordinates, so it is the
        // viewport that maps it to the screen.
        popup->popup(DBGrid1->viewport()->mapToGlobal(p));
    });
    DBGrid1->installEventFilter(this);
    // Enter that ends typing a quantity moves on as Enter in the list does.
    connect(DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint dica) {
                // Qt's delegate sends this hint when the editor is closed with Enter. Tab and
                // Escape send other hints, so they do not move the row here.
                if (dica == QAbstractItemDelegate::SubmitModelCache)
                    avancarNoGrid();
            });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // A double click on the quantity opens its editor, so only the other columns go to
        // DBGrid1DblClick.
        if (i.column() != modelo_->colunaQuantidade)
            DBGrid1DblClick();
    });
    // A click on a column's title orders the list by it.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // Field names in the order of the grid's columns; a click on column 4, for example, sets
        // ordem_ to "produto", which recarregarItens passes on to the query.
        static const char* const campos[] = {"numero", "numeroitem", "codigo", "codigofornecedor",
                                             "produto", "codigofilial", "quantidade", "qtdrecebida",
                                             "diferencaqtdrecebida", "custo", "ultcusto", "totalitem"};
        if (coluna < 0 || coluna >= int(std::size(campos)))
            return;
        ordem_ = QString::fromLatin1(campos[coluna]);
        modelo_->setColunaOrdenada(coluna);
        // With no order open the choice is only remembered, and the next load uses it.
        if (aberto_ > 0)
            recarregarItens();
    });
    // Must come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { linhaAtual(); });
    connect(btAbrir, &QPushButton::clicked, this, &T_frmPedCompra::btAbrirClick);
    connect(btCriar, &QPushButton::clicked, this, &T_frmPedCompra::btCriarClick);
    connect(btProcuraForn, &QPushButton::clicked, this, &T_frmPedCompra::btProcuraFornClick);
    connect(btConsultaPedidos, &QPushButton::clicked, this, &T_frmPedCompra::btConsultaPedidosClick);
    connect(btnImportarItens, &QPushButton::clicked, this, [this] {
        pnlImportacao->show();
        rbCadastro->setFocus();
    });
    connect(btfechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtfornecedor, &QComboBox::activated, this, [this] { txtfornecedorSelect(); });
    // eventFilter does the work for these fields: the checks on leaving them, Escape in quantity
    // and price, and the selection of the remarks.
    for (QWidget* w : {static_cast<QWidget*>(txtCNPJ), static_cast<QWidget*>(txtfornecedor),
                       static_cast<QWidget*>(cbofilial), static_cast<QWidget*>(TxtNumero),
                       static_cast<QWidget*>(txtcodigo), static_cast<QWidget*>(txtQtd),
                       static_cast<QWidget*>(txtPreco), static_cast<QWidget*>(txtobs)})
        w->installEventFilter(this);
    // An editable combo has a line edit of its own, and eventFilter treats either object as the
    // same field.
    txtfornecedor->lineEdit()->installEventFilter(this);
    cbofilial->lineEdit()->installEventFilter(this);
    // textEdited is sent for typing and not for setText, so the number that btAbrirClick writes
    // back does not close the order it is opening.
    connect(TxtNumero, &QLineEdit::textEdited, this, [this] {
        // A number typed and not opened takes no item: the item buttons wait for "Abrir Pedido".
        aberto_ = 0;
        habilitarItens();
    });
    // Brings the item buttons in line with aberto_ and fechado_ before the form is first shown.
    habilitarItens();
    resize(1100, 680);
    // Until this point eventFilter passes everything on. Filters are installed while widgets it
    // refers to are still missing: lblInfoFilial, for one, gets its filter before btfechar is
    // created.
    pronto_ = true;
}

// Creates the header fields and their labels in a grid of four columns, then fixes the Tab order
// from the CNPJ to the order buttons.
void T_frmPedCompra::montarCabecalho()
{
    auto* g = new QGridLayout;
    txtCNPJ = ui::Form::campoNomeado(this, "txtCNPJ", 18);
    // The mask has 14 digits and 4 punctuation marks, the 18 characters of the field. text() keeps
    // the punctuation even when nothing was typed, so code that reads the number strips it first,
    // as txtCNPJExit does.
    txtCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    txtCNPJ->setMinimumWidth(150);
    txtfornecedor = new QComboBox(this);
    txtfornecedor->setObjectName(QStringLiteral("txtfornecedor"));
    txtfornecedor->setEditable(true);
    txtfornecedor->setInsertPolicy(QComboBox::NoInsert);
    btProcuraForn = ui::Form::botaoNomeado(this, "btProcuraForn", QStringLiteral("..."));
    btProcuraForn->setToolTip(QStringLiteral("Manutenção de Fornecedores..."));
    cbofilial = new QComboBox(this);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    cbofilial->setEditable(true);
    // Typed text must not become an item, because cbofilialExit accepts any branch whose code is
    // in the list.
    cbofilial->setInsertPolicy(QComboBox::NoInsert);
    txtEmail = ui::Form::campoNomeado(this, "txtEmail");
    txtobs = new QPlainTextEdit(this);
    txtobs->setObjectName(QStringLiteral("txtobs"));
    // Otherwise Tab would write a tab character into the remarks and never leave them.
    txtobs->setTabChangesFocus(true);
    txtobs->setMaximumHeight(60);
    TxtNumero = ui::Form::campoNomeado(this, "TxtNumero", 5);
    // "0" means that no order was asked for. A caller that writes another number before the form
    // is first shown makes primeiraExibicao open that order.
    TxtNumero->setText(QStringLiteral("0"));
    TxtNumero->setMaximumWidth(80);
    btAbrir = ui::Form::botaoNomeado(this, "btAbrir", QStringLiteral("&Abrir Pedido"));
    btCriar = ui::Form::botaoNomeado(this, "btCriar", QStringLiteral("&Novo Pedido"));
    btConsultaPedidos = ui::Form::botaoNomeado(this, "btConsultaPedidos", QStringLiteral("Pedidos..."));
    btConsultaPedidos->setToolTip(QStringLiteral("Consultar pedidos\r\ndo fornecedor selecionado"));
    btnImportarItens = ui::Form::botaoNomeado(this, "btnImportarItens", QStringLiteral("Importar Itens"));
    g->addWidget(new QLabel(QStringLiteral("CNPJ:"), this), 0, 0);
    g->addWidget(txtCNPJ, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor:"), this), 0, 2);
    auto* forn = new QHBoxLayout;
    forn->addWidget(txtfornecedor, 1);
    forn->addWidget(btProcuraForn);
    g->addLayout(forn, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 1, 0);
    g->addWidget(cbofilial, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("E-mail:"), this), 1, 2);
    g->addWidget(txtEmail, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Obs.:"), this), 2, 0);
    g->addWidget(txtobs, 2, 1, 1, 3);
    auto* numero = new QHBoxLayout;
    numero->addWidget(new QLabel(QStringLiteral("Número:"), this));
    numero->addWidget(TxtNumero);
    numero->addWidget(btAbrir);
    numero->addWidget(btCriar);
    numero->addWidget(btConsultaPedidos);
    numero->addWidget(btnImportarItens);
    numero->addStretch();
    g->addLayout(numero, 3, 0, 1, 4);
    g->setColumnStretch(3, 1);
    // Added when called, so the header lands below the title and above the grid, which the
    // constructor adds later.
    static_cast<QVBoxLayout*>(layout())->addLayout(g);
    setTabOrder(txtCNPJ, txtfornecedor);
    setTabOrder(txtfornecedor, cbofilial);
    setTabOrder(cbofilial, txtEmail);
    setTabOrder(txtEmail, txtobs);
    setTabOrder(txtobs, TxtNumero);
    setTabOrder(TxtNumero, btAbrir);
    setTabOrder(btAbrir, btCriar);
    setTabOrder(btCriar, btnImportarItens);
}

// Builds the totals line with the save buttons, then the row of item and print buttons, and
// connects them.
void T_frmPedCompra::montarRodape()
{
    auto* totais = new QHBoxLayout;
    lblTotalPedido = new QLabel(QStringLiteral("R$ 0.00"), this);
    lblTotalPedido->setObjectName(QStringLiteral("lblTotalPedido"));
    lblTotalItens = new QLabel(QStringLiteral("0.00"), this);
    lblTotalItens->setObjectName(QStringLiteral("lblTotalItens"));
    totais->addWidget(new QLabel(QStringLiteral("Soma total :"), this));
    totais->addWidget(lblTotalPedido);
    totais->addSpacing(20);
    totais->addWidget(new QLabel(QStringLiteral("Total de ítens do pedido :"), this));
    totais->addWidget(lblTotalItens);
    totais->addSpacing(20);
    totais->addWidget(new QLabel(QStringLiteral("Dados da filial : "), this));
    lblInfoFilial = new QLabel(this);
    lblInfoFilial->setObjectName(QStringLiteral("lblInfoFilial"));
    lblInfoFilial->setCursor(Qt::PointingHandCursor);
    // The label works as a button: eventFilter turns the branch filter on or off when the mouse is
    // released over it.
    lblInfoFilial->installEventFilter(this);
    totais->addWidget(lblInfoFilial, 1);
    lblSalvar = new QLabel(QStringLiteral("Clique em Salvar"), this);
    lblSalvar->setStyleSheet(QStringLiteral("color: red"));
    lblSalvar->hide();
    totais->addWidget(lblSalvar);
    btnSalvar = ui::Form::botaoNomeado(this, "btnSalvar", QStringLiteral("Salvar"));
    btnCancelar = ui::Form::botaoNomeado(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnEncerrar = ui::Form::botaoNomeado(this, "btnEncerrar", QStringLiteral("Confirmar e Encerrar Pedido"));
    btnEncerrar->setToolTip(
        QStringLiteral("Após encerrar o pedido. Pendências de quantidae não aparecerá mais nas entradas."));
    totais->addWidget(btnSalvar);
    totais->addWidget(btnCancelar);
    totais->addWidget(btnEncerrar);
    static_cast<QVBoxLayout*>(layout())->addLayout(totais);

    auto* baixo = new QHBoxLayout;
    btfechar = ui::Form::botaoNomeado(this, "btfechar", QStringLiteral("&Fechar"));
    btExcluir = ui::Form::botaoNomeado(this, "btExcluir", QStringLiteral("Ex&cluir"));
    btIncluir = ui::Form::botaoNomeado(this, "btIncluir", QStringLiteral("&Digitar"));
    btacerto = ui::Form::botaoNomeado(this, "btacerto", QStringLiteral("&Acerto produtos vencidos"));
    btsugestao = ui::Form::botaoNomeado(this, "btsugestao", QStringLiteral("&Sugestão de Compras"));
    btAlterar = ui::Form::botaoNomeado(this, "btAlterar", QStringLiteral("&Alterar"));
    chkQuantidade = new QCheckBox(QStringLiteral("Quantidade > 0"), this);
    chkQuantidade->setObjectName(QStringLiteral("chkQuantidade"));
    for (QWidget* w : std::initializer_list<QWidget*>{btIncluir, btAlterar, btExcluir, btacerto, btsugestao,
                                                      chkQuantidade})
        baixo->addWidget(w);
    baixo->addStretch();
    bt_imprimir = ui::Form::botaoNomeado(this, "bt_imprimir", QStringLiteral("Im&primir"));
    btnListaCega = ui::Form::botaoNomeado(this, "btnListaCega", QStringLiteral("Lista Cega"));
    btnConferir = ui::Form::botaoNomeado(this, "btnConferir", QStringLiteral("Listagem Conferência"));
    btEmail = ui::Form::botaoNomeado(this, "btEmail", QStringLiteral("&Enviar por e-mail"));
    for (QPushButton* b : {bt_imprimir, btnListaCega, btnConferir, btEmail})
        baixo->addWidget(b);
    baixo->addWidget(btfechar);
    static_cast<QVBoxLayout*>(layout())->addLayout(baixo);
    // habilitarItens does not touch this button, so opening an order leaves it disabled.
    btsugestao->setEnabled(false);

    connect(btIncluir, &QPushButton::clicked, this, &T_frmPedCompra::btIncluirClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmPedCompra::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmPedCompra::btExcluirClick);
    connect(btacerto, &QPushButton::clicked, this, &T_frmPedCompra::btacertoClick);
    connect(btsugestao, &QPushButton::clicked, this, &T_frmPedCompra::btsugestaoClick);
    connect(btnSalvar, &QPushButton::clicked, this, &T_frmPedCompra::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &T_frmPedCompra::btnCancelarClick);
    connect(btnEncerrar, &QPushButton::clicked, this, &T_frmPedCompra::btnEncerrarClick);
    // Filters the rows already loaded, with no new query.
    connect(chkQuantidade, &QCheckBox::toggled, this, [this] { filtrar(); });
    connect(bt_imprimir, &QPushButton::clicked, this, &T_frmPedCompra::bt_imprimirClick);
    connect(btnListaCega, &QPushButton::clicked, this, &T_frmPedCompra::btnListaCegaClick);
    connect(btnConferir, &QPushButton::clicked, this, &T_frmPedCompra::btnConferirClick);
    connect(btEmail, &QPushButton::clicked, this, &T_frmPedCompra::btEmailClick);
}

// Keeps the text in mensagem before showing it, so it can still be read after the message is
// closed.
void T_frmPedCompra::aviso(const QString& t, QChar tipo)
{
    mensagem = t;
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Takes the refusal as an int and casts it back to the enum. True means the user has been told and
// the caller should stop; Nenhuma shows nothing and returns false.
bool T_frmPedCompra::recusado(int recusa)
{
    const auto r = static_cast<pedido_compra::Recusa>(recusa);
    if (r == pedido_compra::Recusa::Nenhuma)
        return false;
    aviso(pedido_compra::textoRecusa(r), u'A');
    return true;
}

// Items are written as code, space, description, so the first five characters are the code: "00001
// Centro" gives "00001".
QString T_frmPedCompra::filialDoCombo() const
{
    return cbofilial->currentText().left(5);
}

// The item buttons act on the order opened or created; a closed order keeps them off.
void T_frmPedCompra::habilitarItens()
{
    const bool pode = aberto_ > 0 && !fechado_;
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btacerto, btnEncerrar, btnSalvar, btnCancelar})
        b->setEnabled(pode);
    btnImportarItens->setEnabled(pode);
    // The panels are only hidden here. When the buttons come on again, the user opens the panel
    // wanted.
    if (!pode) {
        pnlQtd->hide();
        pnlAlt->hide();
        pnlImportacao->hide();
    }
}

// Refills the supplier list and keeps what is typed in the field. If the query fails,
// fornecedores_ keeps the rows it had and the list is rebuilt from those.
void T_frmPedCompra::carregarFornecedores()
{
    ui::comErroMostrado([&] {
        fornecedores_ = cx().select(QStringLiteral("select * from fornecedores order by empresa"));
    });
    const QString texto = txtfornecedor->currentText();
    // Signals stay off during the refill, so that it is not taken for a choice by the user.
    txtfornecedor->blockSignals(true);
    txtfornecedor->clear();
    for (int i = 0; i < fornecedores_.recordCount(); ++i)
        txtfornecedor->addItem(fornecedores_.field(i, QStringLiteral("empresa")).asString());
    // Adding the first item to an empty combo selects it, so the selection is cleared before the
    // typed text is put back.
    txtfornecedor->setCurrentIndex(-1);
    txtfornecedor->setEditText(texto);
    txtfornecedor->blockSignals(false);
}

// Suppliers are loaded first because btAbrirClick looks for the order's supplier among them. The
// form then either opens the number it was given or suggests the last one.
void T_frmPedCompra::primeiraExibicao()
{
    carregarFornecedores();
    // Read before clear() below, which also empties the text of an editable combo.
    const QString filialPedida = cbofilial->currentText();
    ui::comErroMostrado([&] {
        const DataSet f = cx().select(QStringLiteral("SELECT * from filiais order by codigofilial"));
        cbofilial->clear();
        for (int i = 0; i < f.recordCount(); ++i)
            cbofilial->addItem(f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                               f.field(i, QStringLiteral("descricao")).asString());
    });
    // Undoes the selection of the first branch that filling the list brings about.
    cbofilial->setCurrentIndex(-1);
    // Opened on a given order: that order and nothing else.
    if (TxtNumero->text() != QLatin1String("0")) {
        cbofilial->setEditText(filialPedida.isEmpty() ? glb_filial : filialPedida);
        // Takes the same path as the button, including the message when the order does not exist.
        btAbrirClick();
        return;
    }
    cbofilial->setEditText(glb_filial);
    // Selecting the item replaces the bare code with code and description. If no item matches, the
    // text set above remains.
    for (int i = 0; i < cbofilial->count(); ++i)
        if (cbofilial->itemText(i).startsWith(glb_filial))
            cbofilial->setCurrentIndex(i);
    qint64 ultimo = 0;
    ui::comErroMostrado([&] { ultimo = pedido_compra::ultimoNumero(cx()); });
    // The number is only suggested: setText does not open the order. With no orders yet the field
    // is left blank.
    TxtNumero->setText(ultimo > 0 ? QString::number(ultimo) : QString());
    txtCNPJ->setFocus();
}

// Entering the number offers the last order of this workstation.
void T_frmPedCompra::TxtNumeroEnter()
{
    qint64 n = 0;
    ui::comErroMostrado([&] { n = pedido_compra::ultimoDaEstacao(cx(), glb_ip); });
    // Padded to five digits: 42 becomes "00042", and a workstation with no order yet is offered
    // "00001".
    TxtNumero->setText(CompletaZeros(QString::number(n > 0 ? n : 1), 5));
    TxtNumero->selectAll();
    // Both sides are compared as numbers, so "00042" equals an open order 42 and that order stays
    // open. If the number offered is a different one, the open order is released and its item
    // buttons go off.
    if (QString::number(aberto_) != QString::number(TxtNumero->text().toLongLong())) {
        aberto_ = 0;
        habilitarItens();
    }
}

// Looks the supplier up by the number typed and then continues as if the name had been chosen in
// the list.
void T_frmPedCompra::txtCNPJExit()
{
    // An untouched field still holds the mask's punctuation; with only digits kept it becomes
    // empty, and leaving it does nothing.
    const QString cnpj = SomenteDigitos(txtCNPJ->text());
    if (cnpj.isEmpty())
        return;
    DataSet d;
    // A failed query has already shown its error, so it must not be reported as a supplier not
    // found as well.
    if (!ui::comErroMostrado([&] {
            d = cx().select(QStringLiteral("select * from fornecedores where cgc=:c"), {{QStringLiteral("c"), cnpj}});
        }))
        return;
    if (d.isEmpty()) {
        aviso(QStringLiteral("Nenhum fornecedor encontrado com este cnpj !"), u'A');
        txtCNPJ->setFocus();
        txtCNPJ->selectAll();
        return;
    }
    txtfornecedor->setEditText(d.field(0, QStringLiteral("empresa")).asString());
    // Setting the text from code does not send activated, so the selection is handled by a direct
    // call.
    txtfornecedorSelect();
    txtobs->setFocus();
}

// Finds the supplier by exact name among the loaded rows and fills remarks, e-mail and CNPJ from
// it. With no match those fields keep their contents, but an open order is released all the same.
void T_frmPedCompra::txtfornecedorSelect()
{
    const QString empresa = txtfornecedor->currentText();
    for (int i = 0; i < fornecedores_.recordCount(); ++i)
        if (fornecedores_.field(i, QStringLiteral("empresa")).asString() == empresa) {
            // txtfornecedorExit compares this row later to tell whether the supplier changed.
            fornecedores_.setCurrentRow(i);
            txtobs->setPlainText(fornecedores_.field(i, QStringLiteral("observacao")).asString());
            txtEmail->setText(fornecedores_.field(i, QStringLiteral("email")).asString());
            txtCNPJ->setText(fornecedores_.field(i, QStringLiteral("cgc")).asString());
            break;
        }
    // Another supplier: the list closes and items wait for an order of this one.
    if (aberto_ > 0) {
        // Both the form's rows and the model's are emptied, so a later filtrar does not bring the
        // old items back.
        itens_ = DataSet();
        modelo_->setDataSet(itens_);
        aberto_ = 0;
        habilitarItens();
    }
}

// Returns false, with the focus back in the field, when the name is not exactly that of a loaded
// supplier.
bool T_frmPedCompra::txtfornecedorExit()
{
    const QString empresa = txtfornecedor->currentText();
    for (int i = 0; i < fornecedores_.recordCount(); ++i)
        if (fornecedores_.field(i, QStringLiteral("empresa")).asString() == empresa) {
            // txtfornecedorSelect overwrites the remarks and releases the open order, so it is
            // skipped when this supplier is already current and has an e-mail filled in. Passing
            // through the field then changes nothing.
            if (fornecedores_.currentRow() != i || txtEmail->text().isEmpty())
                txtfornecedorSelect();
            return true;
        }
    aviso(QStringLiteral("Fornecedor não encontrado !"), u'A');
    txtfornecedor->setFocus();
    return false;
}

// Compares five-character codes, so the description may be missing or different. An empty field is
// refused, even against an item with a blank code.
bool T_frmPedCompra::cbofilialExit()
{
    const QString f = filialDoCombo();
    for (int i = 0; i < cbofilial->count(); ++i)
        if (cbofilial->itemText(i).left(5) == f && !f.isEmpty())
            return true;
    aviso(QStringLiteral("Filial não encontrada !"), u'A');
    cbofilial->setFocus();
    return false;
}

// Runs the checks on leaving a field and the special keys. A branch that returns true consumes the
// event; the others act and let it continue to the base class.
bool T_frmPedCompra::eventFilter(QObject* watched, QEvent* event)
{
    // The constructor sets pronto_ last; before that some of the widgets compared below do not
    // exist.
    if (!pronto_)
        return ui::Form::eventFilter(watched, event);
    // Enter in a quantity being typed in the list ends the typing there (the list's editor posts it and
    // moves to the next row); it does not move the focus out of the list.
    if (event->type() == QEvent::KeyPress && watched->parent() == DBGrid1->viewport() &&
        (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
         static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter))
        return true;
    const bool saiu = event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event);
    // When FocusOut is delivered, Qt has already recorded the new focus widget, so this is where
    // the user is going. It may be null.
    QWidget* destino = QApplication::focusWidget();
    // Going to the close button skips the CNPJ, supplier and branch checks, so a wrong value does
    // not keep the user in the form.
    const bool paraFechar = destino == btfechar;
    if (watched == TxtNumero && ui::Form::focoEntreCampos(event)) {
        if (event->type() == QEvent::FocusIn)
            TxtNumeroEnter();
        else if (event->type() == QEvent::FocusOut && !TxtNumero->text().trimmed().isEmpty())
            TxtNumero->setText(CompletaZeros(TxtNumero->text().trimmed(), 5));
    } else if (watched == txtCNPJ && saiu && !paraFechar && destino != TxtNumero && destino != btCriar &&
               destino != btAbrir) {
        // Not run on the way to the number, "Abrir" or "Novo". btAbrirClick, for one, fills in the
        // supplier from the order itself.
        txtCNPJExit();
    } else if ((watched == txtfornecedor || watched == txtfornecedor->lineEdit()) && saiu && !paraFechar &&
               destino != txtfornecedor && destino != btProcuraForn && !txtfornecedor->currentText().isEmpty()) {
        txtfornecedorExit();
    } else if ((watched == cbofilial || watched == cbofilial->lineEdit()) && saiu && !paraFechar &&
               destino != cbofilial) {
        cbofilialExit();
    } else if (watched == txtcodigo && saiu && destino != btFecharDig &&
               !(destino == txtcodfor && txtcodigo->text().trimmed().isEmpty())) {
        // An empty code may pass on to txtcodfor unchecked, so the item can be looked for from
        // there.
        txtcodigoExit();
    } else if ((watched == txtQtd || watched == txtPreco) && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape goes back to txtcodfor. The key is consumed because it would otherwise reach the
        // dialog and close it.
        txtcodfor->setFocus();
        return true;
    } else if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
               (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
        // Consumed here so that Enter moves inside the list and does nothing else in the form.
        avancarNoGrid();
        return true;
    } else if (watched == txtobs && event->type() == QEvent::FocusIn) {
        txtobs->selectAll();
    } else if (watched == lblInfoFilial && event->type() == QEvent::MouseButtonRelease) {
        // The first click limits the list to the current item's branch and the next one lifts the
        // limit. The code comes from the start of the label, where linhaAtual writes it.
        filtradoFilial_ = !filtradoFilial_;
        filialFiltro_ = lblInfoFilial->text().left(5);
        filtrar();
    }
    return ui::Form::eventFilter(watched, event);
}

// Reads the order's header, fills the form from it, sets the state and then loads the items. The
// fields are touched only after the order was found, so a wrong number leaves them as they were.
void T_frmPedCompra::btAbrirClick()
{
    // Text that is not a number becomes 0 and is looked up as such.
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
    // Does not send activated, so txtfornecedorSelect does not run and the order's own remarks,
    // set next, are not replaced by the supplier's.
    txtfornecedor->setEditText(fornecedor);
    txtobs->setPlainText(cab.field(0, QStringLiteral("observacao")).asString());
    // A branch already chosen is kept; the order's branch only fills an empty field.
    if (cbofilial->currentText().isEmpty())
        cbofilial->setEditText(cab.field(0, QStringLiteral("codigofilial")).asString());
    TxtNumero->setText(CompletaZeros(QString::number(numero), 5));
    for (int i = 0; i < fornecedores_.recordCount(); ++i)
        if (fornecedores_.field(i, QStringLiteral("empresa")).asString() == fornecedor) {
            // Makes the order's supplier the current row. Otherwise txtfornecedorExit would see a
            // change of supplier and release the order.
            fornecedores_.setCurrentRow(i);
            txtCNPJ->setText(fornecedores_.field(i, QStringLiteral("cgc")).asString());
        }
    ui::comErroMostrado([&] {
        // Asked of the table by name, so it does not depend on the supplier being in the loaded
        // list.
        txtEmail->setText(cx().scalar(QStringLiteral("select email from fornecedores where empresa=:e limit 1"),
                                      {{QStringLiteral("e"), fornecedor}})
                              .toString());
    });
    // fechado_ and aberto_ must both be set before the two calls below: habilitarItens reads both,
    // and recarregarItens loads the items of aberto_.
    fechado_ = cab.field(0, QStringLiteral("encerrado")).asString() == QLatin1String("S");
    aberto_ = numero;
    setWindowTitle(fechado_ ? QStringLiteral("Pedido NR: ") + QString::number(numero) +
                                  QStringLiteral(" ( FINALIZADO )")
                            : QStringLiteral("TOLV.net"));
    habilitarItens();
    recarregarItens();
    DBGrid1->setFocus();
    // Runs after the items are loaded, and only for an order that is still open.
    if (!fechado_)
        btacertoClick();
}

// The order's items again, the list's filter, the totals and the branch line.
void T_frmPedCompra::recarregarItens()
{
    // Taken before the rows change, so the cursor can go back near where it was.
    const int linha = linhaDoGrid();
    ui::comErroMostrado([&] { itens_ = pedido_compra::itens(cx(), aberto_, entradaConferida, ordem_); });
    // The list counts as unedited after a reload, so typed quantities must be saved before this is
    // called.
    editado_ = false;
    lblSalvar->hide();
    filtrar();
    // Comes after filtrar, which selects the first row itself. The old position is held within the
    // new list: row 9 of a list that now has 5 rows becomes row 4, and -1 becomes 0.
    if (!modelo_->dataSet().isEmpty())
        DBGrid1->selectRow(qBound(0, linha, modelo_->dataSet().recordCount() - 1));
    // Totals come from itens_ and not from the filtered rows, so they cover the whole order
    // whatever is shown.
    const pedido_compra::Totais t = pedido_compra::totais(itens_);
    lblTotalPedido->setText(QStringLiteral("R$ ") + t.valor.format(u"###,###,##0.00"));
    lblTotalItens->setText(Currency::fromUnits(t.itens).format(u"##,###,##0.00"));
    linhaAtual();
}

// "Quantidade > 0" and the branch line's filter over the order's rows.
void T_frmPedCompra::filtrar()
{
    // Starts from the full set of rows each time, so switching a filter off brings its rows back.
    DataSet d = itens_;
    // Goes from the last row to the first, because removing a row shifts those after it; the ones
    // still to be tested keep their index.
    for (int i = d.recordCount() - 1; i >= 0; --i) {
        // Currency() is zero, so a ticked box hides rows whose quantity is zero or negative.
        const bool semQtd = chkQuantidade->isChecked() && d.field(i, QStringLiteral("quantidade")).asCurrency() <= Currency();
        const bool outraFilial =
            filtradoFilial_ && d.field(i, QStringLiteral("codigofilial")).asString() != filialFiltro_;
        if (semQtd || outraFilial)
            d.removeRow(i);
    }
    modelo_->setDataSet(d);
    if (!d.isEmpty())
        DBGrid1->selectRow(0);
}

// Gives -1 only for an empty list. With rows but no current one, the index row is -1 and is raised
// to 0, so the first row is used.
int T_frmPedCompra::linhaDoGrid() const
{
    const int n = modelo_->dataSet().recordCount();
    if (n == 0)
        return -1;
    return qBound(0, DBGrid1->currentIndex().row(), n - 1);
}

// The branch line of the current item.
void T_frmPedCompra::linhaAtual()
{
    // Runs on each change of row and after a reload, with one query for the branch each time.
    const int l = linhaDoGrid();
    if (l < 0) {
        lblInfoFilial->clear();
        return;
    }
    const QString filial = modelo_->dataSet().field(l, QStringLiteral("codigofilial")).asString();
    ui::comErroMostrado([&] {
        const DataSet f = cx().select(QStringLiteral("select * from filiais where codigofilial=:f"),
                                      {{QStringLiteral("f"), filial}});
        // The code comes first in both cases, also when the branch is not in the table, because
        // the click on the label reads it from the first five characters.
        lblInfoFilial->setText(f.isEmpty() ? filial
                                           : filial + QStringLiteral(" - ") +
                                                 f.field(0, QStringLiteral("fantasia")).asString() +
                                                 QStringLiteral(" - ") +
                                                 f.field(0, QStringLiteral("cidade")).asString() +
                                                 QStringLiteral(" - ") + f.field(0, QStringLiteral("cnpj")).asString());
    });
}

// Moves down one row in the same column: from row 3, column 6 to row 4, column 6. In the last
// column it returns to column 0 of the same row, and on the last row it stays there.
void T_frmPedCompra::avancarNoGrid()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    const int ultima = modelo_->columnCount() - 1;
    DBGrid1->setCurrentIndex(i.column() == ultima
                                 ? modelo_->index(i.row(), 0)
                                 : modelo_->index(qMin(i.row() + 1, modelo_->rowCount() - 1), i.column()));
}
