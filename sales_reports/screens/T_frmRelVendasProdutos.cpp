/*
 * Builds the filter window of the sales report and keeps its controls consistent with one another.
 * montar creates the widgets and their connections, primeiraExibicao sets the dates and the
 * branch, and eventFilter reloads a box's list when it gains the focus, each list through its own
 * carregar method. Several lists depend on the branch or group text, so that text has to be set
 * before they load. Signals are blocked during refills so that the connected rules react to the
 * operator and not to the reload.
 */
#include "sales_reports/screens/T_frmRelVendasProdutos.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "customers/Servicos.h"
#include "products/Servicos.h"
#include "sales_reports/ListasVendas.h"
#include "sales_reports/screens/T_frmquery.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

Connection& conexaoRelatorio()
{
    return _dm().ConnecDm;
}

// Starts the box on one entry, which serves as its value until the real list is loaded. In the
// editable form the text may also be something that is not in the list.
QComboBox* caixa(QWidget* pai, const char* nome, const QString& texto, bool editavel = true)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    c->addItem(texto);
    c->setCurrentText(texto);
    return c;
}

QCheckBox* marca(QWidget* pai, const char* nome, const QString& texto, bool marcada)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

// Refills a list box keeping what is typed in it.
void encher(QComboBox* c, const QStringList& itens, const QString& selecionar = QString())
{
    // Must be read before clear, which empties the editor too.
    const QString atual = c->currentText();
    c->blockSignals(true);
    c->clear();
    c->addItems(itens);
    // A null selecionar, the default, puts the old text back; a given text replaces it. The boxes
    // refilled here are editable, so a text missing from the new list is kept as well.
    c->setCurrentText(selecionar.isNull() ? atual : selecionar);
    c->blockSignals(false);
}

// Compares the operator's stored access with "Todas". The answer decides both which branches are
// listed and whether the branch box accepts typing.
bool filialLivre()
{
    return conexaoRelatorio()
               .scalar(QStringLiteral("select filialacesso from senhas where operador = :o"),
                       {{QStringLiteral("o"), glb_operador}})
               .toString() == QLatin1String("Todas");
}

} // namespace

T_frmRelVendasProdutos::T_frmRelVendasProdutos(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmRelVendasProdutos"));
    montar();
}

T_frmRelVendasProdutos::~T_frmRelVendasProdutos() = default;

// Creates the window in one pass. The connections at the end use widgets from all the sections
// above, so a new control has to exist before the line that connects it or adds it to the event
// filter.
void T_frmRelVendasProdutos::montar()
{
    setWindowTitle(QStringLiteral("Relatório de Vendas"));
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Relatório de Vendas"), this);
    faixa->setStyleSheet(QStringLiteral("background:black;color:white;font-weight:bold;padding:6px;"));
    raiz->addWidget(faixa);

    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo);
    auto* esquerda = new QVBoxLayout;
    corpo->addLayout(esquerda, 2);

    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* lp = new QHBoxLayout(periodo);
    const QDate hoje = relogio::agora().date();
    txtDatai = new QDateEdit(hoje.addDays(-30), periodo);
    txtDatai->setObjectName(QStringLiteral("txtDatai"));
    txtDataf = new QDateEdit(hoje, periodo);
    txtDataf->setObjectName(QStringLiteral("txtDataf"));
    for (QDateEdit* d : {txtDatai, txtDataf}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    lp->addWidget(new QLabel(QStringLiteral("Início:"), periodo));
    lp->addWidget(txtDatai);
    lp->addWidget(new QLabel(QStringLiteral("Fim:"), periodo));
    lp->addWidget(txtDataf);
    esquerda->addWidget(periodo);

    auto* filtros = new QFormLayout;
    esquerda->addLayout(filtros);
    cboFilial = caixa(this, "cboFilial", QStringLiteral("Todas"));
    filtros->addRow(QStringLiteral("Filial:"), cboFilial);
    cboGrupo = caixa(this, "cboGrupo", QStringLiteral("Todos"));
    lblGrupo = new QLabel(QStringLiteral("Grupo:"), this);
    filtros->addRow(lblGrupo, cboGrupo);
    cboSubGrupo = caixa(this, "cboSubGrupo", QStringLiteral("Todos"));
    lblSubGrupo = new QLabel(QStringLiteral("Sub-grupo:"), this);
    filtros->addRow(lblSubGrupo, cboSubGrupo);
    cbosecao = caixa(this, "cbosecao", QStringLiteral("Todas"));
    lblSecao = new QLabel(QStringLiteral("Seção:"), this);
    filtros->addRow(lblSecao, cbosecao);
    cboFab = caixa(this, "cboFab", QStringLiteral("Todos"));
    filtros->addRow(QStringLiteral("Fabricante:"), cboFab);
    cboForn = caixa(this, "cboForn", QStringLiteral("Todos"));
    filtros->addRow(QStringLiteral("Fornecedor:"), cboForn);
    cboSit = caixa(this, "cboSit", QStringLiteral("Todas"));
    cboSit->addItems({QStringLiteral("Normal"), QStringLiteral("Promoção"), QStringLiteral("Inativo"),
                      QStringLiteral("Excluído"), QStringLiteral("Item Geral"), QStringLiteral("Consignação"),
                      QStringLiteral("Item da Balança")});
    filtros->addRow(QStringLiteral("Situação:"), cboSit);
    auto* linhaCodigo = new QHBoxLayout;
    txtcodigo = new QLineEdit(QStringLiteral("Todos"), this);
    txtcodigo->setObjectName(QStringLiteral("txtcodigo"));
    btProduto = new QPushButton(QStringLiteral("..."), this);
    btProduto->setObjectName(QStringLiteral("btProduto"));
    btProduto->setFocusPolicy(Qt::NoFocus);
    linhaCodigo->addWidget(txtcodigo);
    linhaCodigo->addWidget(btProduto);
    filtros->addRow(QStringLiteral("Cod. Produto:"), linhaCodigo);
    cboOperador = caixa(this, "cboOperador", QStringLiteral("Todos"));
    filtros->addRow(QStringLiteral("Operador :"), cboOperador);
    cbovendedor = caixa(this, "cbovendedor", QStringLiteral("Todos"));
    filtros->addRow(QStringLiteral("Vendedor:"), cbovendedor);
    cboOrdem = caixa(this, "cboOrdem", QStringLiteral("produto"), false);
    // The helper put "produto" in as the sole entry; the box is emptied so that the five orders
    // keep their own sequence, and "produto", now the second one, is selected again.
    cboOrdem->clear();
    cboOrdem->addItems({QStringLiteral("codigo"), QStringLiteral("produto"), QStringLiteral("fornecedor"),
                        QStringLiteral("quantidade"), QStringLiteral("Total Venda")});
    cboOrdem->setCurrentText(QStringLiteral("produto"));
    filtros->addRow(QStringLiteral("Ordenar por"), cboOrdem);
    auto* linhaEcf = new QHBoxLayout;
    cboECF = caixa(this, "cboECF", QStringLiteral("Todos"));
    cboECF->addItems({QStringLiteral("Todos ECF"), QStringLiteral("ECF número")});
    pnlEcf = new QWidget(this);
    auto* le = new QHBoxLayout(pnlEcf);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(new QLabel(QStringLiteral("ECF Nr.:"), pnlEcf));
    txtecf = new QLineEdit(pnlEcf);
    txtecf->setObjectName(QStringLiteral("txtecf"));
    txtecf->setMaxLength(3);
    le->addWidget(txtecf);
    // Hidden until "ECF número" is chosen.
    pnlEcf->hide();
    linhaEcf->addWidget(cboECF);
    linhaEcf->addWidget(pnlEcf);
    filtros->addRow(QStringLiteral("ECF:"), linhaEcf);
    cboTipo = caixa(this, "cboTipo", QStringLiteral("Todos"), false);
    cboTipo->addItems({QStringLiteral("0 - Produto"), QStringLiteral("1 - Servico"), QStringLiteral("2 - Mat Prima")});
    // Read by eventFilter, which then discards keys other than Enter and Tab, so the value is
    // changed with the mouse and not by a stray key.
    cboTipo->setProperty("somenteLista", true);
    filtros->addRow(QStringLiteral("Tipo 0 - Produto 1 - Servico"), cboTipo);
    auto* linhaCliente = new QHBoxLayout;
    txtnome = new QLineEdit(this);
    txtnome->setObjectName(QStringLiteral("txtnome"));
    // The name cannot be typed, so it stays in step with codigoCliente_, which the picker sets
    // together with it.
    txtnome->setReadOnly(true);
    txtnome->setToolTip(QStringLiteral("Mostrar somente a compra do cliente"));
    btBuscar = new QPushButton(QStringLiteral("Buscar"), this);
    linhaCliente->addWidget(txtnome);
    linhaCliente->addWidget(btBuscar);
    filtros->addRow(QStringLiteral("Apenas do cliente:"), linhaCliente);

    auto* direita = new QVBoxLayout;
    corpo->addLayout(direita, 1);
    auto* grpClasse = new QGroupBox(QStringLiteral("Classificações"), this);
    auto* lc = new QVBoxLayout(grpClasse);
    ListaClasse = new QListWidget(grpClasse);
    ListaClasse->setObjectName(QStringLiteral("ListaClasse"));
    ListaClasse->setSortingEnabled(true);
    ListaClasse->setToolTip(QStringLiteral("Botão direito limpa seleção"));
    // Makes a right click emit customContextMenuRequested, which opens the "Limpar" menu connected
    // below.
    ListaClasse->setContextMenuPolicy(Qt::CustomContextMenu);
    lc->addWidget(ListaClasse);
    direita->addWidget(grpClasse);
    auto* grpTipo = new QGroupBox(QStringLiteral("Tipo:"), this);
    auto* lt = new QVBoxLayout(grpTipo);
    rdAnalitico = new QRadioButton(QStringLiteral("&Analítico"), grpTipo);
    rdSintetico = new QRadioButton(QStringLiteral("&Sintético"), grpTipo);
    rdAnalitico->setChecked(true);
    lt->addWidget(rdAnalitico);
    lt->addWidget(rdSintetico);
    direita->addWidget(grpTipo);
    ChkSoma = marca(this, "ChkSoma", QStringLiteral("Soma com Encargos"), true);
    Chkdev = marca(this, "Chkdev", QStringLiteral("Abater devoluções"), true);
    chkperdas = marca(this, "chkperdas", QStringLiteral("Abater Perdas/Doações/Vencidos"), true);
    chkExcel = marca(this, "chkExcel", QStringLiteral("Exportar para excel"), false);
    for (QCheckBox* c : {ChkSoma, Chkdev, chkperdas, chkExcel})
        direita->addWidget(c);

    abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("abas"));
    auto* abaCurva = new QWidget(abas);
    auto* lcv = new QVBoxLayout(abaCurva);
    RxItens = new QSpinBox(abaCurva);
    RxItens->setObjectName(QStringLiteral("RxItens"));
    // Values outside 10 to 1000 cannot be entered.
    RxItens->setRange(10, 1000);
    RxItens->setValue(30);
    chkCurvaItem = new QRadioButton(QStringLiteral("Curva por item"), abaCurva);
    chkCurvaFor = new QRadioButton(QStringLiteral("Curva por Fornecedor"), abaCurva);
    chkCurvaGrp = new QRadioButton(QStringLiteral("Curva por Grupo"), abaCurva);
    chkCurvaItem->setChecked(true);
    btcurva = new QPushButton(QStringLiteral("Mostrar Curva ABC"), abaCurva);
    btcurva->setToolTip(QStringLiteral("Mostra os itens com maior movimentação financeira"));
    lcv->addWidget(RxItens);
    for (QWidget* w : std::initializer_list<QWidget*>{chkCurvaItem, chkCurvaFor, chkCurvaGrp, btcurva})
        lcv->addWidget(w);
    abas->addTab(abaCurva, QStringLiteral("Curva ABC"));
    auto* abaAgrup = new QGroupBox(QStringLiteral("Tipo de Agrupamento"), abas);
    auto* la = new QVBoxLayout(abaAgrup);
    optProdutos = new QRadioButton(QStringLiteral("Produtos"), abaAgrup);
    optGrupos = new QRadioButton(QStringLiteral("Por grupos"), abaAgrup);
    optsecao = new QRadioButton(QStringLiteral("Seção"), abaAgrup);
    agrpFor = new QRadioButton(QStringLiteral("Fornecedor"), abaAgrup);
    agrpGrade = new QRadioButton(QStringLiteral("Grade"), abaAgrup);
    // Checked before the connections are made, so it triggers nothing; the call to
    // mudarAgrupamento further down sets the first state.
    optProdutos->setChecked(true);
    for (QRadioButton* r : {optProdutos, optGrupos, optsecao, agrpFor, agrpGrade}) {
        la->addWidget(r);
        // A change of choice emits toggled twice, once for the button switched off and once for
        // the one switched on. Testing on makes it a single update, run when the new button is
        // already checked.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                mudarAgrupamento();
        });
    }
    abas->addTab(abaAgrup, QStringLiteral("Agrupamento"));
    auto* abaGraf = new QWidget(abas);
    auto* lg = new QVBoxLayout(abaGraf);
    btGrafico = new QPushButton(QStringLiteral("&Gráficos"), abaGraf);
    lg->addWidget(btGrafico);
    abas->addTab(abaGraf, QStringLiteral("Gráficos"));
    auto* abaOutros = new QWidget(abas);
    auto* lo = new QVBoxLayout(abaOutros);
    Chkneg = marca(abaOutros, "Chkneg", QStringLiteral("Somente produtos vendido com preço de venda abaixo do custo"),
                   false);
    chkPos = marca(abaOutros, "chkPos", QStringLiteral("Ignorar Itens com preço de venda abaixo do custo"), false);
    chkVendaCaixaAbertos =
        marca(abaOutros, "chkVendaCaixaAbertos", QStringLiteral("Ver vendas apenas dos caixas abertos."), false);
    chktotais = marca(abaOutros, "chktotais", QStringLiteral("Discriminar Totais"), false);
    chktotais->setToolTip(QStringLiteral("Mostra os totais de perdas e o custo médio"));
    for (QCheckBox* c : {Chkneg, chkPos, chkVendaCaixaAbertos, chktotais})
        lo->addWidget(c);
    abas->addTab(abaOutros, QStringLiteral("Outros Filtros"));
    direita->addWidget(abas);

    auto* botoes = new QHBoxLayout;
    BtnSql = new QPushButton(QStringLiteral("Ver &Sql"), this);
    // Shown (the viewer is its only road), enabled after a run for an operator allowed to see it.
    BtnSql->setEnabled(false);
    btImprimir = new QPushButton(QStringLiteral("&Gerar Relatório"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->addWidget(BtnSql);
    botoes->addStretch();
    botoes->addWidget(btImprimir);
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);
    // Every widget it shows or hides exists by now, and with "Produtos" checked it hides the group
    // and section filters.
    mudarAgrupamento();

    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelVendasProdutos::btImprimirClick);
    connect(btSair, &QPushButton::clicked, this, &T_frmRelVendasProdutos::btSairClick);
    connect(btcurva, &QPushButton::clicked, this, &T_frmRelVendasProdutos::btcurvaClick);
    connect(btGrafico, &QPushButton::clicked, this, &T_frmRelVendasProdutos::btGraficoClick);
    connect(BtnSql, &QPushButton::clicked, this, &T_frmRelVendasProdutos::BtnSqlClick);
    connect(btProduto, &QPushButton::clicked, this, [this] {
        if (auto p = produtos::servicos().escolherProduto(this, {}))
            txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
    });
    connect(btBuscar, &QPushButton::clicked, this, [this] {
        // The filter takes the picker's current customer (Esc leaves one too) and holds it until
        // another one is picked.
        const auto r = clientes::servicos().escolherCliente(this, {});
        // An empty result leaves the previous customer, code and name, in place.
        if (!r.vazio()) {
            codigoCliente_ = r.cliente.field(0, QStringLiteral("codigo")).asString();
            txtnome->setText(r.cliente.field(0, QStringLiteral("nome")).asString());
        }
    });
    // activated is emitted for a choice made by the operator, not for setCurrentText, which is why
    // primeiraExibicao loads the classes itself.
    connect(cboFilial, &QComboBox::activated, this, [this] { carregarClasses(); });
    connect(cbovendedor, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (t != QLatin1String("Todos"))
            chkperdas->setChecked(false);
    });
    connect(chkperdas, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbovendedor->setCurrentText(QStringLiteral("Todos"));
    });
    // Runs on each click, whether it ticks or unticks the box, and does not restore chkperdas
    // afterwards.
    connect(Chkneg, &QCheckBox::clicked, this, [this] { chkperdas->setChecked(false); });
    connect(cboECF, &QComboBox::currentIndexChanged, this, [this](int i) {
        pnlEcf->setVisible(i == 2);
        if (i == 2)
            txtecf->setFocus();
    });
    // Reacts to a change in an item, such as its check mark, and passes on the row, since
    // classeClicada works by position.
    connect(ListaClasse, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { classeClicada(ListaClasse->row(item)); });
    connect(ListaClasse, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Limpar"), this, &T_frmRelVendasProdutos::limparClasses);
        m.exec(ListaClasse->mapToGlobal(p));
    });
    // Boxes with a list to load on entry, plus three with other handling: the code is selected and
    // checked, the class list changes colour, and cboTipo refuses typing.
    for (QWidget* w : std::initializer_list<QWidget*>{cboFilial, cboOperador, cbovendedor, cboGrupo, cboSubGrupo,
                                                      cbosecao, cboForn, cboFab, txtcodigo, ListaClasse, cboTipo})
        w->installEventFilter(this);
}

// Prepares the window for its first display. The branch text is set first because the operator and
// class lists are both read for the branch shown in the box.
void T_frmRelVendasProdutos::primeiraExibicao()
{
    setWindowTitle(glb_titulo);
    const QDate hoje = relogio::agora().date();
    // Thirty days back: on 31 March the period starts on 1 March.
    txtDatai->setDate(hoje.addDays(-30));
    txtDataf->setDate(hoje);
    cboFilial->setCurrentText(glb_filial);
    ui::comErroMostrado([&] {
        encher(cboOperador, vendasprodutos::itensOperadores(conexaoRelatorio(), cboFilial->currentText()));
        carregarClasses();
        // montar already left the button disabled; without the right it stays so.
        if (!acesso::temDireito(QStringLiteral("relacessorelmatriz")))
            BtnSql->setEnabled(false);
    });
}

// Shows the group boxes for "Por grupos", the section box for "Seção", and neither for the other
// three choices. Hiding a box does not reset its text, so a value chosen earlier is still there
// when it is shown again.
void T_frmRelVendasProdutos::mudarAgrupamento()
{
    const bool grupos = optGrupos->isChecked();
    const bool secao = optsecao->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cboGrupo, lblGrupo, cboSubGrupo, lblSubGrupo})
        w->setVisible(grupos);
    cbosecao->setVisible(secao);
    lblSecao->setVisible(secao);
}

// The access is read again here, and the branch in the box is kept through the refill.
void T_frmRelVendasProdutos::carregarFiliais()
{
    encher(cboFilial, vendasprodutos::itensFiliais(conexaoRelatorio(), glb_operador, glb_filial, filialLivre()));
}

// Rebuilds the class list for the branch given by the first five characters of the box: "00001 -
// Centro" asks for "00001". The classes ticked before are lost, as the old items are deleted.
void T_frmRelVendasProdutos::carregarClasses()
{
    const QStringList itens = vendasprodutos::itensClasses(conexaoRelatorio(), cboFilial->currentText().left(5));
    // setFlags and setCheckState emit itemChanged, and classeClicada would answer by ticking and
    // locking each class as it was added.
    ListaClasse->blockSignals(true);
    ListaClasse->clear();
    for (const QString& t : itens) {
        // Giving the list as parent inserts the item, in sorted position, and makes the list its
        // owner.
        auto* i = new QListWidgetItem(t, ListaClasse);
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // An item shows its check box only once it has a check state, so it is set even though it
        // is "unchecked".
        i->setCheckState(Qt::Unchecked);
    }
    ListaClasse->blockSignals(false);
}

// Ticks the class and disables its item, so a further click cannot untick it by accident. The
// disabled flag doubles as the mark of a class already taken.
void T_frmRelVendasProdutos::classeClicada(int linha)
{
    QListWidgetItem* item = ListaClasse->item(linha);
    // A row outside the list gives a null item; a disabled one has been taken before. Neither
    // needs work.
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    // A class clicked is taken into the filter and stays so until "Limpar".
    ListaClasse->blockSignals(true);
    // The state is set even if the click itself already ticked the item, so a change in either
    // direction ends as ticked. Signals are blocked because both calls would lead back into this
    // method.
    item->setCheckState(Qt::Checked);
    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    ListaClasse->blockSignals(false);
}

// Undoes classeClicada for the whole list: items are enabled and unticked together, since an item
// enabled but still ticked could be changed again by a click.
void T_frmRelVendasProdutos::limparClasses()
{
    // Unblocked, the first change to an item would call classeClicada and take the class straight
    // back into the filter.
    ListaClasse->blockSignals(true);
    for (int i = 0; i < ListaClasse->count(); ++i) {
        ListaClasse->item(i)->setFlags(ListaClasse->item(i)->flags() | Qt::ItemIsEnabled);
        ListaClasse->item(i)->setCheckState(Qt::Unchecked);
    }
    ListaClasse->blockSignals(false);
}

// Lists operators for the branch now in the box. It runs at the first display and again on each
// entry, so a change of branch is picked up then.
void T_frmRelVendasProdutos::carregarOperadores()
{
    encher(cboOperador, vendasprodutos::itensOperadores(conexaoRelatorio(), cboFilial->currentText()));
}

// Takes the logged-in branch as well as the text of the branch box. The refill is silent, so the
// rule that unticks the losses does not run.
void T_frmRelVendasProdutos::carregarVendedores()
{
    encher(cbovendedor, vendasprodutos::itensVendedores(conexaoRelatorio(), cboFilial->currentText(), glb_filial));
}

void T_frmRelVendasProdutos::carregarGrupos()
{
    encher(cboGrupo, vendasprodutos::itensGrupos(conexaoRelatorio()), QStringLiteral("Todos"));
}

// The list depends on the group text at the moment of entry, so the group must be chosen first.
void T_frmRelVendasProdutos::carregarSubGrupos()
{
    encher(cboSubGrupo, vendasprodutos::itensSubGrupos(conexaoRelatorio(), cboGrupo->currentText()));
}

void T_frmRelVendasProdutos::carregarSecoes()
{
    encher(cbosecao, vendasprodutos::itensSecoes(conexaoRelatorio()));
}

void T_frmRelVendasProdutos::carregarFornecedores()
{
    encher(cboForn, vendasprodutos::itensFornecedores(conexaoRelatorio()), QStringLiteral("Todos"));
}

void T_frmRelVendasProdutos::carregarFabricantes()
{
    encher(cboFab, vendasprodutos::itensFabricantes(conexaoRelatorio()));
}

// Checks the product code when the field is left. A successful lookup writes the code it found
// back into the field, so a bar code typed here ends up replaced by the product's own code.
void T_frmRelVendasProdutos::txtcodigoExit()
{
    const QString t = txtcodigo->text().trimmed();
    if (t == QLatin1String("Todos"))
        return;
    if (t.isEmpty()) {
        if (auto p = produtos::servicos().escolherProduto(this, {}))
            txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
        // Runs even if the picker returned nothing, so the field cannot be left empty this way.
        txtcodigo->setFocus();
        return;
    }
    const QString codigo = vendasprodutos::buscarProduto(conexaoRelatorio(), t, cboFilial->currentText(), glb_filial);
    if (codigo.isEmpty()) {
        aviso(QStringLiteral("Código não encontrado !"), u'C');
        // The wrong text stays in the field, and entering it selects everything, ready to be typed
        // over.
        txtcodigo->setFocus();
        return;
    }
    txtcodigo->setText(codigo);
}

// Stores the text before showing it, so mensagem already holds it while the message window is
// open.
void T_frmRelVendasProdutos::aviso(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

// Handles two unrelated things: keys refused in boxes that accept only a choice from their list,
// and focus changes that load lists or check the product. A refused key is consumed; everything
// else reaches the base class.
bool T_frmRelVendasProdutos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        // cboTipo carries a permanent mark, while the branch box is locked or freed each time it
        // gains the focus, according to the operator's access.
        const bool soLista = watched->property("somenteLista").toBool() ||
                             (watched == cboFilial && cboFilial->property("filialPresa").toBool());
        if (soLista && !enter && !tab)
            return true;
    }
    const bool foco = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    // Messages, pickers and setFocus inside the handler cause new focus events. verificando_ makes
    // those pass without work, or a wrong code could be checked again while its own message is
    // showing.
    if (foco && ui::Form::focoEntreCampos(event) && !verificando_ && isVisible()) {
        verificando_ = true;
        ui::comErroMostrado([&] {
            if (event->type() == QEvent::FocusIn) {
                if (watched == cboFilial) {
                    const bool livre = filialLivre();
                    // Set before the list is loaded, so the lock is in place as soon as the box
                    // can take keys.
                    cboFilial->setProperty("filialPresa", !livre);
                    carregarFiliais();
                } else if (watched == cboOperador)
                    carregarOperadores();
                else if (watched == cbovendedor)
                    carregarVendedores();
                else if (watched == cboGrupo)
                    carregarGrupos();
                else if (watched == cboSubGrupo)
                    carregarSubGrupos();
                else if (watched == cbosecao)
                    carregarSecoes();
                else if (watched == cboForn)
                    carregarFornecedores();
                else if (watched == cboFab)
                    carregarFabricantes();
                else if (watched == txtcodigo)
                    txtcodigo->selectAll();
                else if (watched == ListaClasse)
                    ListaClasse->setStyleSheet(QStringLiteral("background: rgb(255,255,125);"));
            } else {
                // At FocusOut Qt already reports the widget receiving the focus. Going to the exit
                // or generate button skips the product check, so the text remains as typed in that
                // case.
                QWidget* proximo = QApplication::focusWidget();
                if (watched == ListaClasse)
                    ListaClasse->setStyleSheet(QStringLiteral("background: white;"));
                else if (watched == txtcodigo && proximo != btSair && proximo != btImprimir)
                    txtcodigoExit();
            }
        });
        verificando_ = false;
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmRelVendasProdutos::btSairClick()
{
    close();
}
