/*
 * Maintains the letter templates: a grid lists them, and a panel in the same window serves both
 * for adding and for changing one. Which of the two save buttons is visible decides what the panel
 * does. The grid's data set is the source for the editing fields, the text viewer and the number
 * of the template to change or delete, so each write is followed by recarregar. Row-based actions
 * go through linhaAtual, which reports an empty list as -1.
 */
#include "customers/screens/T_frmMalaDireta.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "customers/Cartas.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

using namespace clientes;

namespace {

// Must match the position of "texto" in the setColumns call of the constructor; both the icon and
// the click that opens the viewer depend on it.
constexpr int ColunaTexto = 2;

// The template list: the text column shows an icon instead of the text.
class ModeloModelos : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    // Only the display and decoration roles are replaced, which keeps a long letter out of its
    // cell; other roles go to the base class. The data set still holds the full text, and
    // DBGrid1CellClick reads it from there.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == ColunaTexto) {
            if (role == Qt::DisplayRole)
                return QString();
            if (role == Qt::DecorationRole)
                return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        }
        return DataSetModel::data(index, role);
    }
};

} // namespace

T_frmMalaDireta::T_frmMalaDireta(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmMalaDireta"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    resize(640, 480);
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QFrame(this);
    faixa->setStyleSheet(QStringLiteral("background:white;"));
    auto* lf = new QHBoxLayout(faixa);
    lf->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Manutenção de Cartas para Mala Direta"), faixa));
    raiz->addWidget(faixa);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new ModeloModelos(this);
    modelo_->setColumns({{QStringLiteral("inc"), QStringLiteral("Nº")},
                         {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                         {QStringLiteral("texto"), QStringLiteral("Texto")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    raiz->addWidget(DBGrid1, 1);

    pnlCadastro = new QFrame(this);
    pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    pnlCadastro->setFrameShape(QFrame::Panel);
    pnlCadastro->setAutoFillBackground(true);
    auto* lp = new QGridLayout(pnlCadastro);
    lblTitulo = new QLabel(QStringLiteral("Nova Carta"), pnlCadastro);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lp->addWidget(lblTitulo, 0, 0, 1, 3);
    lp->addWidget(new QLabel(QStringLiteral("Descrição :"), pnlCadastro), 1, 0);
    txtDesc = campoNomeado(pnlCadastro, "txtDesc", 40);
    txtDesc->setStyleSheet(QStringLiteral("background: rgb(255, 255, 225);"));
    lp->addWidget(txtDesc, 1, 1);
    lp->addWidget(new QLabel(QStringLiteral("Título:"), pnlCadastro), 2, 0);
    txtTitulo = campoNomeado(pnlCadastro, "txtTitulo", 100);
    lp->addWidget(txtTitulo, 2, 1);
    lblDicaNome = new QLabel(QStringLiteral("%n  coloca o primeiro nome do cliente (a primeira palavra do\n"
                                            "nome: \"MARIA\" de \"MARIA DA SILVA\") no texto ou no título"),
                             pnlCadastro);
    lblDicaNome->setObjectName(QStringLiteral("lblDicaNome"));
    lp->addWidget(lblDicaNome, 2, 2);
    lp->addWidget(new QLabel(QStringLiteral("Texto :"), pnlCadastro), 3, 0);
    texto = new QPlainTextEdit(QStringLiteral("Digite aqui sua carta !"), pnlCadastro);
    texto->setObjectName(QStringLiteral("texto"));
    // Tab moves on to the next field instead of putting a tab character into the letter.
    texto->setTabChangesFocus(true);
    texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lp->addWidget(texto, 3, 1, 1, 2);
    lp->addWidget(new QLabel(QStringLiteral("Rodapé:"), pnlCadastro), 4, 0);
    rodape = new QPlainTextEdit(QStringLiteral("Digite aqui o texto do rodapé da sua carta !"), pnlCadastro);
    rodape->setObjectName(QStringLiteral("rodape"));
    rodape->setTabChangesFocus(true);
    // Without wrapping, each line on screen is one line of the footer as it will be stored.
    rodape->setLineWrapMode(QPlainTextEdit::NoWrap);
    rodape->setMaximumHeight(80);
    lp->addWidget(rodape, 4, 1);
    lblDicaData = new QLabel(QStringLiteral("%d  coloca a data com o nome da cidade da filial no rodapé;\n"
                                            "nas cartas de aniversário, a data do aniversário"),
                             pnlCadastro);
    lblDicaData->setObjectName(QStringLiteral("lblDicaData"));
    lp->addWidget(lblDicaData, 4, 2);
    auto* bp = new QHBoxLayout;
    btSalvar = botaoNomeado(pnlCadastro, "btSalvar", QStringLiteral("&Salvar"));
    btAlterarCont = botaoNomeado(pnlCadastro, "btAlterarCont", QStringLiteral("&Alterar"));
    btCancelaCad = botaoNomeado(pnlCadastro, "btCancelaCad", QStringLiteral("&Cancelar"));
    for (QPushButton* b : {btSalvar, btAlterarCont, btCancelaCad})
        bp->addWidget(b);
    bp->addStretch();
    lp->addLayout(bp, 5, 0, 1, 3);
    // btNovoClick and btAlterarClick show one save button and hide the other each time they open
    // the panel.
    btAlterarCont->hide();
    pnlCadastro->hide();
    raiz->addWidget(pnlCadastro, 2);

    auto* botoes = new QHBoxLayout;
    btNovo = botaoNomeado(this, "btNovo", QStringLiteral("&Nova"));
    btAlterar = botaoNomeado(this, "btAlterar", QStringLiteral("&Alterar"));
    btExcluir = botaoNomeado(this, "btExcluir", QStringLiteral("E&xcluir"));
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    for (QPushButton* b : {btNovo, btAlterar, btExcluir, btFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    connect(btNovo, &QPushButton::clicked, this, &T_frmMalaDireta::btNovoClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmMalaDireta::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmMalaDireta::btExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btSalvar, &QPushButton::clicked, this, &T_frmMalaDireta::btSalvarClick);
    connect(btAlterarCont, &QPushButton::clicked, this, &T_frmMalaDireta::btAlterarContClick);
    connect(btCancelaCad, &QPushButton::clicked, this, &T_frmMalaDireta::btCancelaCadClick);
    // Only the column is passed on. The row comes from linhaAtual, since pressing a cell has
    // already made it the current one.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { DBGrid1CellClick(i.column()); });
    // Comes last because it needs the model, and the grid attached to it, to exist.
    recarregar();
}

// Without the right "rotcontratos" the window is for reading only: the list and the text viewer
// still work, and the edit panel stays closed because only btNovo and btAlterar open it.
void T_frmMalaDireta::primeiraExibicao()
{
    if (!acesso::temDireito(QStringLiteral("rotcontratos")))
        for (QPushButton* b : {btNovo, btAlterar, btExcluir})
            b->setEnabled(false);
    DBGrid1->setFocus();
}

// Reads the templates again and selects the same row position, not the same template. If the read
// fails, the model is not given a new data set and keeps its rows.
void T_frmMalaDireta::recarregar()
{
    // Taken before the new data set arrives, since replacing the rows can lose the grid's current
    // index.
    const int l = linhaAtual();
    ui::comErroMostrado([&] { modelo_->setDataSet(modelosCarta(_dm9().ConnecDm9)); });
    // Deleting the last of five rows gives l = 4 with four rows left, so row 3 is selected; coming
    // from an empty list, -1 becomes row 0. The rowCount test is needed because std::clamp
    // requires an upper bound not below the lower one.
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(std::clamp(l, 0, modelo_->rowCount() - 1));
}

int T_frmMalaDireta::linhaAtual() const
{
    if (modelo_->rowCount() == 0)
        return -1;
    // A grid with rows but no current cell reports row -1; it counts as the first row, so -1 from
    // this method means an empty list and nothing else.
    return std::max(0, DBGrid1->currentIndex().row());
}

// Returns true when the save must stop; the message and the move of the focus are already done, so
// callers just return. Spaces alone count as empty, but the trimming is only for this test: the
// description is saved as typed.
bool T_frmMalaDireta::descricaoVazia()
{
    if (!txtDesc->text().trimmed().isEmpty())
        return false;
    T_frmMensagens::Mensagem(QStringLiteral("É necessário uma descrição para identificar a carta !"),
                             QLatin1Char('C'), {mbOk});
    txtDesc->setFocus();
    return true;
}

void T_frmMalaDireta::btNovoClick()
{
    lblTitulo->setText(QStringLiteral("Novo modelo de carta"));
    btSalvar->show();
    btAlterarCont->hide();
    pnlCadastro->show();
    pnlCadastro->raise();
    txtTitulo->clear();
    texto->clear();
    rodape->clear();
    txtDesc->setFocus();
}

// Adds a template and leaves the panel open with empty fields for the next one. If the insert
// fails, the method returns before the fields are cleared, so the typed letter is not lost.
void T_frmMalaDireta::btSalvarClick()
{
    if (descricaoVazia())
        return;
    ModeloCarta m;
    m.descricao = txtDesc->text();
    m.titulo = txtTitulo->text();
    m.texto = texto->toPlainText();
    m.rodape = rodape->toPlainText();
    if (!ui::comErroMostrado([&] { incluirModeloCarta(_dm9().ConnecDm9, m, glb_filial); }))
        return;
    recarregar();
    T_frmMensagens::Mensagem(QStringLiteral("Carta '%1'cadastrada com sucesso!").arg(m.descricao), QLatin1Char('I'),
                             {mbOk});
    txtDesc->clear();
    txtTitulo->clear();
    texto->clear();
    rodape->clear();
    txtDesc->setFocus();
}

// Opens the panel on the current row. The fields are filled from the data set loaded by the last
// recarregar, without a new read from the database.
void T_frmMalaDireta::btAlterarClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhuma carta cadastrada!"), QLatin1Char('C'), {mbOk});
        return;
    }
    // A reference into the model, good only while the data set is not replaced; nothing in this
    // method reloads it.
    const DataSet& d = modelo_->dataSet();
    lblTitulo->setText(QStringLiteral("Alterando carta"));
    btSalvar->hide();
    btAlterarCont->show();
    txtDesc->setText(d.field(l, QStringLiteral("descricao")).asString());
    texto->setPlainText(d.field(l, QStringLiteral("texto")).asString());
    rodape->setPlainText(d.field(l, QStringLiteral("rodape")).asString());
    txtTitulo->setText(d.field(l, QStringLiteral("titulo")).asString());
    pnlCadastro->show();
    pnlCadastro->raise();
    txtDesc->setFocus();
}

// Saves the changed template and tells two failures apart. A database error leaves the panel open
// with the typed text; a false result means the template no longer exists, so the list is
// refreshed and the panel closed.
void T_frmMalaDireta::btAlterarContClick()
{
    if (descricaoVazia())
        return;
    const int l = linhaAtual();
    if (l < 0)
        return;
    ModeloCarta m;
    // The number must be read before recarregar, after which the same row may hold another
    // template.
    m.inc = modelo_->dataSet().field(l, QStringLiteral("inc")).asInteger();
    m.descricao = txtDesc->text();
    m.titulo = txtTitulo->text();
    m.texto = texto->toPlainText();
    m.rodape = rodape->toPlainText();
    // Declared outside the block because comErroMostrado's own result only tells whether an error
    // occurred, not whether a template was changed.
    bool ok = false;
    if (!ui::comErroMostrado([&] { ok = alterarModeloCarta(_dm9().ConnecDm9, m); }))
        return;
    recarregar();
    if (!ok) {
        T_frmMensagens::Mensagem(QStringLiteral("A carta foi excluída por outra estação."), QLatin1Char('E'), {mbOk});
        pnlCadastro->hide();
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Carta '%1' alterada!").arg(m.descricao), QLatin1Char('I'), {mbOk});
    pnlCadastro->hide();
    DBGrid1->setFocus();
}

// Deletes the current template after a confirmation. The number is taken from the row before the
// reload can shift the rows.
void T_frmMalaDireta::btExcluirClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhuma carta cadastrada!"), QLatin1Char('C'), {mbOk});
        return;
    }
    const QString d = modelo_->dataSet().field(l, QStringLiteral("descricao")).asString();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir a carta  '%1' ?").arg(d), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return;
    const qint64 inc = modelo_->dataSet().field(l, QStringLiteral("inc")).asInteger();
    ui::comErroMostrado([&] { excluirModeloCarta(_dm9().ConnecDm9, inc); });
    // Runs even after a failed delete, so the grid shows what the database holds now.
    recarregar();
}

void T_frmMalaDireta::btCancelaCadClick()
{
    pnlCadastro->hide();
    DBGrid1->setFocus();
}

// Opens a read-only view of the letter when its icon is clicked; clicks on other columns only move
// the selection.
void T_frmMalaDireta::DBGrid1CellClick(int coluna)
{
    const int l = linhaAtual();
    if (coluna != ColunaTexto || l < 0)
        return;
    QDialog v(this);
    v.setObjectName(QStringLiteral("frmVisualizaCarta"));
    v.setWindowTitle(QStringLiteral("Visualizando Carta"));
    auto* lv = new QVBoxLayout(&v);
    auto* m = new QPlainTextEdit(modelo_->dataSet().field(l, QStringLiteral("texto")).asString(), &v);
    m->setObjectName(QStringLiteral("Memo1"));
    m->setReadOnly(true);
    lv->addWidget(m);
    if (janelaCartas) {
        // Placed relative to the letters window when that one opened the editor: at x 300, y 100
        // and 600 by 500, the viewer goes to x 250, y 100 with 590 by 490. Without it, the size
        // comes from this window, so 640 by 480 gives 630 by 470.
        const QRect g = janelaCartas->geometry();
        v.setGeometry(g.x() - 50, g.y(), g.width() - 10, g.height() - 10);
    } else {
        v.resize(width() - 10, height() - 10);
    }
    // The viewer is on the stack and owns its layout and text box, so they are gone once the modal
    // call has returned and the method ends.
    ui::execModal(v);
}
