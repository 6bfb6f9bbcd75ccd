/*
 * Lists the opening and closing volumes measured in each tank on one LMC day, and adds, changes or
 * deletes them through a panel under the grid. Modo is set when the panel opens and decides in
 * btnOkClick between inserting and changing. A change is addressed by day and tank number, a
 * deletion by the line's own id. Both end in carregar, which reads the day again.
 */
#include "fuel/screens/T_frmLmcTanques.h"

#include "core/DataModules.h"
#include "fuel/screens/LmcComum.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace postos_telas;

// Takes over its copy of the day, whose fuel decides which tanks are offered. The lines are read
// later, in primeiraExibicao.
T_frmLmcTanques::T_frmLmcTanques(QWidget* parent, postos::DiaLmc dia) : ui::Form(parent), dia_(std::move(dia))
{
    setObjectName(QStringLiteral("T_frmLmcTanques"));
    setWindowTitle(QStringLiteral("LMC - Tanques"));
    resize(560, 460);
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Estoque de Abertura - Medição física no início do dia"), this));
    modelo_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    grdTanques = gradeLinhas(this, "grdTanques", modelo_,
                             {{QStringLiteral("tanque"), QStringLiteral("Tanque"), QString(), dir},
                              {QStringLiteral("abertura"), QStringLiteral("Vol. Abertura"), QString(), dir},
                              {QStringLiteral("fechamentofisico"), QStringLiteral("Vol. Fechamento"), QString(), dir}});
    v->addWidget(grdTanques, 1);
    const BotoesGrade botoes = botoesDaGrade(this, v);
    btnIncluir = botoes.incluir;
    btnAlterar = botoes.alterar;
    btnExcluir = botoes.excluir;
    btnSair = botoes.sair;

    pnlTanque = new QGroupBox(QStringLiteral("Informe o valor de abertura para cada tanque"), this);
    pnlTanque->setObjectName(QStringLiteral("pnlTanque"));
    auto* f = new QFormLayout(pnlTanque);
    cboTanque = new QComboBox(pnlTanque);
    cboTanque->setObjectName(QStringLiteral("cboTanque"));
    txtAbertura = campoVolume(pnlTanque, "txtAbertura");
    txtFechamento = campoVolume(pnlTanque, "txtFechamento");
    f->addRow(QStringLiteral("Tanque"), cboTanque);
    f->addRow(QStringLiteral("Estoque de Abertura"), txtAbertura);
    f->addRow(QStringLiteral("Fechamento Físico"), txtFechamento);
    botoesDoPainel(pnlTanque, f, btnOk, btnCancelar);
    v->addWidget(pnlTanque);
    pnlTanque->hide();

    // Filled on entry with the tanks of the day's fuel. This does not disturb a change, where the
    // list is disabled and so cannot be entered.
    recarregarAoEntrar(cboTanque,
                       [this] { return postos::itensTanquesDoCombustivel(_dmp().ConnecDmp, dia_.codigoProduto); });
    connect(btnIncluir, &QPushButton::clicked, this, &T_frmLmcTanques::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &T_frmLmcTanques::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_frmLmcTanques::btnExcluirClick);
    connect(btnOk, &QPushButton::clicked, this, &T_frmLmcTanques::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &T_frmLmcTanques::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
}

// A failed load is reported here and the form still opens, with an empty grid.
void T_frmLmcTanques::primeiraExibicao()
{
    ui::comErroMostrado([this] { carregar(); });
    grdTanques->setFocus();
}

// Puts the same rows in dados_ and the model, so that a grid row is a valid index into dados_, and
// selects the first one if there is any. Errors pass to the caller, which runs this inside
// comErroMostrado.
void T_frmLmcTanques::carregar()
{
    dados_ = postos::tanquesDoDia(_dmp().ConnecDmp, dia_);
    modelo_->setDataSet(dados_);
    if (!dados_.isEmpty())
        grdTanques->selectRow(0);
    _dmp().ConnecDmp.close();
}

void T_frmLmcTanques::abrirPainel(bool abrir)
{
    mostrarPainel(pnlTanque, abrir, {btnIncluir, btnAlterar, btnExcluir}, grdTanques);
}

// Clears what an earlier change left behind, including the disabled tank list. The panel is shown
// before the focus is set, and entering the list then loads its tanks.
void T_frmLmcTanques::btnIncluirClick()
{
    Modo = QStringLiteral("add");
    cboTanque->setEnabled(true);
    cboTanque->clear();
    mostrarVolume(txtAbertura, {});
    mostrarVolume(txtFechamento, {});
    abrirPainel(true);
    cboTanque->setFocus();
}

void T_frmLmcTanques::btnAlterarClick()
{
    const int l = linhaAtual(grdTanques, dados_);
    if (l < 0)
        return;
    Modo = QStringLiteral("edt");
    // The line is changed by its tank: the tank stays as it is.
    cboTanque->clear();
    // Kept as text for the fallback item below, and converted to a number to be compared with the
    // tanks on offer.
    const QString tanque = dados_.field(l, QStringLiteral("tanque")).asString();
    ui::comErroMostrado([&] {
        // Looks for the full list text of the line's tank, matching by number and not by text:
        // tank 3 picks the item from which numeroDoItem reads 3.
        for (const QString& item : postos::itensTanquesDoCombustivel(_dmp().ConnecDmp, dia_.codigoProduto))
            if (postos::numeroDoItem(item) == tanque.toInt())
                cboTanque->addItem(item);
    });
    // Reached when the tank is not among those of the fuel or the query failed. The item "3-"
    // still gives 3 in btnOkClick, so the line can be changed without the full text.
    if (cboTanque->count() == 0)
        cboTanque->addItem(tanque + QLatin1Char('-'));
    cboTanque->setEnabled(false);
    mostrarVolume(txtAbertura, dados_.field(l, QStringLiteral("abertura")).asCurrency());
    mostrarVolume(txtFechamento, dados_.field(l, QStringLiteral("fechamentofisico")).asCurrency());
    abrirPainel(true);
    txtAbertura->setFocus();
}

// Writes the panel's values once a tank is chosen and the user confirms. An empty list gives no
// positive tank number and is stopped by the first check.
void T_frmLmcTanques::btnOkClick()
{
    const int tanque = postos::numeroDoItem(cboTanque->currentText());
    if (tanque <= 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha o tanque!"), QLatin1Char('A'), {mbOk});
        cboTanque->setFocus();
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma dados?"), QLatin1Char('P'), {mbSim, mbNao})) {
        abrirPainel(false);
        return;
    }
    // The fields are read after the confirmation and before the database is used. The tank number
    // in linha is also the key that finds the line when changing.
    const postos::LinhaTanqueLmc linha{tanque, volumeDoCampo(txtAbertura), volumeDoCampo(txtFechamento)};
    const bool gravou = ui::comErroMostrado([&] {
        Connection& c = _dmp().ConnecDmp;
        // Any mode other than "add" is a change. When no line matches the day and tank, the user
        // is told and the reload removes the outdated row; this does not count as an error, so the
        // panel closes.
        if (Modo == QLatin1String("add"))
            postos::incluirTanqueLmc(c, dia_, linha);
        else if (!postos::alterarTanqueLmc(c, dia_, linha))
            T_frmMensagens::Mensagem(QStringLiteral("Este lançamento não existe mais!"), QLatin1Char('A'), {mbOk});
        carregar();
    });
    // On an error the panel keeps the typed volumes and Modo, ready for another try.
    if (!gravou)
        return;
    Modo = QStringLiteral("grd");
    abrirPainel(false);
}

// Nothing has been written at this point, so closing the panel is enough; the next opening fills
// the fields again.
void T_frmLmcTanques::btnCancelarClick()
{
    Modo = QStringLiteral("grd");
    abrirPainel(false);
}

// Deletes the selected line after a confirmation. Without a current line it returns before asking.
void T_frmLmcTanques::btnExcluirClick()
{
    const int l = linhaAtual(grdTanques, dados_);
    if (l < 0)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir este lançamento de abertura?"), QLatin1Char('P'), {mbSim, mbNao}))
        return;
    const int idLinha = int(dados_.field(l, QStringLiteral("idlinha")).asInteger());
    // The reload follows the deletion inside the same guard, so if the deletion fails the grid
    // keeps its present rows.
    ui::comErroMostrado([&] {
        postos::excluirTanqueLmc(_dmp().ConnecDmp, idLinha);
        carregar();
    });
}
