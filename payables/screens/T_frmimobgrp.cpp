/*
 * Maintains two linked lists, each with a grid on its own tab and an entry panel below. grupos_
 * and subgrupos_ hold the rows last read: they feed the grids, answer the duplicate check and give
 * the inc key used to alter or delete. A top button fills the boxes and opens a panel through
 * abrirPainel, which locks the rest of the form. The panel's own buttons validate, write and close
 * it again through fecharPaineis. After a write the list is read again from the database, so the
 * caches are not patched by hand.
 */
#include "payables/screens/T_frmimobgrp.h"

#include "core/DataModules.h"
#include "payables/Imobilizado.h"
#include "payables/screens/ImobilizadoCampos.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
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

namespace {

// Every read and write of this form goes through this one connection.
Connection& conexaoImobGrp()
{
    return _dm10().ConnecDm10;
}

// Builds the grid for either tab, with the same two columns. The view does not own its model; the
// constructor gives the model the form as parent. The width of column 1, the description, is set
// after setModel because the header has no sections before that.
QTableView* gradeImobGrp(QWidget* pai, DataSetModel* modelo)
{
    auto* g = new QTableView(pai);
    modelo->setColumns({{QStringLiteral("inc"), QStringLiteral("Seq."), {}},
                        {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}}});
    g->setModel(modelo);
    ui::setupGrid(g);
    g->setColumnWidth(1, 260);
    return g;
}

} // namespace

// Builds the widgets and connects them without reading the database; the first load comes from
// primeiraExibicao.
T_frmimobgrp::T_frmimobgrp(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmimobgrp"));
    setWindowTitle(QStringLiteral("Grupo imobilizados"));

    pnlTopo = new QFrame(this);
    btnovo = new QPushButton(QStringLiteral("&Novo"), pnlTopo);
    btaltera = new QPushButton(QStringLiteral("&Alterar"), pnlTopo);
    btexcluir = new QPushButton(QStringLiteral("&Excluir"), pnlTopo);
    btsair = new QPushButton(QStringLiteral("&Sair"), pnlTopo);
    auto* lt = new QHBoxLayout(pnlTopo);
    for (QPushButton* b : {btnovo, btaltera, btexcluir, btsair})
        lt->addWidget(b);
    lt->addStretch();

    PageControl1 = new QTabWidget(this);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet2 = new QWidget(PageControl1);
    modeloGrupos_ = new DataSetModel(this);
    modeloSubgrupos_ = new DataSetModel(this);
    DBGrid1 = gradeImobGrp(TabSheet1, modeloGrupos_);
    DBGrid2 = gradeImobGrp(TabSheet2, modeloSubgrupos_);
    (new QVBoxLayout(TabSheet1))->addWidget(DBGrid1);
    (new QVBoxLayout(TabSheet2))->addWidget(DBGrid2);
    PageControl1->addTab(TabSheet1, QStringLiteral("Grupos"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Sub-Grupos"));

    pnlgrupo = new QFrame(this);
    pnlgrupo->setFrameShape(QFrame::StyledPanel);
    txtdesc = new QLineEdit(pnlgrupo);
    txtdesc->setObjectName(QStringLiteral("txtdesc"));
    // The limit holds for setText too, so a description loaded for alteration is also held to 20
    // characters.
    txtdesc->setMaxLength(20);
    ui::campoMaiusculo(txtdesc);
    btok = new QPushButton(QStringLiteral("&Confirma"), pnlgrupo);
    btalterar = new QPushButton(QStringLiteral("&Alterar"), pnlgrupo);
    btcancela = new QPushButton(QStringLiteral("&Cancela"), pnlgrupo);
    auto* lg = new QGridLayout(pnlgrupo);
    lg->addWidget(rotuloTitulo(QStringLiteral("Cadastro / Alteração - Grupo"), pnlgrupo), 0, 0, 1, 4);
    lg->addWidget(new QLabel(QStringLiteral("Descrição:"), pnlgrupo), 1, 0);
    lg->addWidget(txtdesc, 1, 1, 1, 3);
    lg->addWidget(btok, 2, 1);
    lg->addWidget(btalterar, 2, 2);
    lg->addWidget(btcancela, 2, 3);

    pnlsubgrupo = new QFrame(this);
    pnlsubgrupo->setFrameShape(QFrame::StyledPanel);
    txtgrupo = new QLineEdit(pnlsubgrupo);
    // Shows the group a sub-group belongs to and cannot be typed in. BtConfirmaSubClick reads the
    // group's name back from here.
    txtgrupo->setEnabled(false);
    txtdescsubgrp = new QLineEdit(pnlsubgrupo);
    txtdescsubgrp->setObjectName(QStringLiteral("txtdescsubgrp"));
    txtdescsubgrp->setMaxLength(20);
    ui::campoMaiusculo(txtdescsubgrp);
    BtConfirmaSub = new QPushButton(QStringLiteral("&Confirma"), pnlsubgrupo);
    BtAlteraSub = new QPushButton(QStringLiteral("&Alterar"), pnlsubgrupo);
    BtCancelaSub = new QPushButton(QStringLiteral("&Cancela"), pnlsubgrupo);
    auto* ls = new QGridLayout(pnlsubgrupo);
    ls->addWidget(rotuloTitulo(QStringLiteral("Cadastro / Alteração - Sub-Grupo"), pnlsubgrupo), 0, 0, 1, 4);
    ls->addWidget(new QLabel(QStringLiteral("Grupo:"), pnlsubgrupo), 1, 0);
    ls->addWidget(txtgrupo, 1, 1, 1, 3);
    ls->addWidget(new QLabel(QStringLiteral("Descrição:"), pnlsubgrupo), 2, 0);
    ls->addWidget(txtdescsubgrp, 2, 1, 1, 3);
    ls->addWidget(BtConfirmaSub, 3, 1);
    ls->addWidget(BtAlteraSub, 3, 2);
    ls->addWidget(BtCancelaSub, 3, 3);

    auto* l = new QVBoxLayout(this);
    l->addWidget(pnlTopo);
    l->addWidget(PageControl1, 1);
    l->addWidget(pnlgrupo);
    l->addWidget(pnlsubgrupo);
    pnlgrupo->hide();
    pnlsubgrupo->hide();

    connect(btnovo, &QPushButton::clicked, this, &T_frmimobgrp::btnovoClick);
    connect(btaltera, &QPushButton::clicked, this, &T_frmimobgrp::btalteraClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmimobgrp::btexcluirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btok, &QPushButton::clicked, this, &T_frmimobgrp::btokClick);
    connect(btalterar, &QPushButton::clicked, this, &T_frmimobgrp::btalterarClick);
    connect(btcancela, &QPushButton::clicked, this, &T_frmimobgrp::btcancelaClick);
    connect(BtConfirmaSub, &QPushButton::clicked, this, &T_frmimobgrp::BtConfirmaSubClick);
    connect(BtAlteraSub, &QPushButton::clicked, this, &T_frmimobgrp::BtAlteraSubClick);
    connect(BtCancelaSub, &QPushButton::clicked, this, &T_frmimobgrp::BtCancelaSubClick);
    // The sub-groups are read each time their tab comes to the front, so they follow the row that
    // is current in the groups grid.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            TabSheet2Show();
    });
    // textEdited reports typing only, not setText. Once the user changes the text, a refusal is
    // shown again even if the same description comes back.
    connect(txtdesc, &QLineEdit::textEdited, this, [this] { recusada_.clear(); });
    connect(txtdescsubgrp, &QLineEdit::textEdited, this, [this] { recusada_.clear(); });
    // Both description boxes are watched by eventFilter, which turns their FocusOut into the
    // duplicate check.
    txtdesc->installEventFilter(this);
    txtdescsubgrp->installEventFilter(this);
    resize(520, 420);
}

void T_frmimobgrp::primeiraExibicao()
{
    FormShow();
}

// Runs the duplicate check when the focus moves from a description box to another field.
// verificando_ blocks re-entry: the message box and the setFocus inside the check cause focus
// changes of their own, which would start it again. QApplication::focusWidget() already names the
// new holder of the focus at this point, which lets the check spare the cancel button.
bool T_frmimobgrp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && !verificando_ && isVisible()) {
        verificando_ = true;
        if (watched == txtdesc)
            txtdescExit(QApplication::focusWidget());
        else if (watched == txtdescsubgrp)
            txtdescsubgrpExit(QApplication::focusWidget());
        verificando_ = false;
    }
    // The event is passed on in every case; the check only looks at it.
    return ui::Form::eventFilter(watched, event);
}

// Starts on the groups tab, so the sub-groups are read when the user moves to theirs.
void T_frmimobgrp::FormShow()
{
    PageControl1->setCurrentWidget(TabSheet1);
    carregarGrupos();
}

// Reads the groups and makes row 0 current, so a reload after altering row 4 puts the cursor back
// at the top. If the read throws, grupos_ and the grid keep their earlier rows, because the
// assignment is not reached.
void T_frmimobgrp::carregarGrupos()
{
    ui::comErroMostrado([&] {
        grupos_ = imobilizado::grupos(conexaoImobGrp());
        modeloGrupos_->setDataSet(grupos_);
        if (!grupos_.isEmpty())
            DBGrid1->setCurrentIndex(modeloGrupos_->index(0, 0));
    });
}

bool T_frmimobgrp::abaSubgrupos() const
{
    return PageControl1->currentWidget() == TabSheet2;
}

// Turns the grid's current cell into a row of lista, or -1 when there is none. With 3 records,
// rows 0 to 2 are returned and anything beyond gives -1. This works only while the grid shows that
// same lista.
int T_frmimobgrp::linha(QTableView* grade, const DataSet& lista) const
{
    const QModelIndex i = grade->currentIndex();
    return i.isValid() && i.row() < lista.recordCount() ? i.row() : -1;
}

// The description current in the groups grid, whichever tab is in front. It is empty when no row
// is current, which btnovoClick takes as no group chosen.
QString T_frmimobgrp::grupoAtual() const
{
    const int i = linha(DBGrid1, grupos_);
    return i < 0 ? QString() : grupos_.field(i, QStringLiteral("descricao")).asString();
}

// Serves both the tab change and the reload after a sub-group is written. The group is passed by
// its description, not by its inc.
void T_frmimobgrp::TabSheet2Show()
{
    ui::comErroMostrado([&] {
        subgrupos_ = imobilizado::subgrupos(conexaoImobGrp(), grupoAtual());
        modeloSubgrupos_->setDataSet(subgrupos_);
        if (!subgrupos_.isEmpty())
            DBGrid2->setCurrentIndex(modeloSubgrupos_->index(0, 0));
    });
}

// Opens one panel for a new record or an alteration. Callers fill the boxes first, since nothing
// here touches their text. Closing both panels beforehand leaves at most one open and forgets the
// last refusal. The top bar and the tabs are then disabled, so the user cannot move to another row
// or tab meanwhile. Which confirm button is visible also tells the exit checks whether the record
// is new.
void T_frmimobgrp::abrirPainel(QFrame* painel, bool novo)
{
    fecharPaineis();
    pnlTopo->setEnabled(false);
    PageControl1->setEnabled(false);
    painel->show();
    if (painel == pnlgrupo) {
        btok->setVisible(novo);
        btalterar->setVisible(!novo);
        txtdesc->setFocus();
    } else {
        BtConfirmaSub->setVisible(novo);
        BtAlteraSub->setVisible(!novo);
        txtdescsubgrp->setFocus();
    }
}

// Returns the form to browsing. The boxes keep their text, which the next opening replaces.
// Forgetting recusada_ lets the same description be refused with a message again in a new entry.
void T_frmimobgrp::fecharPaineis()
{
    recusada_.clear();
    pnlgrupo->hide();
    pnlsubgrupo->hide();
    pnlTopo->setEnabled(true);
    PageControl1->setEnabled(true);
}

void T_frmimobgrp::btnovoClick()
{
    if (abaSubgrupos()) {
        if (grupoAtual().isEmpty()) {
            T_frmMensagens::Mensagem(QStringLiteral("Nenhum grupo escolhido !"), u'C', {mbOk});
            return;
        }
        // The group is fixed in the panel at this moment; the insert uses this text and does not
        // look at the grid again.
        txtgrupo->setText(grupoAtual());
        txtdescsubgrp->clear();
        abrirPainel(pnlsubgrupo, true);
    } else {
        txtdesc->clear();
        abrirPainel(pnlgrupo, true);
    }
}

// Copies the current row's description into the panel. Without a current row nothing opens and no
// message appears.
void T_frmimobgrp::btalteraClick()
{
    if (abaSubgrupos()) {
        const int i = linha(DBGrid2, subgrupos_);
        if (i < 0)
            return;
        txtgrupo->setText(grupoAtual());
        txtdescsubgrp->setText(subgrupos_.field(i, QStringLiteral("descricao")).asString());
        abrirPainel(pnlsubgrupo, false);
    } else {
        const int i = linha(DBGrid1, grupos_);
        if (i < 0)
            return;
        txtdesc->setText(grupos_.field(i, QStringLiteral("descricao")).asString());
        abrirPainel(pnlgrupo, false);
    }
}

// The row is tested before the question, so an empty list asks nothing. The record is found by
// inc, and the list is read again even when the deletion failed, to show what the table holds.
void T_frmimobgrp::btexcluirClick()
{
    if (abaSubgrupos()) {
        const int i = linha(DBGrid2, subgrupos_);
        if (i < 0 || !T_frmMensagens::Mensagem(QStringLiteral("Excluir subgrupo ?"), u'Q', {mbSim, mbNao}))
            return;
        ui::comErroMostrado([&] {
            imobilizado::excluirSubgrupo(conexaoImobGrp(), subgrupos_.field(i, QStringLiteral("inc")).asInteger());
        });
        TabSheet2Show();
    } else {
        const int i = linha(DBGrid1, grupos_);
        if (i < 0 || !T_frmMensagens::Mensagem(QStringLiteral("Excluir ?"), u'Q', {mbSim, mbNao}))
            return;
        ui::comErroMostrado(
            [&] { imobilizado::excluirGrupo(conexaoImobGrp(), grupos_.field(i, QStringLiteral("inc")).asInteger()); });
        carregarGrupos();
    }
}

void T_frmimobgrp::recusarDescricao(QLineEdit* campo)
{
    // A click on the confirm button leaves the box first: the refusal is shown once for that text.
    if (recusada_ != campo->text().trimmed())
        T_frmMensagens::Mensagem(QStringLiteral("Descrição já cadastrada !"), u'I', {mbOk});
    // Stored trimmed, as it is compared. If MESA was refused on leaving the box, confirming with
    // MESA still there only returns the focus, with no second message; the insert is refused all
    // the same.
    recusada_ = campo->text().trimmed();
    campo->setFocus();
}

// Checks new groups only: btok is hidden during an alteration, where an unchanged description
// would find itself in the list. Moving to btcancela is exempt, so that an entry can be abandoned.
void T_frmimobgrp::txtdescExit(QWidget* proximo)
{
    if (!btok->isVisible() || !pnlgrupo->isVisible() || proximo == btcancela)
        return;
    if (imobilizado::descricaoNaLista(grupos_, txtdesc->text()))
        recusarDescricao(txtdesc);
}

// The same rule for sub-groups, compared with the list loaded for the current group.
void T_frmimobgrp::txtdescsubgrpExit(QWidget* proximo)
{
    if (!BtConfirmaSub->isVisible() || !pnlsubgrupo->isVisible() || proximo == BtCancelaSub)
        return;
    if (imobilizado::descricaoNaLista(subgrupos_, txtdescsubgrp->text()))
        recusarDescricao(txtdescsubgrp);
}

void T_frmimobgrp::btokClick()
{
    const QString d = txtdesc->text().trimmed();
    if (d.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Descrição não pode ser vazia !"), u'C', {mbOk});
        txtdesc->setFocus();
        return;
    }
    // The same check as leaving the box: a click on the button may come without leaving it.
    if (imobilizado::descricaoNaLista(grupos_, d)) {
        recusarDescricao(txtdesc);
        return;
    }
    // Only a successful insert closes the panel; after an error it stays open with the text typed.
    if (ui::comErroMostrado([&] { imobilizado::inserirGrupo(conexaoImobGrp(), d); }))
        fecharPaineis();
    carregarGrupos();
}

// Writes the new description to the record whose inc is on the current row. Unlike btokClick, it
// makes no duplicate check.
void T_frmimobgrp::btalterarClick()
{
    const int i = linha(DBGrid1, grupos_);
    const QString d = txtdesc->text().trimmed();
    if (i < 0)
        return;
    if (d.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Descrição não pode ser vazia !"), u'C', {mbOk});
        txtdesc->setFocus();
        return;
    }
    if (ui::comErroMostrado([&] {
            imobilizado::alterarGrupo(conexaoImobGrp(), grupos_.field(i, QStringLiteral("inc")).asInteger(), d);
        }))
        fecharPaineis();
    carregarGrupos();
}

void T_frmimobgrp::btcancelaClick()
{
    fecharPaineis();
}

// Follows btokClick, but compares with subgrupos_ and inserts under the group name held in
// txtgrupo.
void T_frmimobgrp::BtConfirmaSubClick()
{
    const QString d = txtdescsubgrp->text().trimmed();
    if (d.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Descrição não pode ser vazia !"), u'C', {mbOk});
        txtdescsubgrp->setFocus();
        return;
    }
    if (imobilizado::descricaoNaLista(subgrupos_, d)) {
        recusarDescricao(txtdescsubgrp);
        return;
    }
    if (ui::comErroMostrado([&] { imobilizado::inserirSubgrupo(conexaoImobGrp(), txtgrupo->text(), d); }))
        fecharPaineis();
    TabSheet2Show();
}

// Only the inc and the new description are sent; the group shown in the panel is not part of the
// change.
void T_frmimobgrp::BtAlteraSubClick()
{
    const int i = linha(DBGrid2, subgrupos_);
    const QString d = txtdescsubgrp->text().trimmed();
    if (i < 0)
        return;
    if (d.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Descrição não pode ser vazia !"), u'C', {mbOk});
        txtdescsubgrp->setFocus();
        return;
    }
    if (ui::comErroMostrado([&] {
            imobilizado::alterarSubgrupo(conexaoImobGrp(), subgrupos_.field(i, QStringLiteral("inc")).asInteger(), d);
        }))
        fecharPaineis();
    TabSheet2Show();
}

void T_frmimobgrp::BtCancelaSubClick()
{
    fecharPaineis();
}
