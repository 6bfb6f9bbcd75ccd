/*
 * Runs a product return from creating or opening it to adding its items, and shows the same window
 * read-only for viewing. Leaving a field drives the work: the number opens the return, the
 * document number brings seller, class and customer and opens the sold items, the code loads a
 * product, and quantity, deposit, shelves and total lead in turn to writing the item. Focus
 * changes and Enter both go through sairDe, with saindo_ keeping one exit from running twice.
 * produto_ holds the item under way, and alterardoc tells whether the document number may still
 * change.
 */
#include "sales_documents/screens/T_frmdevolucao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "customers/Servicos.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "sales_documents/Devolucao.h"
#include "sales_documents/Documentos.h"
#include "sales_documents/VendaBalcao.h"
#include "sales_documents/screens/T_FrmDocItens.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// Points to the window constructed last, and is null again once that window is destroyed.
T_frmdevolucao* T_frmdevolucao::_frmdevolucao = nullptr;

namespace {
// Connection for the return's own reads and writes; txtdocExit reads the sale's header through
// _dm3 instead.
Connection& conDev()
{
    return _dm6().ConnecDm6;
}

// Accepts a decimal comma by turning it into a dot, so "12,5" is read as 12.5. Empty or unreadable
// text gives zero, which is why callers test for zero rather than for an error.
Currency valorDev(const QLineEdit* e)
{
    return Currency::parse(QString(e->text()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed())
        .value_or(Currency());
}

QString cfDev(const char* coluna)
{
    return parametrosAtuais().cf.texto(QString::fromLatin1(coluna));
}
} // namespace

// Builds the widgets, connects them and creates the hidden items window. No return is loaded here:
// that is left to btabrirClick, which works on the number in txtnumero.
T_frmdevolucao::T_frmdevolucao(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmdevolucao"));
    setWindowTitle(glb_titulo.isEmpty() ? QStringLiteral("TOLV.net") : glb_titulo);
    setFocusColouring(true);
    _frmdevolucao = this;
    auto* v = new QVBoxLayout(this);
    lblTitulo = ui::Form::rotuloTitulo(QStringLiteral("Devolução de Produtos"), this);
    v->addWidget(lblTitulo);

    pnlTopo = new QWidget(this);
    auto* top = new QHBoxLayout(pnlTopo);
    top->setContentsMargins(0, 0, 0, 0);
    txtnumero = campoNomeado(pnlTopo, "txtnumero", 10);
    btnova = botaoNomeado(pnlTopo, "btnova", QStringLiteral("&Criar nova"));
    btabrir = botaoNomeado(pnlTopo, "btabrir", QStringLiteral("&Abrir "));
    lblNumeroDv = new QLabel(pnlTopo);
    top->addWidget(new QLabel(QStringLiteral("Número:"), pnlTopo));
    top->addWidget(txtnumero);
    top->addWidget(btnova);
    top->addWidget(btabrir);
    top->addStretch();
    top->addWidget(lblNumeroDv);
    v->addWidget(pnlTopo);

    auto* g = new QGridLayout;
    txtdoc = campoNomeado(this, "txtdoc", 10);
    txtvendedor = new QComboBox(this);
    txtvendedor->setObjectName(QStringLiteral("txtvendedor"));
    txtvendedor->setMinimumWidth(220);
    txtnome = campoNomeado(this, "txtnome", 50);
    btcliente = botaoNomeado(this, "btcliente", QStringLiteral("..."));
    cboclasse = new QComboBox(this);
    cboclasse->setObjectName(QStringLiteral("cboclasse"));
    cboclasse->setMinimumWidth(180);
    g->addWidget(new QLabel(QStringLiteral("Documento:"), this), 0, 0);
    g->addWidget(txtdoc, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Vendedor:"), this), 0, 2);
    g->addWidget(txtvendedor, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 1, 0);
    g->addWidget(txtnome, 1, 1, 1, 2);
    g->addWidget(btcliente, 1, 3, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Classe:"), this), 2, 0);
    g->addWidget(cboclasse, 2, 1, 1, 2);
    v->addLayout(g);

    grpfinanceira = new QGroupBox(QStringLiteral("Financeiro"), this);
    auto* gf = new QHBoxLayout(grpfinanceira);
    txtentrada = valorNomeado(grpfinanceira, "txtentrada");
    desclasse = valorNomeado(grpfinanceira, "desclasse");
    txtabatimento = valorNomeado(grpfinanceira, "txtabatimento");
    RadioGroup1 = new QGroupBox(grpfinanceira);
    auto* rg = new QHBoxLayout(RadioGroup1);
    rbCompra = new QRadioButton(QStringLiteral("Comp.Produto"), RadioGroup1);
    rbCrediario = new QRadioButton(QStringLiteral("Abater Crediário"), RadioGroup1);
    // Radio buttons with the same parent exclude each other, so one checked at the start means
    // there is always a choice.
    rbCompra->setChecked(true);
    rg->addWidget(rbCompra);
    rg->addWidget(rbCrediario);
    gf->addWidget(new QLabel(QStringLiteral("Entrada/Abatimento"), grpfinanceira));
    gf->addWidget(txtentrada);
    gf->addWidget(new QLabel(QStringLiteral("Desc R$ Clas.:"), grpfinanceira));
    gf->addWidget(desclasse);
    gf->addWidget(new QLabel(QStringLiteral("Abat. Financ liq. R$:"), grpfinanceira));
    gf->addWidget(txtabatimento);
    gf->addWidget(RadioGroup1);
    v->addWidget(grpfinanceira);

    // The free-entry box holds the code; the item's prices, quantity, destination and total are shared
    // with the entry through the document-items window.
    auto* pnlItem = new QGroupBox(QStringLiteral("Produto"), this);
    auto* gl = new QGridLayout(pnlItem);
    grpLivre = new QGroupBox(pnlItem);
    auto* glv = new QHBoxLayout(grpLivre);
    glv->setContentsMargins(0, 0, 0, 0);
    txtcodigo = campoNomeado(grpLivre, "txtcodigo", 20);
    glv->addWidget(new QLabel(QStringLiteral("Código:"), grpLivre));
    glv->addWidget(txtcodigo);
    Label4 = new QLabel(pnlItem);
    txtprecooriginal = valorNomeado(pnlItem, "txtprecooriginal");
    txtPreco = valorNomeado(pnlItem, "txtPreco");
    txtqtd = campoNomeado(pnlItem, "txtqtd", 12);
    ui::Form::makeAmountField(txtqtd);
    txtqtd->setAlignment(Qt::AlignRight);
    txtitem = valorNomeado(pnlItem, "txtitem");
    gl->addWidget(grpLivre, 0, 0, 1, 2);
    gl->addWidget(Label4, 0, 2, 1, 6);
    gl->addWidget(new QLabel(QStringLiteral("Preço s/ financ."), pnlItem), 1, 0);
    gl->addWidget(txtprecooriginal, 1, 1);
    gl->addWidget(new QLabel(QStringLiteral("Preço financ."), pnlItem), 1, 2);
    gl->addWidget(txtPreco, 1, 3);
    gl->addWidget(new QLabel(QStringLiteral("Qtd.:"), pnlItem), 1, 4);
    gl->addWidget(txtqtd, 1, 5);
    gl->addWidget(new QLabel(QStringLiteral("Total  item:"), pnlItem), 1, 6);
    gl->addWidget(txtitem, 1, 7);
    grpDestino = new QGroupBox(QStringLiteral("Destino Entrada"), pnlItem);
    auto* gd = new QHBoxLayout(grpDestino);
    txtdep = valorNomeado(grpDestino, "txtdep");
    txtprat = valorNomeado(grpDestino, "txtprat");
    gd->addWidget(new QLabel(QStringLiteral("Depósito:"), grpDestino));
    gd->addWidget(txtdep);
    gd->addWidget(new QLabel(QStringLiteral("Prateleiras:"), grpDestino));
    gd->addWidget(txtprat);
    gl->addWidget(grpDestino, 2, 0, 1, 8);
    // Shown only after txtqtdExit accepts a quantity, and hidden again by txtpratExit.
    grpDestino->hide();
    v->addWidget(pnlItem);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns(
        {{QStringLiteral("codigo"), QStringLiteral("Código")},
         {QStringLiteral("produto"), QStringLiteral("Produto")},
         {QStringLiteral("deposito"), QStringLiteral("Dep."), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("prateleiras"), QStringLiteral("Prat."), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd.:"), QStringLiteral("##0.000"), Qt::AlignRight},
         {QStringLiteral("preco"), QStringLiteral("Preço R$"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("total"), QStringLiteral("Total R$"), QStringLiteral("##0.00"), Qt::AlignRight}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    DBGrid1->setColumnWidth(1, 300);
    v->addWidget(DBGrid1, 1);

    auto* h = new QHBoxLayout;
    MemObs = new QPlainTextEdit(this);
    MemObs->setObjectName(QStringLiteral("MemObs"));
    // Tab moves on to the next field instead of being typed into the notes.
    MemObs->setTabChangesFocus(true);
    MemObs->setMaximumHeight(50);
    txtTotal = campoNomeado(this, "txtTotal");
    txtTotal->setReadOnly(true);
    // The total is only displayed; without a focus policy Tab and Enter pass over it.
    txtTotal->setFocusPolicy(Qt::NoFocus);
    txtTotal->setText(QStringLiteral("0.00"));
    txtTotal->setAlignment(Qt::AlignRight);
    h->addWidget(new QLabel(QStringLiteral("Obs.:"), this));
    h->addWidget(MemObs, 1);
    h->addWidget(new QLabel(QStringLiteral("Total  Dev:"), this));
    h->addWidget(txtTotal);
    v->addLayout(h);

    auto* b = new QHBoxLayout;
    btfinaliza = botaoNomeado(this, "btfinaliza", QStringLiteral("&Finaliza"));
    btexcluir = botaoNomeado(this, "btexcluir", QStringLiteral("&Excluir"));
    btimprimir = botaoNomeado(this, "btimprimir", QStringLiteral("&Imprimir"));
    btsair = botaoNomeado(this, "btsair", QStringLiteral("&Sair"));
    b->addStretch();
    for (QPushButton* p : {btfinaliza, btexcluir, btimprimir, btsair})
        b->addWidget(p);
    v->addLayout(b);
    resize(900, 680);

    ui::campoNumerico(txtnumero, ui::TipoNumero::Decimal);
    // Entry, finishing, deleting and printing stay closed until btabrirClick has opened a return
    // and knows its state.
    grpLivre->setEnabled(false);
    btfinaliza->setEnabled(false);
    btexcluir->setEnabled(false);
    btimprimir->setEnabled(false);

    // eventFilter sees only the widgets in this list. A field left out would get neither its key
    // rules nor its enter and exit handling through focus changes.
    for (QWidget* w : std::initializer_list<QWidget*>{txtnumero, txtdoc, txtvendedor, cboclasse, txtcodigo, txtqtd,
                                                      txtdep, txtprat, txtitem, txtnome})
        w->installEventFilter(this);
    // textEdited fires for typing only, not for setText, so code that sets the quantity itself
    // calls totalDoItem when the total must follow.
    connect(txtqtd, &QLineEdit::textEdited, this, &T_frmdevolucao::totalDoItem);
    connect(btnova, &QPushButton::clicked, this, &T_frmdevolucao::btnovaClick);
    connect(btabrir, &QPushButton::clicked, this, &T_frmdevolucao::btabrirClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmdevolucao::btexcluirClick);
    connect(btfinaliza, &QPushButton::clicked, this, &T_frmdevolucao::btfinalizaClick);
    connect(btimprimir, &QPushButton::clicked, this, &T_frmdevolucao::impressao);
    connect(btcliente, &QPushButton::clicked, this, &T_frmdevolucao::btclienteClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    // The seller picked after "Selecione um vendedor antes !": the item waiting for it goes on.
    connect(txtvendedor, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // Choices made when nobody asked for a seller are ignored; pedirVendedor raises the flag,
        // and the first valid choice lowers it.
        if (!vendedorPedido_ || i < 0)
            return;
        vendedorPedido_ = false;
        // Going back to the quantity lets its exit run again, this time with a seller in place.
        if (txtqtd->isEnabled() && !produto_.isEmpty())
            focar(txtqtd);
    });

    // Created once and kept hidden; txtdocExit opens it for each accepted document.
    docItens = new T_FrmDocItens(this);
    // A plain window, not a dialog kept above this one: "Devolver ítem" brings the return to the front
    // with the item it filled in, and writing the item brings the document's items back.
    docItens->setWindowFlags((docItens->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    docItens->hide();
}

T_frmdevolucao::~T_frmdevolucao()
{
    // A later window may have taken the pointer over, and that one must not be cleared.
    if (_frmdevolucao == this)
        _frmdevolucao = nullptr;
}

// Empty or non-numeric text gives 0. The text is read as a decimal and any fraction is cut, so
// "12.0" gives 12.
qint64 T_frmdevolucao::numero() const
{
    return txtnumero->text().trimmed().toDouble();
}

// "0" stands for a return made without a document. The entry checks compare against that text, so
// an empty field has to read the same way.
QString T_frmdevolucao::documentoTexto() const
{
    const QString d = txtdoc->text().trimmed();
    return d.isEmpty() ? QStringLiteral("0") : d;
}

// The disabled number field is itself the mark of view mode; no separate flag exists. Disabling
// txtnumero for another reason would also close the seller box and item entry.
bool T_frmdevolucao::modoVisualizacao() const
{
    return !txtnumero->isEnabled();
}

// With no field given, the focus stays where it is. With one, focar also records the request, so a
// refused Enter does not move on to the next field.
void T_frmdevolucao::aviso(const QString& texto, QChar tipo, QWidget* foco)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
    if (foco)
        focar(foco);
}

// Handlers should move the focus through here: focoPedido_ tells enterPressed that a target was
// chosen, and without it Enter would go on to the next field.
void T_frmdevolucao::focar(QWidget* w)
{
    // Recorded before setFocus because that call can run an enter handler at once, and the handler
    // may ask for yet another field; the later request then stands.
    focoPedido_ = w;
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

// In view mode it closes whatever could change the return and puts the focus on the grid.
// Otherwise it proposes the last return found for glb_ip, which is opened only when the number
// field is left.
void T_frmdevolucao::primeiraExibicao()
{
    if (modoVisualizacao()) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtcodigo, txtqtd, txtPreco, txtprecooriginal, btfinaliza,
                                                          btexcluir, pnlTopo})
            w->setEnabled(false);
        grpfinanceira->hide();
        DBGrid1->setFocus();
        return;
    }
    // Only the value "N" hides the financial box; anything else, an empty value included, shows
    // it.
    grpfinanceira->setVisible(cfDev("PerClasse") != QLatin1String("N"));
    ui::comErroMostrado([&] {
        const qint64 n = documentos::ultimaDevolucao(conDev(), glb_ip);
        txtnumero->setText(n > 0 ? QString::number(n) : QString());
    });
    txtnumero->setFocus();
    txtnumero->selectAll();
}

// If the query fails, itens_ keeps its earlier rows and the grid goes on showing them.
void T_frmdevolucao::lerItens(bool porProduto)
{
    ui::comErroMostrado([&] { itens_ = documentos::itensDevolucao(conDev(), numero(), porProduto); });
    modelo_->setDataSet(itens_);
}

// Creates a return, puts its number in the field and opens it through btabrirClick like an
// existing one. A refusal or a failed creation leaves the current number untouched.
void T_frmdevolucao::btnovaClick()
{
    if (!T_frmMensagens::Mensagem(glb_operador + QStringLiteral(", você deseja criar uma nova devolução ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // With "S" in this parameter, items may enter only through a document, so the free code entry
    // is kept closed.
    const bool soComNota = cfDev("devolucaocomnota") == QLatin1String("S");
    // This is a notice and does not stop the creation: the document number can be typed once the
    // return is open.
    if (soComNota && txtdoc->text().trimmed().isEmpty()) {
        grpLivre->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Devolução somente pelo número do documento !"), QLatin1Char('I'),
                                 {mbOk});
    }
    btimprimir->setEnabled(false);
    qint64 n = 0;
    if (!ui::comErroMostrado([&] { n = documentos::criarDevolucao(conDev(), sessaoAtual()); }))
        return;
    txtnumero->setText(QString::number(n));
    btabrirClick();
    focar(txtdoc);
    // btabrirClick has just enabled the free entry, so it has to be closed after that call and not
    // only before it.
    if (soComNota)
        grpLivre->setEnabled(false);
}

// Loads the return whose number is in txtnumero and sets every control to its state. It runs from
// the button, from leaving the number field, after a creation and before a viewing window is
// shown, so it must not rely on what was open before.
void T_frmdevolucao::btabrirClick()
{
    DataSet cab;
    if (!ui::comErroMostrado([&] { cab = documentos::cabecalhoDevolucao(conDev(), numero()); }))
        return;
    if (cab.isEmpty()) {
        aviso(QStringLiteral("Devolução não existe !"), QLatin1Char('E'), txtnumero);
        return;
    }
    lerItens();
    // A return without items may still choose its document; the first item found below fixes it.
    alterardoc = true;
    if (!modoVisualizacao()) {
        grpLivre->setEnabled(true);
        btexcluir->setEnabled(true);
        btfinaliza->setEnabled(true);
    }
    lblTitulo->setText(QStringLiteral("Devolução de produtos do Cliente"));
    // The lock left by a return opened earlier is lifted first; it is set again below only if this
    // one came from a document.
    liberarVendedor();
    if (!itens_.isEmpty()) {
        // A document number other than zero in the first row means that the seller came with the
        // sale and cannot be changed here.
        if (itens_.field(0, QStringLiteral("documento")).asInteger() != 0)
            fixarVendedorDoDocumento(itens_.field(0, QStringLiteral("vendedor")).asString());
        else
            definirVendedor(itens_.field(0, QStringLiteral("vendedor")).asString());
        // The header fields are filled from the first item row, so a return without items leaves
        // them as they were.
        txtnome->setText(itens_.field(0, QStringLiteral("cliente")).asString());
        MemObs->setPlainText(itens_.field(0, QStringLiteral("observacao")).asString());
        txtdoc->setText(QString::number(itens_.field(0, QStringLiteral("documento")).asInteger()));
        // A finished return can still be read but takes no more items, and can be neither deleted
        // nor finished again.
        if (itens_.field(0, QStringLiteral("finalizada")).asString() == QLatin1String("S")) {
            grpLivre->setEnabled(false);
            btexcluir->setEnabled(false);
            btfinaliza->setEnabled(false);
            lblTitulo->setText(QStringLiteral("Devolução de Produtos (Finalizada)"));
        }
        alterardoc = false;
    }
    Soma();
    lblNumeroDv->setText(QStringLiteral("Número: ") + QString::number(numero()));
    // Printing depends on "encerrado", a different column from the "finalizada" tested above, and
    // on there being at least one item.
    btimprimir->setEnabled(!itens_.isEmpty() &&
                           itens_.field(0, QStringLiteral("encerrado")).asString() == QLatin1String("S"));
}

// Refills the list and selects the entry by its code. The space added to the code makes it match
// whole: "01" does not pick "012 Ana", while "012" does.
void T_frmdevolucao::definirVendedor(const QString& codigo)
{
    carregarVendedores();
    const int i = txtvendedor->findText(codigo + QLatin1Char(' '), Qt::MatchStartsWith);
    if (i >= 0) {
        txtvendedor->setCurrentIndex(i);
    } else if (!codigo.trimmed().isEmpty()) {
        // A code missing from the branch's list is added as an entry of its own, so the item can
        // still be written with it.
        txtvendedor->addItem(codigo);
        txtvendedor->setCurrentIndex(txtvendedor->count() - 1);
    } else {
        txtvendedor->setCurrentIndex(-1);
    }
}

// A document without a seller gets "000". The flag set here lets txtqtdExit accept the item
// without asking for a seller, which the operator could not pick in a disabled box.
void T_frmdevolucao::fixarVendedorDoDocumento(const QString& codigo)
{
    definirVendedor(codigo.trimmed().isEmpty() ? QStringLiteral("000") : codigo);
    txtvendedor->setEnabled(false);
    vendedorDoDocumento_ = true;
}

// In view mode the box stays disabled even though the document no longer holds it.
void T_frmdevolucao::liberarVendedor()
{
    vendedorDoDocumento_ = false;
    txtvendedor->setEnabled(!modoVisualizacao());
}

// Sends the operator to the seller box and notes that an item is waiting, so that the choice
// returns to the quantity.
void T_frmdevolucao::pedirVendedor()
{
    // Asked from the document's items too ("Devolver ítem"), whose window may lie over this one: the
    // seller box must be in view where the operator is asked for it.
    raise();
    activateWindow();
    vendedorPedido_ = true;
    focar(txtvendedor); // entering the box fills it with the branch's sellers (or asks the password)
    // The enter handler does not run for every focus change, so the list may still be empty here.
    // In password mode it is not filled, because the seller must come from the password.
    if (txtvendedor->count() == 0 && cfDev("operadordigitarsenhanaprevenda") != QLatin1String("S"))
        carregarVendedores();
    // The list drops down only when nothing is chosen yet.
    if (txtvendedor->count() > 0 && txtvendedor->currentText().trimmed().isEmpty())
        txtvendedor->showPopup();
}

// The list is filled before searching, since it may never have been entered. An empty or unknown
// code leaves no class selected; unlike a seller, it is not added to the list.
void T_frmdevolucao::definirClasse(const QString& codigo)
{
    cboclasseEnter();
    const int i = codigo.trimmed().isEmpty() ? -1 : cboclasse->findText(codigo + QLatin1Char(' '), Qt::MatchStartsWith);
    cboclasse->setCurrentIndex(i);
}

// Depending on a parameter, the seller is picked from the branch's list or comes from the password
// typed.
void T_frmdevolucao::txtvendedorEnter()
{
    if (cfDev("operadordigitarsenhanaprevenda") == QLatin1String("S")) {
        // The seller is the one of the operator who types his password.
        txtvendedor->clear();
        if (!acesso::pedirLiberacao(QString(), QStringLiteral("Digite a senha para selecionar o vendedor")))
            return;
        QString vendedor;
        if (!ui::comErroMostrado([&] { vendedor = balcao::vendedorDoOperador(conDev(), glb_operadorLiberacao); }))
            return;
        // "000" counts as no seller here, although fixarVendedorDoDocumento accepts it for a
        // document.
        if (vendedor.trimmed().isEmpty() || vendedor == QLatin1String("000")) {
            aviso(QStringLiteral("Operador não tem um vendedor associado !"), QLatin1Char('I'));
            return;
        }
        // The bare code is enough, because txtitemExit takes only the first three characters of
        // the entry.
        txtvendedor->addItem(vendedor);
        txtvendedor->setCurrentIndex(0);
        focar(txtnome);
        return;
    }
    carregarVendedores();
}

// Rebuilds the list as "code name" and selects the earlier text again. If that text is no longer
// in the list, findText gives -1 and nothing stays selected.
void T_frmdevolucao::carregarVendedores()
{
    const QString atual = txtvendedor->currentText();
    QStringList l;
    ui::comErroMostrado([&] {
        const DataSet d = conDev().select(QStringLiteral("select codigo, nome from vendedores where CodigoFilial=:f "
                                                         "order by codigo"),
                                          {{QStringLiteral("f"), glb_filial}});
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                     d.field(i, QStringLiteral("nome")).asString();
    });
    txtvendedor->clear();
    txtvendedor->addItems(l);
    txtvendedor->setCurrentIndex(txtvendedor->findText(atual));
}

// Works like carregarVendedores, for the classes of the branch; definirClasse also calls it to
// have a list to search.
void T_frmdevolucao::cboclasseEnter()
{
    const QString atual = cboclasse->currentText();
    QStringList l;
    ui::comErroMostrado([&] {
        const DataSet d = conDev().select(QStringLiteral("select codigo, descricao from classe where codigofilial=:f "
                                                         "order by codigo"),
                                          {{QStringLiteral("f"), glb_filial}});
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                     d.field(i, QStringLiteral("descricao")).asString();
    });
    cboclasse->clear();
    cboclasse->addItems(l);
    cboclasse->setCurrentIndex(cboclasse->findText(atual));
}

// Checks the typed document and brings its seller, class and customer into the return, then opens
// its items. Zero means a return without a document, which goes on through the free code entry.
void T_frmdevolucao::txtdocExit()
{
    if (txtdoc->text().trimmed().isEmpty())
        txtdoc->setText(QStringLiteral("0"));
    const qint64 doc = txtdoc->text().trimmed().toLongLong();
    if (doc == 0) {
        // btfinaliza is enabled only while an open, unfinished return accepts items, so its state
        // serves as the test here.
        grpLivre->setEnabled(!modoVisualizacao() && btfinaliza->isEnabled());
        if (alterardoc)
            liberarVendedor();
        return;
    }
    // Once the return has items its document is fixed, and passing through the field must not load
    // it again.
    if (!alterardoc)
        return;
    DataSet cab;
    if (!ui::comErroMostrado([&] { cab = documentos::documento(_dm3().ConnecDm3, int(doc)); }))
        return;
    // Tested before the branch, so a reversed document gets its own message. The items window is
    // hidden so that the items of a document accepted earlier do not stay on offer.
    if (!cab.isEmpty() && cab.field(0, QStringLiteral("estornado")).asString() == QLatin1String("S")) {
        aviso(QStringLiteral("Este documento foi estornado !"), QLatin1Char('I'), txtdoc);
        docItens->hide();
        return;
    }
    // A document that does not exist and one of another branch get the same message.
    if (cab.isEmpty() || cab.field(0, QStringLiteral("codigofilial")).asString() != glb_filial) {
        aviso(QStringLiteral("Documento não pertence a esta filial !"), QLatin1Char('C'), txtdoc);
        docItens->hide();
        return;
    }
    fixarVendedorDoDocumento(cab.field(0, QStringLiteral("vendedor")).asString());
    definirClasse(cab.field(0, QStringLiteral("classe")).asString());
    txtnome->setText(cab.field(0, QStringLiteral("nome")).asString());
    // Items of a document are picked in the items window, which replaces typing a code.
    grpLivre->setEnabled(false);
    // The items window opens once the move out of the field is over, so that it keeps the focus.
    QTimer::singleShot(0, docItens, [this, doc, cab] { docItens->abrirDocumento(doc, cab); });
}

// When returns need a document and none was given, the focus goes back to the document number
// before a code can be typed.
void T_frmdevolucao::txtcodigoEnter()
{
    if (cfDev("devolucaocomnota") == QLatin1String("S") && documentoTexto() == QLatin1String("0")) {
        aviso(QStringLiteral("Configurações só aceita devolução com a nota! Escolha o número do Doc. "),
              QLatin1Char('I'), txtdoc);
        return;
    }
    txtcodigo->selectAll();
}

// Loads the product for the code, or lets the operator search for one when the field was left
// blank, and prepares a quantity of 1. Closing the search without a choice ends quietly.
void T_frmdevolucao::txtcodigoExit()
{
    if (txtcodigo->text().trimmed().isEmpty()) {
        if (auto p = produtos::servicos().escolherProduto(this, {}); p && !p->isEmpty())
            txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
        if (txtcodigo->text().trimmed().isEmpty())
            return;
    }
    const QString codigo = txtcodigo->text().trimmed();
    bool repetido = false;
    DataSet p;
    if (!ui::comErroMostrado([&] {
            // A code may appear only once in a return. The product is read only when the code is
            // new, and one guard covers both queries.
            repetido = documentos::codigoNaDevolucao(conDev(), numero(), codigo);
            if (!repetido)
                p = documentos::produtoDevolucao(conDev(), sessaoAtual(), codigo);
        }))
        return;
    if (repetido) {
        aviso(QStringLiteral("Código já lançado nesta devolução !"), QLatin1Char('E'), txtcodigo);
        return;
    }
    if (p.isEmpty()) {
        aviso(QStringLiteral("Código não encontrado !"), QLatin1Char('E'), txtcodigo);
        return;
    }
    // Set only after every check has passed: a filled produto_ is what totalDoItem, txtqtdExit and
    // txtitemExit take as an item under way.
    produto_ = p;
    // The product's stored code replaces what was typed, so the later duplicate check and the
    // written item use the same one.
    txtcodigo->setText(p.field(0, QStringLiteral("codigo")).asString());
    custo = p.field(0, QStringLiteral("custo")).asCurrency();
    customedio = p.field(0, QStringLiteral("customedio")).asCurrency();
    const Currency preco = p.field(0, QStringLiteral("precovenda")).asCurrency();
    txtprecooriginal->setText(preco.format(u"##0.00"));
    // This is the price totalDoItem multiplies; the original price is only carried along to the
    // written item.
    txtPreco->setText(documentos::precoFinanciado(preco, p.field(0, QStringLiteral("descontopromocao")).asCurrency())
                          .format(u"##0.00"));
    Label4->setText(p.field(0, QStringLiteral("descricao")).asString() + QStringLiteral("           Saldo: ") +
                    p.field(0, QStringLiteral("quantidade")).asCurrency().format(u"##0.000"));
    // "nenhuma" is kept when the product has no grid, when the lookup fails and when the operator
    // picks nothing.
    grade = QStringLiteral("nenhuma");
    bool temGrade = false;
    ui::comErroMostrado([&] { temGrade = documentos::produtoTemGrade(conDev(), txtcodigo->text(), glb_filial); });
    if (temGrade) {
        const QString g = produtos::servicos().escolherGrade(this, txtcodigo->text(), glb_filial);
        if (!g.isEmpty())
            grade = g;
    }
    txtqtd->setText(QStringLiteral("1"));
    // Needs produto_, the price and the quantity in place, so it comes after all three.
    totalDoItem();
    focar(txtqtd);
}

// Accepts the quantity and opens the destination step. It checks in order the seller, the item
// under way, a duplicate code, the sold quantity and a positive value, and stops at the first that
// fails.
void T_frmdevolucao::txtqtdExit()
{
    if (!vendedorDoDocumento_ && txtvendedor->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione um vendedor antes !"), QLatin1Char('C'));
        pedirVendedor();
        return;
    }
    if (txtcodigo->text().trimmed().isEmpty() || produto_.isEmpty())
        return;
    bool repetido = false;
    ui::comErroMostrado(
        [&] { repetido = documentos::codigoNaDevolucao(conDev(), numero(), txtcodigo->text().trimmed()); });
    if (repetido) {
        // With a document the free entry is disabled and its code field cannot take the focus, so
        // the quantity gets it instead.
        aviso(QStringLiteral("Código já lançado nesta devolução !"), QLatin1Char('C'),
              grpLivre->isEnabled() ? txtcodigo : txtqtd);
        return;
    }
    const Currency q = valorDev(txtqtd);
    // The limit applies only to a document whose sold quantity is known; zero means none is set.
    // With 3 sold, 3 passes and 4 is refused.
    if (documentoTexto() != QLatin1String("0") && qtdLinhaDocumento > Currency() && q > qtdLinhaDocumento) {
        aviso(QStringLiteral("Quantidade maior que a vendida no documento !\rVendida: ") +
                  qtdLinhaDocumento.format(u"##0.000") + QStringLiteral("   Informada: ") + q.format(u"##0.000"),
              QLatin1Char('C'), txtqtd);
        return;
    }
    // Zero, a negative number and unreadable text all end here, since valorDev turns the last into
    // zero.
    if (q <= Currency()) {
        focar(txtqtd);
        return;
    }
    // The whole quantity is proposed for the deposit: 5 starts as 5.00 there and 0.00 on the
    // shelves.
    txtdep->setText(q.format(u"##0.00"));
    txtprat->setText(QStringLiteral("0.00"));
    grpDestino->show();
    focar(txtdep);
}

// Works out the split from the quantity and the deposit figure, then rewrites both boxes so they
// show the split that will be stored.
void T_frmdevolucao::txtdepExit()
{
    const documentos::Destino d = documentos::destinoPeloDeposito(valorDev(txtqtd), valorDev(txtdep));
    txtdep->setText(d.deposito.format(u"##0.00"));
    txtprat->setText(d.prateleiras.format(u"##0.00"));
}

// Does the same from the shelves figure, and then closes the destination step and moves to the
// item's total.
void T_frmdevolucao::txtpratExit()
{
    const documentos::Destino d = documentos::destinoPelasPrateleiras(valorDev(txtqtd), valorDev(txtprat));
    txtdep->setText(d.deposito.format(u"##0.00"));
    txtprat->setText(d.prateleiras.format(u"##0.00"));
    // Hiding the group that holds the focus makes Qt move it, so the focus for the total is set
    // after this.
    grpDestino->hide();
    totalDoItem();
    focar(txtitem);
}

// Makes room for the next item; seller, customer, class and document stay because they serve the
// whole return.
void T_frmdevolucao::limparItem()
{
    for (QLineEdit* e : {txtcodigo, txtPreco, txtprecooriginal})
        e->clear();
    txtqtd->setText(QStringLiteral("1"));
    txtitem->setText(QStringLiteral("0.00"));
    Label4->clear();
    // With no product loaded, leaving the quantity or the total does nothing, so the item just
    // written is not written twice.
    produto_ = DataSet();
    // The sold quantity of one item must not limit the next.
    qtdLinhaDocumento = Currency();
}

// Multiplies quantity by the financed price and rounds to cents: 0.333 at 10.00 gives 3.33.
// Without a product it leaves the total alone.
void T_frmdevolucao::totalDoItem()
{
    if (produto_.isEmpty())
        return;
    txtitem->setText((valorDev(txtqtd) * valorDev(txtPreco)).rounded(2).format(u"##0.00"));
}

// Last step of an item: collects the fields into one record, writes it and prepares the window for
// the next. On a failure or a refusal the fields keep their contents.
void T_frmdevolucao::txtitemExit()
{
    if (txtcodigo->text().trimmed().isEmpty() || produto_.isEmpty())
        return;
    const Currency q = valorDev(txtqtd);
    const Currency totalItem = valorDev(txtitem);
    documentos::ItemDevolucao i;
    i.numero = numero();
    i.codigo = txtcodigo->text().trimmed();
    i.produto = produto_.field(0, QStringLiteral("descricao")).asString();
    i.quantidade = q;
    // The total can be typed over, so the unit price is worked back from it: 10.00 for 3 gives
    // 3.33. A zero quantity or total falls back on the price shown, which also avoids dividing by
    // zero.
    i.preco = (q > Currency() && totalItem > Currency()) ? (totalItem / q).rounded(2) : valorDev(txtPreco);
    i.precooriginal = valorDev(txtprecooriginal);
    i.customedio = customedio;
    i.custo = custo;
    // Entries begin with the code, so "012 Ana" gives "012"; the class below takes four characters
    // in the same way.
    i.vendedor = txtvendedor->currentText().left(3);
    i.cliente = txtnome->text();
    i.classe = cboclasse->currentText().left(4);
    i.documento = documentoTexto().toLongLong();
    i.grade = grade;
    i.deposito = valorDev(txtdep);
    i.prateleiras = valorDev(txtprat);
    bool feito = false;
    if (!ui::comErroMostrado([&] { feito = documentos::incluirItemDevolucao(conDev(), sessaoAtual(), i); }))
        return;
    // False means the return was already used and the item was not added, which is different from
    // a database error, shown by the guard above.
    if (!feito) {
        aviso(QStringLiteral("Devolução já utilizada, não pode ser alterada !"), QLatin1Char('E'));
        return;
    }
    lerItens();
    // The return now has an item, so its document number is locked against typing and reloading.
    alterardoc = false;
    Soma();
    limparItem();
    // While the document's items are open, the operator goes back to them for the next one;
    // otherwise the next code is typed here.
    if (docItens->isVisible()) {
        docItens->raise();
        docItens->activateWindow();
        // Noted by hand as focar would do; without it enterPressed would move the focus away from
        // the grid.
        focoPedido_ = docItens->DBGrid1;
        docItens->DBGrid1->setFocus();
    } else {
        focar(txtcodigo);
    }
}

// Applies the key rules of each field and turns focus changes into the enter and exit handlers.
// Returning true swallows the key, so the field never receives it.
bool T_frmdevolucao::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == txtcodigo && k->key() == Qt::Key_F2) {
            // The search only fills in the code; the product is loaded when the field is left.
            if (auto p = produtos::servicos().escolherProduto(this, {}); p && !p->isEmpty())
                txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
            return true;
        }
        if (watched == txtnome && k->key() == Qt::Key_F3) {
            btclienteClick();
            return true;
        }
        // The seller is picked from the list, never typed: printable keys are dropped, while the arrows, Page
        // Up/Down, Home/End and F4 still move through the list and open it.
        if (watched == txtvendedor && !k->text().isEmpty() && k->text().at(0).isPrint())
            return true;
        // Only digits, comma, dot and Backspace are typed here, and nothing at all once the
        // document is fixed. Keys that carry no text, such as the arrows, pass.
        if (watched == txtdoc && !k->text().isEmpty() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
            const QChar ch = k->text().at(0);
            if (!alterardoc ||
                !(ch.isDigit() || ch == QLatin1Char(',') || ch == QLatin1Char('.') || k->key() == Qt::Key_Backspace))
                return true;
        }
        // Products whose unit is "UNI" are counted whole: the comma is dropped, so "1,5" cannot be
        // typed.
        if (watched == txtqtd && !produto_.isEmpty() && !k->text().isEmpty() && k->key() != Qt::Key_Return &&
            k->key() != Qt::Key_Enter && k->key() != Qt::Key_Backspace &&
            produto_.field(0, QStringLiteral("unidade")).asString().trimmed().toUpper() == QLatin1String("UNI") &&
            !k->text().at(0).isDigit())
            return true;
        // With a document the total cannot be typed over, so it keeps following quantity and
        // price.
        if (watched == txtitem && documentoTexto() != QLatin1String("0") && !k->text().isEmpty() &&
            k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && k->key() != Qt::Key_Tab)
            return true;
    } else if ((tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) && ui::Form::focoEntreCampos(event) &&
               isVisible()) {
        if (tipo == QEvent::FocusIn) {
            if (watched == txtvendedor)
                txtvendedorEnter();
            else if (watched == cboclasse)
                cboclasseEnter();
            else if (watched == txtcodigo)
                txtcodigoEnter();
            else if (watched == txtqtd)
                txtqtd->selectAll();
        } else {
            // enterPressed has already run the exit when saindo_ is set, and the focus change that
            // follows must not run it again. Qt has already updated focusWidget when FocusOut
            // arrives, so it gives the field being entered.
            if (!saindo_)
                sairDe(qobject_cast<QWidget*>(watched), QApplication::focusWidget());
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Chooses the exit handler for a field, except when the focus goes to a control that should not
// trigger it. True means that a handler ran, even if it refused the input.
bool T_frmdevolucao::sairDe(QWidget* campo, QWidget* destino)
{
    const auto para = [&](std::initializer_list<QWidget*> l) {
        // A null destination matches no exception, so Enter always runs the field's handler.
        return destino && std::find(l.begin(), l.end(), destino) != l.end();
    };
    // The open button loads the return by itself and the new button replaces the number, so
    // leaving the field for either must not open it first.
    if (campo == txtnumero && !para({btsair, btnova, btabrir}))
        btabrirClick();
    else if (campo == txtdoc && !para({DBGrid1, btsair}))
        txtdocExit();
    else if (campo == txtcodigo &&
             !para({txtvendedor, txtdoc, txtnome, txtentrada, txtabatimento, DBGrid1, btfinaliza, btsair}))
        txtcodigoExit();
    else if (campo == txtqtd && !para({btsair, btexcluir, DBGrid1}))
        txtqtdExit();
    else if (campo == txtdep)
        txtdepExit();
    else if (campo == txtprat)
        txtpratExit();
    else if (campo == txtitem)
        txtitemExit();
    else
        return false;
    return true;
}

// Enter runs the exit handler before any focus moves, then goes to the next field unless the
// handler asked for one of its own.
bool T_frmdevolucao::enterPressed(QWidget* focused)
{
    focoPedido_ = nullptr;
    bool tratado = false;
    {
        // Stays set through focusNextChild too, whose FocusOut would run the same handler again,
        // and is restored when the block ends, even on an exception.
        const QScopedValueRollback<bool> s(saindo_, true);
        tratado = sairDe(focused, nullptr);
        if (tratado && !focoPedido_)
            focusNextChild();
    }
    // Widgets without an exit handler get the base form's treatment of Enter.
    return tratado || ui::Form::enterPressed(focused);
}

namespace documentos {

// The window lives only for this call and is destroyed when showModal returns.
void abrirDevolucao(QWidget* pai)
{
    T_frmdevolucao f(pai);
    f.showModal();
}

// Shows an existing return read-only. The number is set first because btabrirClick reads it, and
// the field is disabled before that call because this is what puts the window in view mode.
void verDevolucao(QWidget* pai, int numero, bool semItem)
{
    T_frmdevolucao f(pai);
    f.txtnumero->setText(QString::number(numero));
    f.txtnumero->setEnabled(false);
    if (semItem)
        f.txtitem->setEnabled(false);
    f.btabrirClick();
    f.showModal();
}

} // namespace documentos
