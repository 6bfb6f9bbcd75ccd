/*
 * Maintains the branch's list of operation descriptions: a grid of the records and, below it, one
 * panel that serves both inclusion and alteration. btnIncluirClick and btnAlterarClick open the
 * panel and choose which confirming button is visible, and that button decides what is done with
 * the text. Each change is confirmed through pergunta, carried out by a notas function and
 * followed by recarregar, which refreshes lista_ and the grid together. The grid row number is the
 * index into lista_, so the two must stay in step.
 */
#include "invoices/screens/T_frmNaturezaNF.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "invoices/Registros.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The naturezas calls go through this one connection, so reading and writing use the same one.
Connection& conexaoNaturezas()
{
    return _dm().ConnecDm;
}

QPushButton* botaoNatureza(const QString& legenda, const QString& nome)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(nome);
    return b;
}

} // namespace

T_frmNaturezaNF::T_frmNaturezaNF(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmNaturezaNF"));
    setWindowTitle(QStringLiteral("Cadastro de Natureza da Operação"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Natureza da operação"), this));
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("naturezaoperacao"), QStringLiteral("Natureza da operação ")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    raiz->addWidget(DBGrid1);

    pnlCadastro = new QFrame;
    pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    pnlCadastro->setFrameShape(QFrame::StyledPanel);
    auto* lp = new QVBoxLayout(pnlCadastro);
    TxtDesc = new QLineEdit;
    TxtDesc->setObjectName(QStringLiteral("TxtDesc"));
    TxtDesc->setMaxLength(40);
    lp->addWidget(new QLabel(QStringLiteral("Natureza da operação:")));
    lp->addWidget(TxtDesc);
    lp->addWidget(new QLabel(QStringLiteral("Obs: informe a natureza sem acentos.")));
    btnOK = botaoNatureza(QStringLiteral("&Ok"), QStringLiteral("btnOK"));
    btnConfirmaAlterar = botaoNatureza(QStringLiteral("&Alterar"), QStringLiteral("btnConfirmaAlterar"));
    btnCancelar = botaoNatureza(QStringLiteral("&Fechar"), QStringLiteral("btnCancelar"));
    auto* bp = new QHBoxLayout;
    bp->addWidget(btnOK);
    bp->addWidget(btnConfirmaAlterar);
    bp->addWidget(btnCancelar);
    lp->addLayout(bp);
    // Hidden until Incluir or Alterar opens it and picks its confirming button.
    pnlCadastro->setVisible(false);
    raiz->addWidget(pnlCadastro);

    btnIncluir = botaoNatureza(QStringLiteral("Incluir"), QStringLiteral("btnIncluir"));
    btnAlterar = botaoNatureza(QStringLiteral("Alterar"), QStringLiteral("btnAlterar"));
    btnExcluir = botaoNatureza(QStringLiteral("Excluir"), QStringLiteral("btnExcluir"));
    btnSair = botaoNatureza(QStringLiteral("&Sair"), QStringLiteral("btnSair"));
    auto* acoes = new QHBoxLayout;
    for (QPushButton* b : {btnIncluir, btnAlterar, btnExcluir, btnSair})
        acoes->addWidget(b);
    raiz->addLayout(acoes);

    connect(btnIncluir, &QPushButton::clicked, this, &T_frmNaturezaNF::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &T_frmNaturezaNF::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_frmNaturezaNF::btnExcluirClick);
    connect(btnOK, &QPushButton::clicked, this, &T_frmNaturezaNF::btnOKClick);
    connect(btnConfirmaAlterar, &QPushButton::clicked, this, &T_frmNaturezaNF::btnConfirmaAlterarClick);
    // Closing the panel only hides it; no record is touched and the text stays in the field.
    connect(btnCancelar, &QPushButton::clicked, pnlCadastro, &QWidget::hide);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    // Has to come last, as it needs DBGrid1 and modelo_ to exist.
    recarregar();
}

// A true result counts as consent: the three callers return at once on false, before they touch
// the database. The text also stays in mensagem.
bool T_frmNaturezaNF::pergunta(const QString& t)
{
    mensagem = t;
    return T_frmMensagens::Mensagem(t, u'Q', {mbNao, mbSim});
}

void T_frmNaturezaNF::recarregar()
{
    ui::comErroMostrado([this] {
        // Remembered before the new list goes in, with 0 standing for no current row.
        const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
        lista_ = notas::naturezas(conexaoNaturezas(), glb_filial);
        modelo_->setDataSet(lista_);
        // Keeps the position and limits it to the last row. With the last of five rows (index 4)
        // deleted, qMin(4, 3) selects index 3. An empty list has nothing to select.
        if (lista_.recordCount() > 0)
            DBGrid1->selectRow(qMin(linha, lista_.recordCount() - 1));
    });
}

// Gives the inc of the current row, or of the first row when none is current. The row is read from
// lista_ only after the check for an empty list, which returns 0.
qint64 T_frmNaturezaNF::incAtual() const
{
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    if (lista_.isEmpty())
        return 0;
    return lista_.field(linha, QStringLiteral("inc")).asInteger();
}

// Only btnOK is left visible, so the text can be confirmed just as a new record.
void T_frmNaturezaNF::btnIncluirClick()
{
    pnlCadastro->setVisible(true);
    btnOK->setVisible(true);
    btnConfirmaAlterar->setVisible(false);
    TxtDesc->setFocus();
}

// The reverse of btnIncluirClick: only btnConfirmaAlterar is visible, and the field starts with
// the current description, or blank when the list is empty.
void T_frmNaturezaNF::btnAlterarClick()
{
    pnlCadastro->setVisible(true);
    btnOK->setVisible(false);
    btnConfirmaAlterar->setVisible(true);
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    TxtDesc->setText(lista_.isEmpty() ? QString() : lista_.field(linha, QStringLiteral("naturezaoperacao")).asString());
    TxtDesc->setFocus();
}

// The key is taken before recarregar replaces lista_. The list is read again even after an error,
// so the grid shows what is really stored.
void T_frmNaturezaNF::btnExcluirClick()
{
    if (!pergunta(QStringLiteral("Confirma exclusão?")))
        return;
    const qint64 inc = incAtual();
    ui::comErroMostrado([inc] { notas::excluirNatureza(conexaoNaturezas(), inc); });
    recarregar();
}

void T_frmNaturezaNF::btnOKClick()
{
    if (!pergunta(QStringLiteral("Confirma inclusão?")))
        return;
    // On an error the typed text stays in the field for another try, and the list is not read
    // again. glb_filial puts the record in the branch that recarregar lists.
    if (!ui::comErroMostrado([this] { notas::incluirNatureza(conexaoNaturezas(), glb_filial, TxtDesc->text()); }))
        return;
    recarregar();
    // The panel stays open for the next one.
    TxtDesc->clear();
    TxtDesc->setFocus();
}

// Unlike btnOKClick, it reads the list again after an error too. The panel and its text are left
// as they are in both cases.
void T_frmNaturezaNF::btnConfirmaAlterarClick()
{
    if (!pergunta(QStringLiteral("Confirma alteração?")))
        return;
    const qint64 inc = incAtual();
    ui::comErroMostrado([&] { notas::alterarNatureza(conexaoNaturezas(), inc, TxtDesc->text()); });
    recarregar();
}
