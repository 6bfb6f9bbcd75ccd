/*
 * Keeps the list of customer types: a grid with new, change and delete, and one entry panel shared
 * by adding and changing. Which of the panel's two save buttons is visible tells the modes apart:
 * btnovoClick shows btok, btalterarClick shows btalterarTipo. Each write is followed by
 * recarregar, so the grid also picks up what other stations did. The last notice shown is kept in
 * mensagem.
 */
#include "customers/screens/T_frmTipoCliente.h"

#include "core/DataModules.h"
#include "core/access/Access.h"
#include "customers/TiposCliente.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace clientes;

T_frmTipoCliente::T_frmTipoCliente(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmTipoCliente"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    resize(420, 400);
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QFrame(this);
    faixa->setStyleSheet(QStringLiteral("background:white;"));
    auto* lf = new QHBoxLayout(faixa);
    lf->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Tipo de Cliente"), faixa));
    raiz->addWidget(faixa);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns(
        {{QStringLiteral("inc"), QStringLiteral("id")}, {QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    raiz->addWidget(DBGrid1, 1);

    pnlEdicao = new QFrame(this);
    pnlEdicao->setObjectName(QStringLiteral("pnlEdicao"));
    auto* lp = new QHBoxLayout(pnlEdicao);
    lp->addWidget(new QLabel(QStringLiteral("Descrição:"), pnlEdicao));
    txtdescricao = new QLineEdit(pnlEdicao);
    txtdescricao->setObjectName(QStringLiteral("txtdescricao"));
    txtdescricao->setMaxLength(20);
    ui::campoMaiusculo(txtdescricao);
    lp->addWidget(txtdescricao, 1);
    btok = new QPushButton(QStringLiteral("&Ok"), pnlEdicao);
    btalterarTipo = new QPushButton(QStringLiteral("&Alterar"), pnlEdicao);
    btcancelar = new QPushButton(QStringLiteral("&Cancelar"), pnlEdicao);
    for (QPushButton* b : {btok, btalterarTipo, btcancelar})
        lp->addWidget(b);
    pnlEdicao->hide();
    raiz->addWidget(pnlEdicao);

    auto* botoes = new QHBoxLayout;
    btnovo = new QPushButton(QStringLiteral("&Novo"), this);
    btalterar = new QPushButton(QStringLiteral("&Alterar"), this);
    btexcluir = new QPushButton(QStringLiteral("E&xcluir"), this);
    btfechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {btnovo, btalterar, btexcluir, btfechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    connect(btnovo, &QPushButton::clicked, this, &T_frmTipoCliente::btnovoClick);
    connect(btalterar, &QPushButton::clicked, this, &T_frmTipoCliente::btalterarClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmTipoCliente::btexcluirClick);
    connect(btfechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btok, &QPushButton::clicked, this, &T_frmTipoCliente::btokClick);
    connect(btalterarTipo, &QPushButton::clicked, this, &T_frmTipoCliente::btalterarTipoClick);
    connect(btcancelar, &QPushButton::clicked, pnlEdicao, &QWidget::hide);
    // Must stay after the grid and the model are built, since recarregar uses both.
    recarregar();
}

// The entry panel opens only through btnovo and btalterar, so disabling these also closes the way
// to its save buttons.
void T_frmTipoCliente::primeiraExibicao()
{
    if (!acesso::temDireito(QStringLiteral("clisituacao")))
        for (QPushButton* b : {btnovo, btalterar, btexcluir})
            b->setEnabled(false);
}

// Keeps the selection by row number across the reading. After the last of 5 rows is deleted, row 4
// is limited to 3; on the first load linhaAtual gives -1, which becomes 0. The check for rows is
// needed because std::clamp requires an upper bound not below the lower one.
void T_frmTipoCliente::recarregar()
{
    const int l = linhaAtual();
    ui::comErroMostrado([&] { modelo_->setDataSet(listaTiposCliente(_dm11().ConnecDm11)); });
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(std::clamp(l, 0, modelo_->rowCount() - 1));
}

// Gives -1 only for an empty list; with rows but no current cell it answers 0, so callers need to
// test just for a negative value.
int T_frmTipoCliente::linhaAtual() const
{
    if (modelo_->rowCount() == 0)
        return -1;
    return std::max(0, DBGrid1->currentIndex().row());
}

void T_frmTipoCliente::btnovoClick()
{
    txtdescricao->clear();
    btok->show();
    btalterarTipo->hide();
    pnlEdicao->show();
    txtdescricao->setFocus();
}

void T_frmTipoCliente::btokClick()
{
    const QString d = txtdescricao->text();
    // On an error the panel keeps the typed text, so it can be corrected and sent again.
    if (!ui::comErroMostrado([&] { incluirTipoCliente(_dm11().ConnecDm11, d); }))
        return;
    recarregar();
    mensagem = QStringLiteral("Tipo: '%1' cadastrado!").arg(d);
    T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
    // The panel stays open and empty, ready for the next type, whereas a change closes it.
    txtdescricao->clear();
    txtdescricao->setFocus();
}

void T_frmTipoCliente::btalterarClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        mensagem = QStringLiteral("Nenhum registro selecionado !");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
        return;
    }
    txtdescricao->setText(modelo_->dataSet().field(l, QStringLiteral("descricao")).asString());
    btok->hide();
    btalterarTipo->show();
    pnlEdicao->show();
    txtdescricao->setFocus();
}

void T_frmTipoCliente::btalterarTipoClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    // The id and the new text are taken before recarregar, after which the same row number may
    // belong to another type.
    const qint64 inc = modelo_->dataSet().field(l, QStringLiteral("inc")).asInteger();
    const QString d = txtdescricao->text();
    bool ok = false;
    // Two outcomes are kept apart here: a failed call leaves with the panel open, while a call
    // that worked but returned false is taken to mean that the type no longer exists.
    if (!ui::comErroMostrado([&] { ok = alterarTipoCliente(_dm11().ConnecDm11, inc, d); }))
        return;
    // Read again before either message, so a type removed elsewhere is already gone from the grid
    // when the operator is told.
    recarregar();
    if (!ok) {
        mensagem = QStringLiteral("O tipo foi excluído por outra estação.");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('E'), {mbOk});
        pnlEdicao->hide();
        return;
    }
    mensagem = QStringLiteral("Tipo: '%1' alterado!").arg(d);
    T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
    pnlEdicao->hide();
}

void T_frmTipoCliente::btexcluirClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        mensagem = QStringLiteral("Nenhum registro selecionado!");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('C'), {mbOk});
        return;
    }
    const QString d = modelo_->dataSet().field(l, QStringLiteral("descricao")).asString();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o tipo : %1 ?").arg(d), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    const qint64 inc = modelo_->dataSet().field(l, QStringLiteral("inc")).asInteger();
    ui::comErroMostrado([&] { excluirTipoCliente(_dm11().ConnecDm11, inc); });
    // The list is read again even if the deletion failed, so the grid shows what is really stored.
    recarregar();
}
