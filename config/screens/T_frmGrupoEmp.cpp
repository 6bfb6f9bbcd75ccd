/*
 * Window that lists the rows of empresas and lets the operator add, rename and delete them through
 * the config:: functions. The constructor builds the widgets, fills the grid and enables the
 * writing buttons by the operator's right. The grid's current row decides which group a rename or
 * a deletion works on, and idSelecionado() turns that row into the id the database calls need.
 * Renaming takes two steps: btalterarClick() opens a panel inside the window and Button1Click()
 * writes the new name. After a write, recarregar() reads the table again, so the model shows what
 * the database holds.
 */
#include "config/screens/T_frmGrupoEmp.h"

#include "config/Filiais.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

} // namespace

T_frmGrupoEmp::T_frmGrupoEmp(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Grupo de Empresas"));
    auto* layout = new QVBoxLayout(this);
    lblCabecalho = new QLabel(QStringLiteral("Grupo de empresas"), this);
    layout->addWidget(lblCabecalho);

    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Nome do grupo:"), this));
    txtGrupo = new QLineEdit(this);
    txtGrupo->setMaxLength(40);
    ui::campoMaiusculo(txtGrupo);
    linha->addWidget(txtGrupo);
    btcadastrar = new QPushButton(QStringLiteral("&Cadastrar"), this);
    linha->addWidget(btcadastrar);
    layout->addLayout(linha);

    grid = new QTableView(this);
    // The query brings whole rows, but the grid shows just these two fields; the names must match
    // columns of empresas, because idSelecionado() and btalterarClick() read the same fields from
    // the model's data set.
    modelo_.setColumns({{QStringLiteral("id"), QStringLiteral("Nr."), QString()},
                        {QStringLiteral("empresa"), QStringLiteral("Descrição"), QString()}});
    grid->setModel(&modelo_);
    ui::setupGrid(grid);
    layout->addWidget(grid);

    // The rename boxes are children of this frame, so a single show() or hide() on it opens or
    // closes the whole rename step. It starts hidden, and btexcluirClick() relies on that state.
    pnlAlteracao = new QFrame(this);
    auto* pl = new QVBoxLayout(pnlAlteracao);
    pl->addWidget(new QLabel(QStringLiteral("Alteração de grupo de empresas"), pnlAlteracao));
    pl->addWidget(new QLabel(QStringLiteral("Digite o novo nome do grupo selecionado:"), pnlAlteracao));
    lblNomeAtual = new QLabel(pnlAlteracao);
    pl->addWidget(lblNomeAtual);
    txtNovoGrupo = new QLineEdit(pnlAlteracao);
    txtNovoGrupo->setMaxLength(40);
    ui::campoMaiusculo(txtNovoGrupo);
    pl->addWidget(txtNovoGrupo);
    auto* pb = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Confirmar"), pnlAlteracao);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlAlteracao);
    pb->addWidget(Button1);
    pb->addWidget(btCancelar);
    pl->addLayout(pb);
    pnlAlteracao->hide();
    layout->addWidget(pnlAlteracao);

    auto* botoes = new QHBoxLayout;
    btalterar = new QPushButton(QStringLiteral("&Alterar"), this);
    btexcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    btfechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (auto* b : {btalterar, btexcluir, btAjuda, btfechar})
        botoes->addWidget(b);
    layout->addLayout(botoes);

    connect(btcadastrar, &QPushButton::clicked, this, &T_frmGrupoEmp::btcadastrarClick);
    connect(btalterar, &QPushButton::clicked, this, &T_frmGrupoEmp::btalterarClick);
    connect(Button1, &QPushButton::clicked, this, &T_frmGrupoEmp::Button1Click);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmGrupoEmp::btCancelarClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmGrupoEmp::btexcluirClick);
    connect(btAjuda, &QPushButton::clicked, this, &T_frmGrupoEmp::btAjudaClick);
    connect(btfechar, &QPushButton::clicked, this, &QDialog::accept);

    // The list is loaded here and not in showEvent(), so grupos() already has rows before the
    // window is shown.
    recarregar();
    // The first company is registered before any operator exists (no one is logged in): no operator's
    // right can refuse the group it needs then.
    const bool pode = glb_operador.isEmpty() || acesso::temDireito(QStringLiteral("OutFilial"));
    // Without the right the list can still be browsed, since the grid, the help and the close
    // button stay enabled.
    btalterar->setEnabled(pode);
    btexcluir->setEnabled(pode);
    btcadastrar->setEnabled(pode);
}

void T_frmGrupoEmp::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    txtGrupo->setFocus();
}

void T_frmGrupoEmp::recarregar()
{
    // The position has to be read before the model receives its new rows, because the grid's
    // current index belongs to the old ones.
    const int atual = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    modelo_.setDataSet(_dm().ConnecDm.select(QStringLiteral("select * from empresas order by id")));
    // The selection is kept by position and not by id, and limited to the last row. With five
    // groups and row 4 deleted, four remain and min(4, 3) selects row 3. An empty table selects
    // nothing.
    if (modelo_.rowCount() > 0)
        selecionarLinha(std::min(atual, modelo_.rowCount() - 1));
}

void T_frmGrupoEmp::selecionarLinha(int row)
{
    grid->setCurrentIndex(modelo_.index(row, 0));
}

// Falls back to the first row when the grid has no current index, the same choice btalterarClick()
// makes for the name it shows. Callers that may meet an empty list have to test rowCount() first.
int T_frmGrupoEmp::idSelecionado() const
{
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    return int(modelo_.dataSet().field(row, QStringLiteral("id")).asInteger());
}

void T_frmGrupoEmp::btcadastrarClick()
{
    // A name made of spaces counts as empty. The window then stays open with the cursor back in
    // the box.
    if (txtGrupo->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar cadastrar!\rDIGITE O NOME DO GRUPO! "), u'E', {mbOk});
        txtGrupo->setFocus();
        return;
    }
    try {
        config::cadastrarGrupo(_dm().ConnecDm, txtGrupo->text());
        recarregar();
    } catch (const DbError&) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar cadastrar ! "), u'E', {mbOk});
    }
    accept();
}

void T_frmGrupoEmp::btalterarClick()
{
    if (modelo_.rowCount() == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Não existe nenhum grupo de empresas cadastrado ! "), u'I', {mbOk});
        return;
    }
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    // The panel is reused, so text left from an earlier, cancelled rename is cleared before it
    // shows again.
    txtNovoGrupo->clear();
    lblNomeAtual->setText(QStringLiteral("Nome Atual: ") +
                          modelo_.dataSet().field(row, QStringLiteral("empresa")).asString());
    pnlAlteracao->show();
    txtNovoGrupo->setFocus();
}

void T_frmGrupoEmp::Button1Click()
{
    // The row to rename is the one current at this moment, found by its id. When the database
    // refuses, the early return leaves the panel open with the typed name for another try.
    try {
        config::renomearGrupo(_dm().ConnecDm, idSelecionado(), txtNovoGrupo->text());
        recarregar();
    } catch (const DbError&) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar alterar grupo ! "), u'E', {mbOk});
        return;
    }
    pnlAlteracao->hide();
    txtGrupo->setFocus();
}

void T_frmGrupoEmp::btCancelarClick()
{
    pnlAlteracao->hide();
    txtGrupo->setFocus();
}

void T_frmGrupoEmp::btexcluirClick()
{
    // No deletion while a rename is under way, as both act on the selected row. isHidden() tells
    // whether the panel itself was hidden, whereas isVisible() would also be false while the
    // window is not on screen.
    if (!pnlAlteracao->isHidden())
        return;
    if (modelo_.rowCount() == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Não existe nenhum grupo de empresas cadastrado! "), u'I', {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir grupo selecionado ?"), u'Q', {mbNao, mbSim})) {
        T_frmMensagens::Mensagem(QStringLiteral("Exclusão cancelada pelo usuário! "), u'I', {mbOk});
        return;
    }
    config::excluirGrupo(_dm().ConnecDm, idSelecionado());
    // Reloading drops the deleted row and selects the one that took its place, or the last one.
    recarregar();
}

void T_frmGrupoEmp::btAjudaClick()
{
    T_frmMensagens::Mensagem(QStringLiteral("Organiza as diferentes filiais nos segementos semelhantes.Exemplo: Eletro "
                                            "eletrônicos, Confecções, Supermercado.  Se a sua empresa possui apenas 01 "
                                            "segmento use o nome da sua empresa."),
                             u'I', {mbOk});
}
