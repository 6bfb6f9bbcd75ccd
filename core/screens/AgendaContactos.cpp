/*
 * A phone book: a list that is searched while typing, a panel with the details of one contact, and
 * two entry windows that share their fields and checks. The list gets its rows from the database
 * through one search routine, which runs again after an insertion, a change or a deletion. The
 * entry windows collect the fields into a contact record and leave the saving to the derived
 * class, which inserts or updates. The change window takes its record from the list's current row
 * and hands the key back with it, so it depends on the list that opened it. After searching,
 * saving or leaving the list, the shared connection is closed.
 */
#include "core/screens/AgendaContactos.h"

#include "core/DataModules.h"
#include "core/Relogio.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ModalHook.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shared by the buttons and the double click, so that they refuse in the same words when there is
// no contact to act on.
const char* const kSelecione = "Selecione um cliente primeiro!";

// In the mask a 0 is a digit that may be left out, so the field may stay empty or partly filled.
// Eleven digits such as 01133334444 show as (011) 3333-4444. text() returns the punctuation too,
// which is why contato() reduces the phones to digits.
QLineEdit* campoTelefone(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setInputMask(QStringLiteral("(000) 0000-0000;_"));
    return e;
}

} // namespace

// Shows a plain notice with an OK button. It goes through ui::execModal, as the deletion question
// does, and not through the box's own exec().
void avisoContatos(QWidget* pai, const QString& texto)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("TOLV.net"), texto, QMessageBox::Ok, pai);
    ui::execModal(box);
}

// Builds the window from top to bottom and connects the signals last, so setting up the fields
// cannot start a search before the grid and its model exist.
TFrmAgendaContactos::TFrmAgendaContactos(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmAgendaContactos"));
    setWindowTitle(QStringLiteral("Agenda telefônica"));
    auto* root = new QVBoxLayout(this);

    auto* ferramentas = new QHBoxLayout();
    btnNovo = new QPushButton(QStringLiteral("Novo contato"), this);
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    for (QPushButton* b : {btnNovo, btnAlterar, btnVisualizar, btnExcluir, btnSair})
        ferramentas->addWidget(b);
    ferramentas->addStretch();
    root->addLayout(ferramentas);

    auto* busca = new QHBoxLayout();
    busca->addWidget(new QLabel(QStringLiteral("Nome"), this));
    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setStyleSheet(QStringLiteral("background: rgb(255,255,0);"));
    ui::campoMaiusculo(edNome);
    btnBuscar = new QPushButton(QStringLiteral("Buscar"), this);
    busca->addWidget(edNome, 1);
    busca->addWidget(btnBuscar);
    root->addLayout(busca);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo = new DataSetModel(this);
    // Each entry pairs a field of the search result with its heading. The key "inc" is not shown,
    // but atual() still reads it from the same data set.
    modelo->setColumns({{QStringLiteral("nome"), QStringLiteral("Nome do contato"), QString()},
                        {QStringLiteral("telefone"), QStringLiteral("Telefone"), QString()},
                        {QStringLiteral("telefoneComercial"), QStringLiteral("Telefone comercial"), QString()},
                        {QStringLiteral("Celular"), QStringLiteral("Celular"), QString()},
                        {QStringLiteral("email"), QStringLiteral("e-mail"), QString()},
                        {QStringLiteral("codigofilial"), QStringLiteral("Filial"), QString()},
                        {QStringLiteral("informacoes"), QStringLiteral("Informacoes"), QString()},
                        {QStringLiteral("data"), QStringLiteral("Data"), QString()}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    root->addWidget(DBGrid1, 1);

    pnlDetalhes = new QFrame(this);
    pnlDetalhes->setObjectName(QStringLiteral("pnlDetalhes"));
    pnlDetalhes->setFrameShape(QFrame::StyledPanel);
    auto* det = new QFormLayout(pnlDetalhes);
    lblNome = new QLabel(pnlDetalhes);
    lblTelComercial = new QLabel(pnlDetalhes);
    lblTelefone = new QLabel(pnlDetalhes);
    lblCelular = new QLabel(pnlDetalhes);
    lblEmail = new QLabel(pnlDetalhes);
    lblInformacoes = new QLabel(pnlDetalhes);
    lblInformacoes->setWordWrap(true);
    QFont f = lblNome->font();
    f.setBold(true);
    lblNome->setFont(f);
    det->addRow(lblNome);
    det->addRow(QStringLiteral("Teleone Comercial:"), lblTelComercial);
    det->addRow(QStringLiteral("Telefone particular:"), lblTelefone);
    det->addRow(QStringLiteral("Celular:"), lblCelular);
    det->addRow(QStringLiteral("E-mail:"), lblEmail);
    det->addRow(QStringLiteral("Infomações"), lblInformacoes);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), pnlDetalhes);
    det->addRow(btnFechar);
    // The details take no room until btnVisualizarClick fills and shows them.
    pnlDetalhes->hide();
    root->addWidget(pnlDetalhes);

    // In a dialog Qt lets an auto-default button answer Enter pressed in another field, which
    // would open an entry window from the search box. This must come after the last button is
    // created, since it covers just those that exist by now.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // Each change of the text runs the search again; the button repeats it for the same text.
    connect(edNome, &QLineEdit::textChanged, this, &TFrmAgendaContactos::Buscar);
    connect(btnBuscar, &QPushButton::clicked, this, &TFrmAgendaContactos::Buscar);
    connect(btnNovo, &QPushButton::clicked, this, &TFrmAgendaContactos::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFrmAgendaContactos::btnAlterarClick);
    connect(btnVisualizar, &QPushButton::clicked, this, &TFrmAgendaContactos::btnVisualizarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmAgendaContactos::btnExcluirClick);
    connect(btnSair, &QPushButton::clicked, this, &TFrmAgendaContactos::btnSairClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmAgendaContactos::btnFecharClick);
    // atual() gives an empty name when there is no current row, so the double click warns in that
    // case instead of opening an empty panel.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (atual().nome.isEmpty())
            avisoContatos(this, QLatin1String(kSelecione));
        else
            btnVisualizarClick();
    });
    resize(820, 480);
}

// Fills the list when the window first appears, with whatever the name box holds.
void TFrmAgendaContactos::primeiraExibicao()
{
    Buscar();
}

// The first Escape closes just the open details. With the panel hidden the key goes on to the base
// form.
void TFrmAgendaContactos::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && pnlDetalhes->isVisible()) {
        btnFecharClick();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// Reloads the list for the text in the name box. The model holds the result, so the connection can
// be closed before the rows are used. The focus returns to the name box, so typing can go on after
// a button or an entry window was used.
void TFrmAgendaContactos::Buscar()
{
    modelo->setDataSet(contatos::buscar(_dm().ConnecDm, edNome->text()));
    _dm().ConnecDm.close();
    // Selecting the first row also makes it the current one, which is what atual() reads. The row
    // chosen before a reload is therefore not kept.
    if (modelo->rowCount() > 0)
        DBGrid1->selectRow(0);
    edNome->setFocus();
}

// Copies the current row into a record. With an empty list or no current row it returns a default
// record, so callers check first. Rows of the model and of its data set have the same numbers, so
// the index is used on both.
contatos::Contato TFrmAgendaContactos::atual() const
{
    contatos::Contato k;
    const QModelIndex i = DBGrid1->currentIndex();
    if (modelo->rowCount() == 0 || !i.isValid())
        return k;
    const DataSet& d = modelo->dataSet();
    auto campo = [&](const char* nome) { return d.field(i.row(), QLatin1String(nome)).asString(); };
    // The key by which btnExcluirClick deletes; the change window carries it along to its save.
    k.inc = d.field(i.row(), QStringLiteral("inc")).asInteger();
    k.nome = campo("nome");
    k.telefoneComercial = campo("telefoneComercial");
    k.telefone = campo("telefone");
    k.celular = campo("Celular");
    k.email = campo("email");
    k.informacoes = campo("informacoes");
    return k;
}

// The entry window does not refresh the list itself, so it is done here, also when the entry was
// given up.
void TFrmAgendaContactos::btnNovoClick()
{
    TFrmCadContatos f(this, this);
    f.showModal();
    Buscar();
}

// No search follows here, unlike after a new contact, because TFrmAltcontato::gravar reloads the
// list itself when it saves. A cancelled change leaves the list and its current row alone.
void TFrmAgendaContactos::btnAlterarClick()
{
    if (modelo->rowCount() == 0) {
        avisoContatos(this, QLatin1String(kSelecione));
        return;
    }
    TFrmAltcontato f(this, this);
    f.showModal();
}

void TFrmAgendaContactos::btnVisualizarClick()
{
    if (modelo->rowCount() == 0) {
        avisoContatos(this, QLatin1String(kSelecione));
        return;
    }
    const contatos::Contato k = atual();
    lblNome->setText(k.nome);
    lblTelComercial->setText(k.telefoneComercial);
    lblTelefone->setText(k.telefone);
    lblCelular->setText(k.celular);
    lblEmail->setText(k.email);
    lblInformacoes->setText(k.informacoes);
    pnlDetalhes->show();
}

void TFrmAgendaContactos::btnFecharClick()
{
    pnlDetalhes->hide();
}

void TFrmAgendaContactos::btnExcluirClick()
{
    if (modelo->rowCount() == 0) {
        avisoContatos(this, QLatin1String(kSelecione));
        return;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmação"),
                    QStringLiteral("Deseja realmente excluir o contato?"), QMessageBox::Yes | QMessageBox::No, this);
    // Whatever is not an explicit Yes, including closing the box, keeps the contact.
    if (ui::execModal(box) != QMessageBox::Yes)
        return;
    contatos::excluir(_dm().ConnecDm, atual().inc);
    Buscar();
}

void TFrmAgendaContactos::btnSairClick()
{
    _dm().ConnecDm.close();
    accept();
}

// Common part of the new and change windows: fields, check and buttons. The list may be null, so
// it is tested before each use; the derived class supplies the title and the saving.
FormContato::FormContato(TFrmAgendaContactos* lista, QWidget* parent) : ui::Form(parent), lista_(lista)
{
    auto* root = new QVBoxLayout(this);
    auto* campos = new QFormLayout();
    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setMaxLength(90);
    ui::campoMaiusculo(edNome);
    edTelComercial = campoTelefone(this, "edTelComercial");
    edTelefone = campoTelefone(this, "edTelefone");
    edCelular = campoTelefone(this, "edCelular");
    edEmail = new QLineEdit(this);
    edEmail->setObjectName(QStringLiteral("edEmail"));
    edEmail->setMaxLength(180);
    mmInformacoes = new QPlainTextEdit(this);
    mmInformacoes->setObjectName(QStringLiteral("mmInformacoes"));
    // A plain text edit turns Enter into a new line, so the key has to be caught before the edit
    // sees it; eventFilter does that.
    mmInformacoes->installEventFilter(this);
    campos->addRow(QStringLiteral("Nome"), edNome);
    campos->addRow(QStringLiteral("Telefone comercial"), edTelComercial);
    campos->addRow(QStringLiteral("Telefone"), edTelefone);
    campos->addRow(QStringLiteral("Celular"), edCelular);
    campos->addRow(QStringLiteral("E-mail"), edEmail);
    campos->addRow(QStringLiteral("Informações"), mmInformacoes);
    root->addLayout(campos);
    auto* botoes = new QHBoxLayout();
    botoes->addStretch();
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton* b : {btnConfirmar, btnFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    root->addLayout(botoes);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &FormContato::btnFecharClick);
    resize(480, 360);
}

// Collects the fields into a record. inc_ is what preencher() stored, so a change reaches the row
// it was loaded from. The phones lose their mask: (011) 3333-4444 becomes 01133334444, and an
// empty field gives an empty text.
contatos::Contato FormContato::contato() const
{
    contatos::Contato k;
    k.inc = inc_;
    k.nome = edNome->text();
    k.telefoneComercial = contatos::digitos(edTelComercial->text());
    k.telefone = contatos::digitos(edTelefone->text());
    k.celular = contatos::digitos(edCelular->text());
    k.email = edEmail->text();
    k.informacoes = mmInformacoes->toPlainText();
    return k;
}

// The counterpart of contato(): it remembers the key and fills the fields. The phone fields put
// the mask back around the digits.
void FormContato::preencher(const contatos::Contato& k)
{
    inc_ = k.inc;
    edNome->setText(k.nome);
    edTelComercial->setText(k.telefoneComercial);
    edTelefone->setText(k.telefone);
    edCelular->setText(k.celular);
    edEmail->setText(k.email);
    mmInformacoes->setPlainText(k.informacoes);
}

// Saves through the derived class and closes the window. A name that is empty or just blanks is
// refused; the window then stays open with the focus on the name and the result is false.
bool FormContato::btnConfirmarClick()
{
    const contatos::Contato k = contato();
    if (k.nome.trimmed().isEmpty()) {
        avisoContatos(this, QStringLiteral("Preencha o campo nome"));
        edNome->setFocus();
        return false;
    }
    // Must come before accept(), since the derived classes show their notice over this window
    // while it is still open.
    gravar(k);
    accept();
    return true;
}

void FormContato::btnFecharClick()
{
    reject();
    if (lista_)
        lista_->edNome->setFocus();
}

// Makes Enter in the notes move to the next field, as the main key or on the keypad. Returning
// true stops the key there, so no line break is added; other events take the normal way.
bool FormContato::eventFilter(QObject* watched, QEvent* event)
{
    // Enter leaves the notes too.
    if (watched == mmInformacoes && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

TFrmCadContatos::TFrmCadContatos(TFrmAgendaContactos* lista, QWidget* parent) : FormContato(lista, parent)
{
    setObjectName(QStringLiteral("FrmCadContatos"));
    setWindowTitle(QStringLiteral("Cadastro de  contatos"));
}

// Stores the contact with the current day from relogio, then tells the user. The list is reloaded
// by the caller once this window closes.
void TFrmCadContatos::gravar(const contatos::Contato& k)
{
    contatos::incluir(_dm().ConnecDm, k, relogio::hoje());
    _dm().ConnecDm.close();
    avisoContatos(this, QStringLiteral("Novo contato adicionado!"));
}

TFrmAltcontato::TFrmAltcontato(TFrmAgendaContactos* lista, QWidget* parent) : FormContato(lista, parent)
{
    setObjectName(QStringLiteral("FrmAltcontato"));
    setWindowTitle(QStringLiteral("Alteração de contatos"));
}

// Loads the list's current row when the window first appears. The key comes with it, and gravar
// needs it to update the right contact.
void TFrmAltcontato::primeiraExibicao()
{
    if (lista_)
        preencher(lista_->atual());
}

void TFrmAltcontato::gravar(const contatos::Contato& k)
{
    contatos::alterar(_dm().ConnecDm, k);
    _dm().ConnecDm.close();
    // Reloaded before the notice, so the list behind already shows the change while the message is
    // open.
    if (lista_)
        lista_->Buscar();
    avisoContatos(this, QStringLiteral("Cadastro alterado !"));
}
