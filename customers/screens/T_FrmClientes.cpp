/*
 * Runs the customer list: a grid with search, balances, notes and action buttons, which also
 * serves as a picker when sair is set. A load puts the rows and their statement in the shared
 * dados() and gives the same rows to the grid's model; the methods read either one by row number,
 * so both must change together. linhaAtual supplies the row that the actions work on, and
 * linhaMudou shows its notes and balances. Opening a record reads it again from the database, and
 * atualizarLinha then refreshes that one row. Accepting or rejecting ends in done(), which loads
 * the current customer.
 */
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmClientesAnalise.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "customers/Cadastro.h"
#include "customers/screens/DadosClientes.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QDateEdit>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace clientes;

namespace clientes {

// One object for the whole program, created on the first call. It outlives the window, which lets
// a new list repeat the last statement, and two open lists would share the same rows.
DadosClientes& dados()
{
    static DadosClientes d;
    return d;
}

} // namespace clientes

// The list's painting: deactivated customers in red, marked ones highlighted when asked, the mark,
// observation and sex columns as signs.
class ModeloListaClientes : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    // Read when a cell is painted. Changing it sends no signal, so whoever sets it must repaint
    // the grid.
    bool destacar = false;

    // Answers three roles itself and leaves the rest to DataSetModel: the signs for display, red
    // for deactivated customers, and a yes or no under UserRole that DelegateListaClientes uses
    // for the highlight.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const DataSet& d = dataSet();
        if (!index.isValid() || index.row() >= d.recordCount())
            return {};
        const int col = index.column();
        // These numbers follow the column order given to setColumns in the constructor. Moving a
        // column there means changing them here, along with the widths and the column that
        // chkFantasia hides.
        const QString campo = col == 0   ? QStringLiteral("marcado")
                              : col == 6 ? QStringLiteral("observacao")
                              : col == 5 ? QStringLiteral("sexo")
                                         : QString();
        if (role == Qt::DisplayRole && !campo.isEmpty()) {
            const QString v = d.field(index.row(), campo).asString();
            if (col == 0)
                return v == QLatin1String("X") ? QStringLiteral("✔") : QString();
            if (col == 6)
                return v.isEmpty() ? QString() : QStringLiteral("✎");
            // A value other than M or F is shown as stored.
            return v == QLatin1String("M") ? QStringLiteral("♂") : v == QLatin1String("F") ? QStringLiteral("♀") : v;
        }
        // Only an exact "N" turns the row red. abrirRegistro is stricter and treats anything but
        // "S" as inactive, so a row with a blank value is not red but still opens for viewing
        // only.
        if (role == Qt::ForegroundRole &&
            d.field(index.row(), QStringLiteral("ativo")).asString() == QLatin1String("N"))
            return QColor(Qt::red);
        if (role == Qt::UserRole) // highlighted as a marked customer
            return destacar && d.field(index.row(), QStringLiteral("marcado")).asString() == QLatin1String("X");
        return DataSetModel::data(index, role);
    }
};

namespace {

// Paints a cell in one of three ways: red text for a deactivated customer, white on a dark ground
// for a highlighted one, and the base delegate for the rest.
class DelegateListaClientes : public ui::GridDelegate {
public:
    using ui::GridDelegate::GridDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The selection wins over the highlight, so the current row can always be told apart. A
        // marked and deactivated customer, when highlighted and not selected, skips this block and
        // is painted in white, not red.
        if (!index.data(Qt::UserRole).toBool() || (option.state & QStyle::State_Selected)) {
            QStyleOptionViewItem opt(option);
            const QVariant cor = index.data(Qt::ForegroundRole);
            if (cor.isValid()) {
                // Red text over the usual row colours.
                QColor back = (option.state & QStyle::State_Selected)
                                  ? DataSetModel::selectedColour()
                                  : (index.row() % 2 == 0 ? DataSetModel::oddColour() : DataSetModel::evenColour());
                // The background is painted here because the base delegate is not called for these
                // cells. Row 0 is the first row on screen and so takes the odd colour.
                p->fillRect(opt.rect, back);
                p->setPen(cor.value<QColor>());
                p->drawText(opt.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                            index.data(Qt::DisplayRole).toString());
                return;
            }
            ui::GridDelegate::paint(p, option, index);
            return;
        }
        p->fillRect(option.rect, option.palette.color(QPalette::Shadow).lighter(150));
        p->setPen(Qt::white);
        p->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data(Qt::DisplayRole).toString());
    }
};

QString dinheiroLista(Currency v)
{
    return v.format(u"##0.00", QLatin1Char(','));
}

} // namespace

// Builds the whole window and then loads the list. The loading stays at the end because
// mostrarLista and linhaMudou write to the grid, the labels and the notes box, which must exist by
// then.
T_FrmClientes::T_FrmClientes(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_FrmClientes"));
    setWindowTitle(QStringLiteral("Clientes "));
    resize(1100, 700);
    auto* raiz = new QVBoxLayout(this);

    auto* titulo = new QFrame(this);
    titulo->setStyleSheet(QStringLiteral("background:black; color:white;"));
    auto* lt = new QHBoxLayout(titulo);
    lt->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Manutenção de Clientes"), titulo));
    Label3 = new QLabel(QStringLiteral("Clientes:    1"), titulo);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label31 = new QLabel(titulo);
    Label31->setObjectName(QStringLiteral("Label31"));
    lt->addStretch();
    lt->addWidget(Label3);
    lt->addWidget(Label31);
    raiz->addWidget(titulo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new ModeloListaClientes(this);
    // The order matters beyond the screen: data() in the model, the widths and chkFantasia all
    // refer to columns by position.
    modelo_->setColumns({{QStringLiteral("marcado"), QStringLiteral("Marcar")},
                         {QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                         {QStringLiteral("codigo"), QStringLiteral("Código")},
                         {QStringLiteral("nome"), QStringLiteral("Nome")},
                         {QStringLiteral("apelido"), QStringLiteral("Fantasia/Apelido")},
                         {QStringLiteral("sexo"), QStringLiteral("Sexo")},
                         {QStringLiteral("observacao"), QStringLiteral("Obs.")},
                         {QStringLiteral("situacao"), QStringLiteral("Situação")},
                         {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                         {QStringLiteral("telefone"), QStringLiteral("Telefone")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    DBGrid1->setItemDelegate(new DelegateListaClientes(DBGrid1));
    const int larguras[] = {32, 50, 48, 300, 64, 43, 40, 113, 249, 100};
    // The count must match both the widths and the columns set above.
    for (int i = 0; i < 10; ++i)
        DBGrid1->setColumnWidth(i, larguras[i]);
    // The grid's keys, like those of the search box, pass through eventFilter before the widget
    // sees them.
    DBGrid1->installEventFilter(this);
    raiz->addWidget(DBGrid1, 1);

    // Bottom bar: the tabs and the fixed buttons.
    auto* barra = new QHBoxLayout;
    MenuCli = new QTabWidget(this);
    MenuCli->setObjectName(QStringLiteral("MenuCli"));
    auto* rapida = new QWidget(MenuCli);
    auto* lr = new QGridLayout(rapida);
    auto* grupoModos = new QGroupBox(QStringLiteral("Pes&quisar por:"), rapida);
    auto* lm = new QGridLayout(grupoModos);
    RadioGroup1 = new QButtonGroup(this);
    const QStringList nomesModos = {"&1-Nome", "&2-Código", "&3-CPF",   "&4-CNPJ",    "&5-Pai",
                                    "&6-Mãe",  "&7-Cônj.",  "&8-Aval.", "&9-Apelido "};
    // The button's id is its position, and modo() turns that id straight into a ModoPesquisa:
    // "&1-Nome" has id 0 and "&9-Apelido " has id 8. The captions must therefore stay in the order
    // of that type's values.
    for (int i = 0; i < nomesModos.size(); ++i) {
        auto* r = new QRadioButton(nomesModos[i], grupoModos);
        r->setObjectName(QStringLiteral("modo%1").arg(i + 1));
        RadioGroup1->addButton(r, i);
        lm->addWidget(r, i / 2, i % 2);
        modos << r;
    }
    modos[0]->setChecked(true);
    lr->addWidget(grupoModos, 0, 0, 3, 1);
    txtpesquisa = new QLineEdit(rapida);
    txtpesquisa->setObjectName(QStringLiteral("txtpesquisa"));
    txtpesquisa->setToolTip(QStringLiteral("Digite o texto e pressione no botão ao lado"));
    txtpesquisa->setStyleSheet(QStringLiteral("background: yellow;"));
    txtpesquisa->installEventFilter(this);
    // The search box is upper case.
    ui::campoMaiusculo(txtpesquisa);
    btBusca = new QPushButton(QStringLiteral("..."), rapida);
    btBusca->setObjectName(QStringLiteral("btBusca"));
    btBusca->setToolTip(QStringLiteral("busca"));
    // A click on the button leaves the cursor in the search box, so typing can go on.
    btBusca->setFocusPolicy(Qt::NoFocus);
    auto* linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(txtpesquisa, 1);
    linhaBusca->addWidget(btBusca);
    lr->addLayout(linhaBusca, 0, 1, 1, 3);
    chkBuscaAut = new QCheckBox(QStringLiteral("Procura Automática"), rapida);
    chkBuscaAut->setObjectName(QStringLiteral("chkBuscaAut"));
    chkBuscaAut->setChecked(true);
    chkfilial = new QCheckBox(QStringLiteral("Apenas da &Filial"), rapida);
    chkfilial->setObjectName(QStringLiteral("chkfilial"));
    chkDesativados = new QCheckBox(QStringLiteral("Ver Desativados"), rapida);
    chkDesativados->setObjectName(QStringLiteral("chkDesativados"));
    chkFantasia = new QCheckBox(QStringLiteral("Esconder/Ver fantasia"), rapida);
    chkFantasia->setObjectName(QStringLiteral("chkFantasia"));
    chkFantasia->setChecked(true);
    chkDestacar = new QCheckBox(QStringLiteral("Destacar clientes marcados "), rapida);
    chkDestacar->setObjectName(QStringLiteral("chkDestacar"));
    cboFilial = new QComboBox(rapida);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    lr->addWidget(chkBuscaAut, 1, 1);
    lr->addWidget(chkfilial, 1, 2);
    lr->addWidget(chkDesativados, 2, 1);
    lr->addWidget(chkFantasia, 2, 2);
    lr->addWidget(chkDestacar, 2, 3);
    // Adds a caption and its value label below the search controls and returns the value label.
    // Each pair takes two grid columns: linha 1, coluna 1 puts the caption in row 4, column 2 and
    // the value in column 3.
    auto saldo = [&](const char* nome, const QString& rotulo, int linha, int coluna) {
        auto* l = new QLabel(rapida);
        l->setObjectName(QLatin1String(nome));
        lr->addWidget(new QLabel(rotulo, rapida), 3 + linha, coluna * 2);
        lr->addWidget(l, 3 + linha, coluna * 2 + 1);
        return l;
    };
    lblcredito = saldo("lblcredito", QStringLiteral("Crédito R$:"), 0, 0);
    lbldebito = saldo("lbldebito", QStringLiteral("Débito R$:"), 0, 1);
    lblsaldo = saldo("lblsaldo", QStringLiteral("Saldo Disponível R$:"), 1, 0);
    lblCH = saldo("lblCH", QStringLiteral("Em cheques R$:"), 1, 1);
    lblsaldototal = saldo("lblsaldototal", QStringLiteral("Saldo Disponível com Cheque R$:"), 2, 0);
    lblAV = saldo("lblAV", QStringLiteral("AV"), 2, 1);
    lblAV->setToolTip(QStringLiteral("Valor não interfere no saldo disponível."));
    MemObscli = new QPlainTextEdit(rapida);
    MemObscli->setObjectName(QStringLiteral("MemObscli"));
    MemObscli->setReadOnly(true);
    MemObscli->setFocusPolicy(Qt::NoFocus);
    MemObscli->setMaximumHeight(60);
    lr->addWidget(new QLabel(QStringLiteral("Observação:"), rapida), 6, 0);
    lr->addWidget(MemObscli, 6, 1, 1, 3);
    MenuCli->addTab(rapida, QStringLiteral("&Pesquisa rápida"));
    MenuCli->addTab(new QWidget(MenuCli), QStringLiteral("Opções"));
    // Refers to the last tab added, so it must directly follow the addTab it is meant for.
    MenuCli->setTabEnabled(MenuCli->count() - 1, false);
    MenuCli->addTab(criarAbaFiltragem(), QStringLiteral("Filtragem"));
    MenuCli->addTab(criarAbaFerramentas(), QStringLiteral("Ferramentas"));
    {
        auto* estatisticas = new QWidget(MenuCli);
        auto* le = new QHBoxLayout(estatisticas);
        btGraficos = new QPushButton(QStringLiteral("Gráficos "), estatisticas);
        btGraficos->setObjectName(QStringLiteral("BitBtn1"));
        connect(btGraficos, &QPushButton::clicked, this, [this] {
            T_frmClientesAnalise f(this);
            f.showModal();
        });
        le->addWidget(btGraficos);
        le->addStretch();
        MenuCli->addTab(estatisticas, QStringLiteral("&Estatísticas"));
    }
    MenuCli->addTab(criarAbaSpc(), QStringLiteral("SPC / Cobrança"));
    barra->addWidget(MenuCli, 1);

    auto* botoes = new QGridLayout;
    // Places the buttons three to a row by index: 0 goes in the first cell, and 11 in row 3,
    // column 2. Two buttons with the same index would share a cell.
    auto botao = [&](const char* nome, const QString& legenda, int i) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b, i / 3, i % 3);
        return b;
    };
    Bitcadastrar = botao("Bitcadastrar", QStringLiteral("&Novo"), 0);
    BitAlterar = botao("BitAlterar", QStringLiteral("&Alterar"), 1);
    BitExcluir = botao("BitExcluir", QStringLiteral("E&xcluir"), 2);
    bitExtrato = botao("bitExtrato", QStringLiteral("&Débitos"), 3);
    bitcontratos = botao("bitcontratos", QStringLiteral("Con&tratos"), 4);
    BitVisualizar = botao("BitVisualizar", QStringLiteral("&Visualizar"), 5);
    btMostraFoto = botao("btMostraFoto", QStringLiteral("Mostrar Foto"), 6);
    BitRenovar = botao("BitRenovar", QStringLiteral("Renovar cadastro"), 7);
    btFechar = botao("btFechar", QStringLiteral("Fechar"), 8);
    btRelac = botao("btRelac", QStringLiteral("Empresa/Cliente"), 9);
    btlancar = botao("btlancar", QStringLiteral("Financiamentos"), 10);
    btImprimir = botao("btImprimir", QStringLiteral("Im&p. Listagem"), 11);
    btImprimir->setToolTip(QStringLiteral("Imprimir ítens"));
    // Contracts come with their own window; the statement once it is installed.
    bitExtrato->setEnabled(bool(telasReferencia().extrato));
    connect(bitExtrato, &QPushButton::clicked, this, &T_FrmClientes::bitExtratoClick);
    connect(BitExcluir, &QPushButton::clicked, this, &T_FrmClientes::BitExcluirClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmClientes::ImpCli);
    connect(bitcontratos, &QPushButton::clicked, this, &T_FrmClientes::bitcontratosClick);
    // Disabled only until aplicarDireitosDosBotoes decides; the renewal button below waits for a
    // click on a row.
    bitcontratos->setEnabled(false);
    BitRenovar->setEnabled(false);
    barra->addLayout(botoes);
    raiz->addLayout(barra);

    connect(Bitcadastrar, &QPushButton::clicked, this, &T_FrmClientes::BitcadastrarClick);
    connect(BitAlterar, &QPushButton::clicked, this, [this] {
        alterar = true;
        BitAlterarClick();
    });
    connect(BitVisualizar, &QPushButton::clicked, this, [this] {
        alterar = false;
        abrirRegistro(false);
    });
    connect(btMostraFoto, &QPushButton::clicked, this, &T_FrmClientes::btMostraFotoClick);
    connect(BitRenovar, &QPushButton::clicked, this, &T_FrmClientes::BitRenovarClick);
    // reject() also ends in done(), so closing with this button loads the current customer just as
    // a choice does. Only escolher() sets escolheu_.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btBusca, &QPushButton::clicked, this, &T_FrmClientes::Procura);
    // idClicked reports the operator's clicks and not setChecked(), so the initial choice above
    // does not trigger it. The text is cleared because what was typed for one kind of search
    // rarely suits another.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] {
        txtpesquisa->clear();
        txtpesquisa->setFocus();
    });
    // Uses clicked and not toggled, so a change made by the program, as in primeiraExibicao, does
    // not move the focus.
    connect(chkBuscaAut, &QCheckBox::clicked, txtpesquisa, qOverload<>(&QWidget::setFocus));
    connect(chkfilial, &QCheckBox::clicked, txtpesquisa, qOverload<>(&QWidget::setFocus));
    // toggled reacts to changes by the program as well, which keeps the column in step with the
    // box. Column 4 is the nickname.
    connect(chkFantasia, &QCheckBox::toggled, this, [this](bool v) { DBGrid1->setColumnHidden(4, !v); });
    connect(chkDestacar, &QCheckBox::toggled, this, [this](bool v) {
        modelo_->destacar = v;
        // The flag alone repaints nothing.
        DBGrid1->viewport()->update();
    });
    connect(DBGrid1, &QTableView::clicked, this, [this] {
        linhaMudou();
        // The renewal button: the clicked customer's own record date decides.
        BitRenovar->setEnabled(false);
        // The button and the tip are reset before any check, so an empty list, a failed query or a
        // record still in date leaves nothing over from the row clicked before.
        DBGrid1->setToolTip(QString());
        const int l = linhaAtual();
        if (l < 0)
            return;
        const qint64 codigo = dados().ClientDataSetCliPesq.field(l, QStringLiteral("codigo")).asInteger();
        ui::comErroMostrado([&] {
            const DataSet d = _dm().ConnecDm.select(QStringLiteral("select data from clientes where codigo=:c"),
                                                    {{QStringLiteral("c"), codigo}});
            const int meses = int(parametrosAtuais().cf.inteiro(QStringLiteral("Climesesrencad")));
            // The button needs both an expired record, judged by its date, the configured number
            // of months and glb_data, and the right to change customers. A customer that is no
            // longer found leaves it off.
            if (!d.isEmpty() && cadastroVencido(d.field(0, QStringLiteral("data")).asDate(), meses, glb_data)) {
                BitRenovar->setEnabled(acesso::temDireito(QStringLiteral("clialterarcad")));
                DBGrid1->setToolTip(
                    dados().ClientDataSetCliPesq.field(l, QStringLiteral("observacao")).asString().left(30));
            }
        });
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        // As a picker a double click on a row chooses it, as Enter does; in the maintenance list the
        // statement comes with the credit subsystem.
        if (sair)
            escolher();
    });

    criarMenus();
    criarPaineis();

    // Creation: the list's last statement runs again, so the list shows its customers as they are now
    // (registered, changed or paid since); the first time, the first customers by name.
    const std::optional<Consulta> ultima = dados().consultaDaLista;
    // If the statement fails, the grid shows the rows still held in dados(), which are none when
    // no list has been loaded yet.
    if (!carregarLista(ultima.value_or(consultaInicial())))
        mostrarLista(dados().ClientDataSetCliPesq);
}

// Runs the statement into a local set first. Only on success are the rows and the statement
// replaced, both together, so after an error the old list stays on screen and can still be
// repeated. q may be the very object held in dados(), as in BitcadastrarClick, so it must not be
// cleared here before it is used.
bool T_FrmClientes::carregarLista(const Consulta& q)
{
    DataSet rows;
    if (!ui::comErroMostrado([&] { rows = _dm().ConnecDm.select(q.sql, q.params); }))
        return false;
    dados().ClientDataSetCliPesq = rows;
    dados().consultaDaLista = q;
    mostrarLista(std::move(rows));
    return true;
}

// Puts the window in its starting state: first tab, rights, search options, dates and focus. The
// widgets it uses are all created in the constructor.
void T_FrmClientes::primeiraExibicao()
{
    MenuCli->setCurrentIndex(0);
    aplicarDireitosDosBotoes();
    const Parametros p = parametrosAtuais();
    // Only a stored "N" turns the automatic search off, and it also locks the box. A missing
    // record, a missing column or another value leaves it on.
    if (p.cf.existe() && p.cf.temColuna(QStringLiteral("buscaautomatica")) &&
        p.cf.texto(QStringLiteral("buscaautomatica")) == QLatin1String("N")) {
        chkBuscaAut->setChecked(false);
        chkBuscaAut->setEnabled(false);
    }
    cboFilial->clear();
    // The list holds just the current branch, so a search limited to one branch uses that one.
    cboFilial->addItem(glb_filial);
    dataI->setDate(glb_data);
    dataF->setDate(glb_data);
    txtpesquisa->setFocus();
    TipoFiltro = QStringLiteral("nenhum");
    AtualizarSaldos();
}

// Decides the buttons from the user's rights, from the windows installed in telasReferencia() and
// from the till. Some click handlers rely on this and do not check again, so a button must not be
// enabled elsewhere without the same tests.
void T_FrmClientes::aplicarDireitosDosBotoes()
{
    BitVisualizar->setEnabled(acesso::temDireito(QStringLiteral("cliverdados")));
    BitExcluir->setEnabled(acesso::temDireito(QStringLiteral("Cliexcluir")));
    BitNao->setEnabled(acesso::temDireito(QStringLiteral("clialterarpar")));
    // Decided row by row in the grid's click handler, so it starts off here whatever the rights.
    BitRenovar->setEnabled(false);
    bitcontratos->setEnabled(false);
    bitExtrato->setEnabled(bool(telasReferencia().extrato));
    btSac->setEnabled(true);
    BitBtn7->setEnabled(bool(telasReferencia().docsPagos));
    btMala->setEnabled(true);
    btEiquetas->setEnabled(true);
    // The credit postings need this workstation's till open; their windows come later.
    btlancar->setEnabled(glb_caixaAberto);
    // The service debits: the till open and the right to generate them.
    btgerador->setEnabled(glb_caixaAberto && bool(telasReferencia().geradorDebitos) &&
                          acesso::temDireito(QStringLiteral("servicogerar")));
    // This replaces the false set earlier in the method; the installed window alone decides.
    bitcontratos->setEnabled(bool(telasReferencia().contratos));
}

clientes::ModoPesquisa T_FrmClientes::modo() const
{
    // checkedId() is -1 when no button is checked; the maximum turns that into 0, the first mode.
    return ModoPesquisa(std::max(0, RadioGroup1->checkedId()));
}

void T_FrmClientes::preCarregar(const PreCarga& p)
{
    // The statement also becomes the list's last one, so a later refresh repeats the preloaded
    // selection.
    carregarLista(consultaPreCarga(p));
}

// Callers must put the same rows in dados() before this call: linhaMudou takes the notes from
// there and the balances from the model, both by row number.
void T_FrmClientes::mostrarLista(DataSet rows)
{
    modelo_->setDataSet(std::move(rows));
    Label3->setText(QStringLiteral("Clientes:    %1").arg(modelo_->rowCount()));
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(0);
    // Called by hand because selectRow does not raise the grid's clicked signal. With an empty
    // list it clears the notes.
    linhaMudou();
}

// Returns -1 only for an empty list. When there are rows but none is current it gives 0, so
// callers need to test just for a negative number.
int T_FrmClientes::linhaAtual() const
{
    if (modelo_->rowCount() == 0)
        return -1;
    const int l = DBGrid1->currentIndex().row();
    return l < 0 ? 0 : l;
}

// Collects the search options, runs the query and shows the result. It does not use carregarLista
// because a database error here gets a message chosen by the search mode.
void T_FrmClientes::Procura()
{
    QElapsedTimer t;
    t.start();
    Pesquisa p;
    p.modo = modo();
    p.texto = txtpesquisa->text();
    p.apenasFilial = chkfilial->isChecked();
    p.filial = cboFilial->currentText();
    p.verDesativados = chkDesativados->isChecked();
    try {
        // With no statement to run, the list, the shared rows and the time shown stay as they
        // were.
        if (const auto q = montarPesquisa(p)) {
            // If the query throws, the lines below are skipped, so rows and statement still belong
            // together.
            DataSet rows = _dm().ConnecDm.select(q->sql, q->params);
            dados().ClientDataSetCliPesq = rows;
            dados().consultaDaLista = *q;
            mostrarLista(std::move(rows));
            // The time counts from the start of the method and includes filling the grid, not just
            // the query.
            Label31->setText(QStringLiteral("pesquisado em: %1 milisegundos ").arg(t.elapsed()));
        }
    } catch (const DbError&) {
        const auto [texto, tipo] = mensagemErroPesquisa(p.modo);
        mensagem = texto;
        T_frmMensagens::Mensagem(texto, tipo, {mbOk});
    }
    linhaMudou();
}

// Must run after each change of row or of rows. An empty list gives -1, which empties the notes.
void T_FrmClientes::linhaMudou()
{
    const int l = linhaAtual();
    MemObscli->setPlainText(l < 0 ? QString()
                                  : dados().ClientDataSetCliPesq.field(l, QStringLiteral("observacao")).asString());
    AtualizarSaldos();
}

void T_FrmClientes::AtualizarSaldos()
{
    // Reads the model's rows and not dados(), and passes on -1 when the list is empty.
    const Saldos s = saldosDaLinha(modelo_->dataSet(), linhaAtual());
    lblcredito->setText(dinheiroLista(s.credito));
    lbldebito->setText(dinheiroLista(s.debito));
    lblsaldo->setText(dinheiroLista(s.saldo));
    lblCH->setText(dinheiroLista(s.cheques));
    lblsaldototal->setText(dinheiroLista(s.saldoTotal));
    lblAV->setText(dinheiroLista(s.av));
}

void T_FrmClientes::semCliente()
{
    mensagem = QStringLiteral("Nenhum cliente selecionado!");
    T_frmMensagens::Mensagem(mensagem, QLatin1Char('E'), {mbOk});
    MenuCli->setCurrentIndex(0);
    txtpesquisa->setFocus();
    txtpesquisa->selectAll();
}

// Opens the statement for the current customer. The checks run in order: a row, the right, then a
// fresh read of the record, which the statement window receives instead of the list's row.
void T_FrmClientes::bitExtratoClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        semCliente();
        return;
    }
    if (!acesso::temDireito(QStringLiteral("clivermovimento"))) {
        mensagem = QStringLiteral(" Acesso negado ao débito do cliente !");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('E'), {mbOk});
        txtpesquisa->setFocus();
        return;
    }
    const qint64 codigo = dados().ClientDataSetCliPesq.field(l, QStringLiteral("codigo")).asInteger();
    DataSet cliente;
    if (!ui::comErroMostrado([&] { cliente = carregarCliente(_dm().ConnecDm, codigo); }))
        return;
    // The customer may have been removed since the list was loaded; this is treated like having no
    // row.
    if (cliente.isEmpty()) {
        semCliente();
        return;
    }
    dados().ClientDataSetCli = cliente;
    telasReferencia().extrato(this, cliente);
    // The list shows the debt as the statement left it.
    atualizarLinha(l, codigo);
    linhaMudou();
    MenuCli->setCurrentIndex(0);
    txtpesquisa->setFocus();
    txtpesquisa->selectAll();
}

void T_FrmClientes::btgeradorClick()
{
    // Called without a test because the button is enabled only while this window is installed.
    // Another caller would have to check first.
    telasReferencia().geradorDebitos(this);
}

void T_FrmClientes::bitcontratosClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        semCliente();
        return;
    }
    // Relies on the button's state in the same way, and passes only the code, not the record.
    telasReferencia().contratos(this, dados().ClientDataSetCliPesq.field(l, QStringLiteral("codigo")).asInteger());
}

void T_FrmClientes::escolher()
{
    // Set before accept(), which runs done() at once. Since done() loads a customer on a plain
    // close too, this flag is what marks a deliberate choice.
    escolheu_ = true;
    accept();
}

void T_FrmClientes::done(int r)
{
    // Closing chooses the current row, whatever closed the list.
    escolhido_ = DataSet();
    // The result was emptied just above, so an empty list or a failed read returns no customer
    // instead of an earlier one.
    const int l = linhaAtual();
    if (l >= 0) {
        const qint64 codigo = dados().ClientDataSetCliPesq.field(l, QStringLiteral("codigo")).asInteger();
        // An error is shown and goes no further, so the window still closes.
        ui::comErroMostrado([&] {
            escolhido_ = carregarCliente(_dm().ConnecDm, codigo);
            dados().ClientDataSetCli = escolhido_;
        });
    }
    ui::Form::done(r);
}

// Handles the keys of the search box and the grid. Returning true keeps a key from the widget; the
// rest goes on to the base form.
bool T_FrmClientes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtpesquisa && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter is swallowed even when the list is not a picker, so it cannot press a default
        // button of the dialog.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (sair)
                escolher();
            // In the maintenance list Enter opens the statement, which comes with the credit subsystem.
            return true;
        }
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            const int l = linhaAtual();
            DBGrid1->setFocus();
            if (l >= 0) {
                // Moves one row from the current one and stays within the list: with 5 rows, Down
                // on row 4 stays at 4 and Up on row 0 stays at 0. The focus has already passed to
                // the grid, so further arrows are handled there.
                const int n = std::clamp(l + (k->key() == Qt::Key_Up ? -1 : 1), 0, modelo_->rowCount() - 1);
                DBGrid1->selectRow(n);
            }
            linhaMudou();
            return true;
        }
        // Code, CPF and CNPJ take digits only.
        const QString t = k->text();
        // Only printable characters that are not digits are dropped; Backspace and other control
        // keys still reach the box.
        if (soDigitos(modo()) && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit())
            return true;
    }
    if (watched == txtpesquisa && event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The search runs on release because by then the box already holds the new character.
        // Enter, the arrows and Escape do not change the text, so they start no search.
        if (chkBuscaAut->isChecked() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter &&
            k->key() != Qt::Key_Up && k->key() != Qt::Key_Down && k->key() != Qt::Key_Escape)
            Procura();
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            escolher();
            return true;
        }
        // The menu key opens the pop-up menu at the current row.
        if (k->key() == Qt::Key_Menu) {
            // Without a visible current cell the menu opens near the grid's top left corner.
            const QRect celula = DBGrid1->visualRect(DBGrid1->currentIndex());
            PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(celula.isValid() ? celula.center() : QPoint(10, 10)));
            return true;
        }
    }
    // The grid moves its current row on the key press, so on release linhaMudou finds the new one.
    // The event is not swallowed.
    if (watched == DBGrid1 && event->type() == QEvent::KeyRelease)
        linhaMudou();
    return ui::Form::eventFilter(watched, event);
}

// Gets the keys that the focused widget did not use; those of the search box and the grid go
// through eventFilter first.
void T_FrmClientes::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F3:
        mostrarObservacao();
        return;
    case Qt::Key_F4:
        alterar = false;
        abrirRegistro(true);
        return;
    case Qt::Key_F5:
        BitAlterarClick();
        return;
    case Qt::Key_Insert:
        BitcadastrarClick();
        return;
    case Qt::Key_F2:
        btMarcarCliClick();
        return;
    case Qt::Key_F7:
        // The credit sale, even while the till is closed.
        CredirioVenda1Click();
        return;
    default:
        ui::Form::keyPressEvent(event);
    }
}

void T_FrmClientes::BitcadastrarClick()
{
    glb_liberado = QStringLiteral("S");
    // The release is asked for only when the user lacks the right; if it is refused, no form
    // opens.
    if (!acesso::temDireito(QStringLiteral("clicadastrar")) &&
        !acesso::pedirLiberacao(QStringLiteral("clicadastrar"), QStringLiteral("Cadastro de clientes")))
        return;
    // The form's result is not looked at: the statement runs again after a cancelled entry too,
    // and the first row becomes current.
    T_FrmCadClientes f(T_FrmCadClientes::Modo::Novo, this);
    f.showModal();
    // The list shows what the record inserted: its statement runs again.
    if (dados().consultaDaLista)
        carregarLista(*dados().consultaDaLista);
    MenuCli->setCurrentIndex(0);
    txtpesquisa->setFocus();
    txtpesquisa->selectAll();
}

void T_FrmClientes::BitAlterarClick()
{
    // F5 on a list just opened opens the record for a change, as "&Alterar" does; the right is asked.
    alterar = true;
    abrirRegistro(true);
}

void T_FrmClientes::BitVisualizarClick()
{
    alterar = false;
    // Viewing asks for no right here; the button itself was enabled according to "cliverdados".
    abrirRegistro(false);
}

// Opens the current customer for changing or viewing. The member alterar must be set by the caller
// beforehand, and pedirDireito decides whether the right to change is asked for. The list only
// supplies the code; the data shown is read again.
void T_FrmClientes::abrirRegistro(bool pedirDireito)
{
    const int l = linhaAtual();
    if (l < 0) {
        semCliente();
        return;
    }
    if (pedirDireito && !acesso::temDireito(QStringLiteral("clialterarcad"))) {
        glb_liberado = QStringLiteral("S");
        if (!acesso::pedirLiberacao(QStringLiteral("clialterarcad"), QStringLiteral("Alterar cadastro de cliente")))
            return;
    }
    const qint64 codigo = dados().ClientDataSetCliPesq.field(l, QStringLiteral("codigo")).asInteger();
    DataSet cliente, ultimas;
    // ok is false only when something threw. A customer not found leaves the block early with ok
    // still true, so it is tested separately below.
    const bool ok = ui::comErroMostrado([&] {
        Connection& c = _dm().ConnecDm;
        cliente = carregarCliente(c, codigo);
        if (cliente.isEmpty())
            return;
        const QString cpfCli = cliente.field(0, QStringLiteral("cpf")).asString();
        const QString cnpjCli = cliente.field(0, QStringLiteral("cnpj")).asString();
        ultimas = consultas(_dm9().ConnecDm9, codigo, cpfCli);
        const QString nomeFilial = nomeDaFilial(c, glb_filial);
        // When this returns true the consultations are read a second time, so the form shows them
        // as they stand after the call. The CNPJ stands in for an empty CPF.
        if (registrarConsulta(_dm9().ConnecDm9, sessaoAtual(), codigo, nomeFilial, cpfCli.isEmpty() ? cnpjCli : cpfCli,
                              ultimas))
            ultimas = consultas(_dm9().ConnecDm9, codigo, cpfCli);
        // The members change only after all the queries have succeeded, so an error leaves those
        // of the customer opened before.
        cpf = cpfCli;
        cnpj = cnpjCli;
        codcli = codigo;
    });
    if (!ok)
        return;
    if (cliente.isEmpty()) {
        semCliente();
        return;
    }
    dados().ClientDataSetCli = cliente;
    bool editavel = alterar;
    // A lower-case "s" counts as active; blank or anything else does not. Such a record still
    // opens, but for viewing.
    if (cliente.field(0, QStringLiteral("ativo")).asString().toUpper() != QLatin1String("S")) {
        T_frmMensagens::Mensagem(QStringLiteral("Impossível alterar cliente inativo!"), QLatin1Char('E'), {mbOk});
        editavel = false;
    }
    // Back to the default once the wish is held in editavel, so a viewing does not carry over to
    // the next opening.
    alterar = true;
    T_FrmCadClientes f(editavel ? T_FrmCadClientes::Modo::Alterar : T_FrmCadClientes::Modo::Visualizar, this);
    // The form must be filled before showModal(), which returns only when the operator closes it.
    f.preencher(cliente, ultimas, cpf, cnpj);
    f.showModal();
    // The list shows the row as it is now.
    atualizarLinha(l, codigo);
    linhaMudou();
    MenuCli->setCurrentIndex(0);
    txtpesquisa->setFocus();
    txtpesquisa->selectAll();
}

// Refreshes one row in place by searching for its code, so the list keeps its order and its other
// rows. If the search finds nothing, the row stays as it was.
void T_FrmClientes::atualizarLinha(int linha, qint64 codigo)
{
    ui::comErroMostrado([&] {
        Pesquisa p;
        p.modo = ModoPesquisa::Codigo;
        p.texto = QString::number(codigo);
        const auto agora = procurar(_dm().ConnecDm, p);
        // A reference, so the changes go into the shared rows. The row number is checked against
        // it because the list may have become shorter while another window was open.
        DataSet& lista = dados().ClientDataSetCliPesq;
        if (!agora || agora->isEmpty() || linha >= lista.recordCount())
            return;
        // Copies by field name and only the fields both results have, since the list may come from
        // a statement with other columns or another order.
        for (int i = 0; i < lista.fieldCount(); ++i)
            if (agora->hasField(lista.fieldInfo(i).name))
                lista.setValue(linha, i, agora->value(0, agora->fieldIndex(lista.fieldInfo(i).name)));
        // The model needs the changed rows handed over again, and the row is then selected again
        // so that the same customer stays current.
        modelo_->setDataSet(lista);
        DBGrid1->selectRow(linha);
    });
}

void T_FrmClientes::BitRenovarClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        semCliente();
        return;
    }
    // Nothing is written unless the operator confirms.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Renovar o cadastro ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    const qint64 codigo = dados().ClientDataSetCliPesq.field(l, QStringLiteral("codigo")).asInteger();
    ui::comErroMostrado([&] { renovarCadastro(_dm().ConnecDm, codigo); });
}

// Shows the notes held in the list, without reading the database. On an empty list it does
// nothing, where the buttons would show a message.
void T_FrmClientes::mostrarObservacao()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    QDialog janela(this, Qt::Tool);
    janela.setObjectName(QStringLiteral("frmObservacao"));
    janela.setWindowTitle(QStringLiteral("Oberservação do cliente '%1'")
                              .arg(dados().ClientDataSetCliPesq.field(l, QStringLiteral("nome")).asString()));
    janela.resize(400, 200);
    janela.move(mapToGlobal(QPoint(100, 50)));
    auto* lay = new QVBoxLayout(&janela);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* memo = new QPlainTextEdit(&janela);
    memo->setPlainText(dados().ClientDataSetCliPesq.field(l, QStringLiteral("observacao")).asString());
    // Disabled, so the text can be neither changed nor selected.
    memo->setEnabled(false);
    lay->addWidget(memo);
    ui::execModal(janela);
}

void T_FrmClientes::btMostraFotoClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        semCliente();
        return;
    }
    const qint64 codigo = dados().ClientDataSetCliPesq.field(l, QStringLiteral("codigo")).asInteger();
    QByteArray foto;
    // A read error ends here after its message; an empty photo goes on and opens a window without
    // a picture.
    if (!ui::comErroMostrado([&] { foto = lerFoto(_dm().ConnecDm, codigo); }))
        return;
    QDialog janela(this, Qt::Tool);
    janela.setObjectName(QStringLiteral("frmFoto"));
    janela.setWindowTitle(QStringLiteral("Visualização da foto do cliente '%1'")
                              .arg(dados().ClientDataSetCliPesq.field(l, QStringLiteral("nome")).asString()));
    janela.resize(350, 300);
    auto* lay = new QVBoxLayout(&janela);
    auto* imagem = new QLabel(&janela);
    imagem->setObjectName(QStringLiteral("imgFoto"));
    imagem->setAlignment(Qt::AlignCenter);
    QPixmap px;
    // JPEG is tried first, then Qt works out the format from the data. If neither works the label
    // stays empty. The picture is fitted within 340x290, inside the 350x300 window: 640x480
    // becomes 340x255.
    if (!foto.isEmpty() && (px.loadFromData(foto, "JPEG") || px.loadFromData(foto)))
        imagem->setPixmap(px.scaled(340, 290, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lay->addWidget(imagem);
    ui::execModal(janela);
}
