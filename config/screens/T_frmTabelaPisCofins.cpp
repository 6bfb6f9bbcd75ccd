/*
 * Shows the PIS/COFINS suspension codes in a grid and edits them in a panel below it that stays
 * hidden until needed. btFiltrarClick fills the shared list from the database and mostrarLista
 * puts it on the screen; the first activation, a finished load and a save all end in that same
 * display step. btCadastrarClick and btAlterarClick open the panel and write its title, and
 * btSalvarClick reads that title back to choose between inserting and updating. btCancelarClick
 * empties and hides the panel, and also closes a successful save.
 */
#include "config/screens/T_frmTabelaPisCofins.h"

#include "config/TabelasFiscais.h"
#include "config/screens/CargaTela.h"
#include "config/screens/Filtragem.h"
#include "core/DataModules.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// One list for the whole run of the program, created on first use. A new window therefore starts
// with the rows the last one left, until FormActivate replaces them.
DataSet& cdsPisCofins()
{
    static DataSet lista;
    return lista;
}

namespace {
// Reads and writes of this screen go through this one connection, so a save and the filter that
// follows it work on the same session.
Connection& conexaoPis()
{
    return _dm10().ConnecDm10;
}
} // namespace

T_frmTabelaPisCofins::T_frmTabelaPisCofins(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmTabelaPisCofins"));
    setWindowTitle(QStringLiteral("Tabela de cst pis/cofins"));
    resize(820, 560);
    setFocusColouring(true);
    auto* titulo = rotuloTitulo(QStringLiteral("Tabela de cst pis/cofins"), this);
    lblContador = new QLabel(QStringLiteral("0 Registros"), this);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("codigosuspensao"), QStringLiteral("Suspensão")},
                         {QStringLiteral("descricaoproduto"), QStringLiteral("DESCRIÇÃO CST")},
                         {QStringLiteral("cst"), QStringLiteral("CST")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, cdsPisCofins());
    // Wrapping and the fixed width of the description column belong together: mostrarLista sizes
    // each row to its contents, and the height depends on where the text breaks. Both are set
    // before the first call to it.
    DBGrid1->setWordWrap(true);
    DBGrid1->setColumnWidth(1, 520);

    // The order of the labels fixes the order of opcoes, so the indexes below must follow it: 0 is
    // Suspensão, 1 is Descrição, 2 is CST. Moving a label without its index would filter by the
    // wrong column.
    const config::Filtragem filtragem = config::criarFiltragem(
        this, {QStringLiteral("Suspensão"), QStringLiteral("Descrição "), QStringLiteral("CST")});
    rgFiltragem = filtragem.grupo;
    rbSuspensao = filtragem.opcoes[0];
    rbDescricao = filtragem.opcoes[1];
    rbCst = filtragem.opcoes[2];
    txtValor = filtragem.valor;
    btFiltrar = filtragem.botao;
    QHBoxLayout* filtro = filtragem.linha;

    pnlCadastro = new QFrame(this);
    pnlCadastro->setFrameShape(QFrame::StyledPanel);
    lblTitulo = new QLabel(pnlCadastro);
    txtCodigo = new QLineEdit(pnlCadastro);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setMaxLength(3);
    txtCodigo->setToolTip(QStringLiteral("Ex: 201"));
    txtCst = new QLineEdit(pnlCadastro);
    txtCst->setObjectName(QStringLiteral("txtCst"));
    // Room for three codes of two digits written without separators: 020405 is 02, 04 and 05, six
    // characters.
    txtCst->setMaxLength(6);
    txtCst->setToolTip(QStringLiteral("Ex: 020405, aplica-se ao CSTs 02, 04 e 05"));
    memDescricao = new QPlainTextEdit(pnlCadastro);
    memDescricao->setObjectName(QStringLiteral("memDescricao"));
    // Tab leaves the box for the next control and is not typed into the description.
    memDescricao->setTabChangesFocus(true);
    memDescricao->setMaximumHeight(80);
    btSalvar = new QPushButton(QStringLiteral("&Salvar"), pnlCadastro);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), pnlCadastro);
    auto* fc = new QFormLayout;
    fc->addRow(QStringLiteral("Código suspensão :"), txtCodigo);
    fc->addRow(QStringLiteral("CST :"), txtCst);
    fc->addRow(QStringLiteral("Descrição :"), memDescricao);
    auto* bc = new QHBoxLayout;
    bc->addStretch();
    bc->addWidget(btSalvar);
    bc->addWidget(btCancelar);
    auto* lc = new QVBoxLayout(pnlCadastro);
    lc->addWidget(lblTitulo);
    lc->addLayout(fc);
    lc->addLayout(bc);
    // The edit boxes and their two buttons are children of this frame, so hiding or showing it is
    // enough to close or open the whole editor.
    pnlCadastro->hide();

    btCadastrar = new QPushButton(QStringLiteral("&Cadastrar"), this);
    btAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btCadastrar);
    botoes->addWidget(btAlterar);
    botoes->addStretch();
    botoes->addWidget(btFechar);

    auto* tela = new QVBoxLayout(this);
    tela->addWidget(titulo);
    tela->addLayout(filtro);
    tela->addWidget(lblContador);
    tela->addWidget(DBGrid1, 1);
    tela->addWidget(pnlCadastro);
    tela->addLayout(botoes);
    pnlAguarde = new PainelAguarde(this);

    connect(btFiltrar, &QPushButton::clicked, this, &T_frmTabelaPisCofins::btFiltrarClick);
    connect(btCadastrar, &QPushButton::clicked, this, &T_frmTabelaPisCofins::btCadastrarClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmTabelaPisCofins::btAlterarClick);
    connect(btSalvar, &QPushButton::clicked, this, &T_frmTabelaPisCofins::btSalvarClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmTabelaPisCofins::btCancelarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Last, because it needs the model, the grid and the counter label to exist.
    mostrarLista();
}

// Brings grid and counter in line with the shared list and goes to the first row, whatever row was
// current before. An empty list skips the row selection but still writes the counter, as 0.
void T_frmTabelaPisCofins::mostrarLista()
{
    modelo_->setDataSet(cdsPisCofins());
    DBGrid1->resizeRowsToContents();
    if (cdsPisCofins().recordCount() > 0) {
        cdsPisCofins().setCurrentRow(0);
        DBGrid1->setCurrentIndex(modelo_->index(0, 0));
    }
    lblContador->setText(QString::number(cdsPisCofins().recordCount()) + QStringLiteral(" registros ."));
}

// Acts when the window gains activation, not when it loses it. The call is queued so that no
// message box opens inside the event; several may be queued before the first one runs, which is
// why FormActivate tests the flag again.
void T_frmTabelaPisCofins::changeEvent(QEvent* e)
{
    ui::Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !perguntouCarga_)
        QMetaObject::invokeMethod(this, &T_frmTabelaPisCofins::FormActivate, Qt::QueuedConnection);
}

void T_frmTabelaPisCofins::FormActivate()
{
    if (perguntouCarga_)
        return;
    // Set before the first box can open, because closing a box activates the window again. It also
    // stays set after a database error, so the check is not repeated in this window.
    perguntouCarga_ = true;
    try {
        // One row is enough to tell an empty table from a filled one, as no filter is applied. The
        // grid then holds at most that row until the operator filters.
        cdsPisCofins() = conexaoPis().select(QStringLiteral("select * from tabelacstpiscofins limit 1"));
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'I', {mbOk});
        return;
    }
    if (cdsPisCofins().isEmpty() &&
        T_frmMensagens::Mensagem(
            QStringLiteral("Tabela Pis/Cofins está vazia ! Pressione [SIM] para iniciar a carga da tabela. "), u'Q',
            {mbNao, mbSim})) {
        // After a load that succeeded the list is read again through the filter, which does its
        // own display; the return below therefore skips mostrarLista.
        if (carga::executar(pnlAguarde, config::scriptPisCofins()))
            btFiltrarClick();
        return;
    }
    mostrarLista();
}

// Replaces the shared list only once the query has succeeded; on an error the former rows stay in
// the list and in the grid. Suspensão is the fallback when neither of the other two options is
// checked.
void T_frmTabelaPisCofins::btFiltrarClick()
{
    const auto campo = rbDescricao->isChecked() ? config::FiltroPisCofins::Descricao
                       : rbCst->isChecked()     ? config::FiltroPisCofins::Cst
                                                : config::FiltroPisCofins::Suspensao;
    try {
        cdsPisCofins() = config::filtrarPisCofins(conexaoPis(), campo, txtValor->text());
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
        return;
    }
    mostrarLista();
}

// The title is more than a caption: btSalvarClick inserts unless it reads exactly "Alteração".
void T_frmTabelaPisCofins::btCadastrarClick()
{
    lblTitulo->setText(QStringLiteral("Cadastro"));
    pnlCadastro->show();
    txtCodigo->setFocus();
}

// Copies the current row of the shared list into the boxes. The id is not copied, so btSalvarClick
// takes it from the row that is current when saving.
void T_frmTabelaPisCofins::btAlterarClick()
{
    DataSet& l = cdsPisCofins();
    if (l.isEmpty())
        return;
    lblTitulo->setText(QStringLiteral("Alteração"));
    txtCodigo->setText(l.field(QStringLiteral("codigosuspensao")).asString());
    txtCst->setText(l.field(QStringLiteral("cst")).asString());
    memDescricao->setPlainText(l.field(QStringLiteral("descricaoproduto")).asString());
    pnlCadastro->show();
    txtCodigo->setFocus();
}

void T_frmTabelaPisCofins::btSalvarClick()
{
    const config::CodigoPisCofins r{txtCodigo->text(), txtCst->text(), memDescricao->toPlainText()};
    const auto [falta, caixa] = config::verificarPisCofins(r);
    if (!falta.isEmpty()) {
        T_frmMensagens::Mensagem(falta, u'C', {mbOk});
        // The index returned by verificarPisCofins picks the box to correct, so this array must
        // keep the order that function counts in: 0 code, 1 CST, 2 description. It is used only
        // when there is a message.
        QWidget* caixas[] = {txtCodigo, txtCst, memDescricao};
        caixas[caixa]->setFocus();
        return;
    }
    // Read now because btCancelarClick clears the title. The text must match the one set in
    // btAlterarClick, accents and capital included.
    const bool alteracao = lblTitulo->text() == QStringLiteral("Alteração");
    try {
        if (alteracao) {
            // A result of 0 means that no row was changed. The panel then stays open with the
            // typed values, as it does after a database error.
            if (config::alterarPisCofins(conexaoPis(), cdsPisCofins().field(QStringLiteral("id")).asInteger(), r) ==
                0) {
                T_frmMensagens::Mensagem(
                    QStringLiteral(
                        "O registro não foi encontrado: outro terminal pode tê-lo excluído.\rNada foi gravado."),
                    u'E', {mbOk});
                return;
            }
        } else {
            config::incluirPisCofins(conexaoPis(), r);
        }
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao gravar. Informe o erro abaixo ao suporte :\r") +
                                     db::textoAoOperador(e),
                                 u'E', {mbOk});
        return;
    }
    // Reads the list again so that the grid shows the saved row if the current filter matches it.
    // The success message uses r and alteracao, which no longer depend on the boxes.
    btFiltrarClick();
    if (alteracao)
        T_frmMensagens::Mensagem(QStringLiteral("  Suspensão ") + r.codigosuspensao +
                                     QStringLiteral(" Alterada com sucesso ! "),
                                 u'I', {mbOk});
    else
        T_frmMensagens::Mensagem(QStringLiteral("Cadastrado com sucesso !"), u'I', {mbOk});
    btCancelarClick();
}

// Used both to give up and to finish a save. Clearing the title also ends the alteration mode.
void T_frmTabelaPisCofins::btCancelarClick()
{
    lblTitulo->clear();
    txtCodigo->clear();
    txtCst->clear();
    memDescricao->clear();
    pnlCadastro->hide();
}
