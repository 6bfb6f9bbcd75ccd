/*
 * Drives one replenishment document from number to printout. btCriarClick or btAbrirClick sets
 * numeroAberto, and carregarItens then reads that document's items into itens and the grid, again
 * after an item is added or deleted and after closing. In the entry panel, leaving the code field
 * looks the product up into produto, and btOkClick checks the quantity against it and saves the
 * item. estadoDocumento switches the buttons between an open and a closed document. The database
 * may still find the document closed: the write calls then return false, which is reported apart
 * from errors.
 */
#include "stock/screens/T_frmReposicao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "stock/RelatorioBalanco.h"
#include "stock/screens/ImpressaoBalanco.h"
#include "stock/screens/ImpressaoReposicao.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The one connection that the estoque calls of this screen share.
Connection& conReposicao()
{
    return _dm().ConnecDm;
}

void avisoReposicao(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Used when a closed document is opened, and when adding, deleting or closing comes back false
// because the document was closed in the meantime.
const QString jaEncerradoReposicao = QStringLiteral("Documento já encerrado !");

} // namespace

T_frmReposicao::T_frmReposicao(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Reabastecer Prateleiras"));
    setObjectName(QStringLiteral("T_frmReposicao"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Abastecimento  (Depósito --> Prateleiras)"), this));

    auto* topo = new QHBoxLayout;
    txtnumero = campoNomeado(this, "txtnumero", 9);
    txtnumero->setFixedWidth(90);
    ui::campoNumerico(txtnumero, ui::TipoNumero::Inteiro);
    btCriar = botaoNomeado(this, "btCriar", QStringLiteral("Criar &Nova"));
    btAbrir = botaoNomeado(this, "btAbrir", QStringLiteral("&Abrir"));
    btProcurar = botaoNomeado(this, "btProcurar", QStringLiteral("Procurar"));
    btProcurar->setToolTip(QStringLiteral("Procurar Lançamento"));
    topo->addWidget(new QLabel(QStringLiteral("Número:"), this));
    topo->addWidget(txtnumero);
    topo->addWidget(btAbrir);
    topo->addWidget(btProcurar);
    topo->addWidget(btCriar);
    topo->addStretch(1);
    raiz->addLayout(topo);

    pnlAbertos = new QFrame(this);
    pnlAbertos->setObjectName(QStringLiteral("pnlAbertos"));
    pnlAbertos->setFrameShape(QFrame::StyledPanel);
    auto* pa = new QGridLayout(pnlAbertos);
    pa->addWidget(rotuloTitulo(QStringLiteral("Lançamentos abertos"), pnlAbertos), 0, 0, 1, 3);
    grdAbertos = new QTableView(pnlAbertos);
    grdAbertos->setObjectName(QStringLiteral("grdAbertos"));
    modeloAbertos = new DataSetModel(this);
    modeloAbertos->setColumns({{QStringLiteral("numero"), QStringLiteral("numero")},
                               {QStringLiteral("data"), QStringLiteral("data")},
                               {QStringLiteral("encerrada"), QStringLiteral("encerrada")}});
    grdAbertos->setModel(modeloAbertos);
    ui::setupGrid(grdAbertos);
    grdAbertos->setMaximumHeight(140);
    btAbrirDoc = botaoNomeado(pnlAbertos, "btAbrirDoc", QStringLiteral("&Abrir"));
    BitBtn2 = botaoNomeado(pnlAbertos, "BitBtn2", QStringLiteral("&Cancelar"));
    pa->addWidget(grdAbertos, 1, 0, 2, 1);
    pa->addWidget(btAbrirDoc, 1, 1);
    pa->addWidget(BitBtn2, 2, 1);
    pnlAbertos->hide();
    raiz->addWidget(pnlAbertos);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo = new DataSetModel(this);
    modelo->setColumns(
        {{QStringLiteral("codigo"), QStringLiteral("Código")},
         {QStringLiteral("descricao"), QStringLiteral("Produto")},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("operador"), QStringLiteral("Operador")},
         {QStringLiteral("data"), QStringLiteral("Data")},
         {QStringLiteral("codigofilial"), QStringLiteral("Filial")},
         {QStringLiteral("obs"), QStringLiteral("Obs.")}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    auto* excluirMenu = new QAction(QStringLiteral("E&xcluir"), DBGrid1);
    DBGrid1->addAction(excluirMenu);
    // With this policy Qt builds the context menu from the actions added to the grid, so no menu
    // object is needed.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    raiz->addWidget(DBGrid1, 1);

    pnlEntrada = new QFrame(this);
    pnlEntrada->setObjectName(QStringLiteral("pnlEntrada"));
    pnlEntrada->setFrameShape(QFrame::StyledPanel);
    auto* pe = new QGridLayout(pnlEntrada);
    txtcodigo = campoNomeado(pnlEntrada, "txtcodigo", 13);
    btProcura = botaoNomeado(pnlEntrada, "btProcura", QStringLiteral("..."));
    btProcura->setToolTip(QStringLiteral("procurar"));
    // Without focus of its own, a click here leaves the cursor in txtcodigo. Otherwise the click
    // would fire the exit of an empty code field and open the product search before btProcuraClick
    // opens it again.
    btProcura->setFocusPolicy(Qt::NoFocus);
    lblDescricao = new QLabel(pnlEntrada);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    txtqtd = valorNomeado(pnlEntrada, "txtqtd");
    // The sign has to be accepted because a negative quantity takes the product back to the
    // deposit.
    ui::campoNumerico(txtqtd, ui::TipoNumero::ComSinal);
    lblDeposito = new QLabel(pnlEntrada);
    lblDeposito->setObjectName(QStringLiteral("lblDeposito"));
    txtObs = new QPlainTextEdit(pnlEntrada);
    txtObs->setObjectName(QStringLiteral("txtObs"));
    // Tab would otherwise be typed into the remark, and the tab order set below would stop here.
    txtObs->setTabChangesFocus(true);
    txtObs->setMaximumHeight(60);
    btOk = botaoNomeado(pnlEntrada, "btOk", QStringLiteral("&OK"));
    Fechar = botaoNomeado(pnlEntrada, "Fechar", QStringLiteral("&Cancelar"));
    pe->addWidget(new QLabel(QStringLiteral("Código:"), pnlEntrada), 0, 0);
    pe->addWidget(txtcodigo, 0, 1);
    pe->addWidget(btProcura, 0, 2);
    pe->addWidget(lblDescricao, 0, 3, 1, 3);
    pe->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlEntrada), 1, 0);
    pe->addWidget(txtqtd, 1, 1);
    pe->addWidget(new QLabel(QStringLiteral("Use ( - ) para retornar para o depósito"), pnlEntrada), 1, 3);
    pe->addWidget(new QLabel(QStringLiteral("Depósito:"), pnlEntrada), 1, 4);
    pe->addWidget(lblDeposito, 1, 5);
    pe->addWidget(new QLabel(QStringLiteral("Observação:"), pnlEntrada), 2, 0);
    pe->addWidget(txtObs, 2, 1, 1, 3);
    pe->addWidget(btOk, 2, 4);
    pe->addWidget(Fechar, 2, 5);
    setTabOrder(txtcodigo, txtqtd);
    setTabOrder(txtqtd, txtObs);
    setTabOrder(txtObs, btOk);
    setTabOrder(btOk, Fechar);
    // The panel hidden, the focus falls to the grid.
    setTabOrder(Fechar, DBGrid1);
    pnlEntrada->hide();
    raiz->addWidget(pnlEntrada);

    // The buttons share one frame so that btDigitarClick can block them together. Qt remembers
    // which of them were disabled individually, so enabling the frame again brings back the state
    // set by estadoDocumento.
    pnlBotoes = new QFrame(this);
    auto* barra = new QHBoxLayout(pnlBotoes);
    barra->setContentsMargins(0, 0, 0, 0);
    btDigitar = botaoNomeado(pnlBotoes, "btDigitar", QStringLiteral("&Digitar"));
    btexcluir = botaoNomeado(pnlBotoes, "btexcluir", QStringLiteral("E&xcluir"));
    btEncerrar = botaoNomeado(pnlBotoes, "btEncerrar", QStringLiteral("&Encerrar"));
    btImprimir = botaoNomeado(pnlBotoes, "btImprimir", QStringLiteral("&Imprimir"));
    bitsair = botaoNomeado(pnlBotoes, "bitsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btDigitar, btexcluir, btEncerrar, btImprimir, bitsair})
        barra->addWidget(b);
    raiz->addWidget(pnlBotoes);
    // No document is shown yet; bitsair is left out so the screen can be left.
    for (QPushButton* b : {btDigitar, btexcluir, btEncerrar, btImprimir})
        b->setEnabled(false);

    // The two fields are watched for loss of focus; eventFilter turns it into txtcodigoExit and
    // txtqtdExit.
    txtcodigo->installEventFilter(this);
    txtqtd->installEventFilter(this);
    connect(btCriar, &QPushButton::clicked, this, &T_frmReposicao::btCriarClick);
    connect(btAbrir, &QPushButton::clicked, this, &T_frmReposicao::btAbrirClick);
    connect(btProcurar, &QPushButton::clicked, this, &T_frmReposicao::btProcurarClick);
    connect(btAbrirDoc, &QPushButton::clicked, this, &T_frmReposicao::btAbrirDocClick);
    connect(BitBtn2, &QPushButton::clicked, pnlAbertos, &QWidget::hide);
    connect(btDigitar, &QPushButton::clicked, this, &T_frmReposicao::btDigitarClick);
    connect(Fechar, &QPushButton::clicked, this, &T_frmReposicao::FecharClick);
    connect(btProcura, &QPushButton::clicked, this, &T_frmReposicao::btProcuraClick);
    connect(btOk, &QPushButton::clicked, this, &T_frmReposicao::btOkClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmReposicao::btexcluirClick);
    // The menu action itself is never disabled, so the button's state decides. isEnabled() is also
    // false while pnlBotoes is disabled, which blocks deletion during item entry as well.
    connect(excluirMenu, &QAction::triggered, this, [this] {
        if (btexcluir->isEnabled())
            btexcluirClick();
    });
    connect(btEncerrar, &QPushButton::clicked, this, &T_frmReposicao::btEncerrarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmReposicao::btImprimirClick);
    connect(bitsair, &QPushButton::clicked, this, &QDialog::reject);
    resize(960, 620);
}

// Proposes a number, with 1 as the fallback if the read fails. It is a suggestion and reserves
// nothing here: btCriarClick overwrites it with the number criarReposicao returns.
void T_frmReposicao::FormShow()
{
    qint64 n = 1;
    ui::comErroMostrado([&] { n = estoque::proximaReposicao(conReposicao(), glb_filial); });
    txtnumero->setText(CompletaZeros(QString::number(n), 5));
    txtnumero->setFocus();
    txtnumero->selectAll();
}

// Reloads the items of numeroAberto. With 0 no query runs and the empty set clears the grid; on an
// error the earlier items stay. soAbertos is handed on to itensReposicao, and btOkClick is the
// caller that sets it.
void T_frmReposicao::carregarItens(bool soAbertos)
{
    DataSet d;
    if (numeroAberto > 0 &&
        !ui::comErroMostrado([&] { d = estoque::itensReposicao(conReposicao(), numeroAberto, glb_filial, soAbertos); }))
        return;
    // itens and the model must hold the same rows, since btexcluirClick looks up the grid's row
    // number in itens.
    itens = d;
    modelo->setDataSet(d);
    if (d.recordCount() > 0)
        DBGrid1->selectRow(0);
}

// Editing and printing exclude each other: an open document can be changed and closed, a closed
// one can be printed.
void T_frmReposicao::estadoDocumento(bool aberto)
{
    btEncerrar->setEnabled(aberto);
    btDigitar->setEnabled(aberto);
    btexcluir->setEnabled(aberto);
    btImprimir->setEnabled(!aberto);
}

void T_frmReposicao::btCriarClick()
{
    // The header first: its number, given by the server, is the one the items carry.
    qint64 n = 0;
    if (!ui::comErroMostrado([&] { n = estoque::criarReposicao(conReposicao(), sessaoAtual()); }))
        return;
    // Set after the header exists, so a failed creation leaves the former document in place, and
    // before carregarItens, which reads the items by this number.
    numeroAberto = n;
    txtnumero->setText(CompletaZeros(QString::number(n), 5));
    estadoDocumento(true);
    carregarItens();
    btDigitarClick();
}

void T_frmReposicao::btAbrirClick()
{
    // Text that is not a number, or an empty field, becomes 0 and is looked up as such. The field
    // is rewritten so that it shows the number really searched for.
    const qint64 n = txtnumero->text().trimmed().toLongLong();
    txtnumero->setText(CompletaZeros(QString::number(n), 5));
    DataSet h;
    if (!ui::comErroMostrado([&] { h = estoque::lerReposicao(conReposicao(), n, glb_filial); }))
        return;
    if (h.isEmpty()) {
        avisoReposicao(QStringLiteral("Nenhum documento encontrado !"), u'E');
        return;
    }
    // Changed after the header is found, so an error or an unknown number leaves the document
    // already on screen untouched.
    numeroAberto = n;
    // Any value other than "S" counts as open. A closed document gives a notice but is still
    // loaded, so that it can be seen and printed.
    const bool aberto = h.field(0, QStringLiteral("encerrada")).asString() != QLatin1String("S");
    if (!aberto)
        avisoReposicao(jaEncerradoReposicao, u'C');
    estadoDocumento(aberto);
    DBGrid1->setFocus();
    carregarItens();
}

void T_frmReposicao::btProcurarClick()
{
    DataSet d;
    if (!ui::comErroMostrado([&] { d = estoque::reposicoesAbertas(conReposicao(), glb_filial); }))
        return;
    if (d.isEmpty()) {
        avisoReposicao(QStringLiteral("Nenhum documento encontrado!"), u'E');
        return;
    }
    // Kept beside the model because btAbrirDocClick takes the number from abertos by grid row.
    abertos = d;
    modeloAbertos->setDataSet(d);
    grdAbertos->selectRow(0);
    pnlAbertos->show();
    grdAbertos->setFocus();
}

void T_frmReposicao::btAbrirDocClick()
{
    const QModelIndex i = grdAbertos->currentIndex();
    // Without a current row the first one is taken; the empty test below comes before the index is
    // used.
    const int linha = i.isValid() ? i.row() : 0;
    if (abertos.isEmpty())
        return;
    // btAbrirClick reads its number from txtnumero, so the choice passes through that field. The
    // panel is hidden afterwards whatever the outcome of the opening.
    txtnumero->setText(abertos.field(linha, QStringLiteral("numero")).asString());
    btAbrirClick();
    pnlAbertos->hide();
}

void T_frmReposicao::btDigitarClick()
{
    pnlEntrada->show();
    // The focus leaves the button bar before it is disabled; otherwise Qt would have to move it
    // off a disabled button to a field of its own choosing.
    txtcodigo->setFocus();
    pnlBotoes->setEnabled(false);
}

// The grid gets the focus first, so that hiding the panel does not leave Qt to choose the next
// field. Nothing is cleared: produto and the typed values are still there when the panel opens
// again.
void T_frmReposicao::FecharClick()
{
    DBGrid1->setFocus();
    pnlEntrada->hide();
    pnlBotoes->setEnabled(true);
}

bool T_frmReposicao::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has already set the new focus widget when FocusOut arrives, so this can tell where the
    // operator is going. Going to Fechar skips the exit checks; without that, cancelling with an
    // empty code would open the product search.
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) &&
        QApplication::focusWidget() != Fechar && pnlEntrada->isVisible()) {
        if (watched == txtcodigo)
            txtcodigoExit();
        else if (watched == txtqtd)
            txtqtdExit();
    }
    // The event is not consumed: the field and the base form still handle the loss of focus.
    return ui::Form::eventFilter(watched, event);
}

void T_frmReposicao::mostrarProduto(const estoque::ProdutoReposicao& p)
{
    produto = p;
    // The typed code is replaced by the one read from the database, because btOkClick compares the
    // field with produto->codigo. It is also filled before the focus moves: if that move fires
    // txtcodigoExit, the field is no longer empty and the search does not open.
    txtcodigo->setText(p.codigo);
    lblDescricao->setText(p.descricao);
    txtqtd->setText(p.quantidade.toString(2));
    lblDeposito->setText(p.deposito.toString(2));
    txtqtd->setFocus();
    // The proposed quantity is selected, so typing replaces it and Tab accepts it.
    txtqtd->selectAll();
}

// Leaving the field empty means asking for the product search. Cancelling the search brings the
// focus back to the code; a chosen product goes through the same lookup as a typed code.
void T_frmReposicao::txtcodigoExit()
{
    if (txtcodigo->text().trimmed().isEmpty()) {
        std::optional<DataSet> escolhido = produtos::servicos().escolherProduto(window(), {});
        if (!escolhido || escolhido->isEmpty()) {
            txtcodigo->setFocus();
            return;
        }
        txtcodigo->setText(escolhido->field(0, QStringLiteral("codigo")).asString());
    }
    // The chosen row may itself carry a blank code, and then there is nothing to look up.
    if (txtcodigo->text().trimmed().isEmpty())
        return;
    std::optional<estoque::ProdutoReposicao> p;
    if (!ui::comErroMostrado([&] { p = estoque::lerProdutoReposicao(conReposicao(), glb_filial, txtcodigo->text()); }))
        return;
    if (!p) {
        // Forgets the product of an earlier lookup, so that btOkClick cannot save it under a code
        // that was not found.
        produto.reset();
        avisoReposicao(QStringLiteral("Código não encontrado na filial origem !"), u'C');
        txtcodigo->clear();
        lblDescricao->clear();
        txtcodigo->setFocus();
        return;
    }
    mostrarProduto(*p);
}

// Same search and lookup as txtcodigoExit, but started by the operator: cancelling, or a product
// that is not found, leaves the panel as it was, without a message.
void T_frmReposicao::btProcuraClick()
{
    std::optional<DataSet> escolhido = produtos::servicos().escolherProduto(window(), {});
    if (!escolhido || escolhido->isEmpty())
        return;
    std::optional<estoque::ProdutoReposicao> p;
    const QString codigo = escolhido->field(0, QStringLiteral("codigo")).asString();
    if (!ui::comErroMostrado([&] { p = estoque::lerProdutoReposicao(conReposicao(), glb_filial, codigo); }))
        return;
    if (p)
        mostrarProduto(*p);
}

void T_frmReposicao::txtqtdExit()
{
    // Text that cannot be parsed counts as zero, and zero sends the operator back to the code. So
    // "0.00" returns to txtcodigo, while "-2" lets the focus go on.
    if (Currency::parse(QStringView(txtqtd->text()).trimmed()).value_or(Currency()).isZero())
        txtcodigo->setFocus();
}

void T_frmReposicao::btOkClick()
{
    // produto may be older than the text in the field. If "123" was looked up and the field now
    // says "124", the focus goes back for a new lookup instead of saving the wrong product.
    if (!produto || produto->codigo != txtcodigo->text().trimmed()) {
        txtcodigo->setFocus();
        return;
    }
    const std::optional<Currency> q = Currency::parse(QStringView(txtqtd->text()).trimmed());
    if (!q || q->isZero()) {
        txtcodigo->setFocus();
        return;
    }
    // The check uses the figures read when the product was looked up, not a new read. Both
    // refusals keep the typed values and return to the code field.
    switch (estoque::conferirQuantidade(*produto, *q)) {
    case estoque::RecusaReposicao::RetornoMaior:
        avisoReposicao(QStringLiteral("Quantidade de retorno maior que a disponível na prateleira!"), u'C');
        txtcodigo->setFocus();
        return;
    case estoque::RecusaReposicao::MaiorQueDeposito:
        avisoReposicao(QStringLiteral("Quantidade digitada maior que a disponível no depósito: ") +
                           produto->qtddeposito.toString(0),
                       u'C');
        txtcodigo->setFocus();
        return;
    case estoque::RecusaReposicao::Nenhuma:
        break;
    }
    // A product may appear once per document, because excluirItemReposicao identifies the item by
    // document number and code. To change a quantity, the item is deleted and entered again.
    for (int i = 0; i < itens.recordCount(); ++i)
        if (itens.field(i, QStringLiteral("codigo")).asString() == produto->codigo) {
            avisoReposicao(QStringLiteral("Código já incluído !"), u'C');
            txtcodigo->setFocus();
            return;
        }
    estoque::ItemReposicao item{produto->codigo, produto->descricao, *q, txtObs->toPlainText()};
    bool gravado = false;
    if (!ui::comErroMostrado(
            [&] { gravado = estoque::incluirItemReposicao(conReposicao(), sessaoAtual(), numeroAberto, item); }))
        return;
    // No error, but nothing saved: the document was closed in the meantime. The entry stays in the
    // panel.
    if (!gravado) {
        avisoReposicao(jaEncerradoReposicao, u'C');
        return;
    }
    // The reload comes before the next entry, so that the duplicate test above also sees the item
    // just saved.
    carregarItens(true);
    // With produto empty, a second OK without a new lookup stops at the first test instead of
    // saving again.
    produto.reset();
    txtcodigo->clear();
    lblDescricao->clear();
    lblDeposito->clear();
    txtqtd->setText(QStringLiteral("0.00"));
    txtcodigo->setFocus();
}

void T_frmReposicao::btexcluirClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (itens.isEmpty() || !i.isValid()) {
        avisoReposicao(QStringLiteral("Nenhum ítem na grade !"), u'C');
        return;
    }
    const int linha = i.row();
    // The loaded row is tested before the question is asked; the document may still be closed
    // after that, which excluido reports.
    if (itens.field(linha, QStringLiteral("encerrada")).asString() == QLatin1String("S")) {
        avisoReposicao(jaEncerradoReposicao, u'C');
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir este ítem ?"), u'Q', {mbSim, mbNao})) {
        avisoReposicao(QStringLiteral("Cancelado pelo operador !"), u'I');
        return;
    }
    bool excluido = false;
    const QString codigo = itens.field(linha, QStringLiteral("codigo")).asString();
    if (!ui::comErroMostrado(
            [&] { excluido = estoque::excluirItemReposicao(conReposicao(), sessaoAtual(), numeroAberto, codigo); }))
        return;
    // Reloaded before the result is examined, so the grid shows the stored items whether the
    // deletion was done or refused.
    carregarItens();
    if (!excluido) {
        avisoReposicao(jaEncerradoReposicao, u'C');
        return;
    }
    avisoReposicao(QStringLiteral("Ítem excluido !"), u'I');
    DBGrid1->setFocus();
}

void T_frmReposicao::btEncerrarClick()
{
    // An operator without the "estprat" right can still close if pedirLiberacao grants it; a
    // refusal ends here without a further message.
    if (!acesso::temDireito(QStringLiteral("estprat")) &&
        !acesso::pedirLiberacao(QStringLiteral("estprat"), QStringLiteral("Reabastecer Prateleiras")))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja realmente encerrar ?"), u'Q', {mbSim, mbNao}))
        return;
    bool encerrado = false;
    if (!ui::comErroMostrado(
            [&] { encerrado = estoque::encerrarReposicao(conReposicao(), sessaoAtual(), numeroAberto); }))
        return;
    carregarItens();
    if (!encerrado) {
        avisoReposicao(jaEncerradoReposicao, u'C');
    } else {
        avisoReposicao(QStringLiteral("Finalizada com sucesso!"), u'I');
    }
    // Applies to both outcomes, since a refusal also means that the document is closed. After an
    // error the method has already returned and the document stays open on screen.
    estadoDocumento(false);
    txtnumero->setFocus();
    txtnumero->selectAll();
}

void T_frmReposicao::btImprimirClick()
{
    if (itens.isEmpty()) {
        avisoReposicao(QStringLiteral("Nenhum ítem na grade !"), u'C');
        return;
    }
    estoque::CabecalhoReposicao cab;
    if (!ui::comErroMostrado([&] { cab.fantasia = estoque::fantasiaDaFilial(conReposicao(), glb_filial); }))
        return;
    cab.filial = glb_filial;
    cab.operador = glb_operador;
    cab.data = glb_data;
    cab.agora = relogio::agora();
    cab.rodape = glb_titulo + QStringLiteral(" - ") + glb_versao;
    // Prints the items already loaded, the same rows as the grid, without reading them again.
    estoque::mostrarRelatorio(this, estoque::relatorioReposicao(itens, cab, txtnumero->text()));
}
