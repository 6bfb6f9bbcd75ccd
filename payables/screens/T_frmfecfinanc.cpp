/*
 * Runs the financial closing of a period for one branch or for all of them, and shows revenue by
 * class, expenses by account and the closing total. The first display reads the operator's rights
 * and loads the branches and classes; the operator and finance company lists are filled when their
 * boxes gain focus. Filtering packs the screen's choices into one filter, hands it to
 * calcularFechamento and keeps the result in fechamento_, which printing later reuses without
 * calculating again. The branch and the ticked classes are also passed on to a bordereau window
 * owned by this one, so both work on the same selection.
 */
#include "payables/screens/T_frmfecfinanc.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "core/screens/ImpressaoEstacao.h"
#include "fiscal/Som.h"
#include "payables/Financeira.h"
#include "payables/screens/ImpressaoFechamento.h"
#include "payables/screens/T_frmBordero.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

using namespace payables;

namespace {

// The queries of this window run on the data module's shared connection, which is borrowed here
// and neither opened nor closed.
Connection& conexaoFec()
{
    return _dm().ConnecDm;
}

// Used for the main totals and the footer; the second row of totals (discounts, renegotiations,
// returns) goes through semMoeda, without the currency sign.
QString comMoeda(Currency v)
{
    return QStringLiteral("R$ ") + v.format(QStringLiteral("###,##0.00"));
}

QString semMoeda(Currency v)
{
    return v.format(QStringLiteral("###,###,##0.00"));
}

// The starting text matters: an operator without the right to see interest keeps this "0.00" in
// lblJuros and lblTotal, because spokClick then leaves those two labels alone.
QLabel* valor(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(QStringLiteral("0.00"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QDateEdit* campoData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

// Builds the widgets and connects them, but leaves the branch and class lists empty; FormShow
// fills them on the first display.
T_frmfecfinanc::T_frmfecfinanc(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Fechamento Financeiro"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Fechamento Financeiro"), this));

    auto* filtros = new QFrame(this);
    filtros->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(filtros);
    g->addWidget(new QLabel(QStringLiteral("Filtragem"), filtros), 0, 0);
    cboFilial = new QComboBox(filtros);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    // Five characters is the length of a branch code and also of "Todas". The edit line cuts a
    // longer list item down to its first five characters, so currentText() gives the bare code
    // while the comparisons with "Todas" still match.
    cboFilial->lineEdit()->setMaxLength(5);
    Data1 = campoData(filtros, "Data1");
    Data2 = campoData(filtros, "Data2");
    cboOperador = new QComboBox(filtros);
    cboOperador->setObjectName(QStringLiteral("cboOperador"));
    cboOperador->addItem(QStringLiteral("Todos"));
    g->addWidget(new QLabel(QStringLiteral("Filial:"), filtros), 1, 0);
    g->addWidget(cboFilial, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data inicial:"), filtros), 2, 0);
    g->addWidget(Data1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Data final:"), filtros), 3, 0);
    g->addWidget(Data2, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Operador :"), filtros), 4, 0);
    g->addWidget(cboOperador, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Classificações"), filtros), 0, 2);
    ListaClasse = new QListWidget(filtros);
    ListaClasse->setObjectName(QStringLiteral("ListaClasse"));
    // Items are ordered by their text, which begins with the class code, so the order is that of
    // the codes as strings: "10-..." comes before "2-...".
    ListaClasse->setSortingEnabled(true);
    ListaClasse->setToolTip(QStringLiteral("Botão direito limpa seleção"));
    // With this policy Qt builds the right-click menu from the list's own actions, so adding the
    // "Limpar" action is all the menu needs.
    ListaClasse->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* limpar = new QAction(QStringLiteral("Limpar"), ListaClasse);
    ListaClasse->addAction(limpar);
    ListaClasse->setMaximumHeight(110);
    g->addWidget(ListaClasse, 1, 2, 4, 1);
    Chkdp = new QCheckBox(QStringLiteral("Somente financiamentos"), filtros);
    chkEmprestimo = new QCheckBox(QStringLiteral("Somente Empréstimos"), filtros);
    chkTrocaCH = new QCheckBox(QStringLiteral("Troca de Cheque"), filtros);
    g->addWidget(Chkdp, 1, 3);
    g->addWidget(chkEmprestimo, 2, 3);
    g->addWidget(chkTrocaCH, 3, 3);
    spok = botaoNomeado(filtros, "spok", QStringLiteral("Filtrar"));
    spok->setToolTip(QStringLiteral("Iniciar filtragem"));
    g->addWidget(spok, 4, 3);
    cboFinanceira = new QComboBox(filtros);
    cboFinanceira->setObjectName(QStringLiteral("cboFinanceira"));
    cbobordero = new QComboBox(filtros);
    cbobordero->setObjectName(QStringLiteral("cbobordero"));
    cbobordero->addItems({QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Todos")});
    g->addWidget(new QLabel(QStringLiteral("Financeira :"), filtros), 1, 4);
    g->addWidget(cboFinanceira, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Doc. Realizados:"), filtros), 2, 4);
    g->addWidget(cbobordero, 2, 5);
    v->addWidget(filtros);

    PageControl1 = new QTabWidget(this);
    auto* receitas = new QWidget;
    auto* vr = new QVBoxLayout(receitas);
    gridReceitas = new QTableView(receitas);
    modeloReceitas_ = new DataSetModel(this);
    // FormShow hides columns by position: juros is column 6 and liquido column 7, counting from 0.
    // Inserting or moving a column before them means changing those numbers too, or the wrong
    // figures are hidden.
    modeloReceitas_->setColumns(
        {{QStringLiteral("classe"), QStringLiteral("Classe"), {}},
         {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}},
         {QStringLiteral("somar"), QStringLiteral("(+)"), {}},
         {QStringLiteral("subtotal"), QStringLiteral("Cap.Invest"), QStringLiteral("#,##0.00")},
         {QStringLiteral("percentual"), QStringLiteral("(%)"), QStringLiteral("##0.00")},
         {QStringLiteral("fintotal"), QStringLiteral("Vr.Bruto"), QStringLiteral("#,##0.00")},
         {QStringLiteral("juros"), QStringLiteral("Juros R$"), QStringLiteral("#,##0.00")},
         {QStringLiteral("liquido"), QStringLiteral("Vr. Financ R$:"), QStringLiteral("#,##0.00")},
         {QStringLiteral("custos"), QStringLiteral("Custos R$:"), QStringLiteral("#,##0.00")}});
    gridReceitas->setModel(modeloReceitas_);
    ui::setupGrid(gridReceitas);
    vr->addWidget(gridReceitas);
    auto* tot = new QGridLayout;
    lblCapital = valor(receitas, "lblCapital");
    lblVrbruto = valor(receitas, "lblVrbruto");
    lblJuros = valor(receitas, "lblJuros");
    lblTotal = valor(receitas, "lblTotal");
    lblCustos = valor(receitas, "lblCustos");
    tot->addWidget(new QLabel(QStringLiteral("TOTAIS:"), receitas), 0, 0);
    tot->addWidget(lblCapital, 0, 1);
    tot->addWidget(lblVrbruto, 0, 2);
    tot->addWidget(lblJuros, 0, 3);
    tot->addWidget(lblTotal, 0, 4);
    tot->addWidget(lblCustos, 0, 5);
    lblDescontos = valor(receitas, "lblDescontos");
    lblReneg = valor(receitas, "lblReneg");
    lblBrutoReneg = valor(receitas, "lblBrutoReneg");
    lblDevolucoes = valor(receitas, "lblDevolucoes");
    tot->addWidget(new QLabel(QStringLiteral("Descontos     :"), receitas), 1, 0);
    tot->addWidget(lblDescontos, 1, 1);
    tot->addWidget(new QLabel(QStringLiteral("Cap. Reneg   :"), receitas), 1, 2);
    tot->addWidget(lblReneg, 1, 3);
    tot->addWidget(new QLabel(QStringLiteral("Bruto Reneg. :"), receitas), 2, 0);
    tot->addWidget(lblBrutoReneg, 2, 1);
    tot->addWidget(new QLabel(QStringLiteral("Devoluções   :"), receitas), 2, 2);
    tot->addWidget(lblDevolucoes, 2, 3);
    vr->addLayout(tot);
    PageControl1->addTab(receitas, QStringLiteral("Receitas"));
    auto* despesas = new QWidget;
    auto* vd = new QVBoxLayout(despesas);
    gridDespesas = new QTableView(despesas);
    modeloDespesas_ = new DataSetModel(this);
    modeloDespesas_->setColumns({{QStringLiteral("conta"), QStringLiteral("Conta"), {}},
                                 {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}},
                                 {QStringLiteral("subconta"), QStringLiteral("Sub-Conta"), {}},
                                 {QStringLiteral("descricaosub"), QStringLiteral("Descrição"), {}},
                                 {QStringLiteral("Total"), QStringLiteral("Total R$"), QStringLiteral("#,##0.00")},
                                 {QStringLiteral("abater"), QStringLiteral("( - )"), {}}});
    gridDespesas->setModel(modeloDespesas_);
    ui::setupGrid(gridDespesas);
    vd->addWidget(gridDespesas);
    PageControl1->addTab(despesas, QStringLiteral("Despesas"));
    v->addWidget(PageControl1, 1);

    auto* rodape = new QHBoxLayout;
    lblCapitalInv = valor(this, "lblCapitalInv");
    lblAbatimento = valor(this, "lblAbatimento");
    lblFechamento = valor(this, "lblFechamento");
    rodape->addWidget(new QLabel(QStringLiteral("Cap.Inves :"), this));
    rodape->addWidget(lblCapitalInv);
    rodape->addWidget(new QLabel(QStringLiteral("Abatimento:"), this));
    rodape->addWidget(lblAbatimento);
    rodape->addWidget(new QLabel(QStringLiteral("FEC. FINANCEIRO:"), this));
    rodape->addWidget(lblFechamento);
    v->addLayout(rodape);

    pnlAguarde = new QFrame(this);
    pnlAguarde->setFrameShape(QFrame::Box);
    auto* va = new QHBoxLayout(pnlAguarde);
    va->addWidget(new QLabel(QStringLiteral("Aguarde..."), pnlAguarde));
    Gauge = new QProgressBar(pnlAguarde);
    // The closing reports its progress in steps that add up on this scale of 10. QProgressBar
    // ignores a value outside its range, so a step that would pass 10 leaves the bar where it was.
    Gauge->setRange(0, 10);
    va->addWidget(Gauge, 1);
    lblTempo = new QLabel(QStringLiteral("00:00:00"), pnlAguarde);
    va->addWidget(lblTempo);
    pnlAguarde->setVisible(false);
    v->addWidget(pnlAguarde);

    auto* b = new QHBoxLayout;
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("&Imprimir"));
    btDocs = botaoNomeado(this, "btDocs", QStringLiteral("&Documentos"));
    btbordero = botaoNomeado(this, "btbordero", QStringLiteral("Borderô"));
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("&Sair"));
    b->addStretch();
    for (QPushButton* p : {btImprimir, btDocs, btbordero, BitBtn1})
        b->addWidget(p);
    v->addLayout(b);
    // Printing needs a result in fechamento_, so the button stays off until the first filtering.
    btImprimir->setEnabled(false);
    resize(1000, 680);

    timer_ = new QTimer(this);
    // The label is itself the counter: each tick parses its text, adds one second and writes it
    // back, so "00:00:59" becomes "00:01:00". The text must therefore stay in hh:mm:ss, and
    // spokClick resets it before starting the timer.
    connect(timer_, &QTimer::timeout, this, [this] {
        const QTime t = QTime::fromString(lblTempo->text(), QStringLiteral("hh:mm:ss")).addSecs(1);
        lblTempo->setText(t.toString(QStringLiteral("hh:mm:ss")));
    });
    connect(spok, &QPushButton::clicked, this, &T_frmfecfinanc::spokClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmfecfinanc::btImprimirClick);
    connect(btDocs, &QPushButton::clicked, this, &T_frmfecfinanc::btDocsClick);
    connect(btbordero, &QPushButton::clicked, this, &T_frmfecfinanc::btborderoClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(limpar, &QAction::triggered, this, &T_frmfecfinanc::LimparClick);
    // itemChanged also fires when code changes an item's tick or flags, not only on a click. That
    // is why the methods that change items block the list's signals first.
    connect(ListaClasse, &QListWidget::itemChanged, this, &T_frmfecfinanc::ListaClasseClick);
    // activated reports a choice by the user only. Text set by code, as in cboFilialEnter, does
    // not fire it, so FormShow has to load the classes itself.
    connect(cboFilial, &QComboBox::activated, this, &T_frmfecfinanc::cboFilialChange);
    cboFilial->installEventFilter(this);
    cboFilial->lineEdit()->installEventFilter(this);
    cboOperador->installEventFilter(this);
    cboFinanceira->installEventFilter(this);
    setFocusColouring(true);
}

void T_frmfecfinanc::primeiraExibicao()
{
    FormShow();
}

// The text is stored in mensagem before the box opens, so it can be read while the box is showing
// and after it closes.
void T_frmfecfinanc::aviso(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

// Gives the first five characters of the branch box, the code part. "Todas" also comes through
// whole, being five letters long, but callers test for it separately because it needs a query
// without a branch condition.
QString T_frmfecfinanc::filial() const
{
    return cboFilial->currentText().left(5);
}

// The order counts: the bordereau must exist before carregarClasses, which passes the branch on to
// it, and the branch box must be filled before the classes are read for that branch. A repeated
// call reuses the existing bordereau but sets the dates and the branch back to their defaults.
void T_frmfecfinanc::FormShow()
{
    // The hidden bordereau, freed with this window.
    if (!bordero)
        bordero = new T_frmBordero(this);
    // One right covers filtering, the bordereau and the documents. Printing is not listed because
    // its button is only enabled by a filtering, which needs this same right.
    const bool pode = acesso::temDireito(QStringLiteral("relfecfinanceiro"));
    spok->setEnabled(pode);
    btbordero->setEnabled(pode);
    btDocs->setEnabled(pode);
    setWindowTitle(glb_titulo);
    Data1->setDate(relogio::hoje());
    Data2->setDate(relogio::hoje());
    cboFilialEnter();
    // veJuros_ is read once here and then decides three things: the hidden interest and net
    // columns, whether spokClick fills their totals, and what right the printout is given.
    veJuros_ = acesso::temDireito(QStringLiteral("relacessorelmatriz"));
    if (!veJuros_) {
        cbobordero->setVisible(false);
        gridReceitas->setColumnHidden(6, true);
        gridReceitas->setColumnHidden(7, true);
    }
    carregarClasses();
}

// Fills the branch box according to the operator's filialacesso. Only the value "Todas" gives the
// full list plus the "Todas" entry; with any other value the list keeps just the items that begin
// with the current branch's code. todasFiliais_ remembers the outcome for the key filter in
// eventFilter.
void T_frmfecfinanc::cboFilialEnter()
{
    ui::comErroMostrado([&] {
        const QString acesso = conexaoFec()
                                   .scalar(QStringLiteral("select filialacesso from senhas where operador = :o"),
                                           {{QStringLiteral("o"), glb_operador}})
                                   .toString();
        todasFiliais_ = acesso == QLatin1String("Todas");
        cboFilial->clear();
        if (todasFiliais_) {
            cboFilial->addItem(QStringLiteral("Todas"));
            cboFilial->addItems(itensFiliais(conexaoFec()));
        } else {
            for (const QString& f : itensFiliais(conexaoFec()))
                if (f.startsWith(glb_filial))
                    cboFilial->addItem(f);
        }
    });
    // Stands outside the guarded block, so the box shows the current branch even when the queries
    // failed.
    cboFilial->setEditText(glb_filial);
}

// The classes belong to a branch, so a new branch needs a new list; ticks on codes that the new
// branch also has are carried over.
void T_frmfecfinanc::cboFilialChange()
{
    carregarClasses();
}

// Rebuilds the class list for the chosen branch and puts the earlier ticks back by code. With
// "Todas" the same code may exist in several branches, so the query groups by code and takes one
// description for each.
void T_frmfecfinanc::carregarClasses()
{
    if (bordero)
        bordero->carregarClasses(cboFilial->currentText() == QLatin1String("Todas") ? QStringLiteral("Todas")
                                                                                   : filial());
    // Must be read before the list is cleared below, since the ticks are stored nowhere but in the
    // items.
    const QStringList marcadas = classesMarcadas();
    ui::comErroMostrado([&] {
        const bool todas = cboFilial->currentText() == QLatin1String("Todas");
        const DataSet ds =
            todas ? conexaoFec().select(QStringLiteral("select codigo, max(descricao) as descricao from classe"
                                                       " group by codigo"))
                  : conexaoFec().select(QStringLiteral("select codigo, descricao from classe where codigofilial = :f"),
                                        {{QStringLiteral("f"), filial()}});
        // Creating and setting up items would otherwise fire itemChanged for this list. The query
        // has already run by now, so if it fails the old list is still in place.
        const QSignalBlocker bloqueio(ListaClasse);
        ListaClasse->clear();
        for (int i = 0; i < ds.recordCount(); ++i) {
            auto* item = new QListWidgetItem(ds.field(i, QStringLiteral("codigo")).asString() + QLatin1Char('-') +
                                                 ds.field(i, QStringLiteral("descricao")).asString(),
                                             ListaClasse);
            // Leaving out the selectable flag means an item can be ticked but not highlighted; the
            // tick is the only form of choice.
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
        }
    });
    // The class choice already made is kept.
    for (int i = 0; i < ListaClasse->count(); ++i) {
        QListWidgetItem* item = ListaClasse->item(i);
        if (marcadas.contains(item->text().left(4).section(QLatin1Char('-'), 0, 0).trimmed())) {
            const QSignalBlocker bloqueio(ListaClasse);
            item->setCheckState(Qt::Checked);
            // A restored tick is locked just as ListaClasseClick locks a new one; otherwise it
            // could be removed by a click after a change of branch.
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
    }
}

// Returns the codes of the ticked classes, or an empty list when none is ticked. For "12-Moveis"
// the first four characters are "12-M" and the part before the dash is "12"; a four-character code
// fills the cut by itself and has no dash to remove. carregarClasses and ListaClasseClick cut the
// code in the same way, and the three must agree for ticks to be matched.
QStringList T_frmfecfinanc::classesMarcadas() const
{
    QStringList r;
    for (int i = 0; i < ListaClasse->count(); ++i) {
        const QListWidgetItem* item = ListaClasse->item(i);
        if (item->checkState() == Qt::Checked)
            // The code is the item's first four characters, up to its "-".
            r << item->text().left(4).section(QLatin1Char('-'), 0, 0).trimmed();
    }
    return r;
}

// Locks an item by removing its enabled flag, which stops further clicks on it, and passes the
// class on to the bordereau. Unticking needs no handling here, as only LimparClick does it.
void T_frmfecfinanc::ListaClasseClick(QListWidgetItem* item)
{
    // A ticked class stays ticked until "Limpar".
    if (item->checkState() == Qt::Checked) {
        // setFlags fires itemChanged again; without the block this method would call itself for
        // the same item and mark the class twice.
        const QSignalBlocker bloqueio(ListaClasse);
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        if (bordero)
            bordero->marcarClasse(item->text().left(4).section(QLatin1Char('-'), 0, 0).trimmed());
    }
}

// The only way to undo a tick: it unlocks every item as well as unticking it. The signals are
// blocked, so the bordereau is told separately, once, after the loop.
void T_frmfecfinanc::LimparClick()
{
    const QSignalBlocker bloqueio(ListaClasse);
    for (int i = 0; i < ListaClasse->count(); ++i) {
        QListWidgetItem* item = ListaClasse->item(i);
        item->setFlags(item->flags() | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    if (bordero)
        bordero->limparClasses();
}

void T_frmfecfinanc::cboOperadorEnter()
{
    ui::comErroMostrado([&] {
        cboOperador->clear();
        cboOperador->addItem(QStringLiteral("Todos"));
        const bool todas = cboFilial->currentText() == QLatin1String("Todas");
        const DataSet ds =
            todas ? conexaoFec().select(QStringLiteral("select operador from senhas order by operador"))
                  : conexaoFec().select(QStringLiteral("select operador from senhas where codigofilial = :f"
                                                       " order by operador"),
                                        {{QStringLiteral("f"), filial()}});
        for (int i = 0; i < ds.recordCount(); ++i)
            cboOperador->addItem(ds.field(i, QStringLiteral("operador")).asString());
    });
    cboOperador->setCurrentIndex(0);
}

// Unlike the operator box, this one keeps its choice across the reload, by text. If the earlier
// name is no longer in the list, findText gives -1 and the box is left with nothing selected.
void T_frmfecfinanc::cboFinanceiraEnter()
{
    const QString atual = cboFinanceira->currentText();
    ui::comErroMostrado([&] {
        cboFinanceira->clear();
        cboFinanceira->addItems(itensFinanceiras(conexaoFec()));
    });
    cboFinanceira->setCurrentIndex(cboFinanceira->findText(atual));
}

// Checks the branch, runs the closing and shows its totals. Both checks come before anything on
// the screen is changed, so a refused filtering leaves the previous result and its totals in
// place.
void T_frmfecfinanc::spokClick()
{
    const QString b = cboFilial->currentText() == QLatin1String("Todas") ? QStringLiteral("Todas") : filial();
    // The branch box is editable, so its text is checked against the operator's rights here,
    // whatever the list offered.
    if (!acesso::SemRestricaoFilial(b, glb_operador)) {
        fiscal::bip(2450, 150);
        aviso(QStringLiteral("Operador com restrição de acesso a filial!"), QLatin1Char('I'));
        return;
    }
    if (cboFilial->currentText().isEmpty()) {
        aviso(QStringLiteral("Selecione uma filial !"), QLatin1Char('E'));
        return;
    }
    FiltroFechamento f;
    f.filial = b;
    f.operador = cboOperador->currentText().isEmpty() ? QStringLiteral("Todos") : cboOperador->currentText();
    f.inicio = Data1->date();
    f.fim = Data2->date();
    f.classes = classesMarcadas();
    f.financiamentos = Chkdp->isChecked();
    f.emprestimos = chkEmprestimo->isChecked();
    f.trocaCheque = chkTrocaCH->isChecked();

    lblTempo->setText(QStringLiteral("00:00:00"));
    timer_->start(relogio::intervalo(1000));
    Gauge->setValue(0);
    pnlAguarde->setVisible(true);
    dpfinanceiro = tipoDocumento(f);
    // Clears the previous closing first. calcularFechamento assigns only when it returns, so after
    // an error the grids and totals below show an empty result instead of figures from an earlier
    // filter.
    fechamento_ = Fechamento();
    btImprimir->setEnabled(true);
    const auto passo = [this](int n) {
        Gauge->setValue(Gauge->value() + n);
        QApplication::processEvents(); // the gauge and the elapsed time move while the closing runs
    };
    // Runs on the interface thread and blocks it. The timer set up in the constructor can only
    // tick when passo lets Qt process its events.
    const bool ok = ui::comErroMostrado([&] { fechamento_ = calcularFechamento(conexaoFec(), f, passo); });
    modeloReceitas_->setDataSet(fechamento_.classes);
    modeloDespesas_->setDataSet(fechamento_.despesas);
    lblCustos->setText(comMoeda(fechamento_.custos));
    lblCapital->setText(comMoeda(fechamento_.capital));
    lblVrbruto->setText(comMoeda(fechamento_.vrbruto));
    lblCapitalInv->setText(comMoeda(fechamento_.capitalInv));
    if (veJuros_) {
        lblJuros->setText(comMoeda(fechamento_.juros));
        lblTotal->setText(comMoeda(fechamento_.total));
    }
    lblAbatimento->setText(comMoeda(fechamento_.despesasAbater));
    lblDescontos->setText(semMoeda(fechamento_.totalDesc));
    lblReneg->setText(semMoeda(fechamento_.totalReneg));
    lblBrutoReneg->setText(semMoeda(fechamento_.brutoReneg));
    lblDevolucoes->setText(semMoeda(fechamento_.totalDev));
    lblFechamento->setText(comMoeda(fechamento_.fechamento));
    timer_->stop();
    // Kept in its own field because the printout's header shows how long the closing took.
    tempoDecorrido = lblTempo->text();
    // After a success the panel stays up a little longer so that the final time can be read; after
    // an error it goes away at once.
    if (ok)
        relogio::esperar(2000);
    pnlAguarde->setVisible(false);
}

// Prints the closing held in fechamento_, without calculating it again. The branch's trade name is
// the only thing read from the database, and if that read fails the method stops before building a
// report and the window stays open.
void T_frmfecfinanc::btImprimirClick()
{
    payables_telas::CabecalhoFechamento cab;
    cab.filial = cboFilial->currentText() == QLatin1String("Todas") ? QStringLiteral("Todas") : filial();
    if (!ui::comErroMostrado([&] {
            cab.fantasia = conexaoFec()
                               .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                       {{QStringLiteral("f"), cab.filial}})
                               .toString();
        }))
        return;
    cab.operador = glb_operador;
    cab.titulo = glb_titulo;
    cab.versao = glb_versao;
    cab.tempoDecorrido = tempoDecorrido;
    cab.inicio = Data1->date();
    cab.fim = Data2->date();
    cab.agora = relogio::agora();
    // The operator's right to see interest travels with the header, so the report works from the
    // same decision as the screen.
    cab.veJuros = veJuros_;
    report::TextReport rel;
    payables_telas::imprimirFechamento(rel, fechamento_, cab);
    const report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(rel.document(), o, QStringLiteral("Preview - Posição da cobrança"), this);
    // The printout ends the closing.
    accept();
}

// Fills the operator and finance company boxes as they gain focus and guards the branch box.
// Handled focus events still go on to the base class; only the refused keys are swallowed.
bool T_frmfecfinanc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cboOperador)
            cboOperadorEnter();
        else if (watched == cboFinanceira)
            cboFinanceiraEnter();
    } else if (event->type() == QEvent::KeyPress && watched == cboFilial->lineEdit() && !todasFiliais_) {
        // An operator of one branch cannot type another.
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Returning true drops the key before the edit line sees it. Enter is let through, and the
        // drop-down can still be used, since cboFilialEnter has already narrowed it to the
        // operator's own branch.
        if (k != Qt::Key_Return && k != Qt::Key_Enter)
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}
