/*
 * Runs the revenue chart on two tabs, the accounts of the chosen branch and the sub-accounts of
 * the current account. Additions and renames go through hidden panels: a button calls abrirPainel,
 * the panel's confirm button hands the typed data to a chart function, and the grid is then read
 * again. The two models hold the rows on show, and handlers find their target through the grid's
 * current row, so the tabs are locked while a panel is open. Database work runs inside
 * ui::comErroMostrado, whose false result tells a handler to stop.
 */
#include "payables/screens/T_frmReceitas.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "payables/PlanoDespesas.h"
#include "payables/screens/T_frmRecCons.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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

// Both the readings and the changes made by this form take their connection from here, so they see
// the same database session settings.
Connection& conexaoReceitas()
{
    return _dm().ConnecDm;
}

// The size goes on to campoNomeado: the form asks for 5 for the code fields and 30 for the
// descriptions. The object name is the same as the member's name.
QLineEdit* maiusculasRec(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = ui::Form::campoNomeado(pai, nome, tamanho);
    ui::campoMaiusculo(e);
    return e;
}

// The title takes row 0 across four columns, so callers place their own widgets from row 1 on. The
// grid comes back through g, which the caller needs to fill the panel.
QFrame* painelRec(QWidget* pai, const QString& titulo, QGridLayout*& g)
{
    auto* p = new QFrame(pai);
    p->setFrameShape(QFrame::Box);
    g = new QGridLayout(p);
    g->addWidget(ui::Form::rotuloTitulo(titulo, p), 0, 0, 1, 4);
    // A panel takes no room in the form until abrirPainel shows it.
    p->setVisible(false);
    return p;
}

} // namespace

// Builds the widgets and the connections only; nothing is read from the database until FormShow,
// which primeiraExibicao calls.
T_frmReceitas::T_frmReceitas(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(glb_titulo);
    auto* titulo = rotuloTitulo(QStringLiteral("Plano de Contas de Receita"), this);
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    topo->addWidget(cboFilial, 1);

    PageControl1 = new QTabWidget(this);
    auto* aba1 = new QWidget;
    auto* v1 = new QVBoxLayout(aba1);
    DBGrid1 = new QTableView(aba1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The form is the parent of the model, so it lives as long as the form does, and contas() can
    // be asked at any time, even before the first load.
    modeloContas_ = new DataSetModel(this);
    modeloContas_->setColumns({{QStringLiteral("conta"), QStringLiteral("Conta"), {}},
                               {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}}});
    DBGrid1->setModel(modeloContas_);
    ui::setupGrid(DBGrid1);
    v1->addWidget(DBGrid1);
    auto* b1 = new QHBoxLayout;
    btCadastrar = new QPushButton(QStringLiteral("&Adicionar"), aba1);
    btExcluir = new QPushButton(QStringLiteral("E&xcluir"), aba1);
    BitBtn3 = new QPushButton(QStringLiteral("Altera&r"), aba1);
    BitBtn6 = new QPushButton(QStringLiteral("&Ver lanc."), aba1);
    for (QPushButton* b : {btCadastrar, btExcluir, BitBtn3, BitBtn6})
        b1->addWidget(b);
    v1->addLayout(b1);
    PageControl1->addTab(aba1, QStringLiteral("Contas Receitas"));

    auto* aba2 = new QWidget;
    auto* v2 = new QVBoxLayout(aba2);
    lblConta = new QLabel(aba2);
    auto* h2 = new QHBoxLayout;
    h2->addWidget(new QLabel(QStringLiteral("Sub-contas da receita : "), aba2));
    h2->addWidget(lblConta, 1);
    v2->addLayout(h2);
    DBGrid2 = new QTableView(aba2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    modeloSub_ = new DataSetModel(this);
    // The "receita" column shows the stored flag as it is; BitBtn4Click turns the same value, "S"
    // or not, into a tick.
    modeloSub_->setColumns({{QStringLiteral("idsubconta"), QStringLiteral("Sub-Conta"), {}},
                            {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}},
                            {QStringLiteral("receita"), QStringLiteral("Receita"), {}},
                            {QStringLiteral("codigofilial"), QStringLiteral("Filial"), {}}});
    DBGrid2->setModel(modeloSub_);
    ui::setupGrid(DBGrid2);
    v2->addWidget(DBGrid2);
    auto* b2 = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Adicionar "), aba2);
    BitBtn2 = new QPushButton(QStringLiteral("E&xcluir"), aba2);
    BitBtn4 = new QPushButton(QStringLiteral("Altera&r"), aba2);
    BitBtn5 = new QPushButton(QStringLiteral("Ver Lançamentos"), aba2);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn4, BitBtn5})
        b2->addWidget(b);
    v2->addLayout(b2);
    PageControl1->addTab(aba2, QStringLiteral("Sub-Contas"));

    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btFechar->setToolTip(QStringLiteral("Fechar a janela de despesas"));

    // One variable serves the four panels. Each painelRec call points it at a new grid, so a
    // panel's rows must be added before the next panel is made.
    QGridLayout* g;
    pnlConta = painelRec(this, QStringLiteral("Cadastramento de Contas"), g);
    txtconta = maiusculasRec(pnlConta, "txtconta", 5);
    txtdescricao = maiusculasRec(pnlConta, "txtdescricao", 30);
    Button1 = new QPushButton(QStringLiteral("Confirmar"), pnlConta);
    Button2 = new QPushButton(QStringLiteral("Fechar"), pnlConta);
    g->addWidget(new QLabel(QStringLiteral("Conta:"), pnlConta), 1, 0);
    g->addWidget(txtconta, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição :"), pnlConta), 2, 0);
    g->addWidget(txtdescricao, 2, 1, 1, 3);
    g->addWidget(Button1, 3, 2);
    g->addWidget(Button2, 3, 3);

    pnlAltConta = painelRec(this, QStringLiteral("Alterando a conta ..."), g);
    lblNomeConta = new QLabel(pnlAltConta);
    txtNovoNome = maiusculasRec(pnlAltConta, "txtNovoNome", 30);
    Button5 = new QPushButton(QStringLiteral("&Alterar"), pnlAltConta);
    Button7 = new QPushButton(QStringLiteral("&Cancelar"), pnlAltConta);
    g->addWidget(lblNomeConta, 1, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Digite o novo nome da conta:"), pnlAltConta), 2, 0);
    g->addWidget(txtNovoNome, 2, 1, 1, 3);
    g->addWidget(Button5, 3, 2);
    g->addWidget(Button7, 3, 3);

    pnlSubConta = painelRec(this, QStringLiteral("Cadastramento de sub-conta"), g);
    txtsubconta = maiusculasRec(pnlSubConta, "txtsubconta", 5);
    txtdescsub = maiusculasRec(pnlSubConta, "txtdescsub", 30);
    chkReceita = new QCheckBox(QStringLiteral("Receita"), pnlSubConta);
    chkReceita->setObjectName(QStringLiteral("chkReceita"));
    // New sub-accounts start as revenue. Neither Button4Click nor Button3Click touches this box,
    // so a tick the user removes stays removed for the next sub-account.
    chkReceita->setChecked(true);
    Button4 = new QPushButton(QStringLiteral("&Confirmar"), pnlSubConta);
    Button3 = new QPushButton(QStringLiteral("&Fechar"), pnlSubConta);
    g->addWidget(new QLabel(QStringLiteral("Sub-Conta:"), pnlSubConta), 1, 0);
    g->addWidget(txtsubconta, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição :"), pnlSubConta), 2, 0);
    g->addWidget(txtdescsub, 2, 1, 1, 3);
    g->addWidget(chkReceita, 3, 0);
    g->addWidget(Button4, 4, 2);
    g->addWidget(Button3, 4, 3);

    pnlAltSub = painelRec(this, QStringLiteral("Alterando a sub-conta ..."), g);
    lblNomeSub = new QLabel(pnlAltSub);
    txtNovaDescSub = maiusculasRec(pnlAltSub, "txtNovaDescSub", 30);
    chkReceitaAlt = new QCheckBox(QStringLiteral("Receita"), pnlAltSub);
    chkReceitaAlt->setObjectName(QStringLiteral("chkReceitaAlt"));
    Button8 = new QPushButton(QStringLiteral("&Alterar"), pnlAltSub);
    Button8->setToolTip(QStringLiteral("Confirmar alteração"));
    Button6 = new QPushButton(QStringLiteral("&Cancelar"), pnlAltSub);
    Button6->setToolTip(QStringLiteral("Cancelar Alteração"));
    g->addWidget(lblNomeSub, 1, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Nova descrição:"), pnlAltSub), 2, 0);
    g->addWidget(txtNovaDescSub, 2, 1, 1, 3);
    g->addWidget(chkReceitaAlt, 3, 0);
    g->addWidget(Button8, 4, 2);
    g->addWidget(Button6, 4, 3);

    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addLayout(topo);
    v->addWidget(PageControl1, 1);
    for (QFrame* p : {pnlConta, pnlAltConta, pnlSubConta, pnlAltSub})
        v->addWidget(p);
    v->addWidget(btFechar, 0, Qt::AlignRight);
    resize(820, 600);

    // activated fires on a choice by the user, not on setCurrentIndex. FormShow can therefore
    // place the login branch without starting a load here, and has to load the accounts itself.
    connect(cboFilial, &QComboBox::activated, this, &T_frmReceitas::cboFilialSelect);
    // The sub-accounts are read on entering the second tab, not when the account row changes. The
    // tab must be left and entered again to follow another account.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            AtualizarSubcontas();
    });
    connect(btCadastrar, &QPushButton::clicked, this, &T_frmReceitas::btCadastrarClick);
    connect(Button1, &QPushButton::clicked, this, &T_frmReceitas::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &T_frmReceitas::Button2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmReceitas::BitBtn3Click);
    connect(Button5, &QPushButton::clicked, this, &T_frmReceitas::Button5Click);
    connect(Button7, &QPushButton::clicked, this, &T_frmReceitas::Button7Click);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmReceitas::btExcluirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmReceitas::BitBtn1Click);
    connect(Button4, &QPushButton::clicked, this, &T_frmReceitas::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &T_frmReceitas::Button3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &T_frmReceitas::BitBtn4Click);
    connect(Button8, &QPushButton::clicked, this, &T_frmReceitas::Button8Click);
    connect(Button6, &QPushButton::clicked, this, &T_frmReceitas::Button6Click);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmReceitas::BitBtn2Click);
    connect(BitBtn6, &QPushButton::clicked, this, &T_frmReceitas::BitBtn6Click);
    connect(BitBtn5, &QPushButton::clicked, this, &T_frmReceitas::BitBtn5Click);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Just the two code fields are watched, because they get a proposed code on entry and are
    // padded on exit; the description fields need neither.
    txtconta->installEventFilter(this);
    txtsubconta->installEventFilter(this);
}

void T_frmReceitas::primeiraExibicao()
{
    FormShow();
}

void T_frmReceitas::aviso(const QString& texto, QChar tipo)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

// Takes the branch code from the front of the chosen text, which relies on the items starting with
// a code of five characters. An empty box gives an empty code.
QString T_frmReceitas::filial() const
{
    return cboFilial->currentText().left(5);
}

// These are the rows of the last load. A row number taken before AtualizarContas may point to
// another account afterwards, or past the end.
const DataSet& T_frmReceitas::contas() const
{
    return modeloContas_->dataSet();
}

const DataSet& T_frmReceitas::subcontas() const
{
    return modeloSub_->dataSet();
}

// Falls back to row 0 when the grid has no current row, so the buttons act on the first account of
// a list nobody has clicked. Returns -1 only for an empty list, and callers must test for it
// before reading a field.
int T_frmReceitas::contaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : (contas().isEmpty() ? -1 : 0);
}

// Same rule as contaAtual, applied to the second grid: the current row, else row 0, else -1 when
// the account has no sub-accounts.
int T_frmReceitas::subcontaAtual() const
{
    const QModelIndex i = DBGrid2->currentIndex();
    return i.isValid() ? i.row() : (subcontas().isEmpty() ? -1 : 0);
}

// Code of the current account, or an empty string when the list is empty, so it can be called
// without a check of the row.
QString T_frmReceitas::contaCorrente() const
{
    const int l = contaAtual();
    return l < 0 ? QString() : contas().field(l, QStringLiteral("conta")).asString();
}

// Rows out of range are ignored, which lets AtualizarContas pass the -1 it works out for an empty
// list.
void T_frmReceitas::selecionarConta(int linha)
{
    if (linha >= 0 && linha < contas().recordCount())
        DBGrid1->setCurrentIndex(modeloContas_->index(linha, 0));
}

// Accounts need "despesasCad"; sub-accounts need that and "receitascad" as well. The buttons that
// open the postings query are left alone.
void T_frmReceitas::aplicarDireitos()
{
    // Both start as false, so if the rights can't be read the editing buttons end up disabled
    // instead of keeping their last state.
    bool cad = false, sub = false;
    ui::comErroMostrado([&] {
        cad = acesso::temDireito(QStringLiteral("despesasCad"));
        sub = acesso::temDireito(QStringLiteral("receitascad"));
    });
    for (QPushButton* b : {btCadastrar, btExcluir, BitBtn3})
        b->setEnabled(cad);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn4})
        b->setEnabled(cad && sub);
}

// The order matters: the branch box must be filled and placed first, because AtualizarContas asks
// filial() which accounts to read.
void T_frmReceitas::FormShow()
{
    setWindowTitle(glb_titulo);
    ui::comErroMostrado([&] {
        cboFilial->clear();
        cboFilial->addItems(itensFiliaisPlano(conexaoReceitas()));
        // Adding items to an empty box selects the first one, so that branch stays chosen when no
        // item begins with the login branch's code.
        for (int i = 0; i < cboFilial->count(); ++i)
            if (cboFilial->itemText(i).startsWith(glb_filial))
                cboFilial->setCurrentIndex(i);
    });
    AtualizarContas();
    aplicarDireitos();
    PageControl1->setCurrentIndex(0);
}

// Going back to the first tab makes the user enter the second one again, and that reloads the
// sub-accounts for the new branch.
void T_frmReceitas::cboFilialSelect()
{
    AtualizarContas();
    PageControl1->setCurrentIndex(0);
}

// Keeps the row position across the reload, not the account itself: a new account sorted above the
// current one shifts the selection to a neighbour.
void T_frmReceitas::AtualizarContas()
{
    // Must be read before the new rows replace the old ones.
    const int atual = contaAtual();
    ui::comErroMostrado([&] { modeloContas_->setDataSet(listarContasReceita(conexaoReceitas(), filial(), glb_grupo)); });
    // Example: with row 4 current in a list of 5, deleting it leaves 4 rows, and min(4, 3) selects
    // row 3, the new last one. With no rows left the result is -1 and selecionarConta does
    // nothing.
    selecionarConta(std::min(std::max(atual, 0), contas().recordCount() - 1));
}

// Reads the sub-accounts of the current account in the chosen branch and puts the account's
// description beside them. With no account the label is blank and the query runs with an empty
// account code.
void T_frmReceitas::AtualizarSubcontas()
{
    const int l = contaAtual();
    lblConta->setText(l < 0 ? QString() : contas().field(l, QStringLiteral("descricao")).asString());
    const int atual = subcontaAtual();
    ui::comErroMostrado(
        [&] { modeloSub_->setDataSet(listarSubcontasReceita(conexaoReceitas(), contaCorrente(), filial())); });
    // Same clamp as in AtualizarContas. An empty list gives -1, which must not reach the model as
    // a row.
    const int n = std::min(std::max(atual, 0), subcontas().recordCount() - 1);
    if (n >= 0)
        DBGrid2->setCurrentIndex(modeloSub_->index(n, 0));
}

// Disabling the tab widget also disables both grids and their buttons. The current account and
// sub-account then stay put while the panel is open, and the confirm handlers rely on this, as
// they look them up again instead of keeping them.
void T_frmReceitas::abrirPainel(QFrame* p)
{
    PageControl1->setEnabled(false);
    btFechar->setEnabled(false);
    cboFilial->setEnabled(false);
    p->setVisible(true);
}

// Undoes abrirPainel step by step. The lists must be enabled again before the caller gives the
// focus to a grid, since a disabled widget can't take it.
void T_frmReceitas::fecharPainel(QFrame* p)
{
    p->setVisible(false);
    PageControl1->setEnabled(true);
    btFechar->setEnabled(true);
    cboFilial->setEnabled(true);
}

// Proposes a code for the new account. The list is read again first so that proximoCodigo works
// from the accounts now stored, including those added at other stations. The text is selected so
// that typing replaces it.
void T_frmReceitas::txtcontaEnter()
{
    AtualizarContas();
    txtconta->setText(proximoCodigo(contas(), QStringLiteral("conta")));
    txtconta->selectAll();
}

// Brings a hand-typed code to the form completaZeros gives it, so that it matches the stored
// codes.
void T_frmReceitas::txtcontaExit()
{
    txtconta->setText(completaZeros(txtconta->text().trimmed()));
}

// Same proposal as txtcontaEnter, worked out from the sub-accounts of the current account and
// branch.
void T_frmReceitas::txtsubcontaEnter()
{
    AtualizarSubcontas();
    txtsubconta->setText(proximoCodigo(subcontas(), QStringLiteral("idsubconta")));
    txtsubconta->selectAll();
}

void T_frmReceitas::txtsubcontaExit()
{
    txtsubconta->setText(completaZeros(txtsubconta->text().trimmed()));
}

// Focusing the code field after the panel is shown sends a FocusIn through eventFilter, and this
// is what fills in the proposed code.
void T_frmReceitas::btCadastrarClick()
{
    abrirPainel(pnlConta);
    txtconta->setFocus();
}

// Adds the account and leaves the panel open for the next one. The description is cleared, and the
// focus goes back to the code field, where entering it proposes another code.
void T_frmReceitas::Button1Click()
{
    // The code is padded here too, since the confirmation must not depend on the field having lost
    // the focus first.
    txtcontaExit();
    ContaReceita d{filial(), glb_grupo, txtconta->text(), txtdescricao->text().trimmed()};
    if (d.descricao.isEmpty()) {
        aviso(QStringLiteral("Preencha o campo descrição"), QLatin1Char('C'));
        txtdescricao->setFocus();
        return;
    }
    // There are two ways to fail: an error, which comErroMostrado has already shown, and a
    // refusal, whose text comes back in recusa. Either one leaves the panel open with the
    // description still typed.
    std::optional<QString> recusa;
    if (!ui::comErroMostrado([&] { recusa = incluirContaReceita(conexaoReceitas(), d); }))
        return;
    if (recusa) {
        aviso(*recusa, QLatin1Char('C'));
        txtconta->setFocus();
        return;
    }
    AtualizarContas();
    aviso(QStringLiteral("Conta (") + d.descricao + QStringLiteral(") cadastrada com sucesso!"), QLatin1Char('I'));
    txtdescricao->clear();
    txtconta->setFocus();
}

// The code field isn't cleared, as it is overwritten the next time it is entered.
void T_frmReceitas::Button2Click()
{
    txtdescricao->clear();
    fecharPainel(pnlConta);
    DBGrid1->setFocus();
}

// Renames the current account. The old description is shown above the field for the new one; the
// code can't be changed here.
void T_frmReceitas::BitBtn3Click()
{
    const int l = contaAtual();
    if (l < 0)
        return;
    lblNomeConta->setText(contas().field(l, QStringLiteral("descricao")).asString());
    abrirPainel(pnlAltConta);
    txtNovoNome->setFocus();
}

// An account that is no longer there counts as a finished call, not an error: the user is warned,
// then the list is read again and the panel closes. Only a database failure keeps the panel open.
void T_frmReceitas::Button5Click()
{
    if (txtNovoNome->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Digite o nome da conta! "), QLatin1Char('E'));
        return;
    }
    if (!ui::comErroMostrado([&] {
            if (!alterarContaReceita(conexaoReceitas(), filial(), contaCorrente(), txtNovoNome->text()))
                aviso(QStringLiteral("A conta não foi encontrada. Atualize a lista!"), QLatin1Char('E'));
        }))
        return;
    AtualizarContas();
    // Cancelling and finishing end alike, so the cancel handler does the clearing, closing and
    // focusing for both.
    Button7Click();
}

void T_frmReceitas::Button7Click()
{
    txtNovoNome->clear();
    fecharPainel(pnlAltConta);
    DBGrid1->setFocus();
}

void T_frmReceitas::btExcluirClick()
{
    const int l = contaAtual();
    if (l < 0) {
        aviso(QStringLiteral("Nenhuma conta de receita cadastrada !! "), QLatin1Char('C'));
        return;
    }
    // The question depends on the branch: from filialMatriz the deletion is announced for every
    // branch, from another one just for the branch on show. Keep these texts in step with what
    // excluirContaReceita does with the branch it is given.
    const QString pergunta =
        filial() == filialMatriz
            ? QStringLiteral("Deseja excluir esta receita de todas as filiais ? Isso apagará as contas em todas as "
                             "filiais e \r\nexcluirá todas suas subcontas.")
            : QStringLiteral("Deseja excluir esta receita da filial '") + cboFilial->currentText() +
                  QStringLiteral("'?\nTodas suas subcontas serão excluídas.  ");
    if (!T_frmMensagens::Mensagem(pergunta, QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // The deletion is one transaction; a failure is shown and leaves the chart as it was.
    ui::comErroMostrado([&] { excluirContaReceita(conexaoReceitas(), filial(), glb_grupo, contaCorrente()); });
    // Runs after a failure too, so the grid shows what is really stored.
    AtualizarContas();
}

// A sub-account needs an account to belong to, so without one the panel doesn't open. Button4Click
// relies on this when it reads the account's row.
void T_frmReceitas::BitBtn1Click()
{
    if (contaAtual() < 0)
        return;
    abrirPainel(pnlSubConta);
    txtsubconta->setFocus();
}

// Works like Button1Click, for a sub-account of the current account: the code is padded, an empty
// description is turned down, and the panel stays open after success.
void T_frmReceitas::Button4Click()
{
    txtsubcontaExit();
    // The row stays valid down to the final message, because AtualizarSubcontas replaces the
    // sub-account rows and leaves the account rows as they are.
    const int l = contaAtual();
    SubcontaReceita d{filial(), glb_grupo, contaCorrente(), txtsubconta->text(), txtdescsub->text().trimmed(),
                      chkReceita->isChecked()};
    if (d.descricao.isEmpty()) {
        aviso(QStringLiteral("Digite o nome do sub-grupo!"), QLatin1Char('C'));
        txtdescsub->setFocus();
        return;
    }
    std::optional<QString> recusa;
    if (!ui::comErroMostrado([&] { recusa = incluirSubcontaReceita(conexaoReceitas(), d); }))
        return;
    if (recusa) {
        aviso(*recusa, QLatin1Char('C'));
        txtsubconta->setFocus();
        return;
    }
    AtualizarSubcontas();
    T_frmMensagens::Informacao(QStringLiteral("Sub-Conta (") + d.descricao + QStringLiteral(") cadastrada com sucesso \nna receita (") +
              contas().field(l, QStringLiteral("descricao")).asString() + QStringLiteral(")."));
    txtdescsub->clear();
    txtsubconta->setFocus();
}

void T_frmReceitas::Button3Click()
{
    txtdescsub->clear();
    fecharPainel(pnlSubConta);
    DBGrid2->setFocus();
}

// Opens the change panel with the sub-account's present name and flag. The flag has to be loaded
// here, as Button8Click stores whatever the box shows, even when the user meant to change only the
// name.
void T_frmReceitas::BitBtn4Click()
{
    const int s = subcontaAtual();
    if (s < 0)
        return;
    lblNomeSub->setText(subcontas().field(s, QStringLiteral("descricao")).asString());
    chkReceitaAlt->setChecked(subcontas().field(s, QStringLiteral("receita")).asString() == QLatin1String("S"));
    abrirPainel(pnlAltSub);
    txtNovaDescSub->setFocus();
}

// Saves the new description together with the flag. An empty description is refused, so changing
// the flag alone still means typing the name again.
void T_frmReceitas::Button8Click()
{
    if (txtNovaDescSub->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Sub-Conta precisa de um nome!"), QLatin1Char('C'));
        return;
    }
    // Valid without a check: BitBtn4Click opened the panel only for an existing row, and the grid
    // has been locked since.
    const int s = subcontaAtual();
    SubcontaReceita d{filial(), glb_grupo, contaCorrente(), subcontas().field(s, QStringLiteral("idsubconta")).asString(),
                      txtNovaDescSub->text(), chkReceitaAlt->isChecked()};
    if (!ui::comErroMostrado([&] {
            if (!alterarSubcontaReceita(conexaoReceitas(), d))
                aviso(QStringLiteral("A sub-conta não foi encontrada. Atualize a lista!"), QLatin1Char('E'));
        }))
        return;
    AtualizarSubcontas();
    Button6Click();
}

// Also ends a successful change. The tick is removed here and set again from the row at the next
// opening.
void T_frmReceitas::Button6Click()
{
    txtNovaDescSub->clear();
    chkReceitaAlt->setChecked(false);
    fecharPainel(pnlAltSub);
    DBGrid2->setFocus();
}

// Asks before deleting the current sub-account. The row number found at the start is used for both
// the question and the deletion, so nothing may reload the grid between them.
void T_frmReceitas::BitBtn2Click()
{
    const int s = subcontaAtual();
    if (s < 0) {
        aviso(QStringLiteral("Nenhuma subconta cadastrada na conta ") + lblConta->text() + QStringLiteral(" !"),
              QLatin1Char('C'));
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir a sub-conta : ") +
                                      subcontas().field(s, QStringLiteral("descricao")).asString(),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    ui::comErroMostrado([&] {
        excluirSubcontaReceita(conexaoReceitas(), glb_grupo, contaCorrente(),
                               subcontas().field(s, QStringLiteral("idsubconta")).asString());
    });
    AtualizarSubcontas();
}

// Opens the postings query as a modal window; it isn't told which account is current. BitBtn5Click
// does the same from the second tab.
void T_frmReceitas::BitBtn6Click()
{
    T_frmRecCons f(this);
    f.showModal();
}

void T_frmReceitas::BitBtn5Click()
{
    T_frmRecCons f(this);
    f.showModal();
}

// Turns focus changes of the two code fields into the Enter and Exit handlers. focoEntreCampos
// filters out the focus events that shouldn't count, since a needless entry would overwrite a code
// already typed.
bool T_frmReceitas::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == txtconta)
            txtcontaEnter();
        else if (watched == txtsubconta)
            txtsubcontaEnter();
    } else if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event)) {
        if (watched == txtconta)
            txtcontaExit();
        else if (watched == txtsubconta)
            txtsubcontaExit();
    }
    // The event goes on in either case; swallowing it would keep the field from handling its own
    // focus.
    return ui::Form::eventFilter(watched, event);
}
