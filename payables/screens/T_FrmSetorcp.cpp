/*
 * Maintains the payables sectors and their sub-sectors on two tabs, each with a grid, buttons and
 * an entry panel. The current row of the sector grid is shared state: the sub-sector tab lists,
 * inserts and checks codes under that sector. Each panel has two OK buttons in one place, one for
 * inserting and one for changing, and the visible one tells the mode. Inserts may come back with a
 * refusal text, which is shown and sends the operator back to a box. After a write the list
 * concerned is read again.
 */
#include "payables/screens/T_FrmSetorcp.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "payables/Inclusao.h"
#include "payables/PlanoDespesas.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace payables;

namespace {

// The reads and writes of sectors, sub-sectors and accounts in this form go through this one
// connection.
Connection& conexaoSet()
{
    return _dm2().ConnecDM2;
}

// Codes are text of up to four digits, so leading zeros are kept: "0012" stays "0012". An empty
// box passes the validator too. The validator belongs to the box and is destroyed with it.
QLineEdit* campoCodigo(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setMaxLength(4);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), e));
    return e;
}

QLineEdit* campoDescricao(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setMaxLength(40);
    ui::campoMaiusculo(e);
    return e;
}

// Not editable, so currentText is one of the entries or empty; subsetorDoPainel cuts codes out of
// it by position.
QComboBox* escolha(QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setEditable(false);
    return c;
}

} // namespace

T_FrmSetorcp::T_FrmSetorcp(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* titulo = rotuloTitulo(QStringLiteral("Setores de Contas à Pagar"), this);
    PageControl1 = new QTabWidget(this);

    // Created without a parent; addTab hands the page to the tab widget, which then owns it.
    auto* aba1 = new QWidget;
    auto* v1 = new QVBoxLayout(aba1);
    DBGrid1 = new QTableView(aba1);
    modeloSetores_ = new DataSetModel(this);
    modeloSetores_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Cód."), {}},
                                {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}}});
    DBGrid1->setModel(modeloSetores_);
    ui::setupGrid(DBGrid1);
    v1->addWidget(DBGrid1);
    auto* b1 = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Novo"), aba1);
    BitBtn2 = new QPushButton(QStringLiteral("&Alterar"), aba1);
    BitBtn4 = new QPushButton(QStringLiteral("&Excluir"), aba1);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn4})
        b1->addWidget(b);
    v1->addLayout(b1);
    pnlSetor = new QFrame(aba1);
    pnlSetor->setFrameShape(QFrame::Box);
    auto* gs = new QGridLayout(pnlSetor);
    Txtcod = campoCodigo(pnlSetor);
    txtdescricao = campoDescricao(pnlSetor);
    BitBtn7 = new QPushButton(QStringLiteral("OK"), pnlSetor);
    BitBtn5 = new QPushButton(QStringLiteral("OK"), pnlSetor);
    BitBtn6 = new QPushButton(QStringLiteral("&Sair"), pnlSetor);
    gs->addWidget(new QLabel(QStringLiteral("Setor"), pnlSetor), 0, 0);
    gs->addWidget(new QLabel(QStringLiteral("Código:"), pnlSetor), 1, 0);
    gs->addWidget(Txtcod, 1, 1);
    gs->addWidget(new QLabel(QStringLiteral("Descrição:"), pnlSetor), 2, 0);
    gs->addWidget(txtdescricao, 2, 1, 1, 3);
    gs->addWidget(BitBtn7, 3, 2);
    // Shares its cell with BitBtn7. BitBtn1Click shows BitBtn7 to insert and BitBtn2Click shows
    // BitBtn5 to change, so the operator sees a single OK.
    gs->addWidget(BitBtn5, 3, 2);
    gs->addWidget(BitBtn6, 3, 3);
    pnlSetor->setVisible(false);
    v1->addWidget(pnlSetor);
    PageControl1->addTab(aba1, QStringLiteral("Setores"));

    auto* aba2 = new QWidget;
    auto* v2 = new QVBoxLayout(aba2);
    lblSubsetores = new QLabel(aba2);
    v2->addWidget(lblSubsetores);
    DBGrid2 = new QTableView(aba2);
    modeloSub_ = new DataSetModel(this);
    modeloSub_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Cod."), {}},
                            {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}}});
    DBGrid2->setModel(modeloSub_);
    ui::setupGrid(DBGrid2);
    v2->addWidget(DBGrid2);
    auto* b2 = new QHBoxLayout;
    BitBtn8 = new QPushButton(QStringLiteral("&Novo"), aba2);
    BitBtn9 = new QPushButton(QStringLiteral("&Alterar"), aba2);
    BitBtn10 = new QPushButton(QStringLiteral("&Excluir"), aba2);
    for (QPushButton* b : {BitBtn8, BitBtn9, BitBtn10})
        b2->addWidget(b);
    v2->addLayout(b2);
    pnlSubsetor = new QFrame(aba2);
    pnlSubsetor->setFrameShape(QFrame::Box);
    auto* gsub = new QGridLayout(pnlSubsetor);
    lblCadastrando = new QLabel(pnlSubsetor);
    txtCodSub = campoCodigo(pnlSubsetor);
    txtDescSub = campoDescricao(pnlSubsetor);
    cbodebito = escolha(pnlSubsetor);
    cbodebito->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    // Index 1 is "Não". BitBtn9Click relies on this order of the two entries when it shows a saved
    // sub-sector.
    cbodebito->setCurrentIndex(1);
    cboContaBanco = escolha(pnlSubsetor);
    cboconta = escolha(pnlSubsetor);
    cbosubconta = escolha(pnlSubsetor);
    btcadsubsetor = new QPushButton(QStringLiteral("OK"), pnlSubsetor);
    btaltsubsetor = new QPushButton(QStringLiteral("OK"), pnlSubsetor);
    btsair = new QPushButton(QStringLiteral("Sair"), pnlSubsetor);
    gsub->addWidget(lblCadastrando, 0, 0, 1, 4);
    gsub->addWidget(new QLabel(QStringLiteral("Código:"), pnlSubsetor), 1, 0);
    gsub->addWidget(txtCodSub, 1, 1);
    gsub->addWidget(new QLabel(QStringLiteral("Descrição:"), pnlSubsetor), 2, 0);
    gsub->addWidget(txtDescSub, 2, 1, 1, 3);
    gsub->addWidget(new QLabel(QStringLiteral("Débito na conta bancária quando quitar:"), pnlSubsetor), 3, 0);
    gsub->addWidget(cbodebito, 3, 1);
    gsub->addWidget(cboContaBanco, 3, 2, 1, 2);
    gsub->addWidget(new QLabel(QStringLiteral("Despesas / Controle ( Lançar quando quitar )"), pnlSubsetor), 4, 0, 1,
                    4);
    gsub->addWidget(new QLabel(QStringLiteral("Conta:"), pnlSubsetor), 5, 0);
    gsub->addWidget(cboconta, 5, 1, 1, 3);
    gsub->addWidget(new QLabel(QStringLiteral("Sub-Conta:"), pnlSubsetor), 6, 0);
    gsub->addWidget(cbosubconta, 6, 1, 1, 3);
    gsub->addWidget(btcadsubsetor, 7, 2);
    // Shares its cell with btcadsubsetor; BitBtn8Click and BitBtn9Click show one and hide the
    // other.
    gsub->addWidget(btaltsubsetor, 7, 2);
    gsub->addWidget(btsair, 7, 3);
    pnlSubsetor->setVisible(false);
    v2->addWidget(pnlSubsetor);
    PageControl1->addTab(aba2, QStringLiteral("Sub-Setores"));

    BitBtn3 = new QPushButton(QStringLiteral("&Fechar"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(PageControl1);
    v->addWidget(BitBtn3, 0, Qt::AlignRight);
    resize(640, 560);

    // Names of the fields as the operator's steps and the tests refer to them.
    for (const auto& [w, nome] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{DBGrid1, "DBGrid1"},
                                                                 {Txtcod, "Txtcod"},
                                                                 {txtdescricao, "txtdescricao"},
                                                                 {DBGrid2, "DBGrid2"},
                                                                 {txtCodSub, "txtCodSub"},
                                                                 {txtDescSub, "txtDescSub"},
                                                                 {cbodebito, "cbodebito"},
                                                                 {cboContaBanco, "cboContaBanco"},
                                                                 {cboconta, "cboconta"},
                                                                 {cbosubconta, "cbosubconta"}})
        w->setObjectName(QLatin1String(nome));
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmSetorcp::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmSetorcp::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &T_FrmSetorcp::BitBtn4Click);
    connect(BitBtn7, &QPushButton::clicked, this, &T_FrmSetorcp::BitBtn7Click);
    connect(BitBtn5, &QPushButton::clicked, this, &T_FrmSetorcp::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &T_FrmSetorcp::BitBtn6Click);
    connect(BitBtn8, &QPushButton::clicked, this, &T_FrmSetorcp::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &T_FrmSetorcp::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, &T_FrmSetorcp::BitBtn10Click);
    connect(btcadsubsetor, &QPushButton::clicked, this, &T_FrmSetorcp::btcadsubsetorClick);
    connect(btaltsubsetor, &QPushButton::clicked, this, &T_FrmSetorcp::btaltsubsetorClick);
    connect(btsair, &QPushButton::clicked, this, &T_FrmSetorcp::btsairClick);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
    // Index 1 is the sub-sector tab. Its list is read on each change to that tab, so that it
    // follows the sector now current in the first grid.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            TabSheet2Show();
    });
    // The two code boxes are watched for losing the focus, the three lists for gaining it;
    // eventFilter tells them apart.
    for (QWidget* w :
         {static_cast<QWidget*>(Txtcod), static_cast<QWidget*>(txtCodSub), static_cast<QWidget*>(cboContaBanco),
          static_cast<QWidget*>(cboconta), static_cast<QWidget*>(cbosubconta)})
        w->installEventFilter(this);
}

void T_FrmSetorcp::primeiraExibicao()
{
    FormShow();
}

void T_FrmSetorcp::aviso(const QString& texto, QChar tipo)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

const DataSet& T_FrmSetorcp::setores() const
{
    return modeloSetores_->dataSet();
}

const DataSet& T_FrmSetorcp::subsetores() const
{
    return modeloSub_->dataSet();
}

// Row of the current sector. With no current row it falls back to row 0, and -1 means that the
// list is empty: three sectors and none current give 0, no sectors give -1. Test for -1 before
// reading a field with the result.
int T_FrmSetorcp::setorAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : (setores().isEmpty() ? -1 : 0);
}

// Works as setorAtual does, on the sub-sector grid.
int T_FrmSetorcp::subsetorAtual() const
{
    const QModelIndex i = DBGrid2->currentIndex();
    return i.isValid() ? i.row() : (subsetores().isEmpty() ? -1 : 0);
}

// A row outside the list is ignored, so callers may pass recordCount() - 1 even for an empty list,
// where it is -1.
void T_FrmSetorcp::selecionarSetor(int linha)
{
    if (linha >= 0 && linha < setores().recordCount())
        DBGrid1->setCurrentIndex(modeloSetores_->index(linha, 0));
}

void T_FrmSetorcp::selecionarSubsetor(int linha)
{
    if (linha >= 0 && linha < subsetores().recordCount())
        DBGrid2->setCurrentIndex(modeloSub_->index(linha, 0));
}

// Reads the sectors again and keeps the position in the grid, not the record: if rows were added
// or removed above it, another sector becomes current.
void T_FrmSetorcp::atualizarSetores()
{
    // Taken before the new rows go in, as replacing the model's data can drop the grid's current
    // row.
    const int atual = setorAtual();
    ui::comErroMostrado([&] { modeloSetores_->setDataSet(listarSetores(conexaoSet())); });
    // Holds the old row within the new list. After deleting the last of five sectors, atual is 4
    // and the count 4, so row 3 is selected. With an empty list the result is -1, which
    // selecionarSetor ignores.
    selecionarSetor(std::min(std::max(atual, 0), setores().recordCount() - 1));
}

// Reads the sub-sectors of the current sector and goes to the first row, unlike atualizarSetores,
// since the sector may have changed in between.
void T_FrmSetorcp::atualizarSubsetores()
{
    const int l = setorAtual();
    const QString codigo = l < 0 ? QString() : setores().field(l, QStringLiteral("codigo")).asString();
    ui::comErroMostrado([&] { modeloSub_->setDataSet(listarSubsetores(conexaoSet(), codigo)); });
    selecionarSubsetor(0);
}

void T_FrmSetorcp::FormShow()
{
    // Stays false when the check of the right fails with an error, so the sector buttons are then
    // disabled.
    bool pode = false;
    ui::comErroMostrado([&] { pode = acesso::temDireito(QStringLiteral("outcadcp")); });
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn4})
        b->setEnabled(pode);
    PageControl1->setCurrentIndex(0);
    atualizarSetores();
}

// Opens the panel for inserting, with the next code proposed. BitBtn7 being visible is what later
// makes eventFilter check the code on leaving the box.
void T_FrmSetorcp::BitBtn1Click()
{
    pnlSetor->setVisible(true);
    BitBtn7->setVisible(true);
    BitBtn5->setVisible(false);
    // BitBtn2Click disables the box, so it has to be enabled again here.
    Txtcod->setEnabled(true);
    txtdescricao->clear();
    ui::comErroMostrado([&] {
        modeloSetores_->setDataSet(listarSetores(conexaoSet()));
        // Runs after the list was read, in the same guarded block: if reading the list fails, no
        // new code is proposed and the box keeps its former text.
        Txtcod->setText(proximoCodigoSetor(conexaoSet()));
    });
    selecionarSetor(setores().recordCount() - 1);
    Txtcod->setFocus();
    // The proposal is selected, so typing another code replaces it.
    Txtcod->selectAll();
}

// Runs when the focus leaves the code box and once more from BitBtn7Click. A code already in use
// is reported and takes the focus back. If the query itself fails, existe stays false and the
// method returns true after the error was shown.
bool T_FrmSetorcp::TxtcodExit()
{
    bool existe = false;
    ui::comErroMostrado([&] { existe = setorExiste(conexaoSet(), Txtcod->text().trimmed()); });
    if (existe) {
        aviso(QStringLiteral("Já existe o código !"), QLatin1Char('C'));
        Txtcod->setFocus();
        return false;
    }
    return true;
}

void T_FrmSetorcp::BitBtn7Click()
{
    // Checked again here, as the proposed code can be confirmed without the code box having been
    // left.
    if (!TxtcodExit())
        return;
    std::optional<QString> recusa;
    // Three outcomes: an error already shown ends the method here, a refusal text is handled
    // below, and an empty recusa means that the sector was written. In the first two the panel
    // stays open with what was typed.
    if (!ui::comErroMostrado(
            [&] { recusa = incluirSetor(conexaoSet(), sessaoAtual(), Txtcod->text(), txtdescricao->text()); }))
        return;
    if (recusa) {
        aviso(*recusa, QLatin1Char('C'));
        // The refusal is plain text and does not say which box it concerns. The description is
        // tested again to find out: if it is at fault it gets the focus, otherwise the code does.
        if (recusaDescricao(txtdescricao->text(), false))
            txtdescricao->setFocus();
        else
            Txtcod->setFocus();
        return;
    }
    pnlSetor->setVisible(false);
    txtdescricao->clear();
    atualizarSetores();
}

void T_FrmSetorcp::BitBtn2Click()
{
    const int l = setorAtual();
    if (l < 0)
        return;
    pnlSetor->setVisible(true);
    BitBtn7->setVisible(false);
    BitBtn5->setVisible(true);
    Txtcod->setText(setores().field(l, QStringLiteral("codigo")).asString());
    txtdescricao->setText(setores().field(l, QStringLiteral("descricao")).asString());
    // The code is what alterarSetor receives to find the sector, so it must not be edited.
    // Disabling the box also keeps eventFilter from reporting the sector's own code as already in
    // use.
    Txtcod->setEnabled(false);
    txtdescricao->setFocus();
}

void T_FrmSetorcp::BitBtn5Click()
{
    // Tested before the write, because no refusal text is read back from alterarSetor. The false
    // marks a sector's description; the sub-sector methods pass true.
    if (const auto r = recusaDescricao(txtdescricao->text(), false)) {
        aviso(*r, QLatin1Char('C'));
        txtdescricao->setFocus();
        return;
    }
    // The sector is identified by the code in the panel, so moving to another grid row while the
    // panel is open does not change which one is written.
    if (!ui::comErroMostrado([&] { alterarSetor(conexaoSet(), Txtcod->text(), txtdescricao->text()); }))
        return;
    atualizarSetores();
    pnlSetor->setVisible(false);
}

void T_FrmSetorcp::BitBtn6Click()
{
    pnlSetor->setVisible(false);
}

void T_FrmSetorcp::BitBtn4Click()
{
    const int l = setorAtual();
    if (l < 0) {
        aviso(QStringLiteral("Nenhum setor cadastrado!"), QLatin1Char('I'));
        return;
    }
    const QString descricao = setores().field(l, QStringLiteral("descricao")).asString();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o setor [") + descricao + QStringLiteral("] ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    ui::comErroMostrado([&] { excluirSetor(conexaoSet(), setores().field(l, QStringLiteral("codigo")).asString()); });
    // Runs whether or not the delete succeeded, so the grid shows what the database now holds.
    atualizarSetores();
}

// Title and list both start from setorAtual, so they name the same sector. With no sectors the
// title ends after "de".
void T_FrmSetorcp::TabSheet2Show()
{
    const int l = setorAtual();
    lblSubsetores->setText(QStringLiteral("Sub-Setores de ") +
                           (l < 0 ? QString() : setores().field(l, QStringLiteral("descricao")).asString()));
    atualizarSubsetores();
}

void T_FrmSetorcp::BitBtn8Click()
{
    const int l = setorAtual();
    // A sub-sector needs a sector to belong to; with none listed, the button does nothing.
    if (l < 0)
        return;
    pnlSubsetor->setVisible(true);
    btcadsubsetor->setVisible(true);
    btaltsubsetor->setVisible(false);
    lblCadastrando->setText(QStringLiteral("Cadastrando subsetor de ") +
                            setores().field(l, QStringLiteral("descricao")).asString());
    txtCodSub->setEnabled(true);
    // Leaves the sector grid alone, so l still points to the same sector when the next code is
    // asked for below.
    atualizarSubsetores();
    ui::comErroMostrado([&] {
        txtCodSub->setText(
            proximoCodigoSubsetor(conexaoSet(), setores().field(l, QStringLiteral("codigo")).asString()));
    });
    txtCodSub->setFocus();
    txtCodSub->selectAll();
}

// The counterpart of TxtcodExit, but the sector's code goes into the query with the typed one, so
// the check is made within the current sector. A failed query again counts as not existing, after
// its error was shown.
bool T_FrmSetorcp::txtCodSubExit()
{
    const int l = setorAtual();
    bool existe = false;
    ui::comErroMostrado([&] {
        existe = subsetorExiste(conexaoSet(), setores().field(l, QStringLiteral("codigo")).asString(),
                                txtCodSub->text().trimmed());
    });
    if (existe) {
        aviso(QStringLiteral("Já existe o código !"), QLatin1Char('C'));
        txtCodSub->setFocus();
        return false;
    }
    return true;
}

// Gathers the panel's boxes and the current sector into one record. The field inc is left for
// btaltsubsetorClick to set, as no box holds it.
SubSetor T_FrmSetorcp::subsetorDoPainel() const
{
    SubSetor s;
    const int l = setorAtual();
    s.codigo = txtCodSub->text().trimmed();
    s.descricao = txtDescSub->text();
    s.codigoSetor = setores().field(l, QStringLiteral("codigo")).asString();
    s.descricaoSetor = setores().field(l, QStringLiteral("descricao")).asString();
    // First letter of the choice: "Sim" gives "S" and "Não" gives "N". BitBtn9Click tests for the
    // same "S".
    s.contaDebito = cbodebito->currentText().left(1);
    s.contaBancaria = cboContaBanco->currentText();
    // Entries read code, blank, description, and the cut is by position, so it needs codes of five
    // characters. "00012 ALUGUEL" gives "00012" from left(5), and mid(6) skips the blank and gives
    // "ALUGUEL", held to 45 characters. An empty box gives two empty texts.
    s.conta = cboconta->currentText().left(5).trimmed();
    s.descricaoConta = cboconta->currentText().mid(6).left(45);
    s.subconta = cbosubconta->currentText().left(5).trimmed();
    s.descricaoSubconta = cbosubconta->currentText().mid(6).left(45);
    return s;
}

void T_FrmSetorcp::btcadsubsetorClick()
{
    if (!txtCodSubExit())
        return;
    std::optional<QString> recusa;
    if (!ui::comErroMostrado([&] { recusa = incluirSubsetor(conexaoSet(), sessaoAtual(), subsetorDoPainel()); }))
        return;
    if (recusa) {
        aviso(*recusa, recusa->startsWith(QLatin1String("Escolha")) ? QLatin1Char('I') : QLatin1Char('C'));
        if (recusa->startsWith(QLatin1String("Escolha")))
            cboContaBanco->setFocus();
        else if (recusaDescricao(txtDescSub->text(), true))
            txtDescSub->setFocus();
        return;
    }
    pnlSubsetor->setVisible(false);
    txtDescSub->clear();
    atualizarSubsetores();
}

void T_FrmSetorcp::BitBtn9Click()
{
    const int l = subsetorAtual();
    if (l < 0)
        return;
    const SubSetor s = subsetorDe(subsetores(), l);
    pnlSubsetor->setVisible(true);
    btcadsubsetor->setVisible(false);
    btaltsubsetor->setVisible(true);
    txtCodSub->setText(s.codigo);
    txtCodSub->setEnabled(false);
    txtDescSub->setText(s.descricao);
    // Whatever is not "S", an empty value included, is shown as "Não".
    cbodebito->setCurrentIndex(s.contaDebito == QLatin1String("S") ? 0 : 1);
    cboContaBanco->clear();
    // The list gets just the saved account, which becomes the current entry without a query. The
    // full list is read when the operator enters the box, and cboContaBancoEnter finds this entry
    // again by its text.
    cboContaBanco->addItem(s.contaBancaria);
    cboconta->clear();
    // Built in the same form as the entries of cbocontaEnter, code, blank, description. findText
    // compares the whole text, so another form would lose the saved account as soon as the box is
    // entered.
    cboconta->addItem(s.conta.isEmpty() ? QString() : s.conta + QLatin1Char(' ') + s.descricaoConta);
    cbosubconta->clear();
    cbosubconta->addItem(s.subconta.isEmpty() ? QString() : s.subconta + QLatin1Char(' ') + s.descricaoSubconta);
    txtDescSub->setFocus();
}

void T_FrmSetorcp::btaltsubsetorClick()
{
    const int l = subsetorAtual();
    if (l < 0)
        return;
    SubSetor s = subsetorDoPainel();
    s.inc = subsetores().field(l, QStringLiteral("inc")).asInteger();
    // As for sectors, the description is tested before the write, and a refusal leaves the panel
    // open with the focus on it.
    if (const auto r = recusaDescricao(s.descricao, true)) {
        aviso(*r, QLatin1Char('C'));
        txtDescSub->setFocus();
        return;
    }
    if (!ui::comErroMostrado([&] { alterarSubsetor(conexaoSet(), s); }))
        return;
    atualizarSubsetores();
    pnlSubsetor->setVisible(false);
}

void T_FrmSetorcp::btsairClick()
{
    pnlSubsetor->setVisible(false);
}

void T_FrmSetorcp::BitBtn10Click()
{
    const int l = subsetorAtual();
    if (l < 0) {
        aviso(QStringLiteral("Nenhum Sub-Setor cadastrado!"), QLatin1Char('I'));
        return;
    }
    const QString descricao = subsetores().field(l, QStringLiteral("descricao")).asString();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o Sub-Setor [") + descricao + QStringLiteral("] ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // The record is identified by the inc field of its row, whereas a sector is deleted by its
    // code.
    ui::comErroMostrado(
        [&] { excluirSubsetor(conexaoSet(), subsetores().field(l, QStringLiteral("inc")).asInteger()); });
    atualizarSubsetores();
}

// Reads the accounts anew and keeps the choice by its text. The list is cleared before the query,
// so after an error the box is empty with nothing chosen; the two methods below behave the same
// way.
void T_FrmSetorcp::cboContaBancoEnter()
{
    const QString atual = cboContaBanco->currentText();
    ui::comErroMostrado([&] {
        cboContaBanco->clear();
        cboContaBanco->addItems(contasBancarias(conexaoSet()));
    });
    cboContaBanco->setCurrentIndex(cboContaBanco->findText(atual));
}

// Offers the accounts of the session's branch. The blank between code and description is what
// subsetorDoPainel counts on when it splits the entry.
void T_FrmSetorcp::cbocontaEnter()
{
    const QString atual = cboconta->currentText();
    ui::comErroMostrado([&] {
        cboconta->clear();
        const DataSet ds = contasDaFilial(conexaoSet(), glb_filial);
        for (int i = 0; i < ds.recordCount(); ++i)
            cboconta->addItem(ds.field(i, QStringLiteral("conta")).asString() + QLatin1Char(' ') +
                              ds.field(i, QStringLiteral("descricao")).asString());
    });
    // The first account added had become current; this puts back the earlier choice, or leaves the
    // box empty if it is no longer listed.
    cboconta->setCurrentIndex(cboconta->findText(atual));
}

// The list belongs to the account now in cboconta, whose code is cut out just as in
// subsetorDoPainel. A sub-account that the chosen account does not have falls to no choice.
void T_FrmSetorcp::cbosubcontaEnter()
{
    const QString atual = cbosubconta->currentText();
    ui::comErroMostrado([&] {
        cbosubconta->clear();
        const DataSet ds = listarSubcontas(conexaoSet(), cboconta->currentText().left(5).trimmed(), glb_filial);
        for (int i = 0; i < ds.recordCount(); ++i)
            cbosubconta->addItem(ds.field(i, QStringLiteral("idsubconta")).asString() + QLatin1Char(' ') +
                                 ds.field(i, QStringLiteral("descricao")).asString());
    });
    cbosubconta->setCurrentIndex(cbosubconta->findText(atual));
}

// Refills a list as the focus enters its box and checks a new code as the focus leaves its box.
// The event goes on to the base class in either case, so the boxes still react to the focus
// themselves.
bool T_FrmSetorcp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cboContaBanco)
            cboContaBancoEnter();
        else if (watched == cboconta)
            cbocontaEnter();
        else if (watched == cbosubconta)
            cbosubcontaEnter();
    } else if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event)) {
        // Qt has already set the new focus widget when FocusOut is delivered, so this is the box
        // or button being entered.
        QWidget* proximo = QApplication::focusWidget();
        // The code is checked just while inserting, which the visible BitBtn7 tells, and not on
        // the way to the panel's exit button, so the operator can give up with a code already in
        // use. The result is not needed: TxtcodExit moves the focus back itself.
        if (watched == Txtcod && Txtcod->isEnabled() && proximo != BitBtn6 && BitBtn7->isVisible())
            TxtcodExit();
        else if (watched == txtCodSub && txtCodSub->isEnabled() && proximo != btsair && btcadsubsetor->isVisible())
            txtCodSubExit();
    }
    return ui::Form::eventFilter(watched, event);
}
