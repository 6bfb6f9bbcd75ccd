/*
 * Maintains the invoice series of the current branch through a grid and one edit panel shared by
 * insertion and alteration. The list is read into lista_, which backs the grid, so a grid row
 * number is also the index of its record. Incluir and Alterar open the panel in their own mode,
 * and the matching confirm button asks for consent, writes through the notas functions and rereads
 * the list. Results other than Gravada are refusals, while errors raised during database work go
 * through ui::comErroMostrado.
 */
#include "invoices/screens/T_frmSerieNF.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "invoices/Registros.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Every database call in this file takes this shared connection, which belongs to the data module
// and must not be closed here.
Connection& conexaoSeries()
{
    return _dm().ConnecDm;
}

// The button has no parent yet; it gets one, and with it an owner, when its layout is attached to
// a widget.
QPushButton* botaoSerie(const QString& legenda, const QString& nome)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(nome);
    return b;
}

} // namespace

T_frmSerieNF::T_frmSerieNF(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmSerieNF"));
    setWindowTitle(QStringLiteral("Cadastro de séries das notas Fiscais"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Séries da Nota Fiscal"), this));
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modelo_ = new DataSetModel(this);
    // The key field inc is not shown as a column, but deleting and altering read it from lista_,
    // so the query has to return it.
    modelo_->setColumns({{QStringLiteral("serie"), QStringLiteral("Série")},
                         {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                         {QStringLiteral("sequencial"), QStringLiteral("Sequencial")}});
    DBGrid1->setModel(modelo_);
    raiz->addWidget(DBGrid1);

    pnlCadastro = new QFrame;
    pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    pnlCadastro->setFrameShape(QFrame::StyledPanel);
    auto* fp = new QFormLayout(pnlCadastro);
    TxtSerie = new QLineEdit;
    TxtSerie->setObjectName(QStringLiteral("TxtSerie"));
    TxtSerie->setMaxLength(3);
    TxtDesc = new QLineEdit;
    TxtDesc->setObjectName(QStringLiteral("TxtDesc"));
    TxtDesc->setMaxLength(20);
    ui::campoMaiusculo(TxtDesc);
    txtSequencial = new QLineEdit(QStringLiteral("0"));
    txtSequencial->setObjectName(QStringLiteral("txtSequencial"));
    fp->addRow(QStringLiteral("Série:"), TxtSerie);
    fp->addRow(QStringLiteral("Descrição:"), TxtDesc);
    fp->addRow(QStringLiteral("Ult. NF emitida:"), txtSequencial);
    btnOK = botaoSerie(QStringLiteral("&Ok"), QStringLiteral("btnOK"));
    btnConfirmaAlterar = botaoSerie(QStringLiteral("&Alterar"), QStringLiteral("btnConfirmaAlterar"));
    btnCancelar = botaoSerie(QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    auto* bp = new QHBoxLayout;
    bp->addWidget(btnOK);
    bp->addWidget(btnConfirmaAlterar);
    bp->addWidget(btnCancelar);
    fp->addRow(bp);
    pnlCadastro->setVisible(false);
    raiz->addWidget(pnlCadastro);

    btnIncluir = botaoSerie(QStringLiteral("Incluir"), QStringLiteral("btnIncluir"));
    btnAlterar = botaoSerie(QStringLiteral("Alterar"), QStringLiteral("btnAlterar"));
    btnExcluir = botaoSerie(QStringLiteral("Excluir"), QStringLiteral("btnExcluir"));
    btnSair = botaoSerie(QStringLiteral("&Fechar"), QStringLiteral("btnSair"));
    auto* acoes = new QHBoxLayout;
    for (QPushButton* b : {btnIncluir, btnAlterar, btnExcluir, btnSair})
        acoes->addWidget(b);
    raiz->addLayout(acoes);

    // Without this, eventFilter would not receive the key and focus events of the series field on
    // this form's account.
    TxtSerie->installEventFilter(this);
    connect(btnIncluir, &QPushButton::clicked, this, &T_frmSerieNF::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &T_frmSerieNF::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_frmSerieNF::btnExcluirClick);
    connect(btnOK, &QPushButton::clicked, this, &T_frmSerieNF::btnOKClick);
    connect(btnConfirmaAlterar, &QPushButton::clicked, this, &T_frmSerieNF::btnConfirmaAlterarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &T_frmSerieNF::fecharPainel);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last because recarregar uses both the grid and its model.
    recarregar();
}

void T_frmSerieNF::aviso(const QString& t)
{
    mensagem = t;
    T_frmMensagens::Mensagem(t, u'I', {mbOk});
}

bool T_frmSerieNF::pergunta(const QString& t)
{
    mensagem = t;
    return T_frmMensagens::Mensagem(t, u'Q', {mbNao, mbSim});
}

// Restores the selection by position, not by series. With five rows and row 4 selected, a deletion
// leaves four, and qMin(4, 3) selects the new last row. The row is taken before the model gets new
// data, since that can drop the current index. If the query throws, lista_ and the grid keep their
// earlier contents.
void T_frmSerieNF::recarregar()
{
    ui::comErroMostrado([this] {
        const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
        lista_ = notas::series(conexaoSeries(), glb_filial);
        modelo_->setDataSet(lista_);
        if (lista_.recordCount() > 0)
            DBGrid1->selectRow(qMin(linha, lista_.recordCount() - 1));
    });
}

void T_frmSerieNF::primeiraExibicao()
{
    ui::comErroMostrado([this] { FormShow(); });
}

// Disabling these buttons also closes the way to the panel, because only Incluir and Alterar open
// it. Nothing enables them again while the form lives. A new button that writes has to be disabled
// here too.
void T_frmSerieNF::FormShow()
{
    // The list stays readable for everyone; writing needs the manager right.
    if (!acesso::temDireito(QStringLiteral("gerente"))) {
        btnIncluir->setEnabled(false);
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
        aviso(QStringLiteral("Inclusão e Alteração somente com senha gerencial. Sai do sistema e acesso com operador "
                             "com a função de gerente !!"));
    }
}

// Serves both Cancelar and the end of a confirmed or declined write. It leaves the enabled state
// of TxtSerie alone, so each opener has to set that itself.
void T_frmSerieNF::fecharPainel()
{
    TxtSerie->clear();
    TxtDesc->clear();
    txtSequencial->setText(QStringLiteral("0"));
    pnlCadastro->setVisible(false);
}

void T_frmSerieNF::btnIncluirClick()
{
    pnlCadastro->setVisible(true);
    btnOK->setVisible(true);
    btnConfirmaAlterar->setVisible(false);
    // Alteration leaves this field disabled, so insertion must enable it again before giving it
    // the focus.
    TxtSerie->setEnabled(true);
    TxtSerie->clear();
    TxtDesc->clear();
    txtSequencial->setText(QStringLiteral("0"));
    TxtSerie->setFocus();
}

void T_frmSerieNF::btnAlterarClick()
{
    // With no current cell, row() gives -1, which the next test catches along with an empty list.
    const int linha = DBGrid1->currentIndex().row();
    if (lista_.isEmpty() || linha < 0)
        return;
    pnlCadastro->setVisible(true);
    btnOK->setVisible(false);
    btnConfirmaAlterar->setVisible(true);
    TxtSerie->setText(lista_.field(linha, QStringLiteral("serie")).asString());
    // The series is only displayed during alteration; alterarSerie receives the record key and no
    // series text.
    TxtSerie->setEnabled(false);
    TxtDesc->setText(lista_.field(linha, QStringLiteral("descricao")).asString());
    // Keeps the number as it was listed, apart from the editable text. If 120 was listed and the
    // user types 150, alterarSerie receives both 120 and 150.
    sequencialLido_ = lista_.field(linha, QStringLiteral("sequencial")).asInteger();
    txtSequencial->setText(QString::number(sequencialLido_));
    TxtDesc->setFocus();
}

void T_frmSerieNF::btnExcluirClick()
{
    const int linha = DBGrid1->currentIndex().row();
    if (lista_.isEmpty() || linha < 0)
        return;
    if (!pergunta(QStringLiteral("Confirma exclusão da série '") +
                  lista_.field(linha, QStringLiteral("descricao")).asString() + QStringLiteral("' ?")))
        return;
    const qint64 inc = lista_.field(linha, QStringLiteral("inc")).asInteger();
    // The outcome is not tested: the list is reread whether the deletion succeeded or failed, so
    // the grid shows what the table holds.
    ui::comErroMostrado([inc] { notas::excluirSerie(conexaoSeries(), inc); });
    recarregar();
}

// Runs on leaving the field and again on Ok, so normalizarSerie must leave text it has already
// normalised unchanged.
void T_frmSerieNF::TxtSerieExit()
{
    TxtSerie->setText(notas::normalizarSerie(TxtSerie->text()));
}

void T_frmSerieNF::btnOKClick()
{
    TxtSerieExit();
    // One copy of the fields feeds both validation and insertion. toLongLong yields 0 for empty or
    // non-numeric text, so a blank number is passed on as 0.
    const notas::Serie s{TxtSerie->text(), TxtDesc->text(), txtSequencial->text().toLongLong()};
    notas::ResultadoSerie v = notas::ResultadoSerie::Gravada;
    // From validation, Gravada means only that there is no objection; nothing has been written
    // yet. If the check itself fails, the panel stays open with the typed values.
    if (!ui::comErroMostrado([&] { v = notas::validarSerie(conexaoSeries(), glb_filial, s); }))
        return;
    // This result ends the attempt without a message, and the panel stays open.
    if (v == notas::ResultadoSerie::NaoNumerica)
        return;
    if (v != notas::ResultadoSerie::Gravada) {
        aviso(notas::mensagem(v));
        (v == notas::ResultadoSerie::SemDescricao ? TxtDesc : TxtSerie)->setFocus();
        return;
    }
    if (pergunta(QStringLiteral("Confirma cadastro da série '") + s.descricao + QStringLiteral("' ?"))) {
        // The insertion can still refuse after validation passed, so its result is tested again. A
        // refusal keeps the panel open for correction. When the call fails with an error, the
        // second test is skipped, and the list is reread and the panel closed, as after a success.
        if (ui::comErroMostrado([&] { v = notas::incluirSerie(conexaoSeries(), glb_filial, s); }) &&
            v != notas::ResultadoSerie::Gravada) {
            aviso(notas::mensagem(v));
            return;
        }
        recarregar();
    }
    fecharPainel();
}

void T_frmSerieNF::btnConfirmaAlterarClick()
{
    const int linha = DBGrid1->currentIndex().row();
    if (lista_.isEmpty() || linha < 0)
        return;
    if (pergunta(QStringLiteral("Confirma alteração da série ?"))) {
        const qint64 inc = lista_.field(linha, QStringLiteral("inc")).asInteger();
        notas::ResultadoSerie v = notas::ResultadoSerie::Gravada;
        if (ui::comErroMostrado([&] {
                v = notas::alterarSerie(conexaoSeries(), inc, TxtDesc->text(), sequencialLido_,
                                        txtSequencial->text().toLongLong());
            }) &&
            v != notas::ResultadoSerie::Gravada) {
            // A refusal rereads the list but returns before fecharPainel, so the typed values
            // remain. Declining the question goes straight to closing the panel.
            aviso(notas::mensagem(v));
            recarregar();
            return;
        }
        recarregar();
    }
    fecharPainel();
}

bool T_frmSerieNF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxtSerie && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // Keys outside this set are swallowed by returning true. A digit or comma passes, "A"
        // fails the character test, and an arrow key fails because its text is empty. Backspace,
        // Enter and Tab are listed by key code, as they are neither digits nor commas.
        const bool aceita = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                            k->key() == Qt::Key_Tab || (t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char(',')));
        if (!aceita)
            return true;
    }
    // The event is not consumed here: it goes on to the base filter and then to the field, which
    // needs it to finish losing focus.
    if (watched == TxtSerie && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event))
        TxtSerieExit();
    return ui::Form::eventFilter(watched, event);
}
