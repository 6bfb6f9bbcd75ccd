/*
 * Builds the export window and runs its invoice list and settings tabs. The constructor creates
 * the controls and wires them, then the first display goes through FormShow, which sets the dates,
 * lists the queue, loads the settings and fills the branch combo. The listed rows stay in modelo_,
 * and the export takes the key of the current row from there. The environment and folder pass from
 * CarregarConfiguracoes to the export through ambiente and pastaExportacao. Queries, the export
 * and the loading and saving of settings run inside comFalhaMostrada, which turns an exception
 * into a message and a false result.
 */
#include "invoices/screens/T_frmexportadorNFe.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "invoices/ExportacaoNFe.h"
#include "platform/files/Paths.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

// Keep this plain Latin-1 with an http or https scheme: SpeedButton13Click converts it with
// fromLatin1 and opens nothing for another scheme.
const char* const T_frmexportadorNFe::enderecoEmissorGratuito = "https://www.fazenda.sp.gov.br/nfe/";

namespace {

// The button is made without a parent; the layout it is added to gives it one. Auto-default is
// turned off so that Enter pressed in a field of the dialog does not click a button.
QPushButton* botaoExportador(const QString& legenda, const char* nome)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The order matters: the montarAba functions and the lines for btnSair assign the member pointers
// that the connect calls at the end use. Dates, settings and branches are not read here but in
// FormShow, so building the window needs no database.
T_frmexportadorNFe::T_frmexportadorNFe(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmexportadorNFe"));
    setWindowTitle(QStringLiteral("ZK - Rorudara"));
    setFocusColouring(true);
    resize(760, 560);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Exportar dados para sistema emissor de NF-e"), this));

    auto* topo = new QHBoxLayout;
    auto* rotFilial = new QLabel(QStringLiteral("Filial:"));
    CboFilial = new QComboBox;
    CboFilial->setObjectName(QStringLiteral("CboFilial"));
    // This must come before the lines below, because a combo box has a line edit only once it is
    // editable.
    CboFilial->setEditable(true);
    // At most five characters typed; a listed branch keeps its description.
    CboFilial->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{0,5}$")), CboFilial));
    CboFilial->setMinimumWidth(220);
    // The word has exactly five letters, so it passes the validator and survives the cut in
    // filialEscolhida, which turns it into an empty branch.
    CboFilial->setEditText(QStringLiteral("Todas"));
    // Both objects are watched because eventFilter takes the focus event from the combo alone but
    // blocks keys on either of them.
    CboFilial->installEventFilter(this);
    CboFilial->lineEdit()->installEventFilter(this);
    rotFilial->setBuddy(CboFilial);
    topo->addWidget(rotFilial);
    topo->addWidget(CboFilial);
    topo->addStretch();
    raiz->addLayout(topo);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Each builder runs once, creates the controls of its tab and returns the page; the tab widget
    // then owns it.
    PageControl1->addTab(montarAbaNFe(), QStringLiteral("Nota Fiscal Eletrônica*"));
    PageControl1->addTab(montarAbaClientes(), QStringLiteral("Clientes"));
    PageControl1->addTab(montarAbaProdutos(), QStringLiteral("Produtos"));
    PageControl1->addTab(montarAbaTransportadora(), QStringLiteral("Transportadora"));
    PageControl1->addTab(montarAbaConfiguracao(), QStringLiteral("Utilitários/Configuração"));
    raiz->addWidget(PageControl1, 1);

    pnlAguarde = new QFrame;
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    pnlAguarde->setFrameShape(QFrame::StyledPanel);
    auto* la = new QVBoxLayout(pnlAguarde);
    la->addWidget(new QLabel(QStringLiteral("Aguarde...")));
    Gauge1 = new QProgressBar;
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    lblregistro = new QLabel;
    lblregistro->setObjectName(QStringLiteral("lblregistro"));
    la->addWidget(Gauge1);
    la->addWidget(lblregistro);
    pnlAguarde->hide();
    raiz->addWidget(pnlAguarde);

    auto* base = new QHBoxLayout;
    base->addStretch();
    btnSair = botaoExportador(QStringLiteral("&Fechar"), "btnSair");
    base->addWidget(btnSair);
    raiz->addLayout(base);

    // The lambdas drop the checked flag that clicked carries. For the radio buttons, clicked is
    // used and not toggled, so a setChecked made by code does not run the handlers that ask the
    // operator something.
    connect(btnExibir, &QPushButton::clicked, this, [this] { btnExibirClick(); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { btnExportarClick(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(SpeedButton13, &QPushButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(radClientesTodos, &QRadioButton::clicked, this, [this] { radClientesTodosClick(); });
    connect(radClientesBuscar, &QRadioButton::clicked, this, [this] { radClientesBuscarClick(); });
    connect(lblAlterarCliente, &QPushButton::clicked, this, [this] { lblAlterarClienteClick(); });
    connect(radProdutosTodos, &QRadioButton::clicked, this, [this] { radProdutosTodosClick(); });
    connect(radProdutosBuscar, &QRadioButton::clicked, this, [this] { radProdutosBuscarClick(); });
    connect(lblAlteraProduto, &QPushButton::clicked, this, [this] { lblAlteraProdutoClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
}

// Creates the date filter, the grid with its model and the export button. It has to run before
// FormShow, which writes the dates and fills modelo_ through btnExibirClick.
QWidget* T_frmexportadorNFe::montarAbaNFe()
{
    TabNFe = new QWidget;
    TabNFe->setObjectName(QStringLiteral("TabNFe"));
    auto* l = new QVBoxLayout(TabNFe);
    auto* filtro = new QGroupBox(QStringLiteral("Filtragem"));
    auto* lf = new QHBoxLayout(filtro);
    txtDTInicial = new QDateEdit;
    txtDTInicial->setObjectName(QStringLiteral("txtDTInicial"));
    txtDTFinal = new QDateEdit;
    txtDTFinal->setObjectName(QStringLiteral("txtDTFinal"));
    for (QDateEdit* d : {txtDTInicial, txtDTFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    btnExibir = botaoExportador(QStringLiteral("Exibir"), "btnExibir");
    lf->addWidget(new QLabel(QStringLiteral("Data Inicial")));
    lf->addWidget(txtDTInicial);
    lf->addWidget(new QLabel(QStringLiteral("Data Final")));
    lf->addWidget(txtDTFinal);
    lf->addWidget(btnExibir);
    lf->addStretch();
    l->addWidget(filtro);
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    // These are only the columns on view. The data set must also bring CbdCodigoFilial, which
    // btnExportarClick reads for the key of the invoice.
    modelo_->setColumns({{QStringLiteral("CbdNtfNumero"), QStringLiteral("NF.Número")},
                         {QStringLiteral("CbdNtfSerie"), QStringLiteral("Série")},
                         {QStringLiteral("CbddEmi"), QStringLiteral("Emissão")},
                         {QStringLiteral("CbdvLiq"), QStringLiteral("Valor Líquido"), QStringLiteral("#,##0.00"),
                          Qt::AlignRight | Qt::AlignVCenter}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, since the export handles a single invoice, the one on the current row.
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control and does not walk through its cells.
    DBGrid1->setTabKeyNavigation(false);
    l->addWidget(DBGrid1, 1);
    auto* lb = new QHBoxLayout;
    lblAmbiente = new QLabel(QStringLiteral("*** Ambiente de homologação ***"));
    lblAmbiente->setObjectName(QStringLiteral("lblAmbiente"));
    lblAmbiente->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-style: italic;"));
    // Shown by CarregarConfiguracoes when the loaded setting is homologation.
    lblAmbiente->hide();
    btnExportar = botaoExportador(QStringLiteral("Exportar NF-e"), "btnExportar");
    // Stays disabled until btnExibirClick has found at least one row.
    btnExportar->setEnabled(false);
    lb->addWidget(lblAmbiente);
    lb->addStretch();
    lb->addWidget(btnExportar);
    l->addLayout(lb);
    return TabNFe;
}

// Creates the settings controls. What is typed or chosen here has no effect on an export until
// BitBtn5Click saves it, because the export reloads the stored settings.
QWidget* T_frmexportadorNFe::montarAbaConfiguracao()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* l = new QVBoxLayout(TabSheet1);
    auto* amb = new QGroupBox(QStringLiteral("Ambiente da NF-e"));
    auto* la = new QVBoxLayout(amb);
    radProducao = new QRadioButton(QStringLiteral("Ambiente de produção"));
    radProducao->setObjectName(QStringLiteral("radProducao"));
    // A starting choice only; CarregarConfiguracoes sets the pair from the stored settings. The
    // two buttons exclude each other because they share the group box as parent.
    radProducao->setChecked(true);
    RadHomologacao = new QRadioButton(QStringLiteral("Ambiente de Homologação"));
    RadHomologacao->setObjectName(QStringLiteral("RadHomologacao"));
    la->addWidget(radProducao, 0, Qt::AlignLeft);
    la->addWidget(RadHomologacao, 0, Qt::AlignLeft);
    l->addWidget(amb);
    auto* pasta = new QGroupBox(QStringLiteral("Pasta para arquivos exportados"));
    auto* lp = new QHBoxLayout(pasta);
    txtLocalSalvar = new QLineEdit;
    txtLocalSalvar->setObjectName(QStringLiteral("txtLocalSalvar"));
    SpeedButton1 = botaoExportador(QStringLiteral(". . ."), "SpeedButton1");
    lp->addWidget(txtLocalSalvar, 1);
    lp->addWidget(SpeedButton1);
    l->addWidget(pasta);
    BitBtn5 = botaoExportador(QStringLiteral("Salvar configurações"), "BitBtn5");
    l->addWidget(BitBtn5, 0, Qt::AlignLeft);
    auto* limpar = new QGroupBox(QStringLiteral("Limpar pastas com notas exportadas"));
    auto* ll = new QHBoxLayout(limpar);
    BitBtn4 = botaoExportador(QStringLiteral("Limpar pasta"), "BitBtn4");
    ll->addWidget(BitBtn4);
    ll->addStretch();
    l->addWidget(limpar);
    l->addWidget(new QLabel(QStringLiteral("* Exportação para o sistema emissor de NF-e do fisco. ")));
    SpeedButton13 = botaoExportador(QStringLiteral("Visitar site para download do emissor gratuito."), "SpeedButton13");
    SpeedButton13->setFlat(true);
    l->addWidget(SpeedButton13, 0, Qt::AlignLeft);
    l->addStretch();
    return TabSheet1;
}

void T_frmexportadorNFe::primeiraExibicao()
{
    FormShow();
}

// The dates come first because btnExibirClick queries with them: opened on the 10th, the window
// lists the queue from the 10th to the 10th. The branch text set here is replaced by the first
// listed item once CboFilialEnter has loaded a list that is not empty.
void T_frmexportadorNFe::FormShow()
{
    txtDTInicial->setDate(relogio::hoje());
    txtDTFinal->setDate(relogio::hoje());
    CboFilial->setEditText(glb_filial);
    btnExibirClick();
    CarregarConfiguracoes();
    PageControl1->setCurrentWidget(TabNFe);
    // The combo is the first control: entered as the window opens, it loads its branches.
    CboFilialEnter();
}

// Gives the caller one test for going on or stopping. Results leave f through captured variables,
// which should be used only after a true return, since f may have stopped halfway. Exceptions that
// are neither DbError nor std::exception pass through to the caller.
bool T_frmexportadorNFe::comFalhaMostrada(const std::function<void()>& f)
{
    try {
        f();
        // DbError is caught first so that its text goes through db::textoAoOperador; the handler
        // below shows what() as it stands.
        return true;
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
    } catch (const std::exception& e) {
        T_frmMensagens::Mensagem(QString::fromStdString(e.what()), u'E', {mbOk});
    }
    return false;
}

bool T_frmexportadorNFe::eventFilter(QObject* watched, QEvent* event)
{
    // The null test covers events that arrive before the constructor has created the combo.
    if (CboFilial && (watched == CboFilial || watched == CboFilial->lineEdit())) {
        // A focus event that focoEntreCampos turns down does not reload the list, and so leaves
        // the chosen branch as it is.
        if (event->type() == QEvent::FocusIn && watched == CboFilial && ui::Form::focoEntreCampos(event))
            CboFilialEnter();
        // An operator limited to one branch cannot type another.
        if (event->type() == QEvent::KeyPress && !filialLivre_) {
            // Returning true swallows the key. Enter and Tab are let through so that the operator
            // can still leave the field.
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && k->key() != Qt::Key_Tab &&
                k->key() != Qt::Key_Backtab)
                return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Reloads the branches and whether the operator may choose freely. The query runs before anything
// is changed, so a failure leaves the old list and filialLivre_ in place. After a successful load
// the first item is selected again, whatever was chosen before.
void T_frmexportadorNFe::CboFilialEnter()
{
    comFalhaMostrada([this] {
        const auto f = notas::filiaisExportadorNFe(_dm().ConnecDm, glb_operador, glb_filial);
        filialLivre_ = f.todas;
        // Clearing and refilling would otherwise send change signals for passing states of the
        // combo.
        CboFilial->blockSignals(true);
        CboFilial->clear();
        CboFilial->addItems(f.itens);
        if (CboFilial->count() > 0)
            CboFilial->setCurrentIndex(0);
        CboFilial->blockSignals(false);
    });
}

// A text such as "00001 Centro" gives "00001". An empty combo gives an empty string, the same
// result as "Todas", and the comparison is case-sensitive.
QString T_frmexportadorNFe::filialEscolhida() const
{
    const QString t = CboFilial->currentText().left(5);
    return t == QLatin1String("Todas") ? QString() : t;
}

// Queries the queue by the two dates alone; the branch combo plays no part. If the query fails,
// setDataSet is not reached and the former rows stay, so the button below follows the rows really
// on view.
void T_frmexportadorNFe::btnExibirClick()
{
    comFalhaMostrada([this] {
        modelo_->setDataSet(notas::notasNaFilaNFe(_dmNFe().ConnecDmNFE, txtDTInicial->date(), txtDTFinal->date()));
    });
    btnExportar->setEnabled(modelo_->rowCount() > 0);
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(0);
}

void T_frmexportadorNFe::btnExportarClick()
{
    // With no current row the first one is taken. On an empty list that gives 0 against a count of
    // 0, and the test below ends the action.
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    const DataSet& ds = modelo_->dataSet();
    if (linha < 0 || linha >= ds.recordCount())
        return;
    // Number, series and branch together identify the invoice for the export.
    notas::ChaveNFe nota;
    nota.numero = ds.field(linha, QStringLiteral("CbdNtfNumero")).asInteger();
    nota.serie = ds.field(linha, QStringLiteral("CbdNtfSerie")).asString();
    nota.filial = ds.field(linha, QStringLiteral("CbdCodigoFilial")).asString();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja exportar o nota: ") + QString::number(nota.numero) +
                                      QStringLiteral(" ?"),
                                  u'Q', {mbSim, mbNao}))
        return;
    QString arquivo;
    if (!comFalhaMostrada([&] {
            // Reloaded just before the export so that it uses the stored environment and folder;
            // this also overwrites unsaved text in the settings tab.
            CarregarConfiguracoes();
            arquivo = notas::exportarNFeTXT(_dmNFe().ConnecDmNFE, nota, ambiente == QLatin1String("2"),
                                            paths::map(pastaExportacao));
        }))
        return;
    T_frmMensagens::Mensagem(QStringLiteral("Nota fiscal exportada em:\n\r") + QDir::toNativeSeparators(arquivo), u'I',
                             {mbOk});
}

// Copies the stored settings to the fields used by the export and to the controls. They are read
// into a local first, so a failed load changes neither.
void T_frmexportadorNFe::CarregarConfiguracoes()
{
    comFalhaMostrada([this] {
        const notas::ConfiguracaoEmissorNFe c = notas::carregarConfiguracaoNFe();
        ambiente = c.ambiente;
        pastaExportacao = c.pasta;
        txtLocalSalvar->setText(c.pasta);
        // Both calls are needed. Qt ignores unchecking the checked button of an exclusive pair, so
        // going from homologation to production, this line does nothing and checking radProducao
        // makes the switch.
        RadHomologacao->setChecked(c.homologacao());
        radProducao->setChecked(!c.homologacao());
        lblAmbiente->setVisible(c.homologacao());
    });
}

// Saves what the controls show, with the default folder in place of a blank one. The reload
// afterwards brings ambiente, pastaExportacao and the warning label into line with what is stored,
// also when saving failed.
void T_frmexportadorNFe::BitBtn5Click()
{
    if (txtLocalSalvar->text().trimmed().isEmpty())
        txtLocalSalvar->setText(notas::pastaPadraoExportacaoNFe);
    comFalhaMostrada([this] { notas::gravarConfiguracaoNFe(RadHomologacao->isChecked(), txtLocalSalvar->text()); });
    CarregarConfiguracoes();
}

// Changes only the text field; the folder counts for exports after BitBtn5Click has saved it. An
// empty result from the picker leaves the field alone.
void T_frmexportadorNFe::SpeedButton1Click()
{
    const QString inicio = txtLocalSalvar->text().trimmed().isEmpty() ? paths::home()
                                                                      : paths::map(txtLocalSalvar->text());
    const QString p = ui::escolherPasta(this, QStringLiteral("Pasta para arquivos exportados"), inicio);
    if (!p.isEmpty())
        txtLocalSalvar->setText(QDir::toNativeSeparators(p));
}

// No folder is passed on, so text typed in txtLocalSalvar but not saved is not handed to the
// deletion.
void T_frmexportadorNFe::BitBtn4Click()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir todas as NF_e do diretório ?"), u'Q', {mbSim, mbNao}))
        return;
    notas::esvaziarPastaExportacaoNFe();
}

void T_frmexportadorNFe::SpeedButton13Click()
{
    const QUrl u(QString::fromLatin1(enderecoEmissorGratuito));
    if (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"))
        ui::abrirEndereco(u);
}
