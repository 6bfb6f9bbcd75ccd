// The services form's construction, its keys, the locking, clearing and totals shared by both tabs.
#include "services/screens/T_FrmServico.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/SaidaDoCampo.h"
#include "services/screens/AbaGerencia.h"
#include "services/screens/AbaMapeamento.h"
#include "services/screens/AbaRelatorios.h"
#include "services/screens/ImpressaoOficina.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using oficina::Tipo;

namespace {

// Returns the box it was given, so that creating a field and making it upper case fit in one
// expression.
QLineEdit* maiusculas(QLineEdit* e)
{
    ui::campoMaiusculo(e);
    return e;
}

// A date box as wide as a whole date: the header's row is crowded, and a box left to the layout was
// squeezed until it showed only the end of its date ("026").
// A date box: typed as digits ("16122026" becomes 16/12/2026), as wide as a date.
void larguraDeData(QLineEdit* e)
{
    // The mask fixes the slashes and shows missing digits as underscores. The box's text() leaves
    // those blanks out, so an untouched date reads as "//" and parses to an invalid date, not to a
    // wrong one.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 16);
}

// The items of a quotation or an order: parts in black, services in blue.
class CoresDosItens : public QStyledItemDelegate {
public:
    // Keeps the model, not a data set, because the rows are replaced whenever a document is opened
    // or cleared; the colours follow whatever the model holds at the time of painting.
    CoresDosItens(DataSetModel* modelo, QObject* pai) : QStyledItemDelegate(pai), modelo_(modelo) {}
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        // The base class fills the option from the index first; the colours set below would be
        // overwritten if this came later.
        QStyledItemDelegate::initStyleOption(o, i);
        const DataSet& d = modelo_->dataSet();
        // An empty DataSet() is put in the model when the form is cleared, so the row and the
        // field are tested before the type is read. Only the value "S" counts as a service; a row
        // with another value is painted as a part.
        const bool servico = i.row() < d.recordCount() && d.hasField(QStringLiteral("tipo")) &&
                             d.field(i.row(), QStringLiteral("tipo")).asString() == QLatin1String("S");
        const QColor cor = servico ? QColor(Qt::blue) : QColor(Qt::black);
        o->palette.setColor(QPalette::Text, cor);
        // The text of a selected row takes the same colour as that of an unselected one, so parts
        // and services can still be told apart under the yellow highlight.
        o->palette.setColor(QPalette::HighlightedText, cor);
        o->palette.setColor(QPalette::Highlight, QColor(243, 207, 69));
    }

private:
    DataSetModel* modelo_;
};

// Builds the object name of a control that both tabs have: "lblStatus" becomes "lblStatusOrc" on
// the quotation tab and "lblStatusServ" on the order tab.
QString nome(const char* base, Tipo t)
{
    return QString::fromLatin1(base) + (t == Tipo::Orcamento ? QStringLiteral("Orc") : QStringLiteral("Serv"));
}

} // namespace

// Builds both document tabs from the same code, then fills, locks and clears them. The order
// matters: the types are set before montarAba, which branches on them, and the locking and
// clearing come last because they reach widgets that montarAba and montarConfiguracao create.
T_FrmServico::T_FrmServico(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_FrmServico"));
    setWindowTitle(QStringLiteral("Módulo de Serviços"));
    resize(1000, 680);
    orc.tipo = Tipo::Orcamento;
    serv.tipo = Tipo::Servico;
    auto* v = new QVBoxLayout(this);
    lblTitulo = rotuloTitulo(QStringLiteral("Módulo de Serviços"), this);
    v->addWidget(lblTitulo);
    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    v->addWidget(paginas, 1);
    orc.pagina = new QWidget;
    serv.pagina = new QWidget;
    // The order of the addTab calls fixes the page indexes. The handler below tests them as 0 to
    // 5, and teclaAlt takes 0 and 1 to be the two document tabs, so a new page in between means
    // changing both.
    paginas->addTab(orc.pagina, QStringLiteral("Orçamentos"));
    paginas->addTab(serv.pagina, QStringLiteral("Serviços"));
    auto* config = new QWidget;
    paginas->addTab(config, QStringLiteral("Configuração"));
    abaRelatorios = new AbaRelatorios;
    paginas->addTab(abaRelatorios, QStringLiteral("Relatórios"));
    abaGerencia = new AbaGerencia;
    paginas->addTab(abaGerencia, QStringLiteral("Gerência de OS's"));
    abaMapeamento = new AbaMapeamento;
    paginas->addTab(abaMapeamento, QStringLiteral("Mapeamento de Peças"));
    montarAba(orc);
    montarAba(serv);
    montarConfiguracao(config);
    // Connected only after the tabs are added and built: adding the first page already changes the
    // current index, and the handler would then clear controls that do not exist yet.
    connect(paginas, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 0) {
            // Coming back to a document tab starts it empty, ready for a number; what was on the
            // screen before is not kept. The order tab does the same.
            LimparCampos();
            orc.numero->setEnabled(true);
            orc.numero->setFocus();
        } else if (i == 1) {
            LimparCamposServ();
            serv.numero->setEnabled(true);
            serv.numero->setFocus();
            paginaServicoShow();
        } else if (i == 2) {
            paginaConfiguracaoShow();
        } else if (i == 3) {
            abaRelatorios->mostrarAba();
        } else if (i == 4) {
            abaGerencia->mostrarAba();
        } else if (i == 5) {
            abaMapeamento->mostrarAba();
        }
    });
    // The guarantee text and the IP label can be filled only now, since montarConfiguracao has
    // just created their widgets.
    memGarantia->setPlainText(oficina::textoGarantia(_dm12().connection(), glb_filial));
    lblIP->setText(QStringLiteral("IP: ") + glb_ip);
    OrcamentoBloquearControles();
    ServicoBloquearControles();
    LimparCampos();
    LimparCamposServ();
    // The number boxes are not part of the locking, and are enabled here so that a document can be
    // opened or looked up from the start.
    orc.numero->setEnabled(true);
    serv.numero->setEnabled(true);
}

T_FrmServico::~T_FrmServico() = default;

// Builds one document tab; a is orc or serv, and o picks the captions, object names and the parts
// that only one type has. The lambdas below keep a by reference, which holds because both
// structures are members of the form and live as long as it does. Widgets of the other type are
// not created by a call, so both tabs must be built before the locking and clearing methods run.
void T_FrmServico::montarAba(AbaDocumento& a)
{
    const bool o = a.tipo == Tipo::Orcamento;
    auto* g = new QGridLayout(a.pagina);
    // Header.
    auto* cab = new QHBoxLayout;
    cab->addWidget(new QLabel(o ? QStringLiteral("Orçamento nº") : QStringLiteral("Serviço nº")));
    a.numero = campoNomeado(a.pagina, o ? "txtNROrcamento" : "txtNRServico", 9);
    a.numero->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
    a.numero->setMaximumWidth(90);
    cab->addWidget(a.numero);
    a.abrir = botaoNomeado(a.pagina, o ? "btnAbrirOrc" : "btnAbrirServ", QStringLiteral("Abrir"));
    a.abrir->setToolTip(o ? QStringLiteral("Abrir orçamento existente - ALT+A") : QStringLiteral("Abrir serviço existente  ALT+A"));
    a.criar = botaoNomeado(a.pagina, o ? "btnCriarOrc" : "btnCriarServ", QStringLiteral("Criar"));
    a.criar->setToolTip(o ? QStringLiteral("Criar Novo Orçamento ALT+C") : QStringLiteral("Criar uma nova O.S  ALT+C"));
    a.liberar = botaoNomeado(a.pagina, o ? "btnOrcFechar" : "btnSrvFechar", QStringLiteral("Liberar"));
    a.liberar->setToolTip(o ? QStringLiteral("Libera o orçamento atual") : QStringLiteral("Libera a ordem de serviço atual"));
    for (QPushButton* b : {a.abrir, a.criar, a.liberar})
        cab->addWidget(b);
    cab->addWidget(new QLabel(QStringLiteral("Vendedor")));
    a.vendedor = new QComboBox(a.pagina);
    a.vendedor->setObjectName(o ? QStringLiteral("txtVendedorOrc") : QStringLiteral("txtVendedorServ"));
    a.vendedor->setEditable(true);
    a.vendedor->setMinimumWidth(220);
    cab->addWidget(a.vendedor);
    a.buscaVendedor = botaoNomeado(a.pagina, o ? "btnBuscaVendedorOrc" : "btnBuscaVendedorServ", QStringLiteral("..."));
    if (!o)
        a.buscaVendedor->setToolTip(QStringLiteral("Vendedores ALT+V"));
    cab->addWidget(a.buscaVendedor);
    cab->addWidget(new QLabel(QStringLiteral("Abertura")));
    a.abertura = campoNomeado(a.pagina, o ? "dtAberturaOrc" : "dtAberturaServ", 10);
    larguraDeData(a.abertura);
    cab->addWidget(a.abertura);
    cab->addWidget(new QLabel(o ? QStringLiteral("Vencimento") : QStringLiteral("Finalizada")));
    a.data2 = campoNomeado(a.pagina, o ? "dtVencimentoOrc" : "dtFinalizada", 10);
    larguraDeData(a.data2);
    cab->addWidget(a.data2);
    cab->addStretch();
    g->addLayout(cab, 0, 0, 1, 2);
    a.status = new QLabel(QStringLiteral("Status: Aberta"), a.pagina);
    a.status->setObjectName(nome("lblStatus", a.tipo));
    QFont f = a.status->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    a.status->setFont(f);
    g->addWidget(a.status, 1, 0);
    a.usuario = new QLabel(QStringLiteral("Usuário: "), a.pagina);
    a.usuario->setObjectName(nome("lblUsuario", a.tipo));
    g->addWidget(a.usuario, 1, 1);

    // The work description and the customer.
    auto* esp = new QGroupBox(QStringLiteral("Especificação do Serviço"), a.pagina);
    auto* ev = new QVBoxLayout(esp);
    // The three description lines take 50 characters on a quotation and 70 on an order.
    a.item1 = maiusculas(campoNomeado(esp, o ? "txtItem1Orc" : "txtItem1Serv", o ? 50 : 70));
    a.item2 = maiusculas(campoNomeado(esp, o ? "txtItem2Orc" : "txtItem2Serv", o ? 50 : 70));
    a.item3 = maiusculas(campoNomeado(esp, o ? "txtItem3Orc" : "txtItem3Serv", o ? 50 : 70));
    for (QLineEdit* e : {a.item1, a.item2, a.item3})
        ev->addWidget(e);
    g->addWidget(esp, 2, 0);
    auto* cli = new QGroupBox(QStringLiteral("Cliente"), a.pagina);
    auto* cg = new QGridLayout(cli);
    a.codCliente = maiusculas(campoNomeado(cli, o ? "txtCodigoCliente" : "txtCodigoClienteServ", 7));
    a.codCliente->setToolTip(QStringLiteral("Digite as iniciais do nome e pressione enter ou buscar"));
    a.nomeCliente = maiusculas(campoNomeado(cli, o ? "txtNomeCliente" : "txtNomeClienteServ", 50));
    a.placa = maiusculas(campoNomeado(cli, o ? "txtPlaca" : "txtPlacaServ", 7));
    a.buscar = botaoNomeado(cli, o ? "btnBuscaClienteOrc" : "btnBuscarClienteServ", QStringLiteral("Buscar"));
    a.buscar->setToolTip(QStringLiteral("Buscar Cliente ALT+B"));
    cg->addWidget(new QLabel(QStringLiteral("Código:")), 0, 0);
    cg->addWidget(a.codCliente, 0, 1);
    cg->addWidget(a.buscar, 0, 2);
    cg->addWidget(new QLabel(QStringLiteral("Nome:")), 1, 0);
    cg->addWidget(a.nomeCliente, 1, 1, 1, 2);
    cg->addWidget(new QLabel(QStringLiteral("Placa:")), 2, 0);
    cg->addWidget(a.placa, 2, 1);
    g->addWidget(cli, 2, 1);

    // Items.
    a.grid = new QTableView(a.pagina);
    a.grid->setObjectName(o ? QStringLiteral("gridOrcamento") : QStringLiteral("gridServico"));
    a.modelo = new DataSetModel(a.grid);
    // The field names must match those of the data set that carregarItens puts in the model. The
    // description has to stay at index 1, which gets the wide column below.
    std::vector<DataSetModel::Column> cols = {
        {QStringLiteral("codigo"), QStringLiteral("Cód.")},
        {QStringLiteral("servico"), QStringLiteral("Descrição")},
        {QStringLiteral("quantidade"), QStringLiteral("Qde."), QStringLiteral("##0.00"), Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("valorunitario"), QStringLiteral("Unitário"), QStringLiteral("#,##0.00"), Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("subtotal"), QStringLiteral("Subtotal"), QStringLiteral("#,##0.00"), Qt::AlignRight | Qt::AlignVCenter}};
    if (!o)
        cols.push_back({QStringLiteral("funcionario"), QStringLiteral("Funcionário")});
    a.modelo->setColumns(cols);
    a.grid->setModel(a.modelo);
    ui::setupGrid(a.grid);
    // Set after setupGrid, so this delegate is the one in force whatever the setup installed. A
    // view does not take ownership of its delegate; the grid passed as parent is what deletes it.
    a.grid->setItemDelegate(new CoresDosItens(a.modelo, a.grid));
    a.grid->horizontalHeader()->setStretchLastSection(true);
    a.grid->setColumnWidth(1, 320);
    // With this policy the grid shows its own actions as the right-click menu, so adding an action
    // to the grid is enough to put it there.
    a.grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    a.excluirItem = new QAction(o ? QStringLiteral("Excluir Ítem") : QStringLiteral("Excluir Item"), a.grid);
    a.grid->addAction(a.excluirItem);
    if (o) {
        connect(a.excluirItem, &QAction::triggered, this, &T_FrmServico::excluirItemOrcamentoClick);
    } else {
        connect(a.excluirItem, &QAction::triggered, this, &T_FrmServico::ExcluirItem1Click);
        atribuirFuncionario = new QAction(QStringLiteral("Atribuir serviço a funcionário..."), a.grid);
        atribuirFuncionario->setEnabled(false); // enabled with the order's controls, by the operator's right
        a.grid->addAction(atribuirFuncionario);
        connect(atribuirFuncionario, &QAction::triggered, this, &T_FrmServico::atribuirFuncionarioClick);
    }
    g->addWidget(a.grid, 3, 0, 1, 2);
    g->setRowStretch(3, 1);

    // Totals and buttons.
    auto* tot = new QHBoxLayout;
    // The captions before a document is opened; the totals replace them.
    a.lblPecas = new QLabel(QStringLiteral("Total de Peças:"), a.pagina);
    a.lblPecas->setObjectName(nome("lblTotPecas", a.tipo));
    a.lblServicos = new QLabel(QStringLiteral("Total Serviços:"), a.pagina);
    a.lblServicos->setObjectName(nome("lblTotServicos", a.tipo));
    a.lblSubtotal = new QLabel(QStringLiteral("Subtotal:"), a.pagina);
    a.lblSubtotal->setObjectName(nome("lblSubtotal", a.tipo));
    for (QLabel* l : {a.lblPecas, a.lblServicos, a.lblSubtotal})
        tot->addWidget(l);
    tot->addWidget(new QLabel(QStringLiteral("Desc. Peças:")));
    a.descPecas = valorNomeado(a.pagina, o ? "txtDescPecasOrc" : "txtDescPecasServ");
    tot->addWidget(a.descPecas);
    tot->addWidget(new QLabel(QStringLiteral("Desc. Serviços:")));
    a.descServ = valorNomeado(a.pagina, o ? "txtDescServOrc" : "txtDescServServ");
    tot->addWidget(a.descServ);
    tot->addWidget(new QLabel(QStringLiteral("Total:")));
    a.total = valorNomeado(a.pagina, o ? "txtTotalOrc" : "txtTotalServ");
    // The total is read-only and takes no focus because descontoDigitado works it out;
    // cabecalhoDaTela later reads it back from this box.
    a.total->setReadOnly(true);
    a.total->setFocusPolicy(Qt::NoFocus);
    tot->addWidget(a.total);
    for (QLineEdit* d : {a.descPecas, a.descServ}) {
        d->setMaximumWidth(90);
        // textChanged also fires when the program sets the text, so loading a discount refreshes
        // the total too. Code that must not trigger this has to block the signals, as limpar does.
        connect(d, &QLineEdit::textChanged, this, [this, &a] { descontoDigitado(a); });
    }
    a.total->setMaximumWidth(100);
    g->addLayout(tot, 4, 0, 1, 2);
    auto* bot = new QHBoxLayout;
    a.pecas = botaoNomeado(a.pagina, o ? "btnPecasOrc" : "btnAddPecasServ", QStringLiteral(" + Peças"));
    a.pecas->setToolTip(QStringLiteral("Adicionar Peças ALT+P"));
    a.servicos = botaoNomeado(a.pagina, o ? "btnServicosOrc" : "btnAddServicoServ", QStringLiteral("+ Serviços"));
    a.servicos->setToolTip(QStringLiteral("Adicionar Serviço ALT+S"));
    a.salvar = botaoNomeado(a.pagina, o ? "btnSalvarOrc" : "btnSalvarServ", QStringLiteral("Salvar"));
    a.salvar->setToolTip(QStringLiteral("Salvar Alterações ALT+W"));
    a.imprimir = botaoNomeado(a.pagina, o ? "btnImprimirOrc" : "btnImprimirServ", QStringLiteral("Imprimir"));
    a.imprimir->setToolTip(QStringLiteral("Imprimir Orçamento ALT+I"));
    for (QPushButton* b : {a.pecas, a.servicos, a.salvar, a.imprimir})
        bot->addWidget(b);
    if (o) {
        btnAprovar = botaoNomeado(a.pagina, "btnAprovar", QStringLiteral("Aprovar Orçamento"));
        bot->addWidget(btnAprovar);
        // The box goes into no layout and starts hidden; it is still a child of the page and keeps
        // its ticked state for the code that reads or sets it.
        chkAprovado = new QCheckBox(QStringLiteral("Orcamento Aprovado"), a.pagina);
        chkAprovado->setObjectName(QStringLiteral("chkAprovado"));
        chkAprovado->hide();
        connect(btnAprovar, &QPushButton::clicked, this, &T_FrmServico::btnAprovarClick);
    } else {
        btnFinalizaServ = botaoNomeado(a.pagina, "btnFinalizaServ", QStringLiteral("Finalizar O.S"));
        btnFinalizaServ->setToolTip(QStringLiteral("Finalizar Serviço  ALT+F"));
        bot->addWidget(btnFinalizaServ);
        chkfiscal = new QCheckBox(QStringLiteral("Cupom Fiscal"), a.pagina);
        chkfiscal->setObjectName(QStringLiteral("chkfiscal"));
        bot->addWidget(chkfiscal);
        bot->addWidget(new QLabel(QStringLiteral("Entrega")));
        cboEntrega = new QComboBox(a.pagina);
        cboEntrega->setObjectName(QStringLiteral("cboEntrega"));
        cboEntrega->setEditable(true);
        bot->addWidget(cboEntrega);
        bot->addWidget(new QLabel(QStringLiteral("Data da saída para entrega")));
        dtEntrega = campoNomeado(a.pagina, "dtEntrega", 10);
        larguraDeData(dtEntrega);
        bot->addWidget(dtEntrega);
        btnGravarEntrega = botaoNomeado(a.pagina, "btnGravarEntrega", QStringLiteral("Gravar"));
        btnGravarEntrega->setToolTip(QStringLiteral("Gravar entrega"));
        btnGravarEntrega->hide();
        // The row keeps the button's room while it is hidden: showing it does not widen the window.
        QSizePolicy politica = btnGravarEntrega->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        btnGravarEntrega->setSizePolicy(politica);
        bot->addWidget(btnGravarEntrega);
        connect(btnGravarEntrega, &QPushButton::clicked, this, &T_FrmServico::btnGravarEntregaClick);
        new ui::EntradaNoCampo(cboEntrega, [this] { txtentregaservEnter(); });
        lblOp = new QLabel(QStringLiteral("Op.: "), a.pagina);
        lblOp->setObjectName(QStringLiteral("lblOp"));
        lblDoc = new QLabel(QStringLiteral("Doc: "), a.pagina);
        lblDoc->setObjectName(QStringLiteral("lblDoc"));
        // The operator (up to 10 characters) and the document of a finished order have their room from
        // the start: filling them in does not widen the window each time an order is finished.
        lblOp->setMinimumWidth(lblOp->fontMetrics().horizontalAdvance(QStringLiteral("Op.: OPERADOR10")));
        lblDoc->setMinimumWidth(lblDoc->fontMetrics().horizontalAdvance(QStringLiteral("Doc: 99999999")));
        bot->addWidget(lblOp);
        bot->addWidget(lblDoc);
        connect(btnFinalizaServ, &QPushButton::clicked, this, &T_FrmServico::btnFinalizaServClick);
    }
    bot->addStretch();
    g->addLayout(bot, 5, 0, 1, 2);

    if (o) {
        // The panel of pending items exists on the quotation tab only and starts hidden. It has
        // its own grid and model, and LimparCampos hides it again whenever the tab is cleared.
        pnlPendencia = new QGroupBox(QStringLiteral("Itens na  pendência do orçamento"), a.pagina);
        pnlPendencia->setObjectName(QStringLiteral("pnlPendencia"));
        auto* pv = new QVBoxLayout(pnlPendencia);
        gridPendencia = new QTableView(pnlPendencia);
        gridPendencia->setObjectName(QStringLiteral("gridPendencia"));
        modeloPendencia = new DataSetModel(gridPendencia);
        modeloPendencia->setColumns({{QStringLiteral("codigo"), QStringLiteral("Cód.")},
                                     {QStringLiteral("servico"), QStringLiteral("Descrição")},
                                     {QStringLiteral("quantidade"), QStringLiteral("Qde."), QStringLiteral("##0.00")},
                                     {QStringLiteral("subtotal"), QStringLiteral("Subtotal"), QStringLiteral("#,##0.00")}});
        gridPendencia->setModel(modeloPendencia);
        ui::setupGrid(gridPendencia);
        gridPendencia->setContextMenuPolicy(Qt::ActionsContextMenu);
        // The right-click action and the button under the grid lead to the same method, so both
        // ways of removing a pending item behave alike.
        auto* acao = new QAction(QStringLiteral("Excluir ítem da pendência"), gridPendencia);
        gridPendencia->addAction(acao);
        connect(acao, &QAction::triggered, this, &T_FrmServico::btExcluirItemPendenciaClick);
        pv->addWidget(gridPendencia);
        auto* pb = new QHBoxLayout;
        btExcluirItemPendencia =
            botaoNomeado(pnlPendencia, "btExcluirItemPendencia", QStringLiteral("Excluir item da pendência"));
        BitBtn2 = botaoNomeado(pnlPendencia, "BitBtn2", QStringLiteral("Sair"));
        pb->addWidget(btExcluirItemPendencia);
        pb->addWidget(BitBtn2);
        pv->addLayout(pb);
        g->addWidget(pnlPendencia, 6, 0, 1, 2);
        pnlPendencia->hide();
        connect(btExcluirItemPendencia, &QPushButton::clicked, this, &T_FrmServico::btExcluirItemPendenciaClick);
        connect(BitBtn2, &QPushButton::clicked, this, &T_FrmServico::BitBtn2Click);
    }

    // A reference to the member pointer, so that the assignment below stores the new panel in
    // pnlImprimirOrc or pnlImprimirServ and not just in a local copy.
    PainelImpressaoOficina*& painel = o ? pnlImprimirOrc : pnlImprimirServ;
    painel = new PainelImpressaoOficina(a.tipo, a.pagina);
    g->addWidget(painel, 7, 0, 1, 2);
    painel->hide();
    // The tab's print button and the panel's print button do different things: a.imprimir calls
    // btnImprimirClick, while the button inside the options panel calls imprimirDocumento to
    // print.
    connect(painel->btnImprimir, &QPushButton::clicked, this, [this, &a] { imprimirDocumento(a); });
    connect(a.imprimir, &QPushButton::clicked, this, [this, &a] { btnImprimirClick(a); });
    // Opening, creating, releasing and saving have a method for each type, chosen here once. The
    // searches and the adding of items share one method that is told which tab it works on.
    connect(a.abrir, &QPushButton::clicked, this, o ? &T_FrmServico::btnAbrirOrcClick : &T_FrmServico::btnAbrirServClick);
    connect(a.criar, &QPushButton::clicked, this, o ? &T_FrmServico::btnCriarOrcClick : &T_FrmServico::btnCriarServClick);
    connect(a.liberar, &QPushButton::clicked, this, o ? &T_FrmServico::btnOrcFecharClick : &T_FrmServico::btnSrvFecharClick);
    connect(a.salvar, &QPushButton::clicked, this, o ? &T_FrmServico::btnSalvarOrcClick : &T_FrmServico::btnSalvarServClick);
    connect(a.buscaVendedor, &QPushButton::clicked, this, [this, &a] { btnBuscaVendedorClick(a); });
    connect(a.buscar, &QPushButton::clicked, this, [this, &a] { btnBuscaClienteClick(a); });
    connect(a.pecas, &QPushButton::clicked, this, [this, &a] { btnPecasClick(a); });
    connect(a.servicos, &QPushButton::clicked, this, [this, &a] { btnServicosClick(a); });
    // The form is put before the seller box as its event filter, so events sent to the box reach
    // the form's eventFilter first.
    a.vendedor->installEventFilter(this);
}

// Builds the settings page: the guarantee text with its save button, the panel that releases a
// document by number, and the IP label. The panel and the label start hidden. The page's contents
// are filled by the constructor, not here.
void T_FrmServico::montarConfiguracao(QWidget* pagina)
{
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(new QLabel(QStringLiteral("Texto para garantia")));
    memGarantia = new QPlainTextEdit(pagina);
    memGarantia->setObjectName(QStringLiteral("memGarantia"));
    v->addWidget(memGarantia, 1);
    btFecharSalva = botaoNomeado(pagina, "btFecharSalva", QStringLiteral("&Salvar"));
    v->addWidget(btFecharSalva, 0, Qt::AlignLeft);
    pnlDesbloquear = new QGroupBox(QStringLiteral("Desbloquear - IP"), pagina);
    pnlDesbloquear->setObjectName(QStringLiteral("pnlDesbloquear"));
    auto* h = new QHBoxLayout(pnlDesbloquear);
    h->addWidget(new QLabel(QStringLiteral("Número")));
    txtNumeroDesbloquear = campoNomeado(pnlDesbloquear, "txtNumeroDesbloquear", 9);
    h->addWidget(txtNumeroDesbloquear);
    rdOrdemServico = new QRadioButton(QStringLiteral("Ordem de Serviço"), pnlDesbloquear);
    rdOrdemServico->setObjectName(QStringLiteral("rdOrdemServico"));
    // Order is the default. The two buttons exclude each other because they share pnlDesbloquear
    // as parent, so exactly one type is chosen.
    rdOrdemServico->setChecked(true);
    rdOrcamento = new QRadioButton(QStringLiteral("Orçamento"), pnlDesbloquear);
    rdOrcamento->setObjectName(QStringLiteral("rdOrcamento"));
    h->addWidget(rdOrdemServico);
    h->addWidget(rdOrcamento);
    BitBtn7 = botaoNomeado(pnlDesbloquear, "BitBtn7", QStringLiteral("&Liberar"));
    h->addWidget(BitBtn7);
    v->addWidget(pnlDesbloquear);
    pnlDesbloquear->hide();
    btnAtivarVisualizacao = botaoNomeado(pagina, "btnAtivarVisualizacao", QStringLiteral("Ativar  tela de visualização"));
    v->addWidget(btnAtivarVisualizacao, 0, Qt::AlignLeft);
    connect(btnAtivarVisualizacao, &QPushButton::clicked, this, &T_FrmServico::btnAtivarVisualizacaoClick);
    lblIP = new QLabel(pagina);
    lblIP->setObjectName(QStringLiteral("lblIP"));
    lblIP->hide();
    connect(btFecharSalva, &QPushButton::clicked, this, &T_FrmServico::btFecharSalvaClick);
    connect(BitBtn7, &QPushButton::clicked, this, &T_FrmServico::BitBtn7Click);
}

// Sets what depends on the workstation and puts the cursor in the quotation number. An empty
// printer model, or one that begins with 0 after trimming, leaves the coupon box unticked; another
// model ticks it.
void T_FrmServico::primeiraExibicao()
{
    // "Cupom Fiscal" comes ticked on a workstation with a fiscal printer: the order's sale gets its
    // coupon unless the operator unticks it.
    const QString modelo = parametrosAtuais().ecf.texto(QStringLiteral("modelo")).trimmed();
    chkfiscal->setChecked(!modelo.isEmpty() && !modelo.startsWith(QLatin1Char('0')));
    paginas->setCurrentIndex(0);
    // The focus is set by hand because selecting a page that is already current does not fire
    // currentChanged, whose handler would otherwise do it.
    orc.numero->setFocus();
}

// Gives Enter a meaning in the boxes that look something up and leaves the other widgets to the
// base form. Both tabs are tried, and the focused widget itself tells which one is meant.
// Returning true marks the key as handled.
bool T_FrmServico::enterPressed(QWidget* focused)
{
    for (AbaDocumento* a : {&orc, &serv}) {
        // An empty number is not a request to open, so Enter then falls through to the base form's
        // handling.
        if (focused == a->numero && !a->numero->text().trimmed().isEmpty()) {
            a->abrir->click();
            return true;
        }
        // Enter in the code, name or plate starts the customer search. It is handled even when the
        // search button is locked, so that the key does nothing else in these boxes.
        if (focused == a->codCliente || focused == a->nomeCliente || focused == a->placa) {
            if (a->buscar->isEnabled())
                a->buscar->click();
            return true;
        }
    }
    return ui::Form::enterPressed(focused);
}

// Turns Alt and a letter into a click on the matching button of the current tab. The result says
// whether the key was handled, not whether a button was clicked; false lets the base form process
// the key.
bool T_FrmServico::teclaAlt(QKeyEvent* e)
{
    if (!(e->modifiers() & Qt::AltModifier) || paginas->currentIndex() > 1)
        return false;
    const bool naOrc = paginas->currentIndex() == 0;
    AbaDocumento& a = naOrc ? orc : serv;
    // Whether a document is final is read from the status label. The comparison is exact, leading
    // space included, so the texts given to mostrarStatus for these two states must stay the same
    // as the ones here.
    const bool final = naOrc ? a.status->text() == QStringLiteral(" Status: Encaminhado para Serviço")
                             : a.status->text() == QLatin1String(" Status: O.S Encerrada");
    QPushButton* b = nullptr;
    switch (e->key()) {
    case Qt::Key_A: b = a.abrir; break;
    case Qt::Key_B: b = a.buscar; break;
    case Qt::Key_C: b = a.criar; break;
    case Qt::Key_P: b = a.pecas; break;
    case Qt::Key_S: b = a.servicos; break;
    case Qt::Key_V: b = a.buscaVendedor; break;
    case Qt::Key_W: b = a.salvar; break;
    // Finishing exists for orders only; on the quotation tab the null pointer sends Alt+F on to
    // the base form.
    case Qt::Key_F: b = naOrc ? nullptr : btnFinalizaServ; break;
    // Printing is handled apart from the rest so that a final document can still be printed by its
    // shortcut.
    case Qt::Key_I:
        if (a.imprimir->isEnabled())
            a.imprimir->click();
        return true;
    default: return false;
    }
    if (!b)
        return false;
    // On a final document, or with the button locked, the key is still reported as handled, so
    // nothing else reacts to it. For example, Alt+P on a closed order adds no part and goes no
    // further.
    if (!final && b->isEnabled())
        b->click();
    return true;
}

void T_FrmServico::keyPressEvent(QKeyEvent* e)
{
    if (!teclaAlt(e))
        ui::Form::keyPressEvent(e);
}

// The text shown is also the state that teclaAlt tests, so a change of wording here has effects
// beyond the screen. The colour is set both ways, because a label that was red would otherwise
// stay red.
void T_FrmServico::mostrarStatus(AbaDocumento& a, const QString& texto, bool vermelho)
{
    a.status->setText(texto);
    a.status->setStyleSheet(vermelho ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

// Locks or unlocks the editing controls that both types share. The number box and the buttons that
// open, create, release and print are left as they are, since they must work without an open
// document.
void T_FrmServico::bloquear(AbaDocumento& a, bool b)
{
    // The element type is written out because the list mixes combo boxes, buttons and line edits,
    // from which the compiler cannot deduce a common pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{a.vendedor, a.buscaVendedor, a.abertura, a.data2, a.item1, a.item2,
                                                      a.item3, a.codCliente, a.nomeCliente, a.salvar, a.pecas,
                                                      a.servicos, a.buscar, a.descPecas, a.descServ})
        w->setEnabled(!b);
    // An action is not a widget and cannot go in the list above, so the grid's delete entry is
    // switched separately.
    a.excluirItem->setEnabled(!b);
}

void T_FrmServico::OrcamentoBloquearControles()
{
    bloquear(orc, true);
    chkAprovado->setEnabled(false);
}

void T_FrmServico::OrcamentoLiberarControles()
{
    bloquear(orc, false);
    chkAprovado->setEnabled(true);
}

// Locks the shared controls and those that only an order has. It reaches atribuirFuncionario,
// btnFinalizaServ and dtEntrega, so montarAba must have built the order tab first.
void T_FrmServico::ServicoBloquearControles()
{
    bloquear(serv, true);
    atribuirFuncionario->setEnabled(false);
    btnFinalizaServ->setEnabled(false);
    dtEntrega->setEnabled(false);
}

// Unlocks an order for editing, with the operator's rights applied on top of the general
// unlocking.
void T_FrmServico::ServicoLiberaControles()
{
    bloquear(serv, false);
    btnFinalizaServ->setEnabled(true);
    dtEntrega->setEnabled(true);
    serv.numero->setEnabled(true);
    // Must come after bloquear, which enables the delete action for everyone; here the right
    // "excluiritemos" has the last word. Assigning an employee depends in the same way on its own
    // right.
    serv.excluirItem->setEnabled(acesso::temDireito(QStringLiteral("excluiritemos")));
    atribuirFuncionario->setEnabled(acesso::temDireito(QStringLiteral("atribuirfuncionarioos")));
}

// Empties one tab and forgets its open document, without locking or unlocking anything. The caller
// adds the controls that only its type has and the status text.
void T_FrmServico::limpar(AbaDocumento& a)
{
    for (QLineEdit* e : {a.numero, a.abertura, a.data2, a.codCliente, a.nomeCliente, a.placa, a.item1, a.item2, a.item3})
        e->clear();
    // Clearing the combo box removes its list of sellers as well as the choice; the edit text is
    // then emptied explicitly.
    a.vendedor->clear();
    a.vendedor->setEditText(QString());
    a.usuario->setText(QStringLiteral("Usuário: "));
    // Zero means that no document is open; atualizarTotais tests it before going to the database.
    a.aberto = 0;
    a.liberadoPecas = a.liberadoServicos = Currency();
    // An empty data set takes the items off the grid. The delegate that colours the rows copes
    // with it because it checks for the row and the field.
    a.modelo->setDataSet(DataSet());
    a.totais = {};
    {
        // Setting the text would fire textChanged for each box and run descontoDigitado in the
        // middle of the clearing. The signals are held back for this block only, and the total is
        // written directly after it.
        const QSignalBlocker b1(a.descPecas), b2(a.descServ);
        a.descPecas->setText(QStringLiteral("0.00"));
        a.descServ->setText(QStringLiteral("0.00"));
    }
    a.total->setText(QStringLiteral("0.00"));
    for (QLabel* l : {a.lblPecas, a.lblServicos, a.lblSubtotal})
        l->clear();
}

// Clears the quotation tab with its approval tick and pending items. The status says that nothing
// was found, so a caller that goes on to show a document has to set its own status afterwards.
void T_FrmServico::LimparCampos()
{
    limpar(orc);
    chkAprovado->setChecked(false);
    pnlPendencia->hide();
    mostrarStatus(orc, QStringLiteral(" Status: Orçamento não localizado"), true);
}

void T_FrmServico::LimparCamposServ()
{
    limpar(serv);
    dtEntrega->clear();
    cboEntrega->setEditText(QString());
    lblOp->setText(QStringLiteral("Op.: "));
    lblDoc->setText(QStringLiteral("Doc: "));
    // The cash document belongs to the order that was shown, so it is dropped together with its
    // label.
    DocCaixa = 0;
    mostrarStatus(serv, QStringLiteral(" Status: Serviço não localizado"), true);
}

// Reads the gross totals of the open document again, shows them and brings the net total up to
// date. To be called after the items change, since the tab's stored totals feed each later
// recalculation by discount.
void T_FrmServico::atualizarTotais(AbaDocumento& a)
{
    // With no document open the totals are zero and the database is not asked.
    a.totais = a.aberto ? oficina::totais(_dm12().connection(), oficina::tabelaItens(a.tipo), a.aberto, glb_filial)
                        : oficina::Totais{};
    a.lblPecas->setText(QStringLiteral("Total Peças: ") + a.totais.pecas.format(u"#,###,###.00"));
    a.lblServicos->setText(QStringLiteral("Total Serviços: ") + a.totais.servicos.format(u"#,###,###.00"));
    a.lblSubtotal->setText(QStringLiteral("Subtotal: ") + a.totais.bruto().format(u"#,###,###.00"));
    // Called directly because the discount boxes have not changed and so send no signal, although
    // the totals under them have.
    descontoDigitado(a);
}

void T_FrmServico::AtualizeLabels()
{
    atualizarTotais(orc);
}

void T_FrmServico::AtualizeLabelsServ()
{
    atualizarTotais(serv);
}

// Works out the net total from the stored totals and the two discounts as typed, at every
// keystroke and without the database. Text that is not a number, such as an empty box while the
// operator is retyping, counts as zero.
void T_FrmServico::descontoDigitado(AbaDocumento& a)
{
    const Currency p = Currency::parse(a.descPecas->text()).value_or(Currency());
    const Currency s = Currency::parse(a.descServ->text()).value_or(Currency());
    // The mask has no thousands separator, unlike the labels above the box; cabecalhoDaTela parses
    // this text back into the total to be saved.
    a.total->setText(oficina::totalLiquido(a.totais, p, s).format(u"##0.00"));
}

// Loads the items of the open document from the table of its type. It does not touch the totals,
// which atualizarTotais reads separately.
void T_FrmServico::carregarItens(AbaDocumento& a)
{
    a.modelo->setDataSet(oficina::itens(_dm12().connection(), oficina::tabelaItens(a.tipo), a.aberto, glb_filial));
}

// Gathers the header from the screen as it stands, changing nothing. Both types fill the same
// structure. Missing or incomplete dates come out as invalid QDate values and unreadable amounts
// as zero, so this method reports no error and checking the input is left to its caller.
oficina::Cabecalho T_FrmServico::cabecalhoDaTela(const AbaDocumento& a) const
{
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    oficina::Cabecalho h;
    h.vendedor = a.vendedor->currentText();
    h.codigoCliente = a.codCliente->text();
    h.nomeCliente = a.nomeCliente->text();
    h.placa = a.placa->text();
    h.item = a.item1->text();
    h.item2 = a.item2->text();
    h.item3 = a.item3->text();
    h.abertura = QDate::fromString(a.abertura->text().trimmed(), fmt);
    // The second date box goes into vencimento for both types, although on an order it is
    // captioned as the finishing date.
    h.vencimento = QDate::fromString(a.data2->text().trimmed(), fmt);
    h.descPecas = Currency::parse(a.descPecas->text()).value_or(Currency());
    h.descServicos = Currency::parse(a.descServ->text()).value_or(Currency());
    h.totalReal = Currency::parse(a.total->text()).value_or(Currency());
    // These two amounts have no box on the screen; they come from the tab's own state, which
    // limpar sets back to zero.
    h.liberadoPecas = a.liberadoPecas;
    h.liberadoServicos = a.liberadoServicos;
    // The delivery boxes exist on the order tab only, so for a quotation both delivery fields keep
    // their initial values.
    if (a.tipo == Tipo::Servico) {
        h.entrega = cboEntrega->currentText();
        h.dataEntrega = QDate::fromString(dtEntrega->text().trimmed(), fmt);
    }
    return h;
}
