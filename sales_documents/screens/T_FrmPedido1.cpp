// The counter-sale screen: its controls, its opening and the running total; the moves between the
// entry fields run their enter and exit steps.

#include "sales_documents/screens/T_FrmPedido1.h"
#include "sales_documents/screens/T_frmdevolucao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "fiscal/Servicos.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/CliqueNaSaida.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/VendaAtual.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

// A QPointer turns null by itself when the form is destroyed, so readers must test it before use.
// The constructor fills it as its last step, once the widgets exist.
QPointer<T_FrmPedido1> _FrmPedido1;

namespace {

// The parent owns the field and frees it. The object name repeats the member's name, so the field
// can be found by name.
QLineEdit* campoEntrada(QWidget* pai, const char* nome, const QString& texto = QString())
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// In a dialog Qt lets Enter press an auto-default button; turning that off keeps Enter for the
// entry fields.
QPushButton* botaoEntrada(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the widgets but loads no sale data. What depends on preVenda waits for
// primeiraExibicao(), because that member is set after construction.
T_FrmPedido1::T_FrmPedido1(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_FrmPedido1"));
    setWindowTitle(QStringLiteral("Venda de balcão"));
    setFocusColouring(true);
    // A1: a sizeable tool window when the workstation prints straight to the port, else maximised.
    if (parametrosAtuais().ecf.texto(QStringLiteral("usargerenciador")) == QLatin1String("N")) {
        // Set before the window is shown, as changing a window flag hides a widget that is already
        // visible.
        setWindowFlag(Qt::Tool);
        resize(1000, 680);
    } else {
        setWindowState(Qt::WindowMaximized);
    }
    montarEntrada();
    montarPaineis();
    montarManutencao();
    _FrmPedido1 = this;
}

T_FrmPedido1::~T_FrmPedido1() = default;

// Stacks the title, entry row, grid with its button column, and footer in one root layout, then
// sets the Tab order, the event filter and the click handlers. Qt parents own all the widgets, so
// nothing is deleted by hand.
void T_FrmPedido1::montarEntrada()
{
    auto* raiz = new QVBoxLayout(this);
    Label34 = new QLabel(QStringLiteral("V E N D A   ( NFe )"), this);
    Label34->setObjectName(QStringLiteral("Label34"));
    QFont f = Label34->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    Label34->setFont(f);
    raiz->addWidget(Label34);

    pnlEntrada = new QFrame(this);
    auto* g = new QGridLayout(pnlEntrada);
    txtvendedor = new QComboBox(pnlEntrada);
    txtvendedor->setObjectName(QStringLiteral("txtvendedor"));
    txtvendedor->setEditable(true);
    // A seller typed by hand must not join the list, which has to keep matching vendedores_.
    txtvendedor->setInsertPolicy(QComboBox::NoInsert);
    txtcodigo = campoEntrada(pnlEntrada, "txtcodigo");
    txtcodigo->setMaxLength(20);
    txtqtd = campoEntrada(pnlEntrada, "txtqtd", QStringLiteral("0.00"));
    txtdesc = campoEntrada(pnlEntrada, "txtdesc", QStringLiteral("0.00"));
    txtpreco = campoEntrada(pnlEntrada, "txtpreco", QStringLiteral("0.00"));
    txttotal = campoEntrada(pnlEntrada, "txttotal", QStringLiteral("0.00"));
    // Starts disabled, and a disabled widget takes no focus, so Tab passes over it while it stays
    // so.
    txttotal->setEnabled(false);
    for (QLineEdit* e : {txtqtd, txtdesc, txtpreco, txttotal}) {
        e->setAlignment(Qt::AlignRight);
        ui::Form::makeAmountField(e);
        ui::campoNumerico(e, ui::TipoNumero::Decimal);
    }
    // The order of the pairs sets the grid columns, 0 for the seller to 5 for the total. Label6
    // spans six columns below to match, so a new pair means widening it.
    const std::pair<QString, QWidget*> campos[] = {
        {QStringLiteral("Vendedor:"), txtvendedor}, {QStringLiteral("Código:"), txtcodigo},
        {QStringLiteral("Qtd.:"), txtqtd},          {QStringLiteral("Desc. %:"), txtdesc},
        {QStringLiteral("Preço R$:"), txtpreco},    {QStringLiteral("Total R$:"), txttotal},
    };
    int col = 0;
    for (const auto& [rotulo, w] : campos) {
        g->addWidget(new QLabel(rotulo, pnlEntrada), 0, col);
        g->addWidget(w, 1, col);
        ++col;
    }
    // Alt+P as ever, with a caption that says what the box does.
    Chkopcao = new QCheckBox(QStringLiteral("Cu&pom fiscal"), pnlEntrada);
    Chkopcao->setObjectName(QStringLiteral("Chkopcao"));
    Chkopcao->setToolTip(QStringLiteral("Marcado: os itens são registrados na impressora fiscal"));
    chkbarra = new QCheckBox(QStringLiteral("Cod.&Barra"), pnlEntrada);
    chkbarra->setObjectName(QStringLiteral("chkbarra"));
    chkitem = new QCheckBox(QStringLiteral("Permitir &Itens em duplicidade"), pnlEntrada);
    chkitem->setObjectName(QStringLiteral("chkitem"));
    chkHistorico = new QCheckBox(QStringLiteral("&Histórico"), pnlEntrada);
    chkHistorico->setObjectName(QStringLiteral("chkHistorico"));
    // Click focus keeps the boxes out of the Tab chain, so Tab walks from one entry field to the
    // next. The grid and the side buttons are set the same way.
    for (QCheckBox* c : {Chkopcao, chkbarra, chkitem, chkHistorico})
        c->setFocusPolicy(Qt::ClickFocus);
    g->addWidget(Chkopcao, 2, 0);
    g->addWidget(chkbarra, 2, 1);
    g->addWidget(chkitem, 2, 2, 1, 2);
    g->addWidget(chkHistorico, 2, 4);
    Label6 = new QLabel(pnlEntrada);
    Label6->setObjectName(QStringLiteral("Label6"));
    g->addWidget(Label6, 3, 0, 1, 6);
    raiz->addWidget(pnlEntrada);

    auto* meio = new QHBoxLayout;
    grdItens = new QTableView(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    modelo_ = new DataSetModel(this);
    // The first text of each column is the field name looked up in the data set that soma() hands
    // over, so it must follow the names there. Quantities show three decimals, 1.5 as 1.500, and
    // amounts two.
    modelo_->setColumns(
        {{QStringLiteral("nrcontrole"), QStringLiteral(" ")},
         {QStringLiteral("codigo"), QStringLiteral("Cód.:")},
         {QStringLiteral("produto"), QStringLiteral("Produto")},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.000"), Qt::AlignRight},
         {QStringLiteral("descontoperc"), QStringLiteral("Desc %"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("preco"), QStringLiteral("Preço R$"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("total"), QStringLiteral("Total R$:"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("codigobarras"), QStringLiteral("Cod.Barras")},
         {QStringLiteral("classe"), QStringLiteral("Class.:")},
         {QStringLiteral("icms"), QStringLiteral("ICMS")}});
    grdItens->setModel(modelo_);
    ui::setupGrid(grdItens);
    // The grid is for viewing and choosing whole rows; typing in a cell would change the display
    // without passing through the sale's own steps.
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setFocusPolicy(Qt::ClickFocus);
    meio->addWidget(grdItens, 1);

    pnlDireita = new QFrame(this);
    auto* d = new QVBoxLayout(pnlDireita);
    btfinalizar = botaoEntrada(pnlDireita, "btfinalizar", QStringLiteral("&Finalizar "));
    bitdescger = botaoEntrada(pnlDireita, "bitdescger", QStringLiteral("Desconto &Gerencial"));
    bitdescger->setToolTip(QStringLiteral("Apenas Gerente tem permissão para fazer este desconto. Desconto sem "
                                          "restrição de configurações."));
    BitBtn4 = botaoEntrada(pnlDireita, "BitBtn4", QStringLiteral("Obs. / Endereço de entrega"));
    btlimpar = botaoEntrada(pnlDireita, "btlimpar", QStringLiteral("&Excluir todos os itens"));
    bitdesconto = botaoEntrada(pnlDireita, "bitdesconto", QStringLiteral("&Limpar descontos"));
    btMaximo = botaoEntrada(pnlDireita, "btMaximo", QStringLiteral("&Desconto Máximo"));
    btMaximo->setToolTip(QStringLiteral("Acrescenta o desconto máximo de acordo com o cadastro de produtos do campo "
                                        "máx. desconto"));
    SpdInserirCPF = botaoEntrada(pnlDireita, "SpdInserirCPF", QStringLiteral("Inserir CPF no cupom fiscal"));
    btnHistoricoCompra = botaoEntrada(pnlDireita, "btnHistoricoCompra", QStringLiteral("Ver Histórico Compra"));
    btnHistoricoCompra->setToolTip(
        QStringLiteral("Usuário precisa está habilidado para ver histórico (Conf. Aba Vendas e Pré-vendas)"));
    BitBtn1 = botaoEntrada(pnlDireita, "BitBtn1", QStringLiteral("Importar Pré-venda"));
    btnPreVendaExterna = botaoEntrada(pnlDireita, "btnPreVendaExterna", QStringLiteral("Importar Pré-venda Externa"));
    bitsair = botaoEntrada(pnlDireita, "bitsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btfinalizar, bitdescger, BitBtn4, btlimpar, bitdesconto, btMaximo, SpdInserirCPF,
                           btnHistoricoCompra, BitBtn1, btnPreVendaExterna, bitsair}) {
        b->setFocusPolicy(Qt::ClickFocus);
        d->addWidget(b);
    }
    d->addStretch();
    meio->addWidget(pnlDireita);
    raiz->addLayout(meio, 1);

    pnlRodape = new QFrame(this);
    auto* r = new QHBoxLayout(pnlRodape);
    Label9 = new QLabel(pnlRodape);
    Label10 = new QLabel(pnlRodape);
    lblCliente = new QLabel(pnlRodape);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    txtsoma = new QLabel(QStringLiteral("0.00"), pnlRodape);
    txtsoma->setObjectName(QStringLiteral("txtsoma"));
    QFont fs = txtsoma->font();
    fs.setPointSize(fs.pointSize() + 8);
    fs.setBold(true);
    txtsoma->setFont(fs);
    r->addWidget(new QLabel(QStringLiteral("F1- Ajuda"), pnlRodape));
    r->addWidget(Label9);
    r->addWidget(Label10);
    r->addWidget(lblCliente, 1);
    r->addWidget(new QLabel(QStringLiteral("Sub-Total R$:"), pnlRodape));
    r->addWidget(txtsoma);
    raiz->addWidget(pnlRodape);

    // The chain follows the order in which an item is typed: seller, code, quantity, discount,
    // price, total.
    setTabOrder(txtvendedor, txtcodigo);
    setTabOrder(txtcodigo, txtqtd);
    setTabOrder(txtqtd, txtdesc);
    setTabOrder(txtdesc, txtpreco);
    setTabOrder(txtpreco, txttotal);
    // Without the filter a field would get neither its enter and exit steps nor the sale keys, as
    // both run from eventFilter(). The casts give the list one common element type.
    for (QWidget* w :
         {static_cast<QWidget*>(txtvendedor), static_cast<QWidget*>(txtcodigo), static_cast<QWidget*>(txtqtd),
          static_cast<QWidget*>(txtdesc), static_cast<QWidget*>(txtpreco), static_cast<QWidget*>(txttotal)})
        w->installEventFilter(this);

    connect(btfinalizar, &QPushButton::clicked, this, [this] { btfinalizarClick(); });
    connect(bitdescger, &QPushButton::clicked, this, [this] { bitdescgerClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { importarPreVenda(false); });
    connect(bitsair, &QPushButton::clicked, this, [this] { bitsairClick(); });
    // activated comes from a user's choice and not from setCurrentIndex(), so the preselection in
    // primeiraExibicao() writes nothing. The first three characters are the seller's code: "012
    // Maria" stores "012".
    connect(txtvendedor, qOverload<int>(&QComboBox::activated), this, [this](int) {
        // A seller picked in the list goes into the sale's rows at once.
        if (txtvendedor->isEnabled())
            ui::comErroMostrado(
                [&] { balcao::gravarVendedor(pos::conexaoVendas(), glb_ip, txtvendedor->currentText().left(3)); });
    });
}

// Adapts the built form to the kind of sale, the operator's rights and the printer, then loads
// sellers and total and picks the first field. preVenda must already have its value.
void T_FrmPedido1::primeiraExibicao()
{
    // A1: the pre-sale's title and grid colour.
    if (preVenda) {
        Label34->setText(QStringLiteral("PRÉ-VENDAS - NFe"));
        Label34->setStyleSheet(QStringLiteral("color: red;"));
        grdItens->setStyleSheet(QStringLiteral("QTableView { background-color: #95E0DA; }"));
        setWindowTitle(QStringLiteral("PRÉ-VENDAS - NFe"));
    }
    // A2.
    if (glb_PAF)
        Chkopcao->hide();
    // Unchecked as well as disabled, otherwise a tick set earlier would stay in force with no way
    // to remove it.
    if (!acesso::temDireito(QStringLiteral("venitenscodigoduplos"))) {
        chkitem->setChecked(false);
        chkitem->setEnabled(false);
    }
    // The day comes from glb_data and the time of day from the clock, so the label shows the
    // program's working date even if the clock has another.
    Label9->setText(QDateTime(glb_data, relogio::agora().time()).toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    Chkopcao->setChecked(temImpressora());
    if (temImpressora())
        bitdescger->setEnabled(false);
    // Discounts are changed on rows the printer has not sold; the consumer's document goes to a printer.
    bitdesconto->setEnabled(!temImpressora());
    btMaximo->setEnabled(!temImpressora());
    SpdInserirCPF->setVisible(temImpressora());
    // The cash-desk backgrounds kept as BMP become JPEG.
    converterLogos();
    setSeparadorDecimal(QLatin1Char('.'));
    DataEnt->setDate(glb_data);
    // If the query fails the error is shown and the screen still opens; the seller box then holds
    // whatever vendedores_ had before, which is nothing on a fresh form.
    ui::comErroMostrado([&] { vendedores_ = balcao::vendedores(pos::conexaoVendas(), glb_filial); });
    txtvendedor->clear();
    txtvendedor->addItems(vendedores_);
    Label10->setText(QStringLiteral("Operador: ") + glb_operador);
    // Runs before the seller is chosen: with no item in the sale it enables the seller box, which
    // may be given the focus below.
    soma();
    QString vendedor;
    ui::comErroMostrado([&] {
        vendedor = pos::conexaoVendas()
                       .scalar(QStringLiteral("select codigovendedor from senhas where operador=:o"),
                               {{QStringLiteral("o"), glb_operador}})
                       .toString()
                       .trimmed();
    });
    // "000" stands for an operator without a seller of their own, so it is treated like an empty
    // code and the seller is asked for.
    if (vendedor == QLatin1String("000"))
        vendedor.clear();
    // Filling an empty combo box makes Qt select its first entry. Without this reset the first
    // seller in the list would appear chosen.
    txtvendedor->setCurrentIndex(-1);
    if (!vendedor.isEmpty()) {
        // The added space makes the code match whole: "012" finds "012 Maria", while a short "01"
        // does not match that entry. A code that is not in the list is still shown as text.
        const int i = txtvendedor->findText(vendedor + QLatin1Char(' '), Qt::MatchStartsWith);
        if (i >= 0)
            txtvendedor->setCurrentIndex(i);
        else
            txtvendedor->setEditText(vendedor);
        txtcodigo->setFocus();
    } else {
        txtvendedor->setEditText(QString());
        txtvendedor->setFocus();
    }
    codCliente = 0;
    // Started last, when the seller, the total and the customer code have their opening values.
    Timer1->start();
}

// Rereads the sale's rows and refreshes the grid, the total and the sums kept in members. A
// proximoItem of zero or less means the caller does not know the next item number, and it is read
// from the coupon's state.
void T_FrmPedido1::soma(int proximoItem)
{
    DataSet itens;
    int proximo = proximoItem;
    // The rows go into a local first, so a failed read leaves the grid, the total and the sums as
    // they were, still agreeing with one another.
    if (!ui::comErroMostrado([&] {
            Connection& c = pos::conexaoVendas();
            itens = pos::itensVenda(c, glb_ip);
            if (proximo <= 0)
                proximo = pos::estadoCupom(c, glb_ip).proximoItem;
        }))
        return;
    const balcao::Resumo r = balcao::resumir(itens, proximo);
    modelo_->setDataSet(itens);
    // Has to follow setDataSet(), which has just replaced the rows that were in order.
    ordenarItens();
    txtsoma->setText(r.totalcupom.format(u"##0.00"));
    totalsemencargos = r.totalsemencargos;
    encargos = r.encargos;
    desconto = r.desconto;
    descontoitem = r.descontoitem;
    nitens = r.nitens;
    // The seller box is open again while the sale has no item.
    if (itens.isEmpty())
        txtvendedor->setEnabled(true);
}

// Reads the total back from the label, so it is as recent as the last successful soma() and
// carries the two decimals shown there.
Currency T_FrmPedido1::total() const
{
    return Currency::fromString(txtsoma->text().trimmed());
}

// Accepts a comma or a point: "2,5" and "2.5" both give 2.5. Blank or unreadable text gives zero,
// so callers see it as a missing amount and not as an error.
Currency T_FrmPedido1::valor(const QLineEdit* e) const
{
    return Currency::parse(e->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.'))).value_or(Currency());
}

// Selecting the text lets the next code typed or scanned replace the old one.
void T_FrmPedido1::voltarAoCodigo()
{
    txtcodigo->setFocus();
    txtcodigo->selectAll();
}

// Useful inside an exit step: Qt has already moved the focus when FocusOut is delivered, so
// focusWidget() names the field being entered and not the one being left.
bool T_FrmPedido1::focoFoiPara(std::initializer_list<QWidget*> destinos) const
{
    QWidget* f = QApplication::focusWidget();
    for (QWidget* d : destinos)
        if (f == d)
            return true;
    return false;
}

// Called by eventFilter() when a field gains the focus. A widget with no branch here has no enter
// step, and nothing happens.
void T_FrmPedido1::entrarEm(QWidget* campo)
{
    if (campo == txtcodigo)
        txtcodigoEnter();
    else if (campo == txtqtd)
        txtqtdEnter();
    else if (campo == txtpreco) {
        // A price makes no sense without a quantity, so the focus is sent back to txtqtd while
        // that is zero or less.
        if (valor(txtqtd) <= Currency())
            txtqtd->setFocus();
        else
            txtpreco->selectAll();
    } else if (campo == txtentrada)
        txtentradaEnter();
    else if (campo == cboclasse)
        cboclasseEnter();
}

// Counterpart of entrarEm(), called inside conferirSaida() with saindo_ set. A step may move the
// focus itself, to another field or back to this one.
void T_FrmPedido1::sairDe(QWidget* campo)
{
    if (campo == txtcodigo)
        txtcodigoExit();
    else if (campo == txtqtd)
        txtqtdExit();
    else if (campo == qtdAtacado)
        qtdAtacadoExit();
    else if (campo == txttotal)
        txttotalExit();
    else if (campo == txtdesc)
        txtdescExit();
    else if (campo == txtpreco)
        txtprecoExit();
    else if (campo == txtvendedor)
        txtvendedorExit();
    else if (campo == txtentrada)
        txtentradaExit();
    else if (campo == cboclasse)
        cboclasseExit();
}

// One filter does two jobs: focus changes run the enter and exit steps, and key presses run the
// sale's shortcuts. Returning true swallows the key; focus events go on to the base class, as the
// widgets need them for the cursor and colouring.
bool T_FrmPedido1::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    const QEvent::Type tipo = event->type();
    if (w && (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) && ui::Form::focoEntreCampos(event) && isVisible() &&
        !gravando_) {
        if (tipo == QEvent::FocusIn) {
            // During an exit step a new focus is merely recorded, so the enter step of the field
            // it jumps to does not run inside it. Coming back to the field already current does
            // not repeat its enter step either.
            if (!saindo_ && w != campoAtual_) {
                campoAtual_ = w;
                entrarEm(w);
            }
            campoAtual_ = w;
        } else if (w == campoAtual_ && !saindo_) {
            // Cleared before the exit step, not after: a setFocus() inside that step raises a
            // FocusIn that records the new field here, and a later clearing would lose it.
            campoAtual_ = nullptr;
            // The rollback restores saindo_ even if the exit step throws; left at true, it would
            // silence the enter and exit steps from then on.
            const QScopedValueRollback<bool> s(saindo_, true);
            // A click on a button that left the field goes on after the field's message or question,
            // unless the field took the focus back to be mended.
            ui::conferirSaida(event, [this, w] {
                sairDe(w);
                // False means the field has taken the focus back, and the click that caused the
                // exit is then dropped.
                return QApplication::focusWidget() != w;
            });
        }
    } else if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int key = k->key();
        // Gets the first look at each key; the shortcuts below see what it did not take.
        if (teclaDaVenda(watched, key, k->modifiers()))
            return true;
        // Placed before the tests on watched, so it works from any field under this filter. The
        // true sets it apart from BitBtn1, which passes false.
        if (key == Qt::Key_F10) {
            importarPreVenda(true);
            return true;
        }
        if ((watched == txtcodigo || watched == txtvendedor) && key == Qt::Key_F9) {
            // F9: a product return beside the sale.
            documentos::abrirDevolucao(this);
            return true;
        }
        if (watched == txtcodigo && key == Qt::Key_PageUp) {
            // C: PgUp finishes the sale (the seller first).
            if (!btfinalizar->isEnabled() || total().isZero())
                return true;
            // The seller may stay blank in one case: a pre-sale whose setting is something other
            // than "N". An ordinary sale, or a pre-sale with "N", stops here and sends the focus
            // to the seller box.
            const QString vendedor = txtvendedor->currentText().trimmed();
            if (vendedor.isEmpty() && (!preVenda || parametrosAtuais().cf.texto(QStringLiteral(
                                                        "operadordigitarsenhanaprevenda")) == QLatin1String("N"))) {
                T_frmMensagens::Mensagem(balcao::textoEscolhaVendedor(txtvendedor->count() == 0), QLatin1Char('I'),
                                         {mbOk});
                txtvendedor->setFocus();
                return true;
            }
            btfinalizarClick();
            // The down payment goes back to zero unless the pnljuros panel is open, as its value
            // is then still in use. soma() follows to show the rows as the finishing step left
            // them.
            if (!pnljuros->isVisible())
                txtentrada->setText(QStringLiteral("0.00"));
            soma();
            return true;
        }
        // With items already in the sale, PgUp or Enter on a filled seller box finishes it. With a
        // zero total the key passes on as usual.
        if (watched == txtvendedor && (key == Qt::Key_PageUp || key == Qt::Key_Return || key == Qt::Key_Enter) &&
            !txtvendedor->currentText().trimmed().isEmpty() && total() > Currency()) {
            {
                // The exit step is called by hand, under the same flag as in a real exit, so focus
                // moves inside it start no other step. The inner block ends before
                // btfinalizarClick(), where those steps must work again.
                const QScopedValueRollback<bool> s(saindo_, true);
                txtvendedorExit();
            }
            // Looks for a list entry that starts with the typed code and a space: "012" is tried
            // as "^012 ", escaped so that punctuation counts literally. If none is found and the
            // focus is still in the box, the key is swallowed and the sale stays open.
            if (QApplication::focusWidget() == txtvendedor && txtvendedor->currentText().trimmed().size() >= 3 &&
                vendedores_
                    .filter(QRegularExpression(QStringLiteral("^") +
                                               QRegularExpression::escape(txtvendedor->currentText().left(3)) +
                                               QStringLiteral(" ")))
                    .isEmpty())
                return true;
            // The seller's exit step has just run; with no current field, the focus leaving the
            // box does not run it a second time.
            campoAtual_ = nullptr;
            btfinalizarClick();
            return true;
        }
        // Typing a code while the sale has one item opens the seller box again. Keys without text,
        // such as the arrows, do not count, and the key itself still reaches the field.
        if (watched == txtcodigo && txtcodigo->isEnabled() && nitens == 1 && !k->text().isEmpty())
            txtvendedor->setEnabled(true);
        if ((watched == txtqtd || watched == txtdesc || watched == txtpreco) && key == Qt::Key_Escape) {
            // Esc gives up the item: the field goes back to zero and the code is next.
            qobject_cast<QLineEdit*>(watched)->setText(QStringLiteral("0.00"));
            // Forgetting the current field first lets the focus leave without its exit step, which
            // would otherwise process the item being given up.
            campoAtual_ = nullptr;
            voltarAoCodigo();
            return true;
        }
        // For a product sold by "UNI", "3" passes while a comma or point is swallowed, so 1,5
        // cannot be typed. Keys with no text, and the listed editing keys, go through.
        if (watched == txtqtd && !produto_.isEmpty() &&
            produto_.field(0, QStringLiteral("unidade")).asString().trimmed().toUpper() == QLatin1String("UNI")) {
            // Whole units only.
            const QString t = k->text();
            if (!t.isEmpty() && !t.at(0).isDigit() && key != Qt::Key_Backspace && key != Qt::Key_Return &&
                key != Qt::Key_Enter && key != Qt::Key_Tab)
                return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// The confirmation is dropped along with the fields, so one given for the old address does not
// carry over to the next. Index -1 leaves both lists with nothing chosen.
void T_FrmPedido1::limparEntregaTela()
{
    for (QLineEdit* e : {txtrecebedor, txtendent, txtnument, txtbaient, TxtCep, txtcidadeent})
        e->clear();
    txtentrega->clear();
    cbohora->setCurrentIndex(-1);
    TxtEstado->setCurrentIndex(-1);
    entregaConfirmada = false;
}

namespace documentos {

// The form lives on the stack for as long as showModal() runs, and its destruction turns
// _FrmPedido1 null. preVenda is set before showing because primeiraExibicao() takes the titles and
// the grid colour from it.
void AbrirVendaBalcao(QWidget* pai, bool preVenda)
{
    T_FrmPedido1 f(pai);
    f.preVenda = preVenda;
    f.showModal();
}

} // namespace documentos
