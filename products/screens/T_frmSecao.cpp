/*
 * Lists the product sections and lets an authorised operator create, rename or delete them. The
 * grid is not filtered by cboFilial: that combo only decides the branch of a new section, while
 * rename and delete take their key, inc plus codigofilial, from the selected row. Changes go
 * through the secoes functions and are followed by abrirLista(), which rereads the list and
 * selects its first row. Names are typed in two panels under the grid, and opening one hides the
 * other.
 */
#include "products/screens/T_frmSecao.h"
#include "platform/ui/ErroAplicacao.h"

#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/DataSetModel.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/ui/SaidaDoCampo.h"
#include "products/ProdutosDados.h"
#include "products/Secoes.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds the name field used by both panels: at most 20 characters, always turned to upper case,
// whether typed, pasted or set by code.
QLineEdit* nomeSecao(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setMaxLength(20);
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
        // setText() emits textChanged again; the second pass finds the text already in upper case
        // and stops there. The cursor is saved because setText() moves it to the end: typing "a"
        // after the P of "PDARIA" gives position 2, which would otherwise jump to 7.
        if (t != t.toUpper()) {
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        }
    });
    return e;
}

} // namespace

T_frmSecao::T_frmSecao(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Seções de produtos"));
    setFocusColouring(true);
    resize(520, 420);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QFormLayout;
    cboFilial = new QComboBox(this);
    topo->addRow(QStringLiteral("Filial :"), cboFilial);
    raiz->addLayout(topo);
    DBGrid1 = new QTableView(this);
    ClientDataSetSecao = new DataSetModel(DBGrid1);
    ClientDataSetSecao->setColumns({{QStringLiteral("inc"), QStringLiteral("inc")},
                                    {QStringLiteral("secao"), QStringLiteral("secao")},
                                    {QStringLiteral("codigofilial"), QStringLiteral("codigofilial")}});
    DBGrid1->setModel(ClientDataSetSecao);
    ui::setupGrid(DBGrid1);
    // Column 1 is secao, going by the order given to setColumns().
    DBGrid1->setColumnWidth(1, 200);
    raiz->addWidget(DBGrid1, 1);

    // Builds one hidden panel and hands its field and buttons back through the reference
    // parameters, which are the form's own members. They are unset until this has run, so the
    // connections to the save buttons have to come later. The panel's close button hides just the
    // panel, not the window.
    auto painel = [this, raiz](const QString& titulo, const QString& rotulo, QLineEdit*& campo, QPushButton*& salvar,
                               QPushButton*& fechar) {
        auto* p = new QFrame(this);
        p->setFrameShape(QFrame::StyledPanel);
        auto* f = new QFormLayout(p);
        f->addRow(new QLabel(titulo, p));
        campo = nomeSecao(p);
        f->addRow(rotulo, campo);
        salvar = new QPushButton(QStringLiteral("&Salvar"), p);
        fechar = new QPushButton(QStringLiteral("&Fechar"), p);
        auto* l = new QHBoxLayout;
        l->addWidget(salvar);
        l->addWidget(fechar);
        f->addRow(l);
        connect(fechar, &QPushButton::clicked, p, &QWidget::hide);
        p->hide();
        raiz->addWidget(p);
        return p;
    };
    pnlCadastro = painel(QStringLiteral("Cadastro de seções"), QStringLiteral("Nome da Seção:"), txtNome, btSalvarNovo,
                         btFecharNovo);
    pnlAlteracao = painel(QStringLiteral("Alteração de seções"), QStringLiteral("Novo nome da seção:"), txtNovoNome,
                          btSalvarAlteracao, btFecharAlteracao);

    auto* linha = new QHBoxLayout;
    btAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    btNovo = new QPushButton(QStringLiteral("&Novo"), this);
    btExcluir = new QPushButton(QStringLiteral("E&xcluir"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {btAlterar, btNovo, btExcluir, btFechar})
        linha->addWidget(b);
    raiz->addLayout(linha);

    connect(btNovo, &QPushButton::clicked, this, &T_frmSecao::btNovoClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmSecao::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmSecao::btExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btSalvarNovo, &QPushButton::clicked, this, &T_frmSecao::btSalvarNovoClick);
    connect(btSalvarAlteracao, &QPushButton::clicked, this, &T_frmSecao::btSalvarAlteracaoClick);
    new ui::EntradaNoCampo(cboFilial, [this] { preencherFiliais(); });

    // A database error here is shown but does not stop the window from opening. If abrirLista()
    // throws, the branches are not loaded in this step either.
    try {
        abrirLista();
        preencherFiliais();
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
    }
    cboFilial->setEditText(glb_filial);
    // The combo entries read "code description", so the working branch is looked up by prefix.
    // With no match the selection made by preencherFiliais() stays.
    if (cboFilial->findText(glb_filial, Qt::MatchStartsWith) >= 0)
        cboFilial->setCurrentIndex(cboFilial->findText(glb_filial, Qt::MatchStartsWith));
}

// Reloads the branches while keeping the operator's choice. The code is taken as the first five
// characters of an entry, so "00001 CENTRO" gives "00001"; the entry format and the left(5) calls
// must change together.
void T_frmSecao::preencherFiliais()
{
    const QString atual = cboFilial->currentText().left(5);
    // The query runs before the combo is cleared, so an error thrown here leaves the old entries
    // in place.
    const DataSet ds = secoes::filiais(produtos::conexao());
    // Clearing and refilling would otherwise emit index changes for selections the operator did
    // not make.
    const QSignalBlocker b(cboFilial);
    cboFilial->clear();
    for (int i = 0; i < ds.recordCount(); ++i)
        cboFilial->addItem(ds.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                           ds.field(i, QStringLiteral("descricao")).asString());
    // Guarantees at least one entry, so the fallback to index 0 below is valid and a new section
    // gets a branch.
    if (cboFilial->count() == 0)
        cboFilial->addItem(glb_filial);
    const int i = cboFilial->findText(atual.isEmpty() ? glb_filial : atual, Qt::MatchStartsWith);
    cboFilial->setCurrentIndex(std::max(0, i));
}

// Selection is lost on a reload, so the first row is made current again. An empty list leaves no
// current row, which linhaAtual() reports as -1.
void T_frmSecao::abrirLista()
{
    ClientDataSetSecao->setDataSet(secoes::listar(produtos::conexao()));
    if (ClientDataSetSecao->rowCount() > 0)
        DBGrid1->setCurrentIndex(ClientDataSetSecao->index(0, 1));
}

// Row of the selection in the loaded data set, or -1. The comparison with rowCount() rejects an
// index beyond the loaded rows.
int T_frmSecao::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < ClientDataSetSecao->rowCount() ? i.row() : -1;
}

// Tells the operator about the refusal itself, so callers simply return. The save handlers do not
// ask again: their panels start hidden and are shown only after this check has passed.
bool T_frmSecao::autorizado()
{
    bool ok = false;
    ok = acesso::temDireito(QStringLiteral("estcad"));
    if (!ok)
        T_frmMensagens::Mensagem(QStringLiteral("Somente quem tem autorização para cadastrar produtos !"), u'C',
                                 {mbOk});
    return ok;
}

void T_frmSecao::btNovoClick()
{
    if (!autorizado())
        return;
    pnlAlteracao->hide();
    txtNome->clear();
    pnlCadastro->show();
    txtNome->setFocus();
}

void T_frmSecao::btAlterarClick()
{
    if (!autorizado())
        return;
    if (linhaAtual() < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhuma seção cadastrada !"), u'E', {mbOk});
        return;
    }
    pnlCadastro->hide();
    // Setting the text passes through the upper-case rule of nomeSecao(), so a name stored in
    // lower case appears here in capitals.
    txtNovoNome->setText(ClientDataSetSecao->dataSet().field(linhaAtual(), QStringLiteral("secao")).asString());
    pnlAlteracao->show();
    txtNovoNome->setFocus();
}

void T_frmSecao::btExcluirClick()
{
    if (!autorizado())
        return;
    const int l = linhaAtual();
    if (l < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhuma seção cadastrada!"), u'I', {mbOk});
        return;
    }
    // This reference points into the model, whose content abrirLista() replaces; read the row's
    // fields before that call, as done below.
    const DataSet& ds = ClientDataSetSecao->dataSet();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir a seção ") + ds.field(l, QStringLiteral("secao")).asString() +
                                      QStringLiteral(" ?"),
                                  u'Q', {mbSim, mbNao}))
        return;
    // When the deletion fails, abrirLista() is skipped and the grid keeps its rows and selection.
    try {
        secoes::apagar(produtos::conexao(), ds.field(l, QStringLiteral("inc")).asInteger(),
                       ds.field(l, QStringLiteral("codigofilial")).asString());
        abrirLista();
    } catch (const DbError& e) {
        ui::mostrarErroAplicacao(e);
    }
}

void T_frmSecao::btSalvarNovoClick()
{
    if (txtNome->text().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite o nome da seção !"), u'C', {mbOk});
        txtNome->setFocus();
        return;
    }
    try {
        secoes::incluir(produtos::conexao(), txtNome->text(), cboFilial->currentText().left(5));
        abrirLista();
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar cadastrar seção ! \r") + db::textoAoOperador(e), u'E',
                                 {mbOk});
        // The panel and the typed name stay as they are, so the operator can correct it and save
        // again.
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Seção Cadastrada !"), u'C', {mbOk});
    // The panel stays open with an empty field, ready for the next section; a rename closes its
    // panel instead.
    txtNome->clear();
    txtNome->setFocus();
}

void T_frmSecao::btSalvarAlteracaoClick()
{
    if (txtNovoNome->text().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite o nome da seção !"), u'C', {mbOk});
        txtNovoNome->setFocus();
        return;
    }
    const int l = linhaAtual();
    // Stays false when no row is selected, and takes the result of secoes::renomear otherwise, so
    // a call that ends without an exception but renames nothing still leads to the error message.
    bool alterou = false;
    try {
        if (l >= 0) {
            const DataSet& ds = ClientDataSetSecao->dataSet();
            alterou = secoes::renomear(produtos::conexao(), ds.field(l, QStringLiteral("inc")).asInteger(),
                                       ds.field(l, QStringLiteral("codigofilial")).asString(), txtNovoNome->text());
        }
        abrirLista();
    } catch (const DbError&) {
        alterou = false;
    }
    // A section removed meanwhile by another workstation is not reported as renamed.
    if (!alterou) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar alterar seção !"), u'E', {mbOk});
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Seção alterada !"), u'I', {mbOk});
    pnlAlteracao->hide();
}
