/*
 * Keeps the credit blacklist: a searchable grid on top and an edit panel that takes the place of
 * the lower buttons while an entry is inserted or changed. Every list, whether from the first
 * load, a search or a reload after a write, goes through mostrar, which keeps lista_ and the grid
 * model in step. Inserting and changing follow the same path: open the panel, check with conferir,
 * ask for confirmation, write, reload, close the panel. idAlterando_ ties an open change to its
 * record. Database errors end the current step and leave the screen as it was.
 */
#include "credit/screens/T_frmListaNegra.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "credit/ListaNegra.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ln = credito::listanegra;

namespace {

// Keeps only the digits of a field, which removes the punctuation of the input masks:
// "123.456.789/09" becomes "12345678909". A masked field left blank gives an empty text, not the
// bare separators.
QString digitos(const QLineEdit* e)
{
    QString d;
    for (QChar ch : e->text())
        if (ch.isDigit())
            d += ch;
    return d;
}

} // namespace

T_frmListaNegra::T_frmListaNegra(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmListaNegra"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Lista Negra de Clientes"), this));

    auto* pesquisa = new QGroupBox(QStringLiteral("Pesquisar por"), this);
    auto* lp = new QHBoxLayout(pesquisa);
    rgPesquisa = new QButtonGroup(this);
    const char* nomes[] = {"Nome", "CPF", "CNPJ"};
    // The position in nomes becomes the button id, and btnPesquisarClick casts that id straight to
    // ln::Pesquisa. Reordering the names without the enum would search the wrong column.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(nomes[i]), pesquisa);
        r->setObjectName(QStringLiteral("rgPesquisa%1").arg(i));
        rgPesquisa->addButton(r, i);
        lp->addWidget(r);
    }
    rgPesquisa->button(0)->setChecked(true);
    txtPesquisa = campoNomeado(pesquisa, "txtPesquisa", 50);
    lp->addWidget(txtPesquisa, 1);
    btnPesquisar = botaoNomeado(pesquisa, "btnPesquisar", QStringLiteral("OK"));
    lp->addWidget(btnPesquisar);
    raiz->addWidget(pesquisa);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new DataSetModel(this);
    model_->setColumns({{QStringLiteral("nome"), QStringLiteral("Nome")},
                        {QStringLiteral("data"), QStringLiteral("Data")},
                        {QStringLiteral("cpf"), QStringLiteral("CPF")},
                        {QStringLiteral("cnpj"), QStringLiteral("CNPJ")}});
    DBGrid1->setModel(model_);
    ui::setupGrid(DBGrid1, lista_);
    raiz->addWidget(DBGrid1, 1);

    pnlCadastro = new QGroupBox(QStringLiteral("Lista Negra - Cadastro / Alteração"), this);
    pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    auto* ed = new QFormLayout(pnlCadastro);
    txtNome = campoNomeado(pnlCadastro, "txtNome", 50);
    ui::campoMaiusculo(txtNome);
    ed->addRow(QStringLiteral("Nome"), txtNome);
    txtData = campoNomeado(pnlCadastro, "txtData");
    // The date is shown but cannot be typed: an insert uses glb_data and a change keeps the date
    // the entry already had.
    txtData->setEnabled(false);
    ed->addRow(QStringLiteral("Data"), txtData);
    txtCPF = campoNomeado(pnlCadastro, "txtCPF");
    txtCPF->setInputMask(QStringLiteral("999.999.999/99;_"));
    ed->addRow(QStringLiteral("CPF"), txtCPF);
    txtCNPJ = campoNomeado(pnlCadastro, "txtCNPJ");
    txtCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    ed->addRow(QStringLiteral("CNPJ"), txtCNPJ);
    txtObservacao = new QPlainTextEdit(pnlCadastro);
    txtObservacao->setObjectName(QStringLiteral("txtObservacao"));
    // Tab leaves the remark for the next field instead of being typed into the text.
    txtObservacao->setTabChangesFocus(true);
    txtObservacao->setMaximumHeight(70);
    ed->addRow(QStringLiteral("Observação"), txtObservacao);
    auto* bp = new QHBoxLayout;
    btnInserirCad = botaoNomeado(pnlCadastro, "btnInserirCad", QStringLiteral("Ok"));
    btnAlterarCad = botaoNomeado(pnlCadastro, "btnAlterarCad", QStringLiteral("Alterar"));
    btnCancelar = botaoNomeado(pnlCadastro, "btnCancelar", QStringLiteral("Cancela"));
    for (QPushButton* b : {btnInserirCad, btnAlterarCad, btnCancelar})
        bp->addWidget(b);
    ed->addRow(bp);
    pnlCadastro->hide();
    raiz->addWidget(pnlCadastro);

    pnlBotoes = new QWidget(this);
    auto* botoes = new QHBoxLayout(pnlBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    btnIncluir = botaoNomeado(pnlBotoes, "btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = botaoNomeado(pnlBotoes, "btnAlterar", QStringLiteral("Alterar"));
    btnExcluir = botaoNomeado(pnlBotoes, "btnExcluir", QStringLiteral("Excluir"));
    btnSair = botaoNomeado(pnlBotoes, "btnSair", QStringLiteral("Sair"));
    for (QPushButton* b : {btnIncluir, btnAlterar, btnExcluir, btnSair})
        botoes->addWidget(b);
    raiz->addWidget(pnlBotoes);

    connect(btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnInserirCad, &QPushButton::clicked, this, [this] { btnInserirCadClick(); });
    connect(btnAlterarCad, &QPushButton::clicked, this, [this] { btnAlterarCadClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    resize(640, 520);
}

bool T_frmListaNegra::enterPressed(QWidget* focused)
{
    // Enter in the search box searches; elsewhere it moves on.
    if (focused == txtPesquisa) {
        btnPesquisarClick();
        return true;
    }
    return ui::Form::enterPressed(focused);
}

void T_frmListaNegra::FormShow()
{
    DataSet ds;
    // A failed load does not end the method: the rights below are still applied, so the editing
    // buttons never stay enabled by accident of an error.
    if (ui::comErroMostrado([&] { ds = ln::ativos(_dm13().ConnecDm13); }))
        mostrar(ds);
    const bool pode = acesso::temDireito(QStringLiteral("CliCredSit"));
    for (QPushButton* b : {btnIncluir, btnAlterar, btnExcluir})
        b->setEnabled(pode);
    txtPesquisa->setFocus();
}

// Replaces the list and selects its first row, so that the change and remove buttons have a
// current entry at once. lista_ must be the same data the model shows, because linhaAtual uses a
// grid row as an index into it.
void T_frmListaNegra::mostrar(const DataSet& ds)
{
    lista_ = ds;
    model_->setDataSet(lista_);
    if (lista_.recordCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(0, 0));
}

// Gives the selected row, or -1 when nothing is selected or the index lies outside lista_. Callers
// must test for -1 before reading a row.
int T_frmListaNegra::linhaAtual() const
{
    const int r = DBGrid1->currentIndex().row();
    return r >= 0 && r < lista_.recordCount() ? r : -1;
}

// Shows one of the two confirming buttons, according to the operation. The grid is disabled and
// the lower buttons are hidden, so the selection cannot move and no second operation can start
// while the panel is open.
void T_frmListaNegra::abrirPainel(bool inclusao)
{
    btnInserirCad->setVisible(inclusao);
    btnAlterarCad->setVisible(!inclusao);
    pnlBotoes->hide();
    DBGrid1->setEnabled(false);
    pnlCadastro->show();
    txtNome->setFocus();
}

// Undoes abrirPainel and empties the fields. It does not touch idAlterando_, which the next insert
// or change sets before the panel opens again.
void T_frmListaNegra::fecharPainel()
{
    for (QLineEdit* e : {txtNome, txtData, txtCPF, txtCNPJ})
        e->clear();
    txtObservacao->clear();
    pnlCadastro->hide();
    pnlBotoes->show();
    DBGrid1->setEnabled(true);
    DBGrid1->setFocus();
}

void T_frmListaNegra::btnIncluirClick()
{
    for (QLineEdit* e : {txtNome, txtCPF, txtCNPJ})
        e->clear();
    txtObservacao->clear();
    txtData->setText(glb_data.toString(QStringLiteral("dd/MM/yyyy")));
    idAlterando_ = 0;
    abrirPainel(true);
    // The cursor goes to the start because a masked field always has its separators in place, and
    // typing should begin at the first digit.
    txtNome->setCursorPosition(0);
    txtCPF->setCursorPosition(0);
}

void T_frmListaNegra::btnAlterarClick()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    // The entry is copied from the loaded list without a new query, so the panel shows the values
    // as they were at the last load or search.
    const ln::Entrada e = ln::daLinha(lista_, r);
    idAlterando_ = e.id;
    txtNome->setText(e.nome);
    txtData->setText(e.data.toString(QStringLiteral("dd/MM/yyyy")));
    txtCPF->setText(e.cpf);
    txtCNPJ->setText(e.cnpj);
    txtObservacao->setPlainText(e.observacao);
    abrirPainel(false);
}

void T_frmListaNegra::btnExcluirClick()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    const ln::Entrada e = ln::daLinha(lista_, r);
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir,") + e.nome + QStringLiteral(" da lista negra?"),
                                  QLatin1Char('Q'), {mbNao, mbSim}))
        return;
    DataSet ds;
    // Removal and reload share one guarded block. If either throws, the grid keeps the old list;
    // after success it shows the active entries, even if a search result was on display before.
    if (!ui::comErroMostrado([&] {
            ln::excluir(_dm13().ConnecDm13, e.id);
            ds = ln::ativos(_dm13().ConnecDm13);
        }))
        return;
    mostrar(ds);
    fecharPainel();
}

// Asks the list's rules whether the typed data can be accepted; inclusao tells them if it is an
// insert or a change. A refusal shows its message and puts the focus on the field it names. A
// failed query also returns false, so nothing is written without the check having run.
bool T_frmListaNegra::conferir(bool inclusao)
{
    ln::Entrada e;
    e.nome = txtNome->text();
    e.cpf = digitos(txtCPF);
    e.cnpj = digitos(txtCNPJ);
    std::optional<ln::Recusa> r;
    if (!ui::comErroMostrado([&] { r = ln::recusa(_dm13().ConnecDm13, e, inclusao); }))
        return false;
    if (!r)
        return true;
    T_frmMensagens::Mensagem(r->mensagem, QLatin1Char('E'), {mbOk});
    QLineEdit* campo = r->campo == ln::Campo::Nome ? txtNome : r->campo == ln::Campo::Cpf ? txtCPF : txtCNPJ;
    campo->setFocus();
    return false;
}

void T_frmListaNegra::btnInserirCadClick()
{
    // The check comes before the question, so the user is not asked to confirm data that would be
    // refused.
    if (!conferir(true))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma dados ?"), QLatin1Char('Q'), {mbNao, mbSim}))
        return;
    ln::Entrada e;
    e.nome = txtNome->text();
    e.data = glb_data;
    e.cpf = digitos(txtCPF);
    e.cnpj = digitos(txtCNPJ);
    e.observacao = txtObservacao->toPlainText();
    DataSet ds;
    std::optional<ln::Recusa> r;
    if (!ui::comErroMostrado([&] {
            // incluir can still refuse after conferir has accepted, so its answer is kept and
            // examined once the block has ended.
            r = ln::incluir(_dm13().ConnecDm13, e);
            ds = ln::ativos(_dm13().ConnecDm13);
        }))
        return;
    // On a refusal the method returns before fecharPainel, so the typed data stays in the panel
    // for correction.
    if (r) {
        T_frmMensagens::Mensagem(r->mensagem, QLatin1Char('E'), {mbOk});
        (r->campo == ln::Campo::Cpf ? txtCPF : txtCNPJ)->setFocus();
        return;
    }
    fecharPainel();
    mostrar(ds);
}

void T_frmListaNegra::btnAlterarCadClick()
{
    if (!conferir(false))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma dados?"), QLatin1Char('Q'), {mbNao, mbSim}))
        return;
    ln::Entrada e;
    // The record is found by the id saved when the panel opened, not by the grid's current row.
    e.id = idAlterando_;
    e.nome = txtNome->text();
    // The date is read back from the disabled field, which btnAlterarClick filled in this same
    // format; the two formats must match or the date would come back invalid.
    e.data = QDate::fromString(txtData->text(), QStringLiteral("dd/MM/yyyy"));
    e.cpf = digitos(txtCPF);
    e.cnpj = digitos(txtCNPJ);
    e.observacao = txtObservacao->toPlainText();
    DataSet ds;
    if (!ui::comErroMostrado([&] {
            ln::alterar(_dm13().ConnecDm13, e);
            ds = ln::ativos(_dm13().ConnecDm13);
        }))
        return;
    fecharPainel();
    mostrar(ds);
}

void T_frmListaNegra::btnCancelarClick()
{
    fecharPainel();
}

void T_frmListaNegra::btnPesquisarClick()
{
    DataSet ds;
    // checkedId gives -1 when no button is checked; max turns that into 0, the search by name.
    const auto por = ln::Pesquisa(std::max(0, rgPesquisa->checkedId()));
    if (ui::comErroMostrado([&] { ds = ln::pesquisar(_dm13().ConnecDm13, por, txtPesquisa->text().trimmed()); }))
        mostrar(ds);
}
