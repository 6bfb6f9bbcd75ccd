/*
 * Lists the accounts and sub-accounts a branch has in its financial closing, and adds or deletes
 * them. The grid shows the data set held by modelo_, which atualizar replaces, reading the branch
 * from the first five characters of the branch box. "Inserir" opens Panel2, whose OK writes a new
 * entry; "Excluir" works on the grid's current row, and both reload the grid afterwards. The
 * branch, account and sub-account lists are filled when the focus enters their boxes, through
 * eventFilter.
 */
#include "payables/screens/T_FrmContFinanc.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "payables/Financeira.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace payables;

namespace {

// The queries and writes of this form take their connection from here, so a change of connection
// is made in one place.
Connection& conexaoContFin()
{
    return _dm().ConnecDm;
}

// Not editable, so currentText is an entry of the list or empty; BitBtn4Click relies on that to
// tell whether something was chosen.
QComboBox* listaContFin(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(false);
    return c;
}

} // namespace

T_FrmContFinanc::T_FrmContFinanc(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Contas do Fechamento Financeiro"));
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    // Five characters is also what left(5) takes as the branch in atualizar and BitBtn4Click. A
    // longer text put into the box is cut to the limit: "ABCDEFG" becomes "ABCDE".
    cboFilial->lineEdit()->setMaxLength(5);
    topo->addWidget(cboFilial, 1);
    BitBtn6 = botaoNomeado(this, "BitBtn6", QStringLiteral("OK"));
    topo->addWidget(BitBtn6);
    v->addLayout(topo);

    DBGrid1 = new QTableView(this);
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("conta"), QStringLiteral("Conta"), {}},
                         {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}},
                         {QStringLiteral("subconta"), QStringLiteral("Sub-Conta"), {}},
                         {QStringLiteral("descricaosub"), QStringLiteral("Descrição"), {}},
                         {QStringLiteral("abater"), QStringLiteral("Abater"), {}}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    v->addWidget(DBGrid1, 1);

    Panel2 = new QFrame(this);
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(Panel2);
    g->addWidget(new QLabel(QStringLiteral("Nova Conta para Abater no Fechamento"), Panel2), 0, 0, 1, 2);
    ComboBox1 = listaContFin(Panel2, "ComboBox1");
    ComboBox2 = listaContFin(Panel2, "ComboBox2");
    ComboBox3 = listaContFin(Panel2, "ComboBox3");
    ComboBox3->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    // Adding the items selected "Sim"; -1 takes that back, so the operator has to decide.
    // BitBtn4Click tests for it.
    ComboBox3->setCurrentIndex(-1);
    g->addWidget(new QLabel(QStringLiteral("Conta:"), Panel2), 1, 0);
    g->addWidget(ComboBox1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Sub-Conta:"), Panel2), 2, 0);
    g->addWidget(ComboBox2, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Abater?"), Panel2), 3, 0);
    g->addWidget(ComboBox3, 3, 1);
    auto* bp = new QHBoxLayout;
    BitBtn4 = botaoNomeado(Panel2, "BitBtn4", QStringLiteral("&OK"));
    BitBtn5 = botaoNomeado(Panel2, "BitBtn5", QStringLiteral("&Cancelar"));
    bp->addStretch();
    bp->addWidget(BitBtn4);
    bp->addWidget(BitBtn5);
    g->addLayout(bp, 4, 0, 1, 2);
    // Hidden explicitly, so it stays hidden when the form itself is shown.
    Panel2->setVisible(false);
    v->addWidget(Panel2);

    auto* b = new QHBoxLayout;
    BitBtn2 = botaoNomeado(this, "BitBtn2", QStringLiteral("&Inserir"));
    BitBtn3 = botaoNomeado(this, "BitBtn3", QStringLiteral("&Excluir"));
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("&Sair"));
    b->addStretch();
    b->addWidget(BitBtn2);
    b->addWidget(BitBtn3);
    b->addWidget(BitBtn1);
    v->addLayout(b);
    resize(720, 520);

    connect(BitBtn6, &QPushButton::clicked, this, &T_FrmContFinanc::BitBtn6Click);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmContFinanc::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &T_FrmContFinanc::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &T_FrmContFinanc::BitBtn4Click);
    // Cancel just hides the panel. The boxes keep their choices, and the next "Inserir" opens with
    // them.
    connect(BitBtn5, &QPushButton::clicked, Panel2, &QWidget::hide);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    cboFilial->installEventFilter(this);
    ComboBox1->installEventFilter(this);
    ComboBox2->installEventFilter(this);
}

// Row numbers taken from this set hold until atualizar puts in another one.
const DataSet& T_FrmContFinanc::contas() const
{
    return modelo_->dataSet();
}

void T_FrmContFinanc::primeiraExibicao()
{
    FormShow();
}

void T_FrmContFinanc::FormShow()
{
    const bool pode = acesso::temDireito(QStringLiteral("DespesasFec"));
    BitBtn2->setEnabled(pode);
    BitBtn3->setEnabled(pode);
    // Set before atualizar, which reads the branch from this box.
    cboFilial->setEditText(glb_filial);
    atualizar();
}

void T_FrmContFinanc::atualizar()
{
    // The query runs before setDataSet, so when it fails the grid keeps its former rows.
    ui::comErroMostrado(
        [&] { modelo_->setDataSet(contasFechamento(conexaoContFin(), cboFilial->currentText().left(5))); });
}

// Entering the box puts the session's branch back, whatever was typed before. The grid keeps its
// rows until OK is pressed.
void T_FrmContFinanc::cboFilialEnter()
{
    ui::comErroMostrado([&] {
        cboFilial->clear();
        cboFilial->addItems(itensFiliais(conexaoContFin()));
    });
    // Outside the guarded block: the list is cleared before the query runs, and the box gets its
    // text even when that query fails.
    cboFilial->setEditText(glb_filial);
}

void T_FrmContFinanc::BitBtn6Click()
{
    atualizar();
}

void T_FrmContFinanc::BitBtn2Click()
{
    // Shown before the focus is moved, so that ComboBox1 can take it at once and its focus event
    // reaches eventFilter, which loads the accounts.
    Panel2->setVisible(true);
    ComboBox1->setFocus();
}

void T_FrmContFinanc::ComboBox1Enter()
{
    const QString atual = ComboBox1->currentText();
    ui::comErroMostrado([&] {
        ComboBox1->clear();
        ComboBox1->addItems(itensContasDespesa(conexaoContFin()));
    });
    // Finds the earlier choice by its text, since its position may have changed. If it is gone,
    // findText gives -1 and the box is left empty instead of on the first account.
    ComboBox1->setCurrentIndex(ComboBox1->findText(atual));
}

// The list depends on the account chosen in ComboBox1 at the moment of entering. An earlier
// sub-account that is not in the new list drops to no choice, which BitBtn4Click does not accept.
void T_FrmContFinanc::ComboBox2Enter()
{
    const QString atual = ComboBox2->currentText();
    ui::comErroMostrado([&] {
        ComboBox2->clear();
        ComboBox2->addItems(itensSubcontasDespesa(conexaoContFin(), ComboBox1->currentText()));
    });
    ComboBox2->setCurrentIndex(ComboBox2->findText(atual));
}

void T_FrmContFinanc::BitBtn4Click()
{
    // With a choice still to be made, OK does nothing and the panel stays open.
    if (ComboBox1->currentText().isEmpty() || ComboBox2->currentText().isEmpty() || ComboBox3->currentIndex() < 0)
        return;
    ContaFechamento e;
    e.filial = cboFilial->currentText().left(5);
    e.itemConta = ComboBox1->currentText();
    e.itemSubconta = ComboBox2->currentText();
    e.abater = ComboBox3->currentText() == QLatin1String("Sim");
    bool escrita = false;
    // Two failures are kept apart: false here means an error already shown to the operator, while
    // escrita left false means that the pair was there before.
    if (!ui::comErroMostrado([&] { escrita = incluirContaFechamento(conexaoContFin(), e); }))
        return;
    if (!escrita)
        T_frmMensagens::Mensagem(QStringLiteral("Conta e sub-conta já incluídas nesta filial !"), QLatin1Char('I'),
                                 {mbOk});
    // Reads the same branch box as the insert, so the grid moves to the branch just written to.
    // The panel stays open for a further account.
    atualizar();
}

void T_FrmContFinanc::BitBtn3Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= contas().recordCount())
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    const int l = i.row();
    ui::comErroMostrado([&] {
        // The key comes from the listed row, not from the branch box, whose text may have changed
        // since the list was loaded.
        excluirContaFechamento(conexaoContFin(), contas().field(l, QStringLiteral("codigofilial")).asString(),
                               contas().field(l, QStringLiteral("conta")).asInteger(),
                               contas().field(l, QStringLiteral("subconta")).asInteger());
    });
    atualizar();
}

// The refills run before the event is handed on to the base class, so a box gets the focus with
// its list already loaded.
bool T_FrmContFinanc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cboFilial)
            cboFilialEnter();
        else if (watched == ComboBox1)
            ComboBox1Enter();
        else if (watched == ComboBox2)
            ComboBox2Enter();
    }
    return ui::Form::eventFilter(watched, event);
}
