/*
 * Maintains a list of reusable texts in a grid, with one edit panel below it for both adding and
 * changing. The panel's two save buttons take turns being visible, which is what tells a new text
 * from a changed one. Each save or deletion asks first, writes to the database and then reloads
 * `lista_`, the copy of the rows that the grid and the handlers share. Row numbers from `linha`
 * are valid only for the current copy, so record ids are read before a reload.
 */
#include "invoices/screens/T_frmInfoComplementarNF.h"

#include "core/DataModules.h"
#include "invoices/Registros.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

Connection& conexaoTextos()
{
    return _dm6().ConnecDm6;
}

QPushButton* botaoTexto(const QString& legenda, const QString& nome)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(nome);
    return b;
}

} // namespace

T_frmInfoComplementarNF::T_frmInfoComplementarNF(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmInfoComplementarNF"));
    setWindowTitle(QStringLiteral("Informação complementar"));
    // Enter in the memo starts a new line of the text.
    setEnterMovesFocus(false);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Informação complementar"), this));
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    // Each pair holds the field name in the data set and the heading shown. The handlers read the
    // same two field names from `lista_`.
    modelo_->setColumns({{QStringLiteral("id"), QStringLiteral("ID")},
                         {QStringLiteral("descricao"), QStringLiteral("Descrição da informação")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(DBGrid1, 1);

    pnlAlterar = new QFrame;
    pnlAlterar->setObjectName(QStringLiteral("pnlAlterar"));
    pnlAlterar->setFrameShape(QFrame::StyledPanel);
    auto* lp = new QVBoxLayout(pnlAlterar);
    lp->addWidget(new QLabel(QStringLiteral("Informação Complementar")));
    txtMemo = new QPlainTextEdit;
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    lp->addWidget(txtMemo);
    Incluir = botaoTexto(QStringLiteral("Incluir"), QStringLiteral("Incluir"));
    Altera = botaoTexto(QStringLiteral("Alterar"), QStringLiteral("Altera"));
    Fecha = botaoTexto(QStringLiteral("Fechar"), QStringLiteral("Fecha"));
    auto* bp = new QHBoxLayout;
    bp->addWidget(Incluir);
    bp->addWidget(Altera);
    bp->addWidget(Fecha);
    lp->addLayout(bp);
    pnlAlterar->setVisible(false);
    raiz->addWidget(pnlAlterar);

    btnNovo = botaoTexto(QStringLiteral("Nova"), QStringLiteral("btnNovo"));
    btnAlterar = botaoTexto(QStringLiteral("Alterar"), QStringLiteral("btnAlterar"));
    btnExcluir = botaoTexto(QStringLiteral("Excluir"), QStringLiteral("btnExcluir"));
    btnSair = botaoTexto(QStringLiteral("&Sair"), QStringLiteral("btnSair"));
    auto* acoes = new QHBoxLayout;
    for (QPushButton* b : {btnNovo, btnAlterar, btnExcluir, btnSair})
        acoes->addWidget(b);
    raiz->addLayout(acoes);

    connect(btnNovo, &QPushButton::clicked, this, &T_frmInfoComplementarNF::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &T_frmInfoComplementarNF::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_frmInfoComplementarNF::btnExcluirClick);
    connect(Incluir, &QPushButton::clicked, this, &T_frmInfoComplementarNF::IncluirClick);
    connect(Altera, &QPushButton::clicked, this, &T_frmInfoComplementarNF::AlteraClick);
    // Fechar hides the panel without a question, and the unsaved text is dropped: the next opening
    // clears or refills the memo.
    connect(Fecha, &QPushButton::clicked, pnlAlterar, &QWidget::hide);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 420);
}

void T_frmInfoComplementarNF::primeiraExibicao()
{
    recarregar();
}

// The result is true for yes; callers write to the database on nothing else.
bool T_frmInfoComplementarNF::pergunta(const QString& t)
{
    mensagem = t;
    return T_frmMensagens::Mensagem(t, u'Q', {mbNao, mbSim});
}

// Reads the texts again and puts the selection back at about the same place. A failed query is
// shown to the operator by comErroMostrado.
void T_frmInfoComplementarNF::recarregar()
{
    ui::comErroMostrado([this] {
        // Taken before `lista_` is replaced, as it refers to the old rows. qMax turns the -1 of an
        // empty list into 0, so the first text added gets selected.
        const int l = qMax(0, linha());
        lista_ = notas::textosComplementares(conexaoTextos());
        modelo_->setDataSet(lista_);
        // The old position may no longer exist: with row 4 of five deleted, four rows remain and
        // min(4, 3) selects row 3. An empty list would give -1, hence the check.
        if (lista_.recordCount() > 0)
            DBGrid1->selectRow(qMin(l, lista_.recordCount() - 1));
        // The texts may hold several lines, so row heights are fitted again after each load.
        DBGrid1->resizeRowsToContents();
    });
}

// Gives -1 only for an empty list. With rows but no current cell it falls back to row 0, so the
// "selecione um registro" messages appear just when there is nothing to select.
int T_frmInfoComplementarNF::linha() const
{
    if (lista_.isEmpty())
        return -1;
    return DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
}

// Opens the panel for a new text: the memo is emptied, and Incluir is the save button on view.
void T_frmInfoComplementarNF::btnNovoClick()
{
    pnlAlterar->setVisible(true);
    Incluir->setVisible(true);
    Altera->setVisible(false);
    txtMemo->clear();
    txtMemo->setFocus();
}

void T_frmInfoComplementarNF::btnAlterarClick()
{
    if (linha() < 0) {
        mensagem = QStringLiteral("selecione um registro para alterar !");
        T_frmMensagens::Mensagem(mensagem, u'E', {mbOk});
        return;
    }
    pnlAlterar->setVisible(true);
    Incluir->setVisible(false);
    Altera->setVisible(true);
    // Loaded from the data set, not from the grid cell, and as plain text, so line breaks survive
    // the editing.
    txtMemo->setPlainText(lista_.field(linha(), QStringLiteral("descricao")).asString());
    txtMemo->setFocus();
}

void T_frmInfoComplementarNF::btnExcluirClick()
{
    if (linha() < 0) {
        mensagem = QStringLiteral("selecione um registro para excluir !");
        T_frmMensagens::Mensagem(mensagem, u'E', {mbOk});
        return;
    }
    if (pergunta(QStringLiteral("Confirma exclusão ?"))) {
        // The id is copied out before the deletion, because recarregar replaces the rows it came
        // from.
        const qint64 id = lista_.field(linha(), QStringLiteral("id")).asInteger();
        ui::comErroMostrado([id] { notas::excluirTextoComplementar(conexaoTextos(), id); });
        recarregar();
    }
    // Runs after a no as well: the panel could be showing the text of the row in question.
    pnlAlterar->setVisible(false);
}

// Either answer hides the panel, so after a no the typed text is not stored. The list is reloaded
// even if the insert failed, and then shows what the database holds.
void T_frmInfoComplementarNF::IncluirClick()
{
    if (pergunta(QStringLiteral("Confirma dados?"))) {
        ui::comErroMostrado([this] { notas::incluirTextoComplementar(conexaoTextos(), txtMemo->toPlainText()); });
        recarregar();
    }
    pnlAlterar->setVisible(false);
}

void T_frmInfoComplementarNF::AlteraClick()
{
    // The row is checked after the question, so an empty list cannot lead to a read at row -1.
    if (pergunta(QStringLiteral("Confirma  alteração ?")) && linha() >= 0) {
        const qint64 id = lista_.field(linha(), QStringLiteral("id")).asInteger();
        ui::comErroMostrado([&] { notas::alterarTextoComplementar(conexaoTextos(), id, txtMemo->toPlainText()); });
        recarregar();
    }
    pnlAlterar->setVisible(false);
}
