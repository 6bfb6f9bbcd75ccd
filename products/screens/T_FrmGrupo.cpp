/*
 * Builds and runs the dialog that keeps groups and subgroups: two grids side by side, with panels
 * below them for adding, for renaming or deleting a group, and for doing the same to a subgroup.
 * The current row of the group grid drives everything: a change of row reloads the subgroup grid,
 * and the panels act on the current rows. Writes go through the grupos functions on
 * produtos::conexao(), and the lists are read again after each successful one. Database work runs
 * inside ui::comErroMostrado, so steps placed after a write in the same lambda are skipped when it
 * throws.
 */
#include "products/screens/T_FrmGrupo.h"
#include "platform/ui/ErroAplicacao.h"

#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/DataSetModel.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Grupos.h"
#include "products/ProdutosDados.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Sounds the beep four times in a row; the duplicate-name branches call it just before their
// message.
void aviso()
{
    for (int i = 0; i < 4; ++i)
        QApplication::beep();
}

// Returns a line edit that turns its text into capitals as it changes. The name comparisons in
// this dialog are exact, so they rely on both fields of a comparison being written the same way.
QLineEdit* maiusculas(QWidget* pai, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
        // setText emits textChanged again from inside this handler; the second pass finds the text
        // already in capitals and stops, so this test is what ends the recursion.
        if (t != t.toUpper()) {
            // setText moves the cursor to the end, so its place is kept and put back. Typing "b"
            // between the letters of "AC" gives "AbC" with the cursor at 2; the text becomes "ABC"
            // and the cursor returns to 2.
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        }
    });
    return e;
}

} // namespace

// The order matters: montarTela creates the widgets the other calls touch, and direito_ must be
// known before botoes reads it. A failure while loading the groups is shown and the dialog still
// opens, with its panels hidden.
T_FrmGrupo::T_FrmGrupo(QWidget* owner) : ui::Form(owner)
{
    montarTela();
    setFocusColouring(true);
    direito_ = acesso::temDireito(QStringLiteral("estcad"));
    botoes(true);
    ui::comErroMostrado([this] { abrirGrupos(); });
    pnlCadastro->hide();
    pnlGrupo->hide();
    pnlSubgrupo->hide();
}

// Creates the widgets and then the connections. Both grids get their model here, but rows arrive
// later through abrirGrupos.
void T_FrmGrupo::montarTela()
{
    setWindowTitle(QStringLiteral("Manutenção de Grupos e Sub-grupos"));
    resize(640, 480);
    auto* raiz = new QVBoxLayout(this);
    auto* grades = new QHBoxLayout;
    // Builds one titled grid. The model is handed back through the reference parameter straight
    // into the member, and it is a child of the view, so it lives as long as the grid does.
    auto grade = [this](const QString& titulo, DataSetModel*& modelo, std::vector<DataSetModel::Column> cols) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(titulo, this));
        auto* v = new QTableView(this);
        modelo = new DataSetModel(v);
        modelo->setColumns(std::move(cols));
        v->setModel(modelo);
        ui::setupGrid(v);
        v->setToolTip(QStringLiteral("Duplo click seleciona o Grupo e o Sub-Grupo"));
        // A double click on either grid closes the dialog as accepted, leaving the current rows as
        // the choice made.
        connect(v, &QTableView::doubleClicked, this, &QDialog::accept);
        box->addWidget(v);
        return std::make_pair(box, v);
    };
    auto [bg, vg] =
        grade(QStringLiteral("Grupos"), ClientDataSetGrup,
              {{QStringLiteral("codigo"), QStringLiteral("Cód.")}, {QStringLiteral("grupo"), QStringLiteral("Grupo")}});
    auto [bs, vs] = grade(QStringLiteral("Sub-Grupos"), ClientDataSetSubgrp,
                          {{QStringLiteral("codigosubgrupo"), QStringLiteral("Código")},
                           {QStringLiteral("subgrupo"), QStringLiteral("Sub-Grupo")}});
    grdGrupos = vg;
    grdSubgrupos = vs;
    // A narrow code column and the name filling the rest: both fit the grid, so choosing a row never
    // scrolls the codes out of sight.
    for (QTableView* v : {grdGrupos, grdSubgrupos}) {
        v->setColumnWidth(0, 60);
        v->horizontalHeader()->setStretchLastSection(true);
    }
    // Sends the group grid's key presses through eventFilter, which turns typed characters into a
    // search; the subgroup grid keeps its normal keys.
    grdGrupos->installEventFilter(this);
    grades->addLayout(bg);
    grades->addLayout(bs);
    raiz->addLayout(grades, 1);
    // This has to follow setModel, which gives the view a new selection model. It reacts to row
    // changes made by code as well as by the operator, so txtGrupoExit and localizarGrupo refresh
    // the subgroups just by moving the row.
    connect(grdGrupos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ui::comErroMostrado([this] { abrirSubgrupos(); }); });

    // Entry panel
    pnlCadastro = new QFrame(this);
    pnlCadastro->setFrameShape(QFrame::StyledPanel);
    auto* fc = new QFormLayout(pnlCadastro);
    fc->addRow(new QLabel(QStringLiteral("Cadastro"), pnlCadastro));
    txtGrupo = maiusculas(pnlCadastro, 30);
    txtGrupo->setToolTip(QStringLiteral("Digite o grupo que não existe para incluí-lo!"));
    txtSubGrupo = maiusculas(pnlCadastro, 30);
    fc->addRow(QStringLiteral("Grupo:"), txtGrupo);
    fc->addRow(QStringLiteral("Sub-Grupo:"), txtSubGrupo);
    btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), pnlCadastro);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), pnlCadastro);
    auto* lc = new QHBoxLayout;
    lc->addWidget(btConfirmar);
    lc->addWidget(btCancelar);
    fc->addRow(lc);
    raiz->addWidget(pnlCadastro);

    // Group panel
    pnlGrupo = new QFrame(this);
    pnlGrupo->setFrameShape(QFrame::StyledPanel);
    auto* gg = new QGridLayout(pnlGrupo);
    lblGrupo = new QLabel(pnlGrupo);
    chkSubstituirGrupo = new QCheckBox(QStringLiteral("Substituir"), pnlGrupo);
    txtNovoGrupo = maiusculas(pnlGrupo, 30);
    btConfirmaGrupo = new QPushButton(QStringLiteral("Confirmar"), pnlGrupo);
    btCancelaGrupo = new QPushButton(QStringLiteral("&Cancela"), pnlGrupo);
    btCancelarGrupo = new QPushButton(QStringLiteral("&Cancelar"), pnlGrupo);
    gg->addWidget(lblGrupo, 0, 0, 1, 3);
    gg->addWidget(chkSubstituirGrupo, 1, 0);
    gg->addWidget(txtNovoGrupo, 1, 1, 1, 2);
    gg->addWidget(btConfirmaGrupo, 2, 0);
    gg->addWidget(btCancelaGrupo, 2, 1);
    gg->addWidget(btCancelarGrupo, 2, 2);
    raiz->addWidget(pnlGrupo);

    // Subgroup panel
    pnlSubgrupo = new QFrame(this);
    pnlSubgrupo->setFrameShape(QFrame::StyledPanel);
    auto* gs = new QGridLayout(pnlSubgrupo);
    lblSubgrupo = new QLabel(pnlSubgrupo);
    chkSubstituirSub = new QCheckBox(QStringLiteral("Substituir"), pnlSubgrupo);
    txtNovoSub = maiusculas(pnlSubgrupo, 30);
    btConfirmaSub = new QPushButton(QStringLiteral("Confirmar"), pnlSubgrupo);
    btCancelarSub = new QPushButton(QStringLiteral("&Cancelar"), pnlSubgrupo);
    gs->addWidget(lblSubgrupo, 0, 0, 1, 2);
    gs->addWidget(chkSubstituirSub, 1, 0);
    gs->addWidget(txtNovoSub, 1, 1);
    gs->addWidget(btConfirmaSub, 2, 0);
    gs->addWidget(btCancelarSub, 2, 1);
    raiz->addWidget(pnlSubgrupo);

    auto* linha = new QHBoxLayout;
    btNovo = new QPushButton(QStringLiteral("Novo"), this);
    btApagarGrupo = new QPushButton(QStringLiteral("Apagar &grupo"), this);
    btApagarGrupo->setToolTip(QStringLiteral("Apagar e ou Substitui o grupo"));
    btApagarSub = new QPushButton(QStringLiteral("Alterar/Apagar Sub-&Grupo"), this);
    btApagarSub->setToolTip(QStringLiteral("Apagar e ou substitui o sub-grupo"));
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {btNovo, btApagarGrupo, btApagarSub, btFechar})
        linha->addWidget(b);
    raiz->addLayout(linha);

    connect(btNovo, &QPushButton::clicked, this, &T_FrmGrupo::btNovoClick);
    connect(btConfirmar, &QPushButton::clicked, this, &T_FrmGrupo::btConfirmarClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_FrmGrupo::btCancelarClick);
    connect(btApagarGrupo, &QPushButton::clicked, this, &T_FrmGrupo::btApagarGrupoClick);
    connect(btConfirmaGrupo, &QPushButton::clicked, this, &T_FrmGrupo::btConfirmaGrupoClick);
    connect(btCancelaGrupo, &QPushButton::clicked, this, &T_FrmGrupo::cancelarPainelGrupo);
    connect(btCancelarGrupo, &QPushButton::clicked, pnlGrupo, &QWidget::hide);
    connect(btApagarSub, &QPushButton::clicked, this, &T_FrmGrupo::btApagarSubClick);
    connect(btConfirmaSub, &QPushButton::clicked, this, &T_FrmGrupo::btConfirmaSubClick);
    connect(btCancelarSub, &QPushButton::clicked, this, &T_FrmGrupo::cancelarPainelSub);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtGrupo, &QLineEdit::editingFinished, this, &T_FrmGrupo::txtGrupoExit);
    connect(txtSubGrupo, &QLineEdit::editingFinished, this, &T_FrmGrupo::txtSubGrupoExit);
    // The new-name field exists for the operator only while the box is ticked. It is emptied on
    // both changes, so a name typed earlier cannot come back when the box is ticked again, and it
    // is shown before it is given the focus.
    connect(chkSubstituirGrupo, &QCheckBox::toggled, this, [this](bool v) {
        txtNovoGrupo->clear();
        txtNovoGrupo->setVisible(v);
        if (v)
            txtNovoGrupo->setFocus();
    });
    connect(chkSubstituirSub, &QCheckBox::toggled, this, [this](bool v) {
        txtNovoSub->clear();
        txtNovoSub->setVisible(v);
        if (v)
            txtNovoSub->setFocus();
    });
    // The boxes start unticked and so emit no toggled signal; without these calls the name fields
    // would be visible at first.
    txtNovoGrupo->hide();
    txtNovoSub->hide();
}

// Enables the three editing buttons only if the operator also holds the right read in the
// constructor. Calling botoes(true) therefore leaves them disabled for an operator without it;
// btFechar is not affected.
void T_FrmGrupo::botoes(bool habilitados)
{
    for (QPushButton* b : {btNovo, btApagarGrupo, btApagarSub})
        b->setEnabled(habilitados && direito_);
}

// Gives -1 when the grid has no current row, which the two methods below turn into an empty name
// and a code of 0.
int T_FrmGrupo::linhaGrupo() const
{
    const QModelIndex i = grdGrupos->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString T_FrmGrupo::grupoAtual() const
{
    const int l = linhaGrupo();
    return l < 0 ? QString() : ClientDataSetGrup->dataSet().field(l, QStringLiteral("grupo")).asString();
}

qint64 T_FrmGrupo::codigoGrupoAtual() const
{
    const int l = linhaGrupo();
    return l < 0 ? 0 : ClientDataSetGrup->dataSet().field(l, QStringLiteral("codigo")).asInteger();
}

// Reloads the groups and chooses the current row by code, not by row number. A negative argument
// means "stay on the present group"; if that code is gone, the first row is taken. With codes 3, 7
// and 9 and 7 current, deleting 7 leads to the row of code 3.
void T_FrmGrupo::abrirGrupos(qint64 posicionarCodigo)
{
    // Must be read before setDataSet replaces the rows that codigoGrupoAtual looks at.
    const qint64 manter = posicionarCodigo >= 0 ? posicionarCodigo : codigoGrupoAtual();
    ClientDataSetGrup->setDataSet(grupos::listarGrupos(produtos::conexao()));
    const DataSet& ds = ClientDataSetGrup->dataSet();
    int linha = ds.isEmpty() ? -1 : 0;
    for (int i = 0; i < ds.recordCount(); ++i) {
        if (ds.field(i, QStringLiteral("codigo")).asInteger() == manter)
            linha = i;
    }
    if (linha >= 0)
        grdGrupos->setCurrentIndex(ClientDataSetGrup->index(linha, 1));
    // The explicit call covers the cases in which the current row emits no change, such as an
    // empty list, where the subgroup grid would otherwise keep its old rows.
    abrirSubgrupos();
}

// Loads the subgroups by the name of the current group, not by its code, and goes to the first
// one. The previous subgroup row is not kept.
void T_FrmGrupo::abrirSubgrupos()
{
    ClientDataSetSubgrp->setDataSet(grupos::listarSubgrupos(produtos::conexao(), grupoAtual()));
    if (ClientDataSetSubgrp->rowCount() > 0)
        grdSubgrupos->setCurrentIndex(ClientDataSetSubgrp->index(0, 1));
}

// Ignores case and takes the first match in list order; when nothing matches, the current row
// stays.
void T_FrmGrupo::localizarGrupo(const QString& inicio)
{
    const DataSet& ds = ClientDataSetGrup->dataSet();
    for (int i = 0; i < ds.recordCount(); ++i) {
        if (ds.field(i, QStringLiteral("grupo")).asString().startsWith(inicio, Qt::CaseInsensitive)) {
            grdGrupos->setCurrentIndex(ClientDataSetGrup->index(i, 1));
            return;
        }
    }
}

// Each printable key starts a new search with that key's text, so typing B and then E ends on the
// first group beginning with E. Returning true keeps the key from the grid's own search; arrows,
// Enter and other keys without printable text go on to the base class.
bool T_FrmGrupo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdGrupos && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            localizarGrupo(k->text());
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Offers the current group's name, so that adding a subgroup to it needs no typing. The editing
// buttons stay disabled until btCancelarClick, because confirming leaves the panel open.
void T_FrmGrupo::btNovoClick()
{
    pnlCadastro->show();
    botoes(false);
    txtGrupo->setEnabled(true);
    txtGrupo->setText(grupoAtual());
    txtSubGrupo->clear();
    txtGrupo->setFocus();
}

// When the typed name equals a listed group, the grid moves to it and the field is locked, so the
// subgroup goes to that group. An unknown name leaves the field open and stands for a new group.
// Confirming or cancelling unlocks it.
void T_FrmGrupo::txtGrupoExit()
{
    const DataSet& ds = ClientDataSetGrup->dataSet();
    for (int i = 0; i < ds.recordCount(); ++i) {
        if (ds.field(i, QStringLiteral("grupo")).asString() == txtGrupo->text()) {
            grdGrupos->setCurrentIndex(ClientDataSetGrup->index(i, 1));
            txtGrupo->setEnabled(false);
            return;
        }
    }
}

void T_FrmGrupo::txtSubGrupoExit()
{
    // editingFinished also comes when the focus leaves for the cancel button; skipping the check
    // there lets the operator give up without a message about the name.
    if (QApplication::focusWidget() == btCancelar || txtSubGrupo->text().isEmpty())
        return;
    // Stays false if the query fails, so the operator sees the database error and not a duplicate
    // message as well.
    bool existe = false;
    ui::comErroMostrado(
        [&] { existe = grupos::subgrupoExiste(produtos::conexao(), txtGrupo->text(), txtSubGrupo->text()); });
    if (existe) {
        aviso();
        T_frmMensagens::Mensagem(QStringLiteral("Subgrupo '") + txtSubGrupo->text() + QStringLiteral("' já existe ! "),
                                 u'C', {mbOk});
        txtSubGrupo->setFocus();
    }
}

// Requires both names. After a successful insert it goes to the group whose code incluir returned,
// and empties only the subgroup, so several can be entered for one group in a row. If incluir
// throws, the typed text stays as it was.
void T_FrmGrupo::btConfirmarClick()
{
    if (txtGrupo->text().isEmpty() || txtSubGrupo->text().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Grupo e subgrupo não podem ser vazios!"), u'C', {mbOk});
        txtSubGrupo->setFocus();
        return;
    }
    ui::comErroMostrado([this] {
        const grupos::NovoSubgrupo n =
            grupos::incluir(produtos::conexao(), txtGrupo->text(), txtSubGrupo->text(), glb_filial);
        txtGrupo->setEnabled(true);
        abrirGrupos(n.codigogrupo);
        txtSubGrupo->clear();
        txtGrupo->setFocus();
    });
}

void T_FrmGrupo::btCancelarClick()
{
    txtGrupo->clear();
    txtSubGrupo->clear();
    txtGrupo->setEnabled(true);
    pnlCadastro->hide();
    botoes(true);
    grdGrupos->setFocus();
}

// Opens the panel in its delete state; nothing is written until btConfirmaGrupoClick.
void T_FrmGrupo::btApagarGrupoClick()
{
    if (ClientDataSetGrup->rowCount() == 0 || linhaGrupo() < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione o grupo !"), u'C', {mbOk});
        grdGrupos->setFocus();
        return;
    }
    lblGrupo->setText(QStringLiteral("Excluindo/substituindo grupo\n") + grupoAtual());
    // btCancelarGrupo and a finished confirmation hide the panel without unticking, so a leftover
    // tick is removed here, which also clears the name through the toggled handler.
    chkSubstituirGrupo->setChecked(false);
    pnlGrupo->show();
}

void T_FrmGrupo::cancelarPainelGrupo()
{
    // Cleared directly because the toggled handler runs only when the box really changes state.
    txtNovoGrupo->clear();
    if (chkSubstituirGrupo->isChecked())
        chkSubstituirGrupo->setChecked(false);
    pnlGrupo->hide();
}

// Handles both actions: with the box ticked and a name given it renames, otherwise it asks to
// delete. The write follows only a confirmed question, and the panel closes whatever the answer.
void T_FrmGrupo::btConfirmaGrupoClick()
{
    const QString antigo = grupoAtual();
    const qint64 codigo = codigoGrupoAtual();
    const QString novo = txtNovoGrupo->text();
    const bool renomear = chkSubstituirGrupo->isChecked() && !novo.isEmpty();
    QString pergunta;
    if (renomear) {
        const DataSet& ds = ClientDataSetGrup->dataSet();
        for (int i = 0; i < ds.recordCount(); ++i) {
            // Checks the loaded list, which still holds the group itself, so confirming an
            // unchanged name is also refused as existing.
            if (ds.field(i, QStringLiteral("grupo")).asString() == novo) {
                aviso();
                T_frmMensagens::Mensagem(QStringLiteral("Grupo '") + novo + QStringLiteral("' já existe !"), u'C',
                                         {mbOk});
                cancelarPainelGrupo();
                return;
            }
        }
        pergunta =
            QStringLiteral("Substituir grupo '") + antigo + QStringLiteral("'\r por '") + novo + QStringLiteral("' ?");
    } else {
        pergunta = QStringLiteral("Deseja realmente apagar o grupo ") + antigo + QStringLiteral(" ?");
    }
    if (T_frmMensagens::Mensagem(pergunta, u'Q', {mbSim, mbNao})) {
        ui::comErroMostrado([&] {
            if (renomear)
                grupos::renomearGrupo(produtos::conexao(), codigo, antigo, novo);
            else
                grupos::apagarGrupo(produtos::conexao(), codigo);
            // Runs only after the write succeeded. A renamed group keeps its code and stays
            // current; after a deletion the first group is taken.
            abrirGrupos();
        });
    }
    pnlGrupo->hide();
    grdGrupos->setFocus();
}

void T_FrmGrupo::btApagarSubClick()
{
    const QModelIndex i = grdSubgrupos->currentIndex();
    if (ClientDataSetSubgrp->rowCount() == 0 || !i.isValid()) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione o subgrupo !"), u'C', {mbOk});
        grdGrupos->setFocus();
        return;
    }
    lblSubgrupo->setText(QStringLiteral("Excluindo/substituindo subgrupo\n") +
                         ClientDataSetSubgrp->dataSet().field(i.row(), QStringLiteral("subgrupo")).asString());
    chkSubstituirSub->setChecked(false);
    pnlSubgrupo->show();
}

void T_FrmGrupo::cancelarPainelSub()
{
    txtNovoSub->clear();
    if (chkSubstituirSub->isChecked())
        chkSubstituirSub->setChecked(false);
    pnlSubgrupo->hide();
}

// Works like btConfirmaGrupoClick, but on the current subgroup row. The name check covers just the
// subgroups loaded for the current group, so a name used under another group passes here.
void T_FrmGrupo::btConfirmaSubClick()
{
    const QModelIndex i = grdSubgrupos->currentIndex();
    if (!i.isValid())
        return;
    const DataSet& subs = ClientDataSetSubgrp->dataSet();
    // Name and code are copied out now, since subs refers to the model's own data, which
    // abrirSubgrupos replaces later.
    const QString antigo = subs.field(i.row(), QStringLiteral("subgrupo")).asString();
    const qint64 codigo = subs.field(i.row(), QStringLiteral("codigosubgrupo")).asInteger();
    const QString novo = txtNovoSub->text();
    const bool renomear = chkSubstituirSub->isChecked() && !novo.isEmpty();
    QString pergunta;
    if (renomear) {
        for (int r = 0; r < subs.recordCount(); ++r) {
            if (subs.field(r, QStringLiteral("subgrupo")).asString() == novo) {
                aviso();
                T_frmMensagens::Mensagem(QStringLiteral("Subgrupo '") + novo + QStringLiteral("' já existe !!"), u'C',
                                         {mbOk});
                cancelarPainelSub();
                return;
            }
        }
        pergunta = QStringLiteral("Substituir Sub-grupo '") + antigo + QStringLiteral("'\r por '") + novo +
                   QStringLiteral("' ?");
    } else {
        pergunta = QStringLiteral("Deseja realmente apagar o subgrupo '") + antigo + QStringLiteral("' ?");
    }
    if (T_frmMensagens::Mensagem(pergunta, u'Q', {mbSim, mbNao})) {
        ui::comErroMostrado([&] {
            if (renomear)
                grupos::renomearSubgrupo(produtos::conexao(), codigo, codigoGrupoAtual(), grupoAtual(), antigo, novo);
            else
                grupos::apagarSubgrupo(produtos::conexao(), codigo);
            abrirSubgrupos();
        });
    }
    pnlSubgrupo->hide();
    grdGrupos->setFocus();
}
