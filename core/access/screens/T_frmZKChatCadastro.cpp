/*
 * Runs the modal register of chat users: a grid fed by one data set, and an entry group that is
 * opened to add a user. Adding checks the typed data, asks for confirmation, inserts and reloads
 * the grid; deleting and marking offline take the id of the grid's current row, ask, act and
 * reload. The grid works on the connection of _dm15(), while the branch list comes from the one of
 * _dm(). Database errors are caught in the handlers and shown as messages, so the form stays open
 * after a failure.
 */
#include "core/access/screens/T_frmZKChatCadastro.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/UsuariosChat.h"
#include "platform/db/DbError.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The kind letter goes unchanged to the message form; the callers here pass 'E' for errors and 'I'
// for refused input.
void aviso(const QString& texto, char tipo)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char(tipo), {mbOk});
}

// Callers go on only when this returns true, so it must stay a two-button question.
bool pergunta(const QString& texto)
{
    return T_frmMensagens::Mensagem(texto, QLatin1Char('Q'), {mbSim, mbNao});
}

QPushButton* botao(const QString& texto, QWidget* pai, const char* nome)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Push buttons in a QDialog are auto-default, so Enter in a text field could press one of
    // them; this turns that off.
    b->setAutoDefault(false);
    return b;
}

} // namespace

T_frmZKChatCadastro::T_frmZKChatCadastro(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmZKChatCadastro"));
    setWindowTitle(QStringLiteral("VO Rudavara - Cadastro de usuários do ZK Chat"));
    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo = new DataSetModel(this);
    // Only these three fields are displayed; the data set must also carry "id", which idAtual()
    // reads for deleting and marking offline.
    modelo->setColumns({{QStringLiteral("apelido"), QStringLiteral("Apelido"), {}},
                        {QStringLiteral("codigofilial"), QStringLiteral("Filial"), {}},
                        {QStringLiteral("status"), QStringLiteral("Status"), {}}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    esquerda->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    btnAdicionar = botao(QStringLiteral("Adicionar"), this, "btnAdicionar");
    btnExcluir = botao(QStringLiteral("Excluir"), this, "btnExcluir");
    btnSair = botao(QStringLiteral("Sair"), this, "btnSair");
    btnOff = botao(QStringLiteral("OFF"), this, "btnOff");
    for (QPushButton* b : {btnAdicionar, btnExcluir, btnSair, btnOff})
        botoes->addWidget(b);
    esquerda->addLayout(botoes);
    // A fixed width belongs to a widget, not to a layout, hence the wrapper. With side margins of
    // 11 pixels, for example, it gets 353 - 22 = 331.
    auto* painelEsquerdo = new QWidget(this);
    painelEsquerdo->setLayout(esquerda);
    // The grid's side fills the narrow window (353 pixels) exactly.
    painelEsquerdo->setFixedWidth(353 - raiz->contentsMargins().left() - raiz->contentsMargins().right());
    raiz->addWidget(painelEsquerdo);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* form = new QFormLayout(GroupBox1);
    edtApelido = new QLineEdit(GroupBox1);
    edtApelido->setObjectName(QStringLiteral("edtApelido"));
    edtApelido->setMaxLength(20);
    cbFilial = new QComboBox(GroupBox1);
    cbFilial->setObjectName(QStringLiteral("cbFilial"));
    edtSenha = new QLineEdit(GroupBox1);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtConfirmacao = new QLineEdit(GroupBox1);
    edtConfirmacao->setObjectName(QStringLiteral("edtConfirmacao"));
    edtConfirmacao->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Apelido"), edtApelido);
    form->addRow(QStringLiteral("Filial"), cbFilial);
    form->addRow(QStringLiteral("Senha"), edtSenha);
    form->addRow(QStringLiteral("Confirmação Senha"), edtConfirmacao);
    auto* ok = new QHBoxLayout;
    btnOK = botao(QStringLiteral("OK"), GroupBox1, "btnOK");
    btnCancelar = botao(QStringLiteral("Cancelar"), GroupBox1, "btnCancelar");
    ok->addWidget(btnOK);
    ok->addWidget(btnCancelar);
    form->addRow(ok);
    // The group starts visible but disabled; "Adicionar" must enable it before anything can be
    // typed.
    GroupBox1->setEnabled(false);
    raiz->addWidget(GroupBox1, 1);
    resize(788, 320);

    // The nickname is typed in capitals.
    ui::campoMaiusculo(edtApelido);
    // Lets eventFilter() see the combo gaining focus, which is when its branches are loaded.
    cbFilial->installEventFilter(this);
    connect(btnAdicionar, &QPushButton::clicked, this, &T_frmZKChatCadastro::btnAdicionarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_frmZKChatCadastro::btnExcluirClick);
    connect(btnOff, &QPushButton::clicked, this, &T_frmZKChatCadastro::btnOffClick);
    connect(btnSair, &QPushButton::clicked, this, [this] {
        _dm15().ConnecDm15.close();
        accept();
    });
    connect(btnOK, &QPushButton::clicked, this, &T_frmZKChatCadastro::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &T_frmZKChatCadastro::btnCancelarClick);
    Carregar();
}

void T_frmZKChatCadastro::abrir(QWidget* parent)
{
    T_frmZKChatCadastro f(parent);
    f.showModal();
}

bool T_frmZKChatCadastro::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still handed to the base class after the list is refilled, so the combo gets
    // its normal focus handling.
    if (watched == cbFilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        cbFilialEnter();
    return ui::Form::eventFilter(watched, event);
}

// If the query throws, the model is not replaced and the grid keeps the rows it had.
void T_frmZKChatCadastro::Carregar()
{
    try {
        modelo->setDataSet(acesso::listarUsuariosChat(_dm15().ConnecDm15));
    } catch (const DbError& e) {
        aviso(db::textoAoOperador(e), 'E');
    }
}

// Returns 0 when no row is current or the row lies past the data set; callers take 0 as "nothing
// selected" and do nothing.
qint64 T_frmZKChatCadastro::idAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= modelo->dataSet().recordCount())
        return 0;
    return modelo->dataSet().field(i.row(), QStringLiteral("id")).asString().toLongLong();
}

void T_frmZKChatCadastro::btnAdicionarClick()
{
    GroupBox1->setEnabled(true);
    GroupBox1->show();
    // Undoes the narrowing to 353 pixels done by fecharEntrada().
    resize(788, height());
    edtApelido->setFocus();
}

void T_frmZKChatCadastro::fecharEntrada()
{
    // The grid alone stays in view.
    GroupBox1->setEnabled(false);
    GroupBox1->hide();
    // Recomputes the layout now; otherwise the minimum width that still counts the hidden group
    // could stop the window from shrinking to 353.
    layout()->activate();
    resize(353, height());
}

// The fields are not cleared here, so text already typed is there again at the next "Adicionar".
void T_frmZKChatCadastro::btnCancelarClick()
{
    fecharEntrada();
}

void T_frmZKChatCadastro::cbFilialEnter()
{
    try {
        Connection& c = _dm().ConnecDm;
        const QStringList itens = acesso::filiaisUsuarioChat(c, glb_operador, glb_filial);
        c.close();
        // Cleared only after the query has succeeded, so an error leaves the former items. A
        // refill always returns to the first branch, dropping an earlier choice.
        cbFilial->clear();
        cbFilial->addItems(itens);
        if (!itens.isEmpty())
            cbFilial->setCurrentIndex(0);
    } catch (const DbError& e) {
        aviso(db::textoAoOperador(e), 'E');
    }
}

void T_frmZKChatCadastro::btnOKClick()
{
    acesso::NovoUsuarioChat u;
    u.apelido = edtApelido->text();
    u.filial = cbFilial->currentText();
    u.senha = edtSenha->text();
    u.confirmacao = edtConfirmacao->text();
    try {
        Connection& c = _dm15().ConnecDm15;
        const QStringList falhas = acesso::conferirUsuarioChat(c, u);
        // Every failure is shown, one message each; any of them ends the handler before the
        // confirmation question is asked.
        for (const QString& f : falhas)
            aviso(f, 'I');
        if (!falhas.isEmpty() || !pergunta(QStringLiteral("Confirma dados ?")))
            return;
        acesso::incluirUsuarioChat(c, u);
    } catch (const DbError& e) {
        aviso(db::textoAoOperador(e), 'E');
        // Leaves the group open with the typed data, so the operator can try again.
        return;
    }
    Carregar();
    edtApelido->clear();
    // Empties the branch list too; it is filled again when the focus next enters the combo.
    cbFilial->clear();
    edtSenha->clear();
    edtConfirmacao->clear();
    if (pergunta(QStringLiteral("Incluir mais ?")))
        edtApelido->setFocus();
    else
        fecharEntrada();
}

void T_frmZKChatCadastro::btnExcluirClick()
{
    const qint64 id = idAtual();
    if (id == 0 || !pergunta(QStringLiteral("Excluir apelido?")))
        return;
    try {
        // A false result means the id matched no user, for instance a row that went away after the
        // grid was loaded.
        if (!acesso::excluirUsuarioChat(_dm15().ConnecDm15, id))
            aviso(QStringLiteral("Usuário não encontrado: a lista será atualizada."), 'E');
    } catch (const DbError& e) {
        aviso(db::textoAoOperador(e), 'E');
    }
    // Reloads after a failure as well, so the grid shows what the table holds now.
    Carregar();
}

// Follows the same path as btnExcluirClick(): id of the current row, question, action, reload
// whatever the outcome.
void T_frmZKChatCadastro::btnOffClick()
{
    const qint64 id = idAtual();
    if (id == 0 || !pergunta(QStringLiteral("Definir como offline?")))
        return;
    try {
        if (!acesso::definirUsuarioChatOffline(_dm15().ConnecDm15, id))
            aviso(QStringLiteral("Usuário não encontrado: a lista será atualizada."), 'E');
    } catch (const DbError& e) {
        aviso(db::textoAoOperador(e), 'E');
    }
    Carregar();
}
