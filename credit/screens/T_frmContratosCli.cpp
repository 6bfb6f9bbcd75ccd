/*
 * Maintains the contract templates: a grid lists them and a panel below it creates or edits one.
 * The form switches between two states, browsing with the grid and its buttons, and editing with
 * the panel open, the grid disabled and those buttons hidden. abrirPainel enters the editing state
 * and btCancelaCadClick leaves it. Rows are read from lista_, the data set behind the grid, and
 * carregar reloads it after each successful insert, change or deletion. During a change,
 * incAlterando_ keeps the key of the record being edited.
 */
#include "credit/screens/T_frmContratosCli.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "credit/Contratos.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ct = credito::contratos;

namespace {

// The Texto column shows a mark instead of the text.
class ModeloContratos : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    // Only the displayed text is replaced; other roles and the data set keep the real content.
    // Column 2 is the position of texto in the setColumns call, and DBGrid1CellClick tests the
    // same number, so reordering the columns means changing all three places.
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (i.column() == 2 && role == Qt::DisplayRole)
            return QStringLiteral("[ver]");
        return DataSetModel::data(i, role);
    }
};

} // namespace

// Builds both states at once, with the editing panel hidden. The list is not read here but in
// FormShow.
T_frmContratosCli::T_frmContratosCli(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmContratosCli"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Manutenção de Contratos de Clientes"), this));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new ModeloContratos(this);
    model_->setColumns({{QStringLiteral("inc"), QStringLiteral("ID")},
                        {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                        {QStringLiteral("texto"), QStringLiteral("Texto")}});
    DBGrid1->setModel(model_);
    ui::setupGrid(DBGrid1, lista_);
    raiz->addWidget(DBGrid1, 1);

    pnlDados = new QGroupBox(this);
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    auto* ed = new QFormLayout(pnlDados);
    txtDesc = campoNomeado(pnlDados, "txtDesc", 40);
    ed->addRow(QStringLiteral("Descrição:"), txtDesc);
    txtTitulo = campoNomeado(pnlDados, "txtTitulo", 100);
    ed->addRow(QStringLiteral("Título:"), txtTitulo);
    txtcliente = campoNomeado(pnlDados, "txtcliente", 30);
    ui::campoMaiusculo(txtcliente);
    ed->addRow(QStringLiteral("Denominação do cliente:"), txtcliente);
    txtempresa = campoNomeado(pnlDados, "txtempresa", 30);
    ui::campoMaiusculo(txtempresa);
    ed->addRow(QStringLiteral("Denominação da empresa:"), txtempresa);
    texto = new QPlainTextEdit(pnlDados);
    texto->setObjectName(QStringLiteral("texto"));
    // Tab moves on to the next field instead of inserting a tab character, so the panel can be
    // walked through by keyboard and the clauses get no tabs from that key.
    texto->setTabChangesFocus(true);
    ed->addRow(QStringLiteral("Cláusulas:"), texto);
    textoCabecalho = new QPlainTextEdit(pnlDados);
    textoCabecalho->setObjectName(QStringLiteral("textoCabecalho"));
    textoCabecalho->setTabChangesFocus(true);
    textoCabecalho->setMaximumHeight(90);
    ed->addRow(QStringLiteral("Rodapé :\n(Cláusulas)"), textoCabecalho);
    auto* bp = new QHBoxLayout;
    // Salvar inserts and Alterar updates. Both are created here, and abrirPainel shows just one of
    // them.
    btSalvar = botaoNomeado(pnlDados, "btSalvar", QStringLiteral("&Salvar"));
    btAlterarCont = botaoNomeado(pnlDados, "btAlterarCont", QStringLiteral("&Alterar"));
    btPreencher = botaoNomeado(pnlDados, "btPreencher", QStringLiteral("&Preencher"));
    btCancelaCad = botaoNomeado(pnlDados, "btCancelaCad", QStringLiteral("&Cancelar"));
    for (QPushButton* b : {btSalvar, btAlterarCont, btPreencher, btCancelaCad})
        bp->addWidget(b);
    ed->addRow(bp);
    pnlDados->hide();
    raiz->addWidget(pnlDados, 2);

    // The browsing buttons share a container so that abrirPainel and btCancelaCadClick can hide or
    // show them in one call.
    pnlBotoes = new QWidget(this);
    auto* botoes = new QHBoxLayout(pnlBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    btNovo = botaoNomeado(pnlBotoes, "btNovo", QStringLiteral("&Novo"));
    btAlterar = botaoNomeado(pnlBotoes, "btAlterar", QStringLiteral("&Alterar"));
    btExcluir = botaoNomeado(pnlBotoes, "btExcluir", QStringLiteral("E&xcluir"));
    btFechar = botaoNomeado(pnlBotoes, "btFechar", QStringLiteral("&Fechar"));
    for (QPushButton* b : {btNovo, btAlterar, btExcluir, btFechar})
        botoes->addWidget(b);
    raiz->addWidget(pnlBotoes);

    connect(btNovo, &QPushButton::clicked, this, [this] { btNovoClick(); });
    connect(btAlterar, &QPushButton::clicked, this, [this] { btAlterarClick(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { btExcluirClick(); });
    connect(btSalvar, &QPushButton::clicked, this, [this] { btSalvarClick(); });
    connect(btAlterarCont, &QPushButton::clicked, this, [this] { btAlterarContClick(); });
    connect(btCancelaCad, &QPushButton::clicked, this, [this] { btCancelaCadClick(); });
    connect(btPreencher, &QPushButton::clicked, this, [this] { btPreencherClick(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { DBGrid1CellClick(i.column()); });
    resize(760, 620);
}

// Without the right rotcontratos the three changing buttons are disabled, while the list and the
// view of a template's text remain available.
void T_frmContratosCli::FormShow()
{
    carregar();
    const bool pode = acesso::temDireito(QStringLiteral("rotcontratos"));
    for (QPushButton* b : {btNovo, btAlterar, btExcluir})
        b->setEnabled(pode);
    DBGrid1->setFocus();
}

// Rereads the templates and puts the cursor on the last row: with 5 templates that is row 4. When
// the query fails, the old list and cursor stay.
void T_frmContratosCli::carregar()
{
    DataSet ds;
    if (!ui::comErroMostrado([&] { ds = ct::modelos(_dm9().ConnecDm9); }))
        return;
    lista_ = ds;
    model_->setDataSet(lista_);
    if (lista_.recordCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(lista_.recordCount() - 1, 0));
}

// Gives the cursor row, or -1 when there is none. An empty grid has an invalid current index whose
// row is already -1, and the upper test keeps the row inside lista_.
int T_frmContratosCli::linhaAtual() const
{
    const int r = DBGrid1->currentIndex().row();
    return r >= 0 && r < lista_.recordCount() ? r : -1;
}

// Enters the editing state. The flag novo picks the confirming button, and with it whether the
// panel ends in an insert or an update. The fields must be filled by the caller, as this method
// leaves their content alone.
void T_frmContratosCli::abrirPainel(const QString& titulo, bool novo)
{
    pnlDados->setTitle(titulo);
    btSalvar->setVisible(novo);
    btAlterarCont->setVisible(!novo);
    pnlBotoes->hide();
    // With the grid disabled the operator cannot move to another row or open a text while the
    // panel holds a template.
    DBGrid1->setEnabled(false);
    pnlDados->show();
    txtDesc->setFocus();
}

// The fields are cleared first because hiding the panel does not empty them: they would still hold
// the template last edited or cancelled.
void T_frmContratosCli::btNovoClick()
{
    for (QLineEdit* e : {txtDesc, txtTitulo, txtcliente, txtempresa})
        e->clear();
    texto->clear();
    textoCabecalho->clear();
    abrirPainel(QStringLiteral("Novo contrato"), true);
}

// Fills the panel from the row already loaded, without another query, so it shows the template as
// it was at the last carregar.
void T_frmContratosCli::btAlterarClick()
{
    const int r = linhaAtual();
    if (r < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum contrato cadastrado!"), QLatin1Char('C'), {mbOk});
        return;
    }
    const ct::Modelo m = ct::daLinha(lista_, r);
    // The key is kept apart from the cursor, and btAlterarContClick writes to this record.
    incAlterando_ = m.inc;
    txtDesc->setText(m.descricao);
    txtTitulo->setText(m.cabecalho);
    txtcliente->setText(m.denominacaocliente);
    txtempresa->setText(m.denominacaoempresa);
    texto->setPlainText(m.texto);
    textoCabecalho->setPlainText(m.clausulacabecalho);
    abrirPainel(QStringLiteral("Alterando contrato"), false);
}

namespace {

// Collects the panel into a template, with the texts as typed and not trimmed. The names cross
// over: txtTitulo goes to cabecalho, while textoCabecalho goes to clausulacabecalho. The key inc
// is left for the caller, since only a change has one.
ct::Modelo doFormulario(const T_frmContratosCli& f)
{
    ct::Modelo m;
    m.descricao = f.txtDesc->text();
    m.cabecalho = f.txtTitulo->text();
    m.denominacaocliente = f.txtcliente->text();
    m.denominacaoempresa = f.txtempresa->text();
    m.texto = f.texto->toPlainText();
    m.clausulacabecalho = f.textoCabecalho->toPlainText();
    return m;
}

} // namespace

// Inserts the panel's content as a new template of the current branch. A description of blanks
// alone is refused; the trim serves that test only, and the stored text keeps its spaces.
void T_frmContratosCli::btSalvarClick()
{
    if (txtDesc->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("É necessário uma descrição para identificar o contrato !"),
                                 QLatin1Char('C'), {mbOk});
        txtDesc->setFocus();
        return;
    }
    const ct::Modelo m = doFormulario(*this);
    // On failure the method returns before anything is cleared, so the operator can try again
    // without retyping the clauses.
    if (!ui::comErroMostrado([&] { ct::incluir(_dm9().ConnecDm9, glb_filial, m); }))
        return;
    carregar();
    T_frmMensagens::Mensagem(QStringLiteral("Contrato '") + m.descricao + QStringLiteral("'cadastrado!"),
                             QLatin1Char('I'), {mbOk});
    // The panel stays open for the next template; the designations are kept.
    txtDesc->clear();
    texto->clear();
    txtTitulo->clear();
    textoCabecalho->clear();
    txtDesc->setFocus();
}

// Updates the record chosen in btAlterarClick. Unlike an insert, success closes the panel, because
// the key belongs to that one template.
void T_frmContratosCli::btAlterarContClick()
{
    if (txtDesc->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("É necessário uma descrição para identificar o contrato !"),
                                 QLatin1Char('C'), {mbOk});
        txtDesc->setFocus();
        return;
    }
    ct::Modelo m = doFormulario(*this);
    // doFormulario does not fill in the key, so it has to be set before alterar is called.
    m.inc = incAlterando_;
    if (!ui::comErroMostrado([&] { ct::alterar(_dm9().ConnecDm9, m); }))
        return;
    carregar();
    T_frmMensagens::Mensagem(QStringLiteral("Contrato '") + m.descricao + QStringLiteral("' alterado!"),
                             QLatin1Char('I'), {mbOk});
    btCancelaCadClick();
}

// Asks before deleting and names the template in the question. The list is reloaded only after a
// successful deletion, which puts the cursor on the last remaining row.
void T_frmContratosCli::btExcluirClick()
{
    const int r = linhaAtual();
    if (r < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum contrato cadastrado!"), QLatin1Char('I'), {mbOk});
        return;
    }
    // The template is copied out of the row once, so the question and the deletion refer to the
    // same record.
    const ct::Modelo m = ct::daLinha(lista_, r);
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir o contrato '") + m.descricao + QStringLiteral("' ?"),
                                  QLatin1Char('Q'), {mbNao, mbSim}))
        return;
    if (ui::comErroMostrado([&] { ct::excluir(_dm9().ConnecDm9, m.inc); }))
        carregar();
}

// Returns to browsing, both for the Cancelar button and at the end of a successful change. Nothing
// is written here; text typed but not saved is replaced the next time btNovoClick or
// btAlterarClick fills the panel.
void T_frmContratosCli::btCancelaCadClick()
{
    pnlDados->hide();
    pnlBotoes->show();
    DBGrid1->setEnabled(true);
    DBGrid1->setFocus();
}

// Overwrites all six fields with the standard template, in the panel only: nothing is stored until
// Salvar or Alterar is pressed. incAlterando_ is not touched, so standard text filled in during a
// change still goes to the record being edited.
void T_frmContratosCli::btPreencherClick()
{
    if (!T_frmMensagens::Mensagem(
            QStringLiteral("Deseja preencher os campos do formulário com os dados padões de um contrato ?"),
            QLatin1Char('C'), {mbOk}))
        return;
    const ct::Modelo m = ct::modeloPadrao();
    txtDesc->setText(m.descricao);
    txtTitulo->setText(m.cabecalho);
    txtcliente->setText(m.denominacaocliente);
    txtempresa->setText(m.denominacaoempresa);
    texto->setPlainText(m.texto);
    textoCabecalho->setPlainText(m.clausulacabecalho);
}

// Opens the full text read-only, but only for a click in the Texto column on a valid row; clicks
// elsewhere just move the cursor.
void T_frmContratosCli::DBGrid1CellClick(int coluna)
{
    const int r = linhaAtual();
    if (coluna != 2 || r < 0)
        return;
    // The dialog lives on the stack and owns its layout and memo, so they are destroyed when the
    // method returns after the modal run.
    QDialog v(this);
    v.setObjectName(QStringLiteral("VisualizandoContrato"));
    v.setWindowTitle(QStringLiteral("Visualizando Contrato"));
    v.setSizeGripEnabled(true);
    auto* l = new QVBoxLayout(&v);
    auto* memo = new QPlainTextEdit(&v);
    memo->setReadOnly(true);
    // Read from lista_ and not from the model, whose display text for this column is just "[ver]".
    memo->setPlainText(lista_.field(r, QStringLiteral("texto")).asString());
    l->addWidget(memo);
    // Size and position follow the form: at 760 by 620 with x at 300, the dialog becomes 750 by
    // 610 and is placed at x 250.
    v.resize(width() - 10, height() - 10);
    v.move(x() - 50, y());
    ui::execModal(v);
}
