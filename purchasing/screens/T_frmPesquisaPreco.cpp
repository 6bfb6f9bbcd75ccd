/*
 * Runs the price quotation screen: the products of one open quotation fill the upper grid, and the
 * supplier quotes for the current product fill the lower one. abrirCotacao is the hub: it sets
 * numero_ and aberta_, switches the editing buttons, reads the products and lets carregarCotacoes
 * read the quotes. Two panels, hidden until asked for, add a product or insert and change a quote,
 * with eventFilter checking their fields as the focus leaves them. Writes go through
 * pesquisa_preco and report whether they took effect, since another workstation may conclude the
 * quotation while it is on screen here. Row numbers of the grids index produtos_ and cotacoes_
 * directly, so each set must be handed to its model whenever it is replaced.
 */
#include "purchasing/screens/T_frmPesquisaPreco.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "purchasing/PesquisaPreco.h"
#include "purchasing/screens/ImpressaoCompras.h"
#include "purchasing/screens/ImpressaoCotacao.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/T_FrmFornecedores.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

Connection& cx()
{
    return _dm15().ConnecDm15;
}

// The parent is passed apart from the layout because it decides visibility: buttons created on a
// panel disappear with it.
QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, QLayout* l)
{
    QPushButton* b = ui::Form::botaoNomeado(pai, nome, legenda);
    l->addWidget(b);
    return b;
}

QTableView* grade(QWidget* pai, const char* nome)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    return g;
}

} // namespace

// Builds the whole screen in its idle state: both panels hidden and the editing buttons disabled
// until abrirCotacao has read a quotation.
T_frmPesquisaPreco::T_frmPesquisaPreco(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmPesquisaPreco"));
    setWindowTitle(QStringLiteral("Cotação de Preços"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Cotação NR:"), this));
    txtNumero = ui::Form::campoNomeado(this, "txtNumero", 10);
    ui::campoNumerico(txtNumero, ui::TipoNumero::Inteiro);
    topo->addWidget(txtNumero);
    btAbrir = botao(this, "btAbrir", QStringLiteral("&Abrir"), topo);
    btCriar = botao(this, "btCriar", QStringLiteral("&Criar Nova"), topo);
    btUltima = botao(this, "btUltima", QStringLiteral("&Abrir última cotação"), topo);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    topo->addWidget(lblInfo, 1);
    raiz->addLayout(topo);

    using C = DataSetModel::Column;
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    auto* caixaItens = new QGroupBox(QStringLiteral("PREÇO DE ACORDO COM OS FORNECEDORES LISTADOS"), this);
    auto* li = new QVBoxLayout(caixaItens);
    dgItens = grade(caixaItens, "dgItens");
    modeloItens_ = new DataSetModel(this);
    modeloItens_->setColumns({C{QStringLiteral("codigo"), QStringLiteral("Cód.")},
                              C{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                              C{QStringLiteral("precovenda"), QStringLiteral("P.Venda"), QStringLiteral("##0.00"), dir},
                              C{QStringLiteral("custo"), QStringLiteral("Custo Atual"), QStringLiteral("##0.00"), dir},
                              C{QStringLiteral("ultcustofornecedor"), QStringLiteral("Ult.Custo.For"),
                                QStringLiteral("##0.00"), dir},
                              C{QStringLiteral("ultfornecedor"), QStringLiteral("Ult.Forn")},
                              C{QStringLiteral("ultentrada"), QStringLiteral("D.Ult.Entr")}});
    dgItens->setModel(modeloItens_);
    ui::setupGrid(dgItens, produtos_);
    // Section 1 is "descricao", counted from 0 in the column list above; moving the columns means
    // changing this number too.
    dgItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    li->addWidget(dgItens);
    auto* bi = new QHBoxLayout;
    btNovoItem = botao(caixaItens, "btNovoItem", QStringLiteral("Novo item"), bi);
    btExcluirItem = botao(caixaItens, "btExcluirItem", QStringLiteral("&Excluir"), bi);
    bi->addStretch();
    li->addLayout(bi);
    raiz->addWidget(caixaItens, 1);

    // Product panel
    pnlAdItem = new QFrame(this);
    pnlAdItem->setObjectName(QStringLiteral("pnlAdItem"));
    pnlAdItem->setFrameShape(QFrame::StyledPanel);
    auto* la = new QGridLayout(pnlAdItem);
    la->addWidget(new QLabel(QStringLiteral("Adicionar Item para Pesquisar Preço"), pnlAdItem), 0, 0, 1, 4);
    la->addWidget(new QLabel(QStringLiteral("Código do Item ou (Enter)\npara pesquisar:"), pnlAdItem), 1, 0);
    txtCodigo = ui::Form::campoNomeado(pnlAdItem, "txtCodigo", 20);
    la->addWidget(txtCodigo, 1, 1);
    lblDescricao = new QLabel(pnlAdItem);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    la->addWidget(lblDescricao, 1, 2);
    auto* lab = new QHBoxLayout;
    btIncluir = botao(pnlAdItem, "btIncluir", QStringLiteral("&Incluir"), lab);
    btCancelarItem = botao(pnlAdItem, "btCancelarItem", QStringLiteral("Cance&lar"), lab);
    la->addLayout(lab, 1, 3);
    raiz->addWidget(pnlAdItem);
    // Being hidden also matters to eventFilter, which checks the code only while this panel is
    // visible.
    pnlAdItem->hide();

    auto* caixaPesq = new QGroupBox(QStringLiteral("duplo clique ver dados fornecedor"), this);
    auto* lp = new QVBoxLayout(caixaPesq);
    dgPesquisa = grade(caixaPesq, "dgPesquisa");
    modeloPesquisa_ = new DataSetModel(this);
    modeloPesquisa_->setColumns(
        {C{QStringLiteral("codigofornecedor"), QStringLiteral("Cód")},
         C{QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
         C{QStringLiteral("custofinal"), QStringLiteral("Custo Final"), QStringLiteral("##0.0000"), dir},
         C{QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("total"), QStringLiteral("total"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("diasentrega"), QStringLiteral("Dias.Ent")},
         C{QStringLiteral("contato"), QStringLiteral("Contato")},
         C{QStringLiteral("observacao"), QStringLiteral("Obs.")}});
    dgPesquisa->setModel(modeloPesquisa_);
    ui::setupGrid(dgPesquisa, cotacoes_);
    // Section 1 is "fornecedor" in this grid.
    dgPesquisa->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lp->addWidget(dgPesquisa);
    auto* bp = new QHBoxLayout;
    btAdCotacao = botao(caixaPesq, "btAdCotacao", QStringLiteral("Ad. Cotação"), bp);
    btAlterar = botao(caixaPesq, "btAlterar", QStringLiteral("&Alterar"), bp);
    btExcluirCotacao = botao(caixaPesq, "btExcluirCotacao", QStringLiteral("&Excluir Cotação"), bp);
    bp->addStretch();
    lp->addLayout(bp);
    raiz->addWidget(caixaPesq, 1);

    // Quote panel
    pnlPesquisa = new QFrame(this);
    pnlPesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    pnlPesquisa->setFrameShape(QFrame::StyledPanel);
    auto* lq = new QGridLayout(pnlPesquisa);
    lblProduto = new QLabel(pnlPesquisa);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lq->addWidget(lblProduto, 0, 0, 1, 6);
    lq->addWidget(new QLabel(QStringLiteral("Digite o fornecedor ou (Enter) \npara cotação:"), pnlPesquisa), 1, 0);
    txtFornecedor = ui::Form::campoNomeado(pnlPesquisa, "txtFornecedor", 50);
    lq->addWidget(txtFornecedor, 1, 1, 1, 3);
    lq->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlPesquisa), 2, 0);
    txtQuantidade = ui::Form::campoNomeado(pnlPesquisa, "txtQuantidade");
    ui::campoNumerico(txtQuantidade, ui::TipoNumero::Decimal);
    lq->addWidget(txtQuantidade, 2, 1);
    lq->addWidget(new QLabel(QStringLiteral("Custo Final:"), pnlPesquisa), 2, 2);
    txtCusto = ui::Form::campoNomeado(pnlPesquisa, "txtCusto");
    ui::campoNumerico(txtCusto, ui::TipoNumero::Decimal);
    lq->addWidget(txtCusto, 2, 3);
    lq->addWidget(new QLabel(QStringLiteral("Contato:"), pnlPesquisa), 3, 0);
    txtContato = ui::Form::campoNomeado(pnlPesquisa, "txtContato", 30);
    lq->addWidget(txtContato, 3, 1);
    lq->addWidget(new QLabel(QStringLiteral("Obs.:"), pnlPesquisa), 3, 2);
    txtObs = ui::Form::campoNomeado(pnlPesquisa, "txtObs", 300);
    lq->addWidget(txtObs, 3, 3);
    lq->addWidget(new QLabel(QStringLiteral("Dias para entrega:"), pnlPesquisa), 4, 0);
    txtDias = ui::Form::campoNomeado(pnlPesquisa, "txtDias", 4);
    ui::campoNumerico(txtDias, ui::TipoNumero::Inteiro);
    lq->addWidget(txtDias, 4, 1);
    auto* lqb = new QHBoxLayout;
    btInserir = botao(pnlPesquisa, "btInserir", QStringLiteral("&Inserir"), lqb);
    btCancelarPesquisa = botao(pnlPesquisa, "btCancelarPesquisa", QStringLiteral("Cance&lar"), lqb);
    lq->addLayout(lqb, 4, 3);
    raiz->addWidget(pnlPesquisa);
    pnlPesquisa->hide();

    auto* baixo = new QHBoxLayout;
    btConcluir = botao(this, "btConcluir", QStringLiteral("&Concluir Cotação"), baixo);
    baixo->addStretch();
    btImprimir = botao(this, "btImprimir", QStringLiteral("&Imprimir"), baixo);
    btSair = botao(this, "btSair", QStringLiteral("&Sair"), baixo);
    raiz->addLayout(baixo);

    // The order of this array is the tab order. Each widget is linked to the one before it, so 25
    // widgets give 24 links, and the pairs must be set from first to last for the chain to hold. A
    // new field needs its place here.
    QWidget* ordem[] = {txtNumero, btAbrir, btCriar, btUltima, dgItens, btNovoItem, btExcluirItem, txtCodigo,
                        btIncluir, btCancelarItem, dgPesquisa, btAdCotacao, btAlterar, btExcluirCotacao,
                        txtFornecedor, txtQuantidade, txtCusto, txtContato, txtObs, txtDias, btInserir,
                        btCancelarPesquisa, btConcluir, btImprimir, btSair};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // abrirCotacao switches this same group according to aberta_. btImprimir is not in it, so a
    // concluded quotation can still be printed.
    for (QPushButton* b : {btNovoItem, btExcluirItem, btAdCotacao, btAlterar, btExcluirCotacao, btConcluir})
        b->setEnabled(false);
    // Enabled by txtCodigoExit once a product has been read, or by enterPressed just before the
    // focus moves to it.
    btIncluir->setEnabled(false);

    connect(btAbrir, &QPushButton::clicked, this, &T_frmPesquisaPreco::btAbrirClick);
    connect(btCriar, &QPushButton::clicked, this, &T_frmPesquisaPreco::btCriarClick);
    connect(btUltima, &QPushButton::clicked, this, &T_frmPesquisaPreco::btUltimaClick);
    connect(btNovoItem, &QPushButton::clicked, this, &T_frmPesquisaPreco::btNovoItemClick);
    connect(btExcluirItem, &QPushButton::clicked, this, &T_frmPesquisaPreco::btExcluirItemClick);
    connect(btAdCotacao, &QPushButton::clicked, this, &T_frmPesquisaPreco::btAdCotacaoClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmPesquisaPreco::btAlterarClick);
    connect(btExcluirCotacao, &QPushButton::clicked, this, &T_frmPesquisaPreco::btExcluirCotacaoClick);
    connect(btConcluir, &QPushButton::clicked, this, &T_frmPesquisaPreco::btConcluirClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmPesquisaPreco::btImprimirClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btIncluir, &QPushButton::clicked, this, &T_frmPesquisaPreco::btIncluirClick);
    connect(btInserir, &QPushButton::clicked, this, &T_frmPesquisaPreco::btInserirClick);
    connect(btCancelarItem, &QPushButton::clicked, this, [this] {
        pnlAdItem->hide();
        btAdCotacao->setFocus();
    });
    // Clearing the panel also puts codFornecedor back to "0", so an abandoned supplier does not
    // reach the next quote.
    connect(btCancelarPesquisa, &QPushButton::clicked, this, [this] {
        pnlPesquisa->hide();
        limparPainelCotacao();
        btConcluir->setFocus();
    });
    connect(dgPesquisa, &QTableView::doubleClicked, this, &T_frmPesquisaPreco::dgPesquisaDblClick);
    // This covers the mouse only; moving through the products with the keyboard is picked up by
    // the KeyRelease test in eventFilter.
    connect(dgItens, &QTableView::clicked, this, &T_frmPesquisaPreco::carregarCotacoes);
    // The three fields are watched for losing the focus, the grid for its keys. eventFilter tells
    // them apart by pointer, so another watched widget needs both an entry here and a branch
    // there.
    for (QObject* o : {static_cast<QObject*>(txtNumero), static_cast<QObject*>(txtCodigo),
                       static_cast<QObject*>(txtFornecedor), static_cast<QObject*>(dgItens)})
        o->installEventFilter(this);
    resize(980, 620);
}

// Reads the operator's right and proposes the latest quotation number without opening it. Leaving
// the number field then opens it, since the number differs from numero_.
void T_frmPesquisaPreco::primeiraExibicao()
{
    ui::comErroMostrado([&] {
        direito_ = acesso::temDireito(QStringLiteral("pesquisapreco"));
        const qint64 ultima = pesquisa_preco::ultimaCotacao(cx());
        // With no quotation yet the field stays empty instead of showing 0, and eventFilter
        // ignores an empty number.
        txtNumero->setText(ultima > 0 ? QString::number(ultima) : QString());
    });
    // abrirCotacao does not test direito_ itself; the three button handlers and eventFilter do so
    // before calling it. Another way of opening a quotation needs the same test.
    if (!direito_) {
        for (QPushButton* b : {btAbrir, btCriar, btUltima})
            b->setEnabled(false);
        lblInfo->setText(QStringLiteral("Operador sem permissão de acesso"));
    }
    txtNumero->setFocus();
    txtNumero->selectAll();
}

// The text is kept in mensagem before the box is shown, so it can already be read there while the
// box is open.
void T_frmPesquisaPreco::recusar(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

// Common end for a write refused because the quotation was concluded. abrirCotacao does not touch
// the panels, so they are hidden here; reopening then reads the header again and, with aberta_
// false, disables the editing buttons.
void T_frmPesquisaPreco::recusaConcluida()
{
    recusar(QStringLiteral("Esta cotação foi concluída e não pode mais ser alterada !"), u'E');
    pnlAdItem->hide();
    pnlPesquisa->hide();
    abrirCotacao(numero_);
}

// Gives the index into produtos_: -1 when there are no products, 0 when the grid has no current
// cell, otherwise the current row. Callers must test for a negative result before reading a field.
int T_frmPesquisaPreco::linhaProduto() const
{
    if (produtos_.isEmpty())
        return -1;
    const QModelIndex i = dgItens->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// Same rule as linhaProduto, for cotacoes_ and the lower grid: with quotes listed but none
// current, the first one counts as chosen.
int T_frmPesquisaPreco::linhaCotacao() const
{
    if (cotacoes_.isEmpty())
        return -1;
    const QModelIndex i = dgPesquisa->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// Makes quotation n the current one. If the header cannot be read or does not exist it returns
// false before numero_ changes, so the quotation shown until then stays in place. True means that
// it was found, not that it can be edited; that is what aberta_ tells.
bool T_frmPesquisaPreco::abrirCotacao(qint64 n)
{
    DataSet cab;
    if (!ui::comErroMostrado([&] { cab = pesquisa_preco::abrir(cx(), n); }))
        return false;
    if (cab.isEmpty()) {
        recusar(QStringLiteral("Pesquisa não encontrada"), u'I');
        txtNumero->setFocus();
        return false;
    }
    numero_ = n;
    // Holds the state at the moment of reading. It can become outdated while the screen is open,
    // which is why the writing handlers also look at the result of each write.
    aberta_ = !pesquisa_preco::concluida(cab);
    for (QPushButton* b : {btNovoItem, btExcluirItem, btAdCotacao, btAlterar, btExcluirCotacao, btConcluir})
        b->setEnabled(aberta_);
    lblInfo->clear();
    if (!aberta_)
        lblInfo->setText(QStringLiteral("Concluída em: ") +
                         cab.field(0, QStringLiteral("dataconclusao")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    // With the field equal to numero_, leaving it does not make eventFilter open the same
    // quotation again.
    txtNumero->setText(QString::number(n));
    ui::comErroMostrado([&] { produtos_ = pesquisa_preco::produtos(cx(), n); });
    modeloItens_->setDataSet(produtos_);
    if (!produtos_.isEmpty())
        dgItens->selectRow(0);
    // Selecting a row from code does not emit clicked, so the quotes of the first product have to
    // be loaded explicitly.
    carregarCotacoes();
    return true;
}

// Fills the lower grid for the current product, looked up by quotation number and product code.
// The set is emptied first, so with no product, or after a failed read, the grid is blank and does
// not keep another product's quotes.
void T_frmPesquisaPreco::carregarCotacoes()
{
    const int l = linhaProduto();
    cotacoes_ = DataSet();
    if (l >= 0)
        ui::comErroMostrado([&] {
            cotacoes_ = pesquisa_preco::cotacoes(cx(), numero_, produtos_.field(l, QStringLiteral("codigo")).asString());
        });
    modeloPesquisa_->setDataSet(cotacoes_);
    if (!cotacoes_.isEmpty())
        dgPesquisa->selectRow(0);
}

void T_frmPesquisaPreco::btAbrirClick()
{
    if (!direito_)
        return;
    // Empty or unreadable text converts to 0 and goes through the same lookup as a typed number.
    const qint64 n = txtNumero->text().trimmed().toLongLong();
    // A concluded quotation also opens, but then btNovoItem is disabled and must not be given the
    // focus.
    if (abrirCotacao(n) && aberta_)
        btNovoItem->setFocus();
}

// Asks for the latest number again, because others may have created quotations since the form was
// first shown. It also rereads the quotation when that number is already open.
void T_frmPesquisaPreco::btUltimaClick()
{
    if (!direito_)
        return;
    qint64 n = 0;
    ui::comErroMostrado([&] { n = pesquisa_preco::ultimaCotacao(cx()); });
    txtNumero->setText(QString::number(n));
    abrirCotacao(n);
}

void T_frmPesquisaPreco::btCriarClick()
{
    if (!direito_)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Criar uma nova pesquisa de preço ? "), u'Q', {mbSim, mbNao}))
        return;
    qint64 n = 0;
    // The new quotation is opened by its number through abrirCotacao, so grids, buttons and
    // numero_ are set as for an existing one.
    if (!ui::comErroMostrado([&] { n = pesquisa_preco::criar(cx(), sessaoAtual()); }))
        return;
    if (abrirCotacao(n))
        btNovoItem->setFocus();
}

// Only one panel is shown at a time. btIncluir starts disabled, because no product has been read
// for the emptied code field.
void T_frmPesquisaPreco::btNovoItemClick()
{
    pnlPesquisa->hide();
    pnlAdItem->show();
    txtCodigo->clear();
    lblDescricao->clear();
    btIncluir->setEnabled(false);
    txtCodigo->setFocus();
}

// Checks the product code when the focus leaves it. An empty field brings up the product search;
// the code must then be new to this quotation and exist. On success produtoLido_ holds the product
// that btIncluirClick writes; it is emptied at the start, so a refused code cannot leave the
// previous product behind.
void T_frmPesquisaPreco::txtCodigoExit()
{
    lblDescricao->clear();
    produtoLido_ = DataSet();
    // A refusal puts the focus back on the code before "&Incluir" is disabled, so that the focus never
    // sits on a disabled button.
    auto recusa = [this](const QString& texto) {
        // An empty text refuses without a message, for a cancelled search or an error that has
        // already been reported.
        if (!texto.isEmpty())
            recusar(texto, u'E');
        txtCodigo->setFocus();
        txtCodigo->selectAll();
        btIncluir->setEnabled(false);
    };
    QString codigo = txtCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        std::optional<DataSet> p;
        ui::comErroMostrado([&] { p = produtos::servicos().escolherProduto(this, {}); });
        // A search without a result and one with an empty result both count as cancelled.
        if (!p || p->isEmpty())
            return recusa(QString());
        codigo = p->field(0, QStringLiteral("codigo")).asString();
        txtCodigo->setText(codigo);
    }
    bool lancado = false;
    // The product is read only if its code is not in the quotation yet; for a duplicate
    // produtoLido_ stays empty.
    if (!ui::comErroMostrado([&] {
            lancado = pesquisa_preco::produtoLancado(cx(), numero_, codigo);
            if (!lancado)
                produtoLido_ = pesquisa_preco::lerProduto(cx(), sessaoAtual(), codigo);
        }))
        return recusa(QString());
    // This test must come before the empty test below: a duplicate also leaves produtoLido_ empty
    // and would otherwise be announced as not found.
    if (lancado)
        return recusa(QStringLiteral("Código já lançado nesta pesquisa !"));
    if (produtoLido_.isEmpty())
        return recusa(QStringLiteral("Código não encontrado !"));
    lblDescricao->setText(produtoLido_.field(0, QStringLiteral("descricao")).asString());
    btIncluir->setEnabled(true);
}

// Adds the product that txtCodigoExit has read, then leaves the panel open and empty for the next
// code. The first test is needed because enterPressed enables the button before the code has been
// checked.
void T_frmPesquisaPreco::btIncluirClick()
{
    if (produtoLido_.isEmpty())
        return;
    bool feito = false;
    if (!ui::comErroMostrado([&] { feito = pesquisa_preco::incluirProduto(cx(), numero_, sessaoAtual(), produtoLido_); }))
        return;
    if (!feito) {
        // Another workstation concluded it, or added the same product a moment ago.
        bool lancado = false;
        if (!ui::comErroMostrado([&] {
                lancado = pesquisa_preco::produtoLancado(cx(), numero_,
                                                         produtoLido_.field(0, QStringLiteral("codigo")).asString());
            }))
            return;
        // A product that is not listed rules out the duplicate, so the refusal is taken to mean a
        // concluded quotation.
        if (!lancado)
            return recusaConcluida();
        recusar(QStringLiteral("Código já lançado nesta pesquisa !"), u'E');
    }
    // A duplicate refusal continues here as well, so the product added at the other workstation
    // appears in the grid.
    produtoLido_ = DataSet();
    ui::comErroMostrado([&] { produtos_ = pesquisa_preco::produtos(cx(), numero_); });
    modeloItens_->setDataSet(produtos_);
    // Puts the selection on the last product: with 4 rows that is row 3. The quotes are then
    // loaded for that row.
    if (!produtos_.isEmpty())
        dgItens->selectRow(produtos_.recordCount() - 1);
    carregarCotacoes();
    txtCodigo->clear();
    lblDescricao->clear();
    btIncluir->setEnabled(false);
    txtCodigo->setFocus();
}

// Deletes the current product by the id of its row, not by its code.
void T_frmPesquisaPreco::btExcluirItemClick()
{
    const int l = linhaProduto();
    if (l < 0)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o item ? "), u'Q', {mbSim, mbNao}))
        return;
    bool feito = false;
    if (!ui::comErroMostrado([&] {
            feito = pesquisa_preco::excluirProduto(cx(), numero_, produtos_.field(l, QStringLiteral("id")).asInteger());
        }))
        return;
    if (!feito) {
        // Refused: concluded at another workstation meanwhile, or the product was already deleted there.
        DataSet cab;
        ui::comErroMostrado([&] { cab = pesquisa_preco::abrir(cx(), numero_); });
        if (pesquisa_preco::concluida(cab))
            return recusaConcluida();
    }
    // Reached after a deletion and also when the product was already gone. Opening the quotation
    // again refreshes both grids and puts the selection on the first product.
    abrirCotacao(numero_);
}

// Prepares the quote panel for a new quote on the current product. acao is what later tells
// btInserirClick to insert and not to change.
void T_frmPesquisaPreco::btAdCotacaoClick()
{
    acao = QStringLiteral("inserir");
    const int l = linhaProduto();
    if (l < 0) {
        recusar(QStringLiteral("Escolha um item para adicionar a pesquisa !"), u'I');
        dgItens->setFocus();
        return;
    }
    pnlAdItem->hide();
    // Without this the supplier code and values of a quote changed earlier would still be in the
    // panel.
    limparPainelCotacao();
    lblProduto->setText(produtos_.field(l, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                        produtos_.field(l, QStringLiteral("descricao")).asString());
    pnlPesquisa->show();
    txtFornecedor->setFocus();
}

// Loads the current quote into the same panel for changing. It needs both a quote and a product
// row, and acao is switched only once both are there.
void T_frmPesquisaPreco::btAlterarClick()
{
    const int q = linhaCotacao(), l = linhaProduto();
    if (q < 0 || l < 0)
        return;
    acao = QStringLiteral("alterar");
    pnlAdItem->hide();
    auto campo = [&](const char* n) { return cotacoes_.field(q, QLatin1String(n)); };
    lblProduto->setText(produtos_.field(l, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                        produtos_.field(l, QStringLiteral("descricao")).asString());
    // The code is kept beside the name because the field shows only the name. Filling the field
    // with setText leaves it unmodified, so txtFornecedorExit keeps this code until the operator
    // types in it.
    codFornecedor = campo("codigofornecedor").asString();
    txtFornecedor->setText(campo("fornecedor").asString());
    // Quantity is shown with 2 decimals and cost with 4, as in the columns of dgPesquisa.
    txtQuantidade->setText(campo("quantidade").asCurrency().toString(2));
    txtCusto->setText(campo("custofinal").asCurrency().toString(4));
    txtDias->setText(QString::number(campo("diasentrega").asInteger()));
    txtContato->setText(campo("contato").asString());
    txtObs->setText(campo("observacao").asString());
    pnlPesquisa->show();
    txtQuantidade->setFocus();
}

// Empties the panel before a new quote, after a saved one and on cancel. A codFornecedor of "0"
// means a supplier without a register code.
void T_frmPesquisaPreco::limparPainelCotacao()
{
    txtFornecedor->clear();
    txtQuantidade->setText(QStringLiteral("0"));
    txtCusto->setText(QStringLiteral("0"));
    txtContato->clear();
    txtObs->clear();
    txtDias->setText(QStringLiteral("0"));
    codFornecedor = QStringLiteral("0");
}

// Lets the operator pick a supplier in the register form. The choice is not returned by the form
// but read from the shared set compras::ClientDataSetFor, at its current record, after the form
// has been destroyed at the end of the inner block. With no current record the panel keeps what it
// had.
void T_frmPesquisaPreco::escolherFornecedor()
{
    {
        T_FrmFornecedores f(this);
        f.showModal();
    }
    const DataSet& d = compras::ClientDataSetFor();
    if (d.isEmpty() || d.eof())
        return;
    // setText clears the field's modified mark, so the next exit from the field does not throw
    // away the code set here.
    txtFornecedor->setText(d.field(QStringLiteral("empresa")).asString());
    codFornecedor = QString::number(d.field(QStringLiteral("codigo")).asInteger());
}

// isModified is true only after typing, not after setText. A supplier picked with code 12
// therefore keeps 12 when the field is merely passed through, while changing one letter of the
// name turns the code into "0".
void T_frmPesquisaPreco::txtFornecedorExit()
{
    // A supplier typed by name has no register code; one left as it was keeps its code.
    if (txtFornecedor->isModified() || txtFornecedor->text().trimmed().isEmpty())
        codFornecedor = QStringLiteral("0");
    // An empty name opens the register. If nothing is picked there the field stays empty, and
    // btInserirClick refuses it.
    if (txtFornecedor->text().trimmed().isEmpty())
        escolherFornecedor();
}

void T_frmPesquisaPreco::dgPesquisaDblClick()
{
    const int q = linhaCotacao();
    if (q < 0)
        return;
    // The register opens on this quote's supplier alone; the next opening shows the whole list again.
    const QString codigo = cotacoes_.field(q, QStringLiteral("codigofornecedor")).asString();
    // The reader is a shared setting that takes effect when the register form reads its data. The
    // code is captured by value, so it does not depend on cotacoes_ or on the current row by then.
    compras::leituraFor() = [codigo](Connection& c) {
        return c.select(QStringLiteral("select * from fornecedores where codigo = :c limit 1"),
                        {{QStringLiteral("c"), codigo}});
    };
    escolherFornecedor();
    // Must follow the call above, because the form runs inside it; leaving the reader set would
    // limit later openings to this one supplier.
    compras::leituraFor() = {};
}

// Saves the quote panel, as an insert or as a change depending on acao. A supplier name is
// required, but a register code is not: a typed name is stored with code "0".
void T_frmPesquisaPreco::btInserirClick()
{
    if (txtFornecedor->text().trimmed().isEmpty()) {
        recusar(QStringLiteral("Escolha um fornecedor !"), u'I');
        txtFornecedor->setFocus();
        return;
    }
    const int l = linhaProduto();
    if (l < 0)
        return;
    pesquisa_preco::Cotacao c;
    c.codigo = produtos_.field(l, QStringLiteral("codigo")).asString();
    c.descricao = produtos_.field(l, QStringLiteral("descricao")).asString();
    c.codigoFornecedor = codFornecedor;
    c.fornecedor = txtFornecedor->text().trimmed();
    // Text that gives no number counts as zero. The quantity is rounded to 2 decimals, so 2.346
    // becomes 2.35, while the cost is passed on without rounding here.
    c.quantidade = ui::valorDigitado(txtQuantidade->text()).value_or(Currency()).rounded(2);
    c.custoFinal = ui::valorDigitado(txtCusto->text()).value_or(Currency());
    // An empty field converts to 0 days.
    c.diasEntrega = txtDias->text().trimmed().toInt();
    c.contato = txtContato->text();
    c.observacao = txtObs->text();
    const bool alterar = acao == QLatin1String("alterar");
    bool feito = false;
    const int q = linhaCotacao();
    if (!ui::comErroMostrado([&] {
            // A change goes to the id of the current quote; q is tested first, so no field is read
            // when there is no such row.
            feito = alterar ? q >= 0 && pesquisa_preco::alterarCotacao(
                                            cx(), numero_, cotacoes_.field(q, QStringLiteral("id")).asInteger(), c)
                            : pesquisa_preco::inserirCotacao(cx(), numero_, sessaoAtual(), c);
        }))
        return;
    if (!feito)
        return recusaConcluida();
    // After a change the panel closes. After an insert it stays open, so several suppliers can be
    // entered in a row for the same product.
    if (alterar)
        pnlPesquisa->hide();
    carregarCotacoes();
    limparPainelCotacao();
    // The focus follows that choice: back to the supplier field for the next quote, or to the grid
    // when the panel has closed.
    if (pnlPesquisa->isVisible())
        txtFornecedor->setFocus();
    else
        dgPesquisa->setFocus();
}

// Deletes the current quote by its id after asking with the supplier's name. If nothing was
// deleted, the header is read again to tell a concluded quotation from a quote that was already
// gone.
void T_frmPesquisaPreco::btExcluirCotacaoClick()
{
    const int q = linhaCotacao();
    if (q < 0)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o fornecedor da pesquisa ? ") +
                                      cotacoes_.field(q, QStringLiteral("fornecedor")).asString(),
                                  u'Q', {mbSim, mbNao}))
        return;
    bool feito = false;
    if (!ui::comErroMostrado([&] {
            feito = pesquisa_preco::excluirCotacao(cx(), numero_, cotacoes_.field(q, QStringLiteral("id")).asInteger());
        }))
        return;
    if (!feito) {
        DataSet cab;
        ui::comErroMostrado([&] { cab = pesquisa_preco::abrir(cx(), numero_); });
        if (pesquisa_preco::concluida(cab))
            return recusaConcluida();
    }
    // Only the quotes are read again, so the product selected in the upper grid stays selected.
    carregarCotacoes();
}

// Concludes the quotation under the operator's name after a confirmation.
void T_frmPesquisaPreco::btConcluirClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Concluir a cotação de todos  preços ? "), u'Q', {mbSim, mbNao}))
        return;
    bool feito = false;
    if (!ui::comErroMostrado([&] { feito = pesquisa_preco::concluir(cx(), numero_, glb_operador); }))
        return;
    if (!feito)
        recusar(QStringLiteral("Esta cotação já foi concluída."), u'I');
    // Runs whether it was concluded here or before: the header read again sets aberta_ to false,
    // which disables editing and shows the conclusion date. An error in the write returns earlier
    // and leaves the screen as it was.
    abrirCotacao(numero_);
}

// Builds the report and shows it in the preview. Everything runs inside one error guard, so a
// failed read ends the job before the preview.
void T_frmPesquisaPreco::btImprimirClick()
{
    ui::comErroMostrado([&] {
        std::vector<DataSet> cotacoes;
        // cotacoes_ holds the quotes of the current product only, so they are read here for each
        // product. One set is added per product, even an empty one, which keeps cotacoes[i]
        // matched to row i of produtos_.
        for (int i = 0; i < produtos_.recordCount(); ++i)
            cotacoes.push_back(
                pesquisa_preco::cotacoes(cx(), numero_, produtos_.field(i, QStringLiteral("codigo")).asString()));
        compras::CabecalhoCotacao c;
        c.fantasia = cx().scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                 {{QStringLiteral("f"), glb_filial}})
                         .toString();
        // With no quotation open the number is printed blank instead of as 0.
        c.numero = numero_ > 0 ? QString::number(numero_) : QString();
        c.operador = glb_operador;
        c.data = glb_data;
        const report::TextReport r = compras::relatorioCotacao(produtos_, cotacoes, c);
        report::PreviewWindow::preview(r.document(), compras::opcoesImpressao(), QStringLiteral("Cotação de Preços"),
                                       this);
    });
}

// Enter in the code field goes to btIncluir, which makes the field lose the focus and so runs
// txtCodigoExit through eventFilter. The button is enabled first because a disabled widget cannot
// take the focus; if the code is refused, txtCodigoExit takes the focus back and disables it
// again. Other fields keep the form's usual handling.
bool T_frmPesquisaPreco::enterPressed(QWidget* focused)
{
    if (focused != txtCodigo)
        return ui::Form::enterPressed(focused);
    btIncluir->setEnabled(true);
    btIncluir->setFocus();
    return true;
}

// Runs the exit checks of the three fields and reloads the quotes after a key in the product grid.
// Events are passed on to ui::Form afterwards in either case.
bool T_frmPesquisaPreco::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event)) {
        // By the time FocusOut arrives the form's focus widget is already the new one, so this is
        // where the focus is going.
        QWidget* para = focusWidget();
        // btAbrir and btCriar are excepted because they open a quotation themselves. Otherwise
        // only a changed number counts: with 57 open, leaving "57" does nothing and "58" opens
        // that one. In the branches below the cancel buttons are excepted, so that cancelling does
        // not first bring up a search or a refusal.
        if (watched == txtNumero && para != btAbrir && para != btCriar && direito_ &&
            !txtNumero->text().trimmed().isEmpty() && txtNumero->text().trimmed().toLongLong() != numero_)
            abrirCotacao(txtNumero->text().trimmed().toLongLong());
        else if (watched == txtCodigo && pnlAdItem->isVisible() && para != btCancelarItem)
            txtCodigoExit();
        else if (watched == txtFornecedor && pnlPesquisa->isVisible() && para != btCancelarPesquisa)
            txtFornecedorExit();
    }
    // On release, the key press has already moved the current row, so the quotes are read for the
    // new product.
    if (watched == dgItens && event->type() == QEvent::KeyRelease)
        carregarCotacoes();
    return ui::Form::eventFilter(watched, event);
}
