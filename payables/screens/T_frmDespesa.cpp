/*
 * Maintains a branch's expense accounts and their sub-accounts, one tab for each, with panels
 * below the tabs for adding, altering and importing. The branch combo decides what is loaded: the
 * account list follows the branch, and the sub-account list follows the current account when its
 * tab is opened. Handlers read the selection, call the payables functions, then reload the grid
 * from the database instead of patching it. An open panel locks the tabs and the branch, because
 * the selection is read again on confirmation. Codes are proposed and completed by focus events
 * that pass through eventFilter.
 */
#include "payables/screens/T_frmDespesa.h"

#include "cash/Servicos.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "payables/screens/ImpressaoPlano.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace payables;

namespace {

Connection& conexaoPlano()
{
    return _dm().ConnecDm;
}

// Builds an entry limited to tamanho characters; the callers use 5 for codes and 30 for
// descriptions.
QLineEdit* maiusculas(QWidget* pai, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    ui::campoMaiusculo(e);
    return e;
}

// Not being editable, the combo yields either one of its items or an empty text. The handlers
// depend on that when they cut codes from the start of currentText.
QComboBox* lista(QWidget* pai, const QStringList& itens = {})
{
    auto* c = new QComboBox(pai);
    c->setEditable(false);
    c->addItems(itens);
    return c;
}

// Builds a hidden, framed panel and hands its grid back through g. Row 0 is taken by the title
// across four columns, so callers place their fields from row 1 on.
QFrame* painel(QWidget* pai, const QString& titulo, QGridLayout*& g)
{
    auto* p = new QFrame(pai);
    p->setFrameShape(QFrame::Box);
    g = new QGridLayout(p);
    g->addWidget(ui::Form::rotuloTitulo(titulo, p), 0, 0, 1, 4);
    p->setVisible(false);
    return p;
}

} // namespace

// Builds the widgets and connections without touching the database; the data is loaded later by
// FormShow.
T_frmDespesa::T_frmDespesa(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* titulo = rotuloTitulo(QStringLiteral("Plano de contas de despesas"), this);
    cboFilial = lista(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    topo->addWidget(cboFilial, 1);

    PageControl1 = new QTabWidget(this);
    auto* aba1 = new QWidget;
    auto* v1 = new QVBoxLayout(aba1);
    DBGrid1 = new QTableView(aba1);
    // Both grid models are created once and stay attached to their views; reloading only swaps the
    // data set inside them.
    modeloContas_ = new DataSetModel(this);
    modeloContas_->setColumns({{QStringLiteral("conta"), QStringLiteral("Conta"), {}},
                               {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}},
                               {QStringLiteral("liberada"), QStringLiteral("Liberada"), {}},
                               {QStringLiteral("natureza"), QStringLiteral("Natureza"), {}}});
    DBGrid1->setModel(modeloContas_);
    ui::setupGrid(DBGrid1);
    v1->addWidget(DBGrid1);
    auto* b1 = new QHBoxLayout;
    btCadastrar = new QPushButton(QStringLiteral("&Adicionar"), aba1);
    btExcluir = new QPushButton(QStringLiteral("E&xcluir"), aba1);
    BitBtn3 = new QPushButton(QStringLiteral("Altera&r"), aba1);
    BitBtn6 = new QPushButton(QStringLiteral("&Ver lanc."), aba1);
    btbloq = new QPushButton(QStringLiteral("Libera/Bloq"), aba1);
    for (QPushButton* b : {btCadastrar, btExcluir, BitBtn3, BitBtn6, btbloq})
        b1->addWidget(b);
    v1->addLayout(b1);
    PageControl1->addTab(aba1, QStringLiteral("Contas Despesa"));

    auto* aba2 = new QWidget;
    auto* v2 = new QVBoxLayout(aba2);
    lblConta = new QLabel(aba2);
    auto* h2 = new QHBoxLayout;
    h2->addWidget(new QLabel(QStringLiteral("Sub-contas da despesa : "), aba2));
    h2->addWidget(lblConta, 1);
    v2->addLayout(h2);
    DBGrid2 = new QTableView(aba2);
    modeloSub_ = new DataSetModel(this);
    modeloSub_->setColumns({{QStringLiteral("idsubconta"), QStringLiteral("Subconta"), {}},
                            {QStringLiteral("descricao"), QStringLiteral("Descricao"), {}},
                            {QStringLiteral("codigofilial"), QStringLiteral("Filial"), {}},
                            {QStringLiteral("tipodespesa"), QStringLiteral("Tipo"), {}},
                            {QStringLiteral("despesa"), QStringLiteral("Despesa"), {}},
                            {QStringLiteral("liberada"), QStringLiteral("Liberada"), {}},
                            {QStringLiteral("creditobancario"), QStringLiteral("CR Bancário"), {}},
                            {QStringLiteral("debitobancario"), QStringLiteral("DB - Bancário"), {}},
                            {QStringLiteral("vendedorcomissao"), QStringLiteral("Vendedor"), {}},
                            {QStringLiteral("cobradorcomissao"), QStringLiteral("Cobrador"), {}}});
    DBGrid2->setModel(modeloSub_);
    ui::setupGrid(DBGrid2);
    v2->addWidget(DBGrid2);
    auto* b2 = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Adicionar "), aba2);
    BitBtn2 = new QPushButton(QStringLiteral("E&xcluir"), aba2);
    btaltSubConta = new QPushButton(QStringLiteral("Altera&r"), aba2);
    BitBtn5 = new QPushButton(QStringLiteral("&Ver lanc."), aba2);
    btbloqsubconta = new QPushButton(QStringLiteral("Libera/Bloq"), aba2);
    for (QPushButton* b : {BitBtn1, BitBtn2, btaltSubConta, BitBtn5, btbloqsubconta})
        b2->addWidget(b);
    v2->addLayout(b2);
    PageControl1->addTab(aba2, QStringLiteral("Sub-Contas"));

    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btimportar = new QPushButton(QStringLiteral("&Importar plano"), this);
    btimportar->setToolTip(QStringLiteral("Importa plano de contas de outra filial"));
    btImprimir = new QPushButton(QStringLiteral("Im&primir plano de contas"), this);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(btFechar);
    baixo->addWidget(btimportar);
    baixo->addWidget(btImprimir);

    // One pointer serves all four panels: each call to painel redirects it to the new grid. A
    // panel's widgets must therefore be added before the next panel is created.
    QGridLayout* g;
    pnlConta = painel(this, QStringLiteral(" Cadastramento de conta..."), g);
    txtconta = maiusculas(pnlConta, 5);
    txtdescricao = maiusculas(pnlConta, 30);
    cboNatureza = lista(pnlConta, naturezas());
    // The second nature is preselected for a new account. In the alteration panel the same default
    // is replaced by the account's own nature each time it opens.
    cboNatureza->setCurrentIndex(1);
    Button1 = new QPushButton(QStringLiteral("Confirmar"), pnlConta);
    Button2 = new QPushButton(QStringLiteral("Fechar"), pnlConta);
    g->addWidget(new QLabel(QStringLiteral("Conta:"), pnlConta), 1, 0);
    g->addWidget(txtconta, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição :"), pnlConta), 2, 0);
    g->addWidget(txtdescricao, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Natureza da Conta"), pnlConta), 3, 0);
    g->addWidget(cboNatureza, 3, 1, 1, 3);
    g->addWidget(Button1, 4, 2);
    g->addWidget(Button2, 4, 3);

    pnlAltConta = painel(this, QStringLiteral(" Alteração de conta..."), g);
    lblNomeAnterior = new QLabel(pnlAltConta);
    txtNovoNome = maiusculas(pnlAltConta, 30);
    cboNaturezaAlt = lista(pnlAltConta, naturezas());
    cboNaturezaAlt->setCurrentIndex(1);
    Button5 = new QPushButton(QStringLiteral("&Alterar"), pnlAltConta);
    Button7 = new QPushButton(QStringLiteral("&Cancelar"), pnlAltConta);
    g->addWidget(new QLabel(QStringLiteral("Nome anterior :"), pnlAltConta), 1, 0);
    g->addWidget(lblNomeAnterior, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Novo nome :"), pnlAltConta), 2, 0);
    g->addWidget(txtNovoNome, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Natureza da Conta"), pnlAltConta), 3, 0);
    g->addWidget(cboNaturezaAlt, 3, 1, 1, 3);
    g->addWidget(Button5, 4, 2);
    g->addWidget(Button7, 4, 3);

    pnlSubConta = painel(this, QStringLiteral(" Cadastramento de sub-conta..."), g);
    // Picks up the title label that painel placed at row 0, column 0, so that the title can be
    // changed later. If painel stops putting a QLabel there, this pointer becomes null.
    lblTituloSub = qobject_cast<QLabel*>(g->itemAtPosition(0, 0)->widget());
    txtsubconta = maiusculas(pnlSubConta, 5);
    txtdescsub = maiusculas(pnlSubConta, 30);
    chkDespesa = new QCheckBox(QStringLiteral("Despesa"), pnlSubConta);
    chkDespesa->setChecked(true);
    chkbancoCR = new QCheckBox(QStringLiteral("Conta para crédito bancário"), pnlSubConta);
    ChkBancoDB = new QCheckBox(QStringLiteral("Conta para Débito bancário"), pnlSubConta);
    chkcomissao = new QCheckBox(QStringLiteral("Sub-Conta Comissão Vendedor:"), pnlSubConta);
    cbovendedor = lista(pnlSubConta);
    cbovendedor->setEnabled(false);
    chkCobrador = new QCheckBox(QStringLiteral("Sub-Conta Comissão Cobrador:"), pnlSubConta);
    cboCobrador = lista(pnlSubConta);
    cboCobrador->setEnabled(false);
    cboTipo = lista(pnlSubConta, {QStringLiteral("Fixa"), QStringLiteral("Variável")});
    BtConfirmar = new QPushButton(QStringLiteral("&Confirmar"), pnlSubConta);
    BtAlterar = new QPushButton(QStringLiteral("&Alterar"), pnlSubConta);
    btfecharsub = new QPushButton(QStringLiteral("&Fechar"), pnlSubConta);
    g->addWidget(new QLabel(QStringLiteral("Sub-Conta:"), pnlSubConta), 1, 0);
    g->addWidget(txtsubconta, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição :"), pnlSubConta), 2, 0);
    g->addWidget(txtdescsub, 2, 1, 1, 3);
    g->addWidget(chkDespesa, 3, 0);
    g->addWidget(chkbancoCR, 3, 1);
    g->addWidget(ChkBancoDB, 3, 2);
    g->addWidget(chkcomissao, 4, 0);
    g->addWidget(cbovendedor, 4, 1, 1, 3);
    g->addWidget(chkCobrador, 5, 0);
    g->addWidget(cboCobrador, 5, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Tipo:"), pnlSubConta), 6, 0);
    g->addWidget(cboTipo, 6, 1);
    g->addWidget(BtConfirmar, 7, 1);
    g->addWidget(BtAlterar, 7, 2);
    g->addWidget(btfecharsub, 7, 3);

    pnlImportar = painel(this, QStringLiteral("Importar plano"), g);
    cbofilialimp = lista(pnlImportar);
    btconfirmarimp = new QPushButton(QStringLiteral("&Confirmar"), pnlImportar);
    btcancelarimp = new QPushButton(QStringLiteral("Cance&lar"), pnlImportar);
    g->addWidget(new QLabel(QStringLiteral("Filial Origem:"), pnlImportar), 1, 0);
    g->addWidget(cbofilialimp, 1, 1, 1, 3);
    g->addWidget(btconfirmarimp, 2, 2);
    g->addWidget(btcancelarimp, 2, 3);

    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addLayout(topo);
    v->addWidget(PageControl1, 1);
    // The panels share the main column with the tabs. A hidden widget takes no room in a Qt
    // layout, so a panel pushes the tabs up only while it is open.
    for (QFrame* p : {pnlConta, pnlAltConta, pnlSubConta, pnlImportar})
        v->addWidget(p);
    v->addLayout(baixo);
    resize(900, 640);

    // The object names repeat the member names, which lets findChild locate these fields.
    for (const auto& [w, nome] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{cboFilial, "cboFilial"},
                                                                 {DBGrid1, "DBGrid1"},
                                                                 {DBGrid2, "DBGrid2"},
                                                                 {txtconta, "txtconta"},
                                                                 {txtdescricao, "txtdescricao"},
                                                                 {cboNatureza, "cboNatureza"},
                                                                 {txtNovoNome, "txtNovoNome"},
                                                                 {txtsubconta, "txtsubconta"},
                                                                 {txtdescsub, "txtdescsub"},
                                                                 {cbovendedor, "cbovendedor"},
                                                                 {cboCobrador, "cboCobrador"},
                                                                 {cboTipo, "cboTipo"},
                                                                 {cbofilialimp, "cbofilialimp"}})
        w->setObjectName(QLatin1String(nome));

    // The activated signal comes only from a choice by the user. Selecting a branch in code, as
    // FormShow does, triggers no reload, so such code must call AtualizarContas itself.
    connect(cboFilial, &QComboBox::activated, this, &T_frmDespesa::cboFilialSelect);
    // Unlike activated, currentChanged also fires when code switches tabs. Index 1 is the
    // sub-account tab, which is filled on each opening because the current account or the branch
    // may have changed meanwhile.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            AtualizarSubcontas();
    });
    connect(btCadastrar, &QPushButton::clicked, this, &T_frmDespesa::btCadastrarClick);
    connect(Button1, &QPushButton::clicked, this, &T_frmDespesa::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &T_frmDespesa::Button2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmDespesa::BitBtn3Click);
    connect(Button5, &QPushButton::clicked, this, &T_frmDespesa::Button5Click);
    connect(Button7, &QPushButton::clicked, this, &T_frmDespesa::Button7Click);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmDespesa::btExcluirClick);
    connect(btbloq, &QPushButton::clicked, this, &T_frmDespesa::btbloqClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmDespesa::BitBtn1Click);
    connect(BtConfirmar, &QPushButton::clicked, this, &T_frmDespesa::BtConfirmarClick);
    connect(btfecharsub, &QPushButton::clicked, this, &T_frmDespesa::btfecharsubClick);
    connect(btaltSubConta, &QPushButton::clicked, this, &T_frmDespesa::btaltSubContaClick);
    connect(BtAlterar, &QPushButton::clicked, this, &T_frmDespesa::BtAlterarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmDespesa::BitBtn2Click);
    connect(btbloqsubconta, &QPushButton::clicked, this, &T_frmDespesa::btbloqsubcontaClick);
    // The clicked signal is not emitted by setChecked, so code may set these four boxes without
    // running their handlers.
    connect(chkcomissao, &QCheckBox::clicked, this, &T_frmDespesa::chkcomissaoClick);
    connect(chkCobrador, &QCheckBox::clicked, this, &T_frmDespesa::chkCobradorClick);
    connect(chkbancoCR, &QCheckBox::clicked, this, &T_frmDespesa::chkbancoCRClick);
    connect(ChkBancoDB, &QCheckBox::clicked, this, &T_frmDespesa::ChkBancoDBClick);
    connect(btimportar, &QPushButton::clicked, this, &T_frmDespesa::btimportarClick);
    connect(btconfirmarimp, &QPushButton::clicked, this, &T_frmDespesa::btconfirmarimpClick);
    connect(btcancelarimp, &QPushButton::clicked, this, &T_frmDespesa::btcancelarimpClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmDespesa::btImprimirClick);
    connect(BitBtn6, &QPushButton::clicked, this, &T_frmDespesa::BitBtn6Click);
    connect(BitBtn5, &QPushButton::clicked, this, &T_frmDespesa::BitBtn5Click);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // These fields need work on entering or leaving, which eventFilter dispatches. A field added
    // there must be added to this list too, or its events never arrive. The casts give the mixed
    // types one common type for the loop.
    for (QWidget* w :
         {static_cast<QWidget*>(txtconta), static_cast<QWidget*>(txtsubconta), static_cast<QWidget*>(cbovendedor),
          static_cast<QWidget*>(cboCobrador), static_cast<QWidget*>(cbofilialimp)})
        w->installEventFilter(this);
}

void T_frmDespesa::primeiraExibicao()
{
    FormShow();
}

// Shows a message with a single OK button and drops the result; questions call T_frmMensagens
// directly because they need the answer.
void T_frmDespesa::aviso(const QString& texto, QChar tipo)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

// The branch code is the first five characters of the combo item, so an item starting with 00002
// gives 00002. With no item selected the result is empty.
QString T_frmDespesa::filial() const
{
    return cboFilial->currentText().left(5);
}

const DataSet& T_frmDespesa::contas() const
{
    return modeloContas_->dataSet();
}

const DataSet& T_frmDespesa::subcontas() const
{
    return modeloSub_->dataSet();
}

// Gives the row the handlers act on. Without a current cell it falls back to row 0, and only an
// empty list gives -1, which callers must test before reading a field.
int T_frmDespesa::contaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : (contas().isEmpty() ? -1 : 0);
}

int T_frmDespesa::subcontaAtual() const
{
    const QModelIndex i = DBGrid2->currentIndex();
    return i.isValid() ? i.row() : (subcontas().isEmpty() ? -1 : 0);
}

// Rows outside the list are ignored, so the reload methods can pass the -1 that results from an
// empty list.
void T_frmDespesa::selecionarConta(int linha)
{
    if (linha >= 0 && linha < contas().recordCount())
        DBGrid1->setCurrentIndex(modeloContas_->index(linha, 0));
}

void T_frmDespesa::selecionarSubconta(int linha)
{
    if (linha >= 0 && linha < subcontas().recordCount())
        DBGrid2->setCurrentIndex(modeloSub_->index(linha, 0));
}

void T_frmDespesa::FormShow()
{
    ui::comErroMostrado([&] {
        // Emptied first, so that showing the form again does not repeat the branches.
        cboFilial->clear();
        cboFilial->addItems(itensFiliaisPlano(conexaoPlano()));
        // Preselects the session's branch. If no item matches, Qt's own choice remains, the first
        // item of the newly filled list.
        for (int i = 0; i < cboFilial->count(); ++i)
            if (cboFilial->itemText(i).startsWith(glb_filial))
                cboFilial->setCurrentIndex(i);
        AtualizarContas();
        // The right covers the buttons that change the plan. Viewing entries, printing and closing
        // are not in the list and stay available without it.
        const bool pode = acesso::temDireito(QStringLiteral("despesasCad"));
        for (QPushButton* b :
             {btCadastrar, BitBtn1, btExcluir, BitBtn2, BitBtn3, btaltSubConta, btbloq, btbloqsubconta, btimportar})
            b->setEnabled(pode);
    });
    PageControl1->setCurrentIndex(0);
}

// Returns to the account tab, because the sub-accounts still loaded belong to the previous branch;
// opening their tab reads them again.
void T_frmDespesa::cboFilialSelect()
{
    AtualizarContas();
    PageControl1->setCurrentIndex(0);
}

void T_frmDespesa::AtualizarContas()
{
    // The row is noted before the reload and restored by position, not by account code. Example:
    // with row 7 current and 5 rows left, min(7, 4) selects row 4. An empty list gives min(0, -1)
    // = -1, which selects nothing.
    const int atual = contaAtual();
    // If the query throws, setDataSet is never reached, so the grid keeps its previous rows.
    ui::comErroMostrado([&] { modeloContas_->setDataSet(listarContas(conexaoPlano(), filial(), glb_grupo)); });
    selecionarConta(std::min(std::max(atual, 0), contas().recordCount() - 1));
}

// Loads the sub-accounts of the current account in the chosen branch and shows that account's
// description above them. With no account, both the label and the code sent to the query are
// empty.
void T_frmDespesa::AtualizarSubcontas()
{
    const int l = contaAtual();
    const QString conta = l < 0 ? QString() : contas().field(l, QStringLiteral("conta")).asString();
    lblConta->setText(l < 0 ? QString() : contas().field(l, QStringLiteral("descricao")).asString());
    const int atual = subcontaAtual();
    ui::comErroMostrado([&] { modeloSub_->setDataSet(listarSubcontas(conexaoPlano(), conta, filial())); });
    selecionarSubconta(std::min(std::max(atual, 0), subcontas().recordCount() - 1));
}

// Locks everything that could change the branch or the current row. Handlers such as Button5Click
// read both again on confirmation and must find the ones the panel was opened for.
void T_frmDespesa::abrirPainel(QFrame* p)
{
    PageControl1->setEnabled(false);
    for (QPushButton* b : {btFechar, btimportar, btImprimir})
        b->setEnabled(false);
    cboFilial->setEnabled(false);
    p->setVisible(true);
}

void T_frmDespesa::fecharPainel(QFrame* p)
{
    p->setVisible(false);
    PageControl1->setEnabled(true);
    btFechar->setEnabled(true);
    btImprimir->setEnabled(true);
    cboFilial->setEnabled(true);
    // The import button was disabled by abrirPainel but may return only with the right. Starting
    // from false keeps it disabled if the check itself fails.
    bool pode = false;
    ui::comErroMostrado([&] { pode = acesso::temDireito(QStringLiteral("despesasCad")); });
    btimportar->setEnabled(pode);
}

// Runs when focus enters the field. The list is reread first so that the proposed code takes in
// accounts added since; selecting the text lets typing replace it. Entering the field again
// overwrites a code typed earlier.
void T_frmDespesa::txtcontaEnter()
{
    AtualizarContas();
    txtconta->setText(proximoCodigo(contas(), QStringLiteral("conta")));
    txtconta->selectAll();
}

void T_frmDespesa::txtcontaExit()
{
    txtconta->setText(completaZeros(txtconta->text().trimmed()));
}

// Same scheme as txtcontaEnter, but the proposal is drawn from the sub-accounts of the current
// account only. eventFilter decides when it may run.
void T_frmDespesa::txtsubcontaEnter()
{
    AtualizarSubcontas();
    txtsubconta->setText(proximoCodigo(subcontas(), QStringLiteral("idsubconta")));
    txtsubconta->selectAll();
}

void T_frmDespesa::txtsubcontaExit()
{
    txtsubconta->setText(completaZeros(txtsubconta->text().trimmed()));
}

// The panel is opened before the focus is set, since a hidden field cannot take it. Entering
// txtconta then proposes the code through txtcontaEnter.
void T_frmDespesa::btCadastrarClick()
{
    abrirPainel(pnlConta);
    txtconta->setFocus();
}

// Adds an account and keeps the panel open for the next one; Button2Click closes it.
void T_frmDespesa::Button1Click()
{
    // The code is completed here again, so the insert does not depend on the field having lost
    // focus first.
    txtcontaExit();
    ContaDespesa d;
    d.filial = filial();
    d.grupo = glb_grupo;
    d.conta = txtconta->text();
    d.descricao = txtdescricao->text().trimmed();
    // Only the first two characters of the nature item are stored; BitBtn3Click turns the stored
    // value back into an item with itemNatureza.
    d.natureza = cboNatureza->currentText().left(2);
    std::optional<QString> recusa;
    if (!ui::comErroMostrado([&] { recusa = incluirConta(conexaoPlano(), d); }))
        return;
    if (recusa) {
        // The start of the message decides the focus: a refusal beginning with "Preencha" goes to
        // the description, any other to the code. Rewording those messages in incluirConta would
        // change where the cursor lands.
        aviso(*recusa, QLatin1Char('C'));
        (recusa->startsWith(QLatin1String("Preencha")) ? txtdescricao : txtconta)->setFocus();
        return;
    }
    AtualizarContas();
    T_frmMensagens::Informacao(QStringLiteral("Conta (") + d.descricao + QStringLiteral(") cadastrada com sucesso!"));
    txtdescricao->clear();
    // Moving the focus back to the code runs txtcontaEnter again, which proposes the following
    // code.
    txtconta->setFocus();
}

void T_frmDespesa::Button2Click()
{
    txtdescricao->clear();
    fecharPainel(pnlConta);
    DBGrid1->setFocus();
}

// Opens the alteration panel for the current account. The new name is left blank, with the old one
// shown as a label; if the nature matches no item, findText gives -1 and the combo shows none.
void T_frmDespesa::BitBtn3Click()
{
    const int l = contaAtual();
    if (l < 0)
        return;
    lblNomeAnterior->setText(contas().field(l, QStringLiteral("descricao")).asString());
    // The account's own nature, not the panel's last choice.
    cboNaturezaAlt->setCurrentIndex(
        cboNaturezaAlt->findText(itemNatureza(contas().field(l, QStringLiteral("natureza")).asString())));
    abrirPainel(pnlAltConta);
    txtNovoNome->setFocus();
}

void T_frmDespesa::Button5Click()
{
    if (txtNovoNome->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Digite o nome da conta !"), QLatin1Char('E'));
        return;
    }
    // The row is not tested here: BitBtn3Click opens the panel only with an account present, and
    // the locked tabs keep that row current.
    const int l = contaAtual();
    if (!ui::comErroMostrado([&] {
            if (!alterarConta(conexaoPlano(), filial(), contas().field(l, QStringLiteral("conta")).asString(),
                              txtNovoNome->text().trimmed(), cboNaturezaAlt->currentText().left(2)))
                aviso(QStringLiteral("A conta não foi encontrada. Atualize a lista!"), QLatin1Char('E'));
        }))
        return;
    // Also reached when alterarConta returns false. The warning is given inside the lambda without
    // an exception, so the list is refreshed and the panel closes, and the operator sees what
    // still exists.
    AtualizarContas();
    Button7Click();
}

void T_frmDespesa::Button7Click()
{
    txtNovoNome->clear();
    fecharPainel(pnlAltConta);
    DBGrid1->setFocus();
}

void T_frmDespesa::btExcluirClick()
{
    const int l = contaAtual();
    if (l < 0) {
        aviso(QStringLiteral("Nenhuma despesa cadastrada !! "), QLatin1Char('I'));
        return;
    }
    // The branch affects only the wording at this point; the same excluirConta call follows in
    // both cases. For filialMatriz the operator is warned that the accounts of all branches go, so
    // the text must stay in step with that function.
    const QString pergunta =
        filial() == filialMatriz
            ? QStringLiteral("Deseja excluir esta despesa de todas as filiais ? Isso apagará as contas em todas as "
                             "filiais e \r\nexcluirá todas suas subcontas.")
            : QStringLiteral("Deseja excluir esta despesa da filial '") + cboFilial->currentText() +
                  QStringLiteral("'?\nTodas suas subcontas serão excluídas.  ");
    if (!T_frmMensagens::Mensagem(pergunta, QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    ui::comErroMostrado([&] {
        excluirConta(conexaoPlano(), filial(), glb_grupo, contas().field(l, QStringLiteral("conta")).asString());
    });
    AtualizarContas();
}

void T_frmDespesa::btbloqClick()
{
    const int l = contaAtual();
    if (l < 0)
        return;
    // This value only picks the question. alternarLiberadaConta is given no target state, so the
    // outcome follows from what the function finds, not from what the grid showed.
    const bool liberada = contas().field(l, QStringLiteral("liberada")).asString() == QLatin1String("S");
    if (!T_frmMensagens::Mensagem(liberada ? QStringLiteral("Bloquear conta ?") : QStringLiteral("Desbloquear conta ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    ui::comErroMostrado([&] {
        alternarLiberadaConta(conexaoPlano(), filial(), contas().field(l, QStringLiteral("conta")).asString());
    });
    AtualizarContas();
}

void T_frmDespesa::btimportarClick()
{
    // Import is offered only for a branch whose loaded list is empty, which keeps it from mixing
    // with existing accounts.
    if (!contas().isEmpty()) {
        aviso(QStringLiteral("Plano já tem contas !!"), QLatin1Char('I'));
        return;
    }
    abrirPainel(pnlImportar);
    cbofilialimp->setFocus();
}

// Fills the origin list each time the field is entered, so a destination branch chosen since is
// taken into account. Entering it again discards the earlier choice.
void T_frmDespesa::cbofilialimpEnter()
{
    ui::comErroMostrado([&] {
        cbofilialimp->clear();
        cbofilialimp->addItems(itensFiliaisPlano(conexaoPlano(), filial()));
        // Qt selects the first item when an empty combo is filled. Resetting to -1 forces a
        // deliberate choice: until then the text is empty and btconfirmarimpClick returns without
        // importing.
        cbofilialimp->setCurrentIndex(-1);
    });
}

void T_frmDespesa::btconfirmarimpClick()
{
    PageControl1->setEnabled(true);
    const QString origem = cbofilialimp->currentText().left(5);
    if (origem.isEmpty())
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma importação ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    std::optional<QString> recusa;
    if (!ui::comErroMostrado([&] { recusa = importarPlano(conexaoPlano(), filial(), glb_grupo, origem); }))
        return;
    // A refusal does not end the method: after the message the list is reread and the panel
    // closes, just as after a successful import. An exception returns earlier and leaves the panel
    // open.
    if (recusa)
        aviso(*recusa, QLatin1Char('I'));
    AtualizarContas();
    fecharPainel(pnlImportar);
}

void T_frmDespesa::btcancelarimpClick()
{
    fecharPainel(pnlImportar);
}

void T_frmDespesa::btImprimirClick()
{
    payables_telas::CabecalhoPlano cab;
    DataSet linhas;
    // The plan lines and the branch's trade name are read under one error guard, so a failure in
    // either ends the method before a preview with missing parts appears.
    if (!ui::comErroMostrado([&] {
            linhas = planoParaImpressao(conexaoPlano(), filial());
            cab.fantasia = conexaoPlano()
                               .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                       {{QStringLiteral("f"), filial()}})
                               .toString();
        }))
        return;
    // The heading gets the whole combo text, while the queries above use only the five-character
    // code from filial.
    cab.filial = cboFilial->currentText();
    cab.titulo = glb_titulo;
    cab.versao = glb_versao;
    cab.agora = relogio::agora();
    report::TextReport rel;
    payables_telas::imprimirPlano(rel, linhas, cab);
    const report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(rel.document(), o, QStringLiteral("Prévia de Impressão"), this);
}

// Passes empty account and sub-account codes; the row selected in the grid plays no part in the
// request.
void T_frmDespesa::BitBtn6Click()
{
    cash::servicos().consultarDespesas(this, filial(), QString(), QString());
    PageControl1->setCurrentIndex(0);
}

void T_frmDespesa::BitBtn5Click()
{
    // Both codes come from the sub-account row itself, not from the account grid. With no
    // sub-account they are empty, which makes the request the same as in BitBtn6Click.
    const int l = subcontaAtual();
    cash::servicos().consultarDespesas(
        this, filial(), l < 0 ? QString() : subcontas().field(l, QStringLiteral("idconta")).asString(),
        l < 0 ? QString() : subcontas().field(l, QStringLiteral("idsubconta")).asString());
    // Back on the account tab, the next visit to the sub-accounts triggers a fresh load through
    // currentChanged.
    PageControl1->setCurrentIndex(0);
}

// Turns focus changes of the registered fields into the enter and exit methods. Changes that
// focoEntreCampos rejects are passed over, so they neither propose nor complete a code.
bool T_frmDespesa::eventFilter(QObject* watched, QEvent* event)
{
    // For txtsubconta the proposal also requires the field to be enabled and BtConfirmar visible.
    // Otherwise an existing code in the field would be overwritten by the next free one.
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == txtconta)
            txtcontaEnter();
        else if (watched == txtsubconta && txtsubconta->isEnabled() && BtConfirmar->isVisible())
            txtsubcontaEnter();
        else if (watched == cbovendedor)
            cbovendedorEnter();
        else if (watched == cboCobrador)
            cboCobradorEnter();
        else if (watched == cbofilialimp)
            cbofilialimpEnter();
    } else if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event)) {
        // Leaving needs no such condition, as completing a code does not replace it with another.
        // The combos have no exit step.
        if (watched == txtconta)
            txtcontaExit();
        else if (watched == txtsubconta)
            txtsubcontaExit();
    }
    // The event is always handed on to the base class, so the field still does its own focus
    // handling.
    return ui::Form::eventFilter(watched, event);
}
