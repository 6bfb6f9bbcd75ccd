/*
 * Shows the bills to pay in a grid with their totals, and lets the operator filter, search, sort,
 * mark and add them. The constructor builds the widgets, abrir checks the right and opens the
 * window, and FormShow sets the defaults and loads the open bills. Lists come from the payables
 * functions and reach modelo_, which holds the rows that linhas() reads back. A change to a mark
 * or a received flag goes to the database first and then into a copy of those rows. Marks belong
 * to a workstation, known by glb_ip, and TotalMarcados holds their sum.
 */
#include "payables/screens/T_frmContasaPagar.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "payables/Inclusao.h"
#include "payables/Servicos.h"
#include "payables/Setores.h"
#include "payables/screens/ModeloContas.h"
#include "payables/screens/T_FrmSetorcp.h"
#include "payables/screens/T_frmContasInclusao.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using payables_telas::ModeloContas;

namespace {

Connection& conexaoCP()
{
    return _dm2().ConnecDM2;
}

QPushButton* botaoCP(const QString& texto, QWidget* pai, const QString& dica = QString())
{
    auto* b = new QPushButton(texto, pai);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

QComboBox* comboCP(QWidget* pai, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setEditable(editavel);
    // Without NoInsert, pressing Enter in an editable box would add the typed text to its list.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QString moedaCP(Currency v)
{
    // A comma marks the decimals and a point the thousands, so 1234.5 reads "1.234,50", in line
    // with the "0,00" the totals start with.
    return v.format(u"###,###,##0.00", QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

// Builds the widgets and connects them; no bill is read here. The first load waits for FormShow,
// and the branch, group, sector and sub-sector boxes read their lists when they get the focus,
// through eventFilter.
T_frmContasaPagar::T_frmContasaPagar(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Contas a Pagar"));
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(rotuloTitulo(QStringLiteral("Contas a pagar -"), this));
    lblTipoRel = rotuloTitulo(QStringLiteral("Todos não quitados."), this);
    cabecalho->addWidget(lblTipoRel, 1);

    DBGrid1 = new QTableView(this);
    modelo_ = new ModeloContas(this);
    payables_telas::prepararGrade(DBGrid1, modelo_);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The grid owns the action and, with ActionsContextMenu set above, offers it in its
    // right-click menu. The slots are shared with the buttons and function keys, so a change to
    // one of them shows in those places too.
    auto acao = [this](const QString& texto, auto f) {
        auto* a = new QAction(texto, DBGrid1);
        connect(a, &QAction::triggered, this, f);
        DBGrid1->addAction(a);
    };
    acao(QStringLiteral("Receber Documento"), &T_frmContasaPagar::recebida);
    acao(QStringLiteral("Marcar Documento"), &T_frmContasaPagar::btMarcaClick);
    acao(QStringLiteral("Marcar Todos "), &T_frmContasaPagar::btMarcaTodosClick);
    acao(QStringLiteral("Desmarcar Todos"), &T_frmContasaPagar::btDesmarcaTodosClick);
    acao(QStringLiteral("Visualizar Histórico (F3)"), &T_frmContasaPagar::verHistorico);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmContasaPagar::ordenarPor);

    // Totals bar.
    pnlTop = new QFrame(this);
    auto* gt = new QHBoxLayout(pnlTop);
    auto total = [&](QLabel*& rotulo, QLabel*& valor, const QString& texto) {
        rotulo = new QLabel(texto, pnlTop);
        valor = new QLabel(QStringLiteral("0,00"), pnlTop);
        valor->setMinimumWidth(90);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gt->addWidget(rotulo);
        gt->addWidget(valor);
    };
    total(Label4, txtTotalGeral, QStringLiteral("Total Geral à Pagar :"));
    total(Label1, txtTotalPeriodo, QStringLiteral("Total do período :"));
    total(Label2, txtTotalAtraso, QStringLiteral("Valor Total em Atrazo :"));
    total(Label41, txtTotalMarcado, QStringLiteral("Valor  dos doc. marcados :"));
    RxSwitch1 = new QCheckBox(QStringLiteral("Ocultar valores"), pnlTop);
    gt->addWidget(RxSwitch1);
    // clicked is sent when the operator uses the box, not when setChecked changes it. RxSwitch1Off
    // can thus tick it again without a second round, and FormShow has to call RxSwitch1On itself.
    connect(RxSwitch1, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            RxSwitch1On();
        else
            RxSwitch1Off();
    });

    // Button bar.
    pnlBarra = new QFrame(this);
    auto* vb = new QVBoxLayout(pnlBarra);
    auto* botoes = new QHBoxLayout;
    btImprimir = botaoCP(QStringLiteral("&Im&primir"), pnlBarra);
    btFerramentas = botaoCP(QStringLiteral("&Ferramentas"), pnlBarra);
    PopupMenu2 = new QMenu(btFerramentas);
    PopupMenu2->addAction(QStringLiteral("Marcar Documento"), this, &T_frmContasaPagar::btMarcaClick);
    PopupMenu2->addAction(QStringLiteral("Marcar Todos"), this, &T_frmContasaPagar::btMarcaTodosClick);
    PopupMenu2->addAction(QStringLiteral("Desmarcar Todos"), this, &T_frmContasaPagar::btDesmarcaTodosClick);
    PopupMenu2->addSeparator();
    MenuItem13 = PopupMenu2->addAction(QStringLiteral("Exportar Excel"), this, &T_frmContasaPagar::MenuItem13Click);
    btFerramentas->setMenu(PopupMenu2);
    btCancelar = botaoCP(QStringLiteral("&Cancelar"), pnlBarra, QStringLiteral("excluir documento selecionado"));
    btQuitar = botaoCP(QStringLiteral("Quitar"), pnlBarra);
    btEstornar = botaoCP(QStringLiteral("&Estornar"), pnlBarra);
    btIncluir = botaoCP(QStringLiteral("&Incluir"), pnlBarra);
    btAlterar = botaoCP(QStringLiteral("&Alterar"), pnlBarra);
    BitBtn4 = botaoCP(QStringLiteral("&Setores"), pnlBarra);
    btsair = botaoCP(QStringLiteral("&Fechar"), pnlBarra);
    btMinimizar = botaoCP(QStringLiteral("\u25B2"), pnlBarra, QStringLiteral("F10"));
    // Payment, reversal, cancellation and alteration are enabled when their panels are wired
    // (ligarCorrecoes).
    for (QPushButton* b : {btCancelar, btQuitar, btEstornar, btAlterar})
        b->setEnabled(false);
    for (QPushButton* b : {btImprimir, btFerramentas, btCancelar, btQuitar, btEstornar, btIncluir, btAlterar, BitBtn4,
                           btsair, btMinimizar})
        botoes->addWidget(b);
    vb->addLayout(botoes);
    // The buttons exist and have been switched off by now, so the loop above cannot undo what
    // ligarCorrecoes enables. The tabs and filter boxes are created further down, so neither call
    // may touch them directly yet.
    ligarCorrecoes();
    ligarImpressao();

    PageControl1 = new QTabWidget(pnlBarra);
    vb->addWidget(PageControl1);
    auto* aba1 = new QWidget;
    auto* g1 = new QGridLayout(aba1);
    g1->addWidget(new QLabel(QStringLiteral("F3 = Histórico"), aba1), 0, 0);
    auto* gbPesquisa = new QGroupBox(QStringLiteral("Pesquisa rápida"), aba1);
    auto* gp = new QHBoxLayout(gbPesquisa);
    txtDoc = new QLineEdit(gbPesquisa);
    BitBtn3 = botaoCP(QStringLiteral("&OK"), gbPesquisa);
    gp->addWidget(new QLabel(QStringLiteral("Documento :"), gbPesquisa));
    gp->addWidget(txtDoc);
    gp->addWidget(BitBtn3);
    g1->addWidget(gbPesquisa, 1, 0);
    btMarca = botaoCP(QStringLiteral("Marcar Doc. [F2]"), aba1);
    btMarcaTodos = botaoCP(QStringLiteral("Marcar todos"), aba1);
    btDesmarcaTodos = botaoCP(QStringLiteral("Desmarca Todos"), aba1);
    btRecebida = botaoCP(QStringLiteral("&Recebida [F4]"), aba1);
    g1->addWidget(btMarca, 1, 1);
    g1->addWidget(btMarcaTodos, 1, 2);
    g1->addWidget(btDesmarcaTodos, 1, 3);
    g1->addWidget(btRecebida, 1, 4);
    auto* gbEmpresa = new QGroupBox(QStringLiteral("Pesquisa empresa"), aba1);
    auto* ge = new QHBoxLayout(gbEmpresa);
    cbofornecedor = comboCP(gbEmpresa, true);
    cbofornecedor->setEditText(QStringLiteral("TODOS"));
    cbofornecedor->setMinimumWidth(220);
    btMostrarTodas = botaoCP(QStringLiteral("&Mostrar todas"), gbEmpresa);
    ge->addWidget(new QLabel(QStringLiteral("Empresa :"), gbEmpresa));
    ge->addWidget(cbofornecedor);
    ge->addWidget(btMostrarTodas);
    g1->addWidget(gbEmpresa, 2, 0, 1, 5);
    PageControl1->addTab(aba1, QStringLiteral("Pesquisa rápida e controles"));

    auto* aba2 = new QWidget;
    auto* g2 = new QGridLayout(aba2);
    auto* gbFiltro = new QGroupBox(QStringLiteral("Opções de filtro"), aba2);
    auto* gf = new QGridLayout(gbFiltro);
    cboFilial = comboCP(gbFiltro, true);
    cboFilial->setEditText(QStringLiteral("Todas"));
    // btConsultaDiaClick compares these texts word for word; one renamed here alone would be taken
    // there as Abertos.
    cboSitDoc = comboCP(gbFiltro, false);
    cboSitDoc->addItems(
        {QStringLiteral("Quitados"), QStringLiteral("Abertos"), QStringLiteral("Cancelados"), QStringLiteral("Todos")});
    cboSitDoc->setCurrentIndex(1);
    cboGrupo = comboCP(gbFiltro, true);
    cbosetor = comboCP(gbFiltro, false);
    cboSubSetor = comboCP(gbFiltro, false);
    cboFiltroEmp = comboCP(gbFiltro, true);
    cboFiltroEmp->setEditText(QStringLiteral("TODAS"));
    btProcuraForn = botaoCP(QStringLiteral("..."), gbFiltro, QStringLiteral("Manutenção de Fornecedores..."));
    dataI = new QDateEdit(gbFiltro);
    dataF = new QDateEdit(gbFiltro);
    for (QDateEdit* d : {dataI, dataF})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    gf->addWidget(new QLabel(QStringLiteral("Filial :"), gbFiltro), 0, 0);
    gf->addWidget(cboFilial, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("Situação:"), gbFiltro), 0, 2);
    gf->addWidget(cboSitDoc, 0, 3);
    gf->addWidget(new QLabel(QStringLiteral("Grupo:"), gbFiltro), 1, 0);
    gf->addWidget(cboGrupo, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Setor :"), gbFiltro), 1, 2);
    gf->addWidget(cbosetor, 1, 3);
    gf->addWidget(new QLabel(QStringLiteral("Sub-Setor :"), gbFiltro), 2, 2);
    gf->addWidget(cboSubSetor, 2, 3);
    gf->addWidget(new QLabel(QStringLiteral("Empresa"), gbFiltro), 2, 0);
    gf->addWidget(cboFiltroEmp, 2, 1);
    gf->addWidget(btProcuraForn, 2, 4);
    gf->addWidget(new QLabel(QStringLiteral("Data Inicial:"), gbFiltro), 3, 0);
    gf->addWidget(dataI, 3, 1);
    gf->addWidget(new QLabel(QStringLiteral("Data Final:"), gbFiltro), 3, 2);
    gf->addWidget(dataF, 3, 3);
    auto* gbOrdem = new QGroupBox(QStringLiteral("Filtrar Documentos pela data do"), gbFiltro);
    auto* go = new QHBoxLayout(gbOrdem);
    rbPagamento = new QRadioButton(QStringLiteral("Pagamento"), gbOrdem);
    rbVencimento = new QRadioButton(QStringLiteral("Vencimento"), gbOrdem);
    rbLancamento = new QRadioButton(QStringLiteral("Lançamento"), gbOrdem);
    rbDocumento = new QRadioButton(QStringLiteral("Documento"), gbOrdem);
    for (QRadioButton* r : {rbPagamento, rbVencimento, rbLancamento, rbDocumento})
        go->addWidget(r);
    rbVencimento->setChecked(true);
    gf->addWidget(gbOrdem, 4, 0, 1, 4);
    btConsultaDia = botaoCP(QStringLiteral("&Filtrar documentos"), gbFiltro);
    chkHaver = new QCheckBox(QStringLiteral("Todos haver de cliente"), gbFiltro);
    chkHaver->setToolTip(QStringLiteral("Mostra todos os haver de clientes em aberto, independe do filtro"));
    gf->addWidget(btConsultaDia, 5, 0, 1, 2);
    gf->addWidget(chkHaver, 5, 2, 1, 2);
    g2->addWidget(gbFiltro, 0, 0, 3, 1);
    btFiltraTodos = botaoCP(QStringLiteral("Todos"), aba2, QStringLiteral("Filtrar todos documentos"));
    btFiltraMarcados = botaoCP(QStringLiteral("Marcados"), aba2, QStringLiteral("Filtrar todos documentos marcados"));
    btFiltraNaoRecebidos =
        botaoCP(QStringLiteral("Não recebidos"), aba2, QStringLiteral("Filtrar documentos que ainda não estão mãos"));
    g2->addWidget(btFiltraTodos, 0, 1);
    g2->addWidget(btFiltraMarcados, 1, 1);
    g2->addWidget(btFiltraNaoRecebidos, 2, 1);
    PageControl1->addTab(aba2, QStringLiteral("Filtragem de documentos"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(pnlTop);
    layout->addWidget(pnlBarra);
    resize(1200, 700);

    // Names of the fields as the operator's steps and the tests refer to them.
    for (const auto& [w, nome] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{DBGrid1, "DBGrid1"},
                                                                 {txtDoc, "txtDoc"},
                                                                 {cbofornecedor, "cbofornecedor"},
                                                                 {cboFilial, "cboFilial"},
                                                                 {cboSitDoc, "cboSitDoc"},
                                                                 {cboGrupo, "cboGrupo"},
                                                                 {cbosetor, "cbosetor"},
                                                                 {cboSubSetor, "cboSubSetor"},
                                                                 {cboFiltroEmp, "cboFiltroEmp"},
                                                                 {dataI, "dataI"},
                                                                 {dataF, "dataF"},
                                                                 {chkHaver, "chkHaver"}})
        w->setObjectName(QLatin1String(nome));
    connect(btIncluir, &QPushButton::clicked, this, &T_frmContasaPagar::btIncluirClick);
    connect(BitBtn4, &QPushButton::clicked, this, &T_frmContasaPagar::BitBtn4Click);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btMinimizar, &QPushButton::clicked, this, &T_frmContasaPagar::btMinimizarClick);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmContasaPagar::BitBtn3Click);
    connect(btMarca, &QPushButton::clicked, this, &T_frmContasaPagar::btMarcaClick);
    connect(btMarcaTodos, &QPushButton::clicked, this, &T_frmContasaPagar::btMarcaTodosClick);
    connect(btDesmarcaTodos, &QPushButton::clicked, this, &T_frmContasaPagar::btDesmarcaTodosClick);
    connect(btRecebida, &QPushButton::clicked, this, &T_frmContasaPagar::recebida);
    connect(btMostrarTodas, &QPushButton::clicked, this, &T_frmContasaPagar::SomarContasaPagar);
    connect(btConsultaDia, &QPushButton::clicked, this, &T_frmContasaPagar::btConsultaDiaClick);
    connect(btFiltraTodos, &QPushButton::clicked, this, &T_frmContasaPagar::btFiltraTodosClick);
    connect(btFiltraMarcados, &QPushButton::clicked, this, &T_frmContasaPagar::btFiltraMarcadosClick);
    connect(btFiltraNaoRecebidos, &QPushButton::clicked, this, &T_frmContasaPagar::btFiltraNaoRecebidosClick);
    connect(btProcuraForn, &QPushButton::clicked, this, &T_frmContasaPagar::btProcuraFornClick);
    connect(txtDoc, &QLineEdit::textEdited, this, &T_frmContasaPagar::txtDocKeyUp);
    connect(cbosetor, &QComboBox::activated, this, [this] {
        cboSubSetor->clear();
        cboSubSetor->addItem(QStringLiteral("Todos"));
    });
    for (QWidget* w : {static_cast<QWidget*>(cboFilial), static_cast<QWidget*>(cboGrupo),
                       static_cast<QWidget*>(cbosetor), static_cast<QWidget*>(cboSubSetor)})
        w->installEventFilter(this);
    // The supplier register is reached through its subsystem once it is built.
    btProcuraForn->setEnabled(bool(payables::servicos().escolherFornecedor));
}

// Opens the list as a modal window if the operator has the right. A failure while reading the
// right is shown and ends the call. With a codigoClienteHaver above zero the window opens on that
// customer's credits; otherwise FormShow loads the open bills.
void T_frmContasaPagar::abrir(QWidget* parent, qint64 codigoClienteHaver)
{
    bool pode = false;
    if (!ui::comErroMostrado([&] { pode = acesso::temDireito(QStringLiteral("outcontpag")); }))
        return;
    if (!pode) {
        T_frmMensagens::Mensagem(QStringLiteral("Você não tem acesso ao contas a pagar !"), QLatin1Char('I'), {mbOk});
        return;
    }
    T_frmContasaPagar f(parent);
    if (codigoClienteHaver > 0) {
        // "Ver Haver": the customer's open credits stay on screen instead of the opening reload.
        f.chkHaver->setChecked(true);
        f.codigoClienteHaver = codigoClienteHaver;
        // The wide span keeps the date filter from cutting off old or future credits. Group and
        // branch are filled in because btConsultaDiaClick stops with a notice when either is
        // blank.
        f.dataI->setDate(QDate(1900, 1, 1));
        f.dataF->setDate(QDate(2100, 1, 1));
        f.cboGrupo->setEditText(QStringLiteral("Todos"));
        f.cboFilial->setEditText(QStringLiteral("Todas"));
        // The query runs before the window is shown, and the ticked chkHaver makes FormShow leave
        // dates, group, branch and rows alone.
        f.btConsultaDiaClick();
    }
    f.showModal();
}

void T_frmContasaPagar::primeiraExibicao()
{
    FormShow();
}

void T_frmContasaPagar::aviso(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

// Runs f through comErroMostrado, which shows an error. The outcome is dropped, so the code after
// the call goes on even when f stopped half way. As a template defined in this source, it can be
// used just where this definition is visible.
template <class F>
void T_frmContasaPagar::executar(F&& f)
{
    ui::comErroMostrado(std::forward<F>(f));
}

void T_frmContasaPagar::FormShow()
{
    ordem_empresa = false;
    setWindowTitle(glb_titulo.isEmpty() ? QStringLiteral("Contas a Pagar") : glb_titulo);
    TotalMarcados = Currency();
    TipoRel = QStringLiteral("Todos não quitados.");
    lblTipoRel->setText(TipoRel);
    const QDate hoje = glb_data;
    if (!chkHaver->isChecked()) {
        dataI->setDate(hoje);
        dataF->setDate(hoje);
    }
    modelo_->dataTrabalho = hoje;
    PageControl1->setCurrentIndex(0);
    if (!chkHaver->isChecked()) {
        // The trailing hyphen gives the text the form of a list item, so the filter methods can
        // cut it the same way: a glb_grupo of "01" becomes "01 -", and grupoDoFiltro returns "01".
        cboGrupo->setEditText(glb_grupo + QStringLiteral(" -"));
        cboFilial->setEditText(glb_filial + QStringLiteral(" -"));
    }
    cbosetor->clear();
    cbosetor->addItem(QStringLiteral("Todos"));
    cboSubSetor->clear();
    cboSubSetor->addItem(QStringLiteral("Todos"));
    executar([&] {
        btQuitar->setEnabled(acesso::temDireito(QStringLiteral("rotcaixaadm")) &&
                             acesso::temDireito(QStringLiteral("outcontpag")));
        recarregarFornecedores(false);
        if (!chkHaver->isChecked())
            SomarContasaPagar();
        // An operator without this right starts with the totals hidden and needs the release asked
        // for in RxSwitch1Off to see them.
        if (!acesso::temDireito(QStringLiteral("outrosvervalorcontaspagar"))) {
            RxSwitch1->setChecked(true);
            RxSwitch1On();
        }
    });
    txtDoc->setFocus();
}

void T_frmContasaPagar::recarregarFornecedores(bool manterTexto)
{
    const QStringList fornecedores = payables::empresasFornecedores(conexaoCP());
    for (const auto& [caixa, todos] : {std::pair{cboFiltroEmp, QStringLiteral("TODAS")},
                                       std::pair{cbofornecedor, QStringLiteral("TODOS")}}) {
        const QString texto = caixa->currentText();
        caixa->clear();
        caixa->addItem(todos);
        caixa->addItems(fornecedores);
        caixa->setEditText(manterTexto && !texto.isEmpty() ? texto : todos);
    }
}

// An empty result means no branch limit and comes from a blank box or the exact word "Todas".
// Otherwise the first five characters are the code, as in "00001 - CENTRO", which gives "00001";
// the code is taken to be five characters long.
QString T_frmContasaPagar::filialDoFiltro() const
{
    const QString t = cboFilial->currentText().trimmed();
    return t.isEmpty() || t == QLatin1String("Todas") ? QString() : t.left(5);
}

QString T_frmContasaPagar::grupoDoFiltro() const
{
    const QString t = cboGrupo->currentText().trimmed();
    if (t.isEmpty() || t == QLatin1String("Todos"))
        return {};
    const int i = t.indexOf(QLatin1String(" -"));
    return (i < 0 ? t : t.left(i)).trimmed();
}

QString T_frmContasaPagar::empresaPesquisa() const
{
    const QString t = cbofornecedor->currentText().trimmed();
    return t.compare(QLatin1String("todos"), Qt::CaseInsensitive) == 0 || t.isEmpty() ? QString() : t;
}

// The reference points into modelo_, so it must not be relied on once a new set is shown. Methods
// that alter rows take a copy, change it and hand it back to the model.
const DataSet& T_frmContasaPagar::linhas() const
{
    return modelo_->dataSet();
}

// With no cell selected the first row stands in, so F2, F3 and F4 act on it; -1 means the list is
// empty and callers must stop.
int T_frmContasaPagar::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : (linhas().isEmpty() ? -1 : 0);
}

// A row outside the list is ignored, so callers may ask for row 0 of an empty list.
void T_frmContasaPagar::selecionar(int linha)
{
    if (linha >= 0 && linha < linhas().recordCount())
        DBGrid1->setCurrentIndex(modelo_->index(linha, 0));
}

// Puts a new set of rows on screen and selects one. The sort mark and ordem_empresa are reset
// because the new rows need not follow them; a caller whose rows are sorted sets them again
// afterwards, as ordenarPor does. The row with manterCodigo is selected, or the first one if the
// code is 0 or absent from the list.
void T_frmContasaPagar::mostrarLinhas(const DataSet& l, qint64 manterCodigo)
{
    modelo_->setColunaOrdenada(-1);
    ordem_empresa = false;
    modelo_->setDataSet(l);
    int linha = 0;
    for (int i = 0; manterCodigo && i < l.recordCount(); ++i)
        if (l.field(i, QStringLiteral("Codigo")).asInteger() == manterCodigo)
            linha = i;
    selecionar(linha);
}

void T_frmContasaPagar::mostrarMarcado()
{
    txtTotalMarcado->setText(moedaCP(TotalMarcados));
}

void T_frmContasaPagar::btConsultaDiaClick()
{
    if (cboGrupo->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione um Grupo! "));
        cboGrupo->setFocus();
        return;
    }
    if (cboFilial->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione uma Filial! "));
        cboFilial->setFocus();
        return;
    }
    payables::FiltroContas f;
    f.filial = filialDoFiltro();
    f.grupo = grupoDoFiltro();
    if (cbosetor->currentText().trimmed() != QLatin1String("Todos")) {
        f.setor = cbosetor->currentText().trimmed();
        if (cboSubSetor->currentText().trimmed() != QLatin1String("Todos"))
            f.subsetor = cboSubSetor->currentText().trimmed();
    }
    const QString emp = cboFiltroEmp->currentText().trimmed();
    f.empresa = emp == QLatin1String("TODAS") ? QString() : emp;
    f.inicio = dataI->date();
    f.fim = dataF->date();
    f.dataPor = rbPagamento->isChecked()    ? payables::DataFiltro::Pagamento
                : rbLancamento->isChecked() ? payables::DataFiltro::Lancamento
                : rbDocumento->isChecked()  ? payables::DataFiltro::Documento
                                            : payables::DataFiltro::Vencimento;
    const QString sit = cboSitDoc->currentText();
    f.situacao = sit == QLatin1String("Quitados")     ? payables::Situacao::Quitados
                 : sit == QLatin1String("Cancelados") ? payables::Situacao::Cancelados
                 : sit == QLatin1String("Todos")      ? payables::Situacao::Todos
                                                      : payables::Situacao::Abertos;
    f.haverClientes = chkHaver->isChecked();
    f.codigoCliente = codigoClienteHaver;
    executar([&] {
        const payables::ListaContas l = payables::filtrarContas(conexaoCP(), f);
        TipoRel = l.tipoRel;
        mostrarLinhas(l.linhas);
        txtTotalPeriodo->setText(moedaCP(l.totalPeriodo));
        Label1->setText(QStringLiteral("Período :") + f.inicio.toString(QStringLiteral("dd/MM/yy")) +
                        QStringLiteral("  à ") + f.fim.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(':'));
        // The count is shown inside executar, so a failed query gives its error message and no
        // count.
        const int n = l.linhas.recordCount();
        aviso(n == 0 ? QStringLiteral(" Nenhum documento encontrado.")
                     : QString::number(n) + QStringLiteral(" documento(s) encontrado(s)."));
    });
    PageControl1->setCurrentIndex(0);
}

// Loads the unpaid bills of the branch in cboFilial and the company in cbofornecedor, with the
// totals; group, sector and dates play no part. It borrows Label1 and txtTotalPeriodo, which
// btConsultaDiaClick uses for the period, so caption and value must be set together. The marked
// total restarts from zero instead of being read back.
void T_frmContasaPagar::SomarContasaPagar()
{
    executar([&] {
        const payables::ContasAbertas a =
            payables::somarContasaPagar(conexaoCP(), glb_ip, filialDoFiltro(), empresaPesquisa(), glb_data);
        TotalMarcados = Currency();
        mostrarLinhas(a.linhas);
        txtTotalGeral->setText(moedaCP(a.totalGeral));
        txtTotalAtraso->setText(moedaCP(a.totalAtraso));
        Label2->setText(QStringLiteral("Atrasado até ") + glb_data.toString(QStringLiteral("dd/MM/yy")) +
                        QLatin1Char(':'));
        txtTotalPeriodo->setText(moedaCP(a.totalPeriodo));
        Label1->setText(QStringLiteral(" Total dos Docs. não quitados :"));
        mostrarMarcado();
    });
    PageControl1->setCurrentIndex(0);
    txtDoc->setFocus();
}

// Toggles this workstation's mark on the current bill. A mark of another station or a missing bill
// gives a notice, but the rest still runs, so a bill that still exists ends up shown as the
// database holds it.
void T_frmContasaPagar::btMarcaClick()
{
    if (DBGrid1->isEnabled())
        DBGrid1->setFocus();
    const int l = linhaAtual();
    if (l < 0)
        return;
    const qint64 codigo = linhas().field(l, QStringLiteral("Codigo")).asInteger();
    executar([&] {
        const auto r = payables::alternarMarca(conexaoCP(), codigo, glb_ip);
        if (r == payables::ResultadoMarca::OutraEstacao)
            aviso(QStringLiteral("Documento marcado por outra estação! Ele só pode ser desmarcado nela."));
        else if (r == payables::ResultadoMarca::Inexistente)
            aviso(QStringLiteral("Documento não encontrado! Atualize a lista."));
        // Read back from the database, not adjusted by the bill's value, so it stays right when
        // the toggle changed nothing.
        TotalMarcados = payables::totalMarcado(conexaoCP(), glb_ip);
        const DataSet atual = linhas();
        // The list is read again with the same query: the rows keep their order.
        DataSet novas = conexaoCP().select(QStringLiteral("select * from contaspagar where Codigo = :c"),
                                           {{QStringLiteral("c"), codigo}});
        // The one row read above replaces row l field by field, matched by name, because "select
        // *" need not return the columns in the order of the list. If the bill is gone, the old
        // row stays.
        DataSet copia = atual;
        if (!novas.isEmpty())
            for (int c = 0; c < copia.fieldCount(); ++c)
                copia.setValue(l, c, novas.value(0, novas.fieldIndex(copia.fieldInfo(c).name)));
        // mostrarLinhas resets both, though the rows have kept their order, so they are saved here
        // and put back after it.
        const int ordenada = modelo_->colunaOrdenada();
        const bool porEmpresa = ordem_empresa;
        mostrarLinhas(copia, codigo);
        modelo_->setColunaOrdenada(ordenada);
        ordem_empresa = porEmpresa;
        mostrarMarcado();
    });
}

// Marks the listed bills for this workstation in the database, then repeats the rule on the rows
// in memory instead of reading them again.
void T_frmContasaPagar::btMarcaTodosClick()
{
    if (linhas().isEmpty()) {
        aviso(QStringLiteral("Nenhum documento lançado!"));
        return;
    }
    int n = 0;
    executar([&] {
        n = payables::marcarTodas(conexaoCP(), payables::codigosDe(linhas()), glb_ip);
        TotalMarcados = payables::totalMarcado(conexaoCP(), glb_ip);
        DataSet l = linhas();
        for (int i = 0; i < l.recordCount(); ++i) {
            const QString ip = l.field(i, QStringLiteral("ip")).asString();
            // A row is taken if it is unmarked or already ours. One with marcado "X" and another
            // station's ip fails both tests and is left alone; one with that ip but no "X" is
            // unmarked, so it becomes ours.
            const bool minha = ip == glb_ip || l.field(i, QStringLiteral("marcado")).asString() != QLatin1String("X");
            if (minha) {
                l.setValue(i, QStringLiteral("marcado"), QStringLiteral("X"));
                l.setValue(i, QStringLiteral("ip"), glb_ip);
            }
        }
        // Handed straight to the model: the order has not changed, so the sort mark that
        // mostrarLinhas would reset must stay.
        modelo_->setDataSet(l);
        mostrarMarcado();
    });
    aviso(QString::number(n) + QStringLiteral(" documentos foram marcados."));
}

void T_frmContasaPagar::btDesmarcaTodosClick()
{
    if (linhas().isEmpty()) {
        aviso(QStringLiteral("Nenhum documento lançado !"));
        return;
    }
    int n = 0;
    executar([&] {
        n = payables::desmarcarTodas(conexaoCP(), payables::codigosDe(linhas()), glb_ip);
        TotalMarcados = payables::totalMarcado(conexaoCP(), glb_ip);
        DataSet l = linhas();
        // The ip stays in the row after the mark is cleared, so an ip equal to glb_ip does not by
        // itself mean marked; marcado has to be read with it.
        for (int i = 0; i < l.recordCount(); ++i)
            if (l.field(i, QStringLiteral("ip")).asString() == glb_ip)
                l.setValue(i, QStringLiteral("marcado"), QString());
        modelo_->setDataSet(l);
        mostrarMarcado();
    });
    aviso(QString::number(n) + QStringLiteral(" documentos foram desmarcados."));
}

void T_frmContasaPagar::recebida()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const qint64 codigo = linhas().field(l, QStringLiteral("Codigo")).asInteger();
    executar([&] {
        if (!payables::alternarRecebida(conexaoCP(), codigo)) {
            aviso(QStringLiteral("Documento não encontrado! Atualize a lista."));
            return;
        }
        DataSet copia = linhas();
        // The flag is flipped in the loaded row without another query: "S" becomes "N", and a
        // different value, an empty one included, becomes "S".
        const QString atual = copia.field(l, QStringLiteral("recebida")).asString();
        copia.setValue(l, QStringLiteral("recebida"),
                       atual == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
        modelo_->setDataSet(copia);
        selecionar(l);
    });
}

// This filter and the two after it use the branch and the group only; sector, company and dates on
// the same tab are ignored, and the totals bar keeps its earlier figures.
void T_frmContasaPagar::btFiltraTodosClick()
{
    executar([&] {
        mostrarLinhas(payables::listarTodas(conexaoCP(), filialDoFiltro(), grupoDoFiltro()));
        TipoRel = QStringLiteral("Todos não quitados.");
    });
    PageControl1->setCurrentIndex(0);
}

void T_frmContasaPagar::btFiltraMarcadosClick()
{
    executar([&] {
        mostrarLinhas(payables::listarMarcadas(conexaoCP(), filialDoFiltro(), grupoDoFiltro()));
        TipoRel = QStringLiteral("Todos marcados ");
    });
    PageControl1->setCurrentIndex(0);
}

void T_frmContasaPagar::btFiltraNaoRecebidosClick()
{
    executar([&] {
        mostrarLinhas(payables::listarNaoRecebidas(conexaoCP(), filialDoFiltro(), grupoDoFiltro()));
        TipoRel = QStringLiteral("Todos documentos não recebidos ");
    });
    PageControl1->setCurrentIndex(0);
}

// Asks the database for the document, so it is not limited to the rows on screen, while
// txtDocKeyUp looks just at the rows already loaded.
void T_frmContasaPagar::BitBtn3Click()
{
    executar([&] {
        mostrarLinhas(payables::pesquisaRapida(conexaoCP(), glb_ip, txtDoc->text().trimmed()));
        TotalMarcados = Currency();
        mostrarMarcado();
    });
}

// Jumps to the first row whose document equals the typed text. It is compared whole on each edit:
// typing 123 selects bill 1 if it is listed, then 12, then 123, and a step without a match leaves
// the selection where it was.
void T_frmContasaPagar::txtDocKeyUp()
{
    const QString t = txtDoc->text().trimmed();
    if (t.isEmpty())
        return;
    for (int i = 0; i < linhas().recordCount(); ++i)
        if (linhas().field(i, QStringLiteral("documento")).asString() == t) {
            selecionar(i);
            return;
        }
}

void T_frmContasaPagar::btIncluirClick()
{
    T_frmContasInclusao::abrir(this, payables::EntradaInclusao{});
    // A supplier registered from the bill is offered by the creditor lists at once.
    executar([&] { recarregarFornecedores(true); });
    // Runs whether or not a bill was saved, and puts the open bills in place of a filtered list.
    SomarContasaPagar();
}

void T_frmContasaPagar::BitBtn4Click()
{
    T_FrmSetorcp f(this);
    f.showModal();
}

void T_frmContasaPagar::btProcuraFornClick()
{
    if (!acesso::temDireito(QStringLiteral("estforn"))) {
        aviso(QStringLiteral("Acesso negado! Operdor não tem acesso a fornecedores "));
        return;
    }
    if (!payables::servicos().escolherFornecedor)
        return;
    const QString empresa = payables::servicos().escolherFornecedor(this, QString());
    // The lists are read again even when nothing was picked, since the register may have changed
    // them; an empty answer leaves the filter text as it was.
    executar([&] { recarregarFornecedores(true); });
    if (!empresa.isEmpty())
        cboFiltroEmp->setEditText(empresa);
}

// Hides the values and leaves their captions. The hidden labels still receive new totals, so
// showing them again needs no query.
void T_frmContasaPagar::RxSwitch1On()
{
    totaisOcultos_ = true;
    for (QLabel* l : {txtTotalGeral, txtTotalPeriodo, txtTotalAtraso, txtTotalMarcado})
        l->setVisible(false);
}

// Shows the totals after a manager's release. A refusal or an error leaves liberado false, and the
// box is ticked again so that it matches the hidden labels.
void T_frmContasaPagar::RxSwitch1Off()
{
    bool liberado = false;
    executar([&] {
        liberado = acesso::pedirLiberacao(
            QStringLiteral("gerente"), QStringLiteral("Mostrar os totais do contas a pagar"), acesso::PedidoRemoto{});
    });
    if (!liberado) {
        RxSwitch1->setChecked(true);
        return;
    }
    totaisOcultos_ = false;
    for (QLabel* l : {txtTotalGeral, txtTotalPeriodo, txtTotalAtraso, txtTotalMarcado})
        l->setVisible(true);
}

void T_frmContasaPagar::btMinimizarClick()
{
    const bool dobrada = PageControl1->isVisible();
    PageControl1->setVisible(!dobrada);
    btMinimizar->setText(dobrada ? QStringLiteral("\u25BC") : QStringLiteral("\u25B2"));
}

void T_frmContasaPagar::verHistorico()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    ui::Form janela(this);
    janela.setWindowTitle(QStringLiteral("Visualizando Observação"));
    janela.setWindowFlag(Qt::Tool);
    auto* memo = new QPlainTextEdit(linhas().field(l, QStringLiteral("historico")).asString(), &janela);
    memo->setReadOnly(true);
    auto* v = new QVBoxLayout(&janela);
    v->addWidget(memo);
    janela.resize(400, 200);
    janela.move(mapToGlobal(QPoint(100, 50)));
    janela.showModal();
}

// Sorts the loaded rows in memory by the clicked column. The code of the current bill is kept
// first, so the selection follows the bill to its new row.
void T_frmContasaPagar::ordenarPor(int coluna)
{
    const QString campo = modelo_->campo(coluna);
    if (campo.isEmpty())
        return;
    const qint64 atual = linhaAtual() >= 0 ? linhas().field(linhaAtual(), QStringLiteral("Codigo")).asInteger() : 0;
    mostrarLinhas(payables_telas::ordenado(linhas(), campo), atual);
    modelo_->setColunaOrdenada(coluna);
    ordem_empresa = campo == QLatin1String("empresa");
}

// The branches offered depend on the group in cboGrupo. The typed text is saved and put back
// because clear empties it, and it returns even if the new list does not contain it.
void T_frmContasaPagar::cboFilialEnter()
{
    executar([&] {
        const QString texto = cboFilial->currentText();
        cboFilial->clear();
        cboFilial->addItem(QStringLiteral("Todas"));
        cboFilial->addItems(payables::itensFiliais(conexaoCP(), grupoDoFiltro(), QString()));
        cboFilial->setEditText(texto);
    });
}

void T_frmContasaPagar::cboGrupoEnter()
{
    executar([&] {
        const QString texto = cboGrupo->currentText();
        cboGrupo->clear();
        cboGrupo->addItem(QStringLiteral("Todos"));
        cboGrupo->addItems(payables::itensGrupos(conexaoCP()));
        cboGrupo->setEditText(texto);
    });
}

void T_frmContasaPagar::cbosetorEnter()
{
    executar([&] {
        cbosetor->clear();
        cbosetor->addItem(QStringLiteral("Todos"));
        const DataSet s = payables::listarSetores(conexaoCP());
        // Items here are plain descriptions without a code, because btConsultaDiaClick and
        // cboSubSetorEnter pass the text on as the sector.
        for (int i = 0; i < s.recordCount(); ++i)
            cbosetor->addItem(s.field(i, QStringLiteral("descricao")).asString());
        cbosetor->setCurrentIndex(0);
    });
}

void T_frmContasaPagar::cboSubSetorEnter()
{
    executar([&] {
        cboSubSetor->clear();
        cboSubSetor->addItem(QStringLiteral("Todos"));
        if (cbosetor->currentText().trimmed() != QLatin1String("Todos"))
            cboSubSetor->addItems(
                payables::subsetoresPorDescricaoSetor(conexaoCP(), cbosetor->currentText().trimmed()));
        cboSubSetor->setCurrentIndex(0);
    });
}

// Reads a box's list as the focus arrives. Qt also sends FocusIn when a popup closes or the window
// becomes active, and a refill then could drop the choice just made, so the focoEntreCampos test
// matters. The event goes on to the base class, so the box still takes the focus.
bool T_frmContasaPagar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cboFilial)
            cboFilialEnter();
        else if (watched == cboGrupo)
            cboGrupoEnter();
        else if (watched == cbosetor)
            cbosetorEnter();
        else if (watched == cboSubSetor)
            cboSubSetorEnter();
    }
    return ui::Form::eventFilter(watched, event);
}

// Reached when the focused widget has not used the key itself; a combo box, for example, takes F4
// to open its own list. Other keys go to the base class, which Escape and Enter depend on.
void T_frmContasaPagar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        btMarcaClick();
        return;
    case Qt::Key_F3:
        verHistorico();
        return;
    case Qt::Key_F4:
        recebida();
        return;
    case Qt::Key_F10:
        btMinimizarClick();
        return;
    default:
        ui::Form::keyPressEvent(event);
    }
}
