// The configuration window: its three tabs, and the tanks.
#include "fuel/screens/T_frmConfiguracaoBicos.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "fuel/Configuracao.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// The tabs are built before anything is loaded, because camposTanque and the loading methods use
// the widgets the tabs create. The window deletes itself on closing, so it must be created with
// new, and the controller it refers to must outlive it.
T_frmConfiguracaoBicos::T_frmConfiguracaoBicos(QWidget* parent, bombas::Controlador& ctl) : ui::Form(parent), ctl_(ctl)
{
    setObjectName(QStringLiteral("T_frmConfiguracaoBicos"));
    setWindowTitle(QStringLiteral("Configuração"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    resize(900, 600);
    // Has to exist before criarAbaTanques, which registers the check of the product code on it.
    conferencias_ = new ui::ConferenciaCampos(this);
    auto* v = new QVBoxLayout(this);
    abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("abas"));
    abas->addTab(criarAbaTanques(), QStringLiteral("Tanques"));
    abas->addTab(criarAbaBicos(), QStringLiteral("Bicos"));
    abas->addTab(criarAbaAutomacao(), QStringLiteral("Automação"));
    v->addWidget(abas);
    // Index 2 is the "Automação" tab, so this test depends on the order of the addTab calls above.
    // Each time the tab is entered the field takes the current day, hour and minute, replacing
    // what was typed: the 7th at 14:05 gives "071405".
    connect(abas, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 2)
            txtAjuste->setText(relogio::agora().toString(QStringLiteral("ddHHmm")));
    });
    // Both groups start disabled; a tank's fields open through "Incluir" or "Alterar".
    camposTanque(false);
    camposBico(false);
    carregarBicos();
    carregarTanques();
    // The connection is closed once the lists are loaded, as the tank handlers also do when they
    // finish.
    _dmp().ConnecDmp.close();
}

// Builds the grid above and the edit group below. Moving through the grid copies the row into the
// fields, and the buttons switch TanqueModo, which tells the other tank methods whether a tank is
// being added ("add"), changed ("edt") or just viewed ("grd").
QWidget* T_frmConfiguracaoBicos::criarAbaTanques()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    gridTanques = new QTableView(w);
    gridTanques->setObjectName(QStringLiteral("gridTanques"));
    modeloTanques_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    modeloTanques_->setColumns({{QStringLiteral("id"), QStringLiteral("Nº Tanque"), QString(), dir},
                                {QStringLiteral("codigoproduto"), QStringLiteral("Código")},
                                {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                {QStringLiteral("capacidade"), QStringLiteral("Capacidade"), QStringLiteral("##0.00"), dir},
                                {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), QStringLiteral("##0.00"), dir}});
    gridTanques->setModel(modeloTanques_);
    // Connected after setModel, since the view gets its selection model there and a later setModel
    // would replace it. When no row is current the signal brings row -1, which tanqueParaCampos
    // ignores.
    connect(gridTanques->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { tanqueParaCampos(i.row()); });
    ui::setupGrid(gridTanques);
    gridTanques->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(gridTanques, 1);
    auto* botoes = new QHBoxLayout;
    btnIncluirTanque = botaoNomeado(w, "btnIncluirTanque", QStringLiteral("&Incluir"));
    btnAlterarTanque = botaoNomeado(w, "btnAlterarTanque", QStringLiteral("&Alterar"));
    btnExcluirTanque = botaoNomeado(w, "btnExcluirTanque", QStringLiteral("&Excluir"));
    botoes->addWidget(btnIncluirTanque);
    botoes->addWidget(btnAlterarTanque);
    botoes->addWidget(btnExcluirTanque);
    botoes->addStretch();
    v->addLayout(botoes);
    auto* grupo = new QGroupBox(QStringLiteral("Informações sobre o tanque"), w);
    auto* f = new QFormLayout(grupo);
    txtTanqueID = campoNomeado(grupo, "txtTanqueID", 5);
    txtTanqueCodigo = campoNomeado(grupo, "txtTanqueCodigo", 20);
    txtTanqueDescricao = campoNomeado(grupo, "txtTanqueDescricao");
    // The description is not typed: it comes from the grid row or from the product found by
    // txtTanqueCodigoExit, so the field takes neither input nor focus.
    txtTanqueDescricao->setReadOnly(true);
    txtTanqueDescricao->setFocusPolicy(Qt::NoFocus);
    txtTanqueCapacidade = valorNomeado(grupo, "txtTanqueCapacidade");
    // The litres the tank holds, typed when it is registered or changed.
    txtTanqueQuantidade = valorNomeado(grupo, "txtTanqueQuantidade");
    f->addRow(QStringLiteral("Nº Tanque"), txtTanqueID);
    f->addRow(QStringLiteral("Código do Produto"), txtTanqueCodigo);
    f->addRow(QStringLiteral("Descrição"), txtTanqueDescricao);
    f->addRow(QStringLiteral("Capacidade"), txtTanqueCapacidade);
    f->addRow(QStringLiteral("Quantidade"), txtTanqueQuantidade);
    auto* ok = new QHBoxLayout;
    btnOkTanque = botaoNomeado(grupo, "btnOkTanque", QStringLiteral("&OK"));
    btnCancelarTanque = botaoNomeado(grupo, "btnCancelarTanque", QStringLiteral("&Cancelar"));
    ok->addWidget(btnOkTanque);
    ok->addWidget(btnCancelarTanque);
    f->addRow(ok);
    v->addWidget(grupo);
    connect(btnIncluirTanque, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnIncluirTanqueClick);
    connect(btnAlterarTanque, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnAlterarTanqueClick);
    connect(btnExcluirTanque, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnExcluirTanqueClick);
    connect(btnOkTanque, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnOkTanqueClick);
    connect(btnCancelarTanque, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnCancelarTanqueClick);
    // txtTanqueCodigoExit answers whether the code may stand. Cancel is exempted so that the
    // operator can give up with an empty or unknown code, and the check applies while the window
    // is visible.
    conferencias_->conferirAoSair(txtTanqueCodigo, [this] { return txtTanqueCodigoExit(); });
    conferencias_->semConferenciaPara(btnCancelarTanque);
    conferencias_->ativaQuando([this] { return isVisible(); });
    return w;
}

// Reads the tanks again and goes back to the first row. Callers leave the "add" mode beforehand,
// because tanqueParaCampos does nothing while it is on.
void T_frmConfiguracaoBicos::carregarTanques()
{
    tanques_ = postos::tanques(_dmp().ConnecDmp);
    modeloTanques_->setDataSet(tanques_);
    if (!tanques_.isEmpty()) {
        gridTanques->selectRow(0);
        // Called directly as well, since selecting row 0 gives no change signal when row 0 was
        // already current, and the fields would keep the values from before the reload.
        tanqueParaCampos(0);
    }
}

void T_frmConfiguracaoBicos::camposTanque(bool habilitar)
{
    // The casts give the list one element type, as line edits and buttons share only the base
    // class. The description is left out because it is read-only in every mode.
    for (QWidget* w : {static_cast<QWidget*>(txtTanqueID), static_cast<QWidget*>(txtTanqueCodigo),
                       static_cast<QWidget*>(txtTanqueCapacidade), static_cast<QWidget*>(txtTanqueQuantidade),
                       static_cast<QWidget*>(btnOkTanque),
                       static_cast<QWidget*>(btnCancelarTanque)})
        w->setEnabled(habilitar);
}

void T_frmConfiguracaoBicos::tanqueParaCampos(int linha)
{
    // While a tank is being added, moving in the grid must not overwrite what was typed. While one
    // is being changed the fields do follow the grid, which keeps them on the row that
    // btnOkTanqueClick will save.
    if (TanqueModo == QLatin1String("add") || linha < 0 || linha >= tanques_.recordCount())
        return;
    txtTanqueID->setText(tanques_.field(linha, QStringLiteral("id")).asString());
    txtTanqueCodigo->setText(tanques_.field(linha, QStringLiteral("codigoproduto")).asString());
    txtTanqueDescricao->setText(tanques_.field(linha, QStringLiteral("descricao")).asString());
    txtTanqueCapacidade->setText(tanques_.field(linha, QStringLiteral("capacidade")).asCurrency().format(u"0.00"));
    txtTanqueQuantidade->setText(tanques_.field(linha, QStringLiteral("quantidade")).asCurrency().format(u"0.00"));
}

void T_frmConfiguracaoBicos::btnIncluirTanqueClick()
{
    // The mode is set before the fields are emptied, so from here on the grid no longer writes
    // into them.
    TanqueModo = QStringLiteral("add");
    for (QLineEdit* e : {txtTanqueID, txtTanqueCodigo, txtTanqueDescricao, txtTanqueCapacidade, txtTanqueQuantidade})
        e->clear();
    camposTanque(true);
    txtTanqueID->setFocus();
}

void T_frmConfiguracaoBicos::btnAlterarTanqueClick()
{
    if (tanques_.isEmpty())
        return;
    TanqueModo = QStringLiteral("edt");
    camposTanque(true);
    // The focus goes to the product code, not the number: the tank to change is identified by the
    // id in its grid row.
    txtTanqueCodigo->setFocus();
}

void T_frmConfiguracaoBicos::btnCancelarTanqueClick()
{
    // The mode changes first, since tanqueParaCampos returns at once in "add" and the abandoned
    // input would stay in the fields. With no current row the index is -1 and nothing is copied.
    TanqueModo = QStringLiteral("grd");
    camposTanque(false);
    tanqueParaCampos(gridTanques->currentIndex().row());
}

// Checks the product code when the field is left and again before saving; true accepts it, false
// puts the focus back. An empty code opens the product search, a typed one is looked up. Either
// way the code and description fields end up holding the product found.
bool T_frmConfiguracaoBicos::txtTanqueCodigoExit()
{
    // A disabled field belongs to no entry in progress, so there is nothing to check.
    if (!txtTanqueCodigo->isEnabled())
        return true;
    const QString codigo = txtTanqueCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        const auto escolhido = produtos::servicos().escolherProduto(this, {});
        // The search may return no result, an empty one or a record without a code; the three
        // count as nothing chosen.
        if (!escolhido || escolhido->isEmpty() || escolhido->field(0, QStringLiteral("codigo")).asString().isEmpty()) {
            txtTanqueCodigo->setFocus();
            return false;
        }
        txtTanqueCodigo->setText(escolhido->field(0, QStringLiteral("codigo")).asString());
        txtTanqueDescricao->setText(escolhido->field(0, QStringLiteral("descricao")).asString());
        return true;
    }
    const postos::ProdutoDoBico p = postos::produtoPorCodigo(_dmp().ConnecDmp, glb_tabelaProdutos, glb_filial, codigo);
    if (p.codigo.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Produto não encontrado!"), QLatin1Char('A'), {mbOk});
        txtTanqueCodigo->setFocus();
        return false;
    }
    // The code returned by the lookup replaces the typed one, and that is what btnOkTanqueClick
    // saves.
    txtTanqueCodigo->setText(p.codigo);
    txtTanqueDescricao->setText(p.descricao);
    return true;
}

// Runs in a fixed order: check the code, ask, write, return to "grd", reload. A failed check or a
// "no" leaves mode and fields as they are, so the operator can go on editing.
void T_frmConfiguracaoBicos::btnOkTanqueClick()
{
    if (TanqueModo == QLatin1String("add") || TanqueModo == QLatin1String("edt")) {
        // Checked here too, so that saving does not depend on the operator having left the code
        // field.
        if (!conferencias_->conferirCampos({txtTanqueCodigo}))
            return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma dados para o tanque?"), QLatin1Char('P'), {mbSim, mbNao}))
        return;
    Connection& c = _dmp().ConnecDmp;
    const Currency capacidade = Currency::fromString(txtTanqueCapacidade->text());
    const Currency quantidade = Currency::fromString(txtTanqueQuantidade->text());
    if (TanqueModo == QLatin1String("add")) {
        postos::incluirTanque(c, txtTanqueCodigo->text().trimmed(), capacidade, quantidade);
    } else if (TanqueModo == QLatin1String("edt")) {
        const int linha = gridTanques->currentIndex().row();
        // The range test stands first, so the record is read and the update run only for a valid
        // row. The message appears when the update reports that it did not find the tank.
        if (linha >= 0 && linha < tanques_.recordCount() &&
            !postos::alterarTanque(c, int(tanques_.field(linha, QStringLiteral("id")).asInteger()),
                                   txtTanqueCodigo->text().trimmed(), capacidade, quantidade))
            T_frmMensagens::Mensagem(QStringLiteral("O tanque não foi encontrado!"), QLatin1Char('E'), {mbOk});
    } else {
        // Outside "add" and "edt" nothing is written and the lists stay as they are.
        return;
    }
    // Set before the reload, otherwise tanqueParaCampos would still see "add" and not show the
    // first tank. After a tank was not found the reload shows what the table now holds.
    TanqueModo = QStringLiteral("grd");
    camposTanque(false);
    carregarTanques();
    c.close();
}

void T_frmConfiguracaoBicos::btnExcluirTanqueClick()
{
    const int linha = gridTanques->currentIndex().row();
    if (linha < 0 || linha >= tanques_.recordCount())
        return;
    Connection& c = _dmp().ConnecDmp;
    const int id = int(tanques_.field(linha, QStringLiteral("id")).asInteger());
    // The nozzles are checked before the question, so the operator is not asked to confirm a
    // deletion that would be refused.
    if (postos::tanqueTemBicos(c, id)) {
        T_frmMensagens::Mensagem(QStringLiteral("O tanque não pode ser excluído pois possui bicos cadastrados!"),
                                 QLatin1Char('I'), {mbOk});
    } else if (T_frmMensagens::Mensagem(QStringLiteral("Confirma a exclusão do tanque?"), QLatin1Char('P'), {mbSim, mbNao})) {
        postos::excluirTanque(c, id);
        carregarTanques();
    }
    // Reached after a refusal, a "no" and a deletion alike, so the connection does not stay open.
    c.close();
}

// Two ways to set the clock of the automation, each with its own OK button; the chosen radio
// button decides which one is visible, and so which handler can run.
QWidget* T_frmConfiguracaoBicos::criarAbaAutomacao()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* grupo = new QGroupBox(QStringLiteral("Ajustar data e hora da automação"), w);
    auto* g = new QGridLayout(grupo);
    rbManual = new QRadioButton(QStringLiteral("Ajuste Manual"), grupo);
    rbManual->setObjectName(QStringLiteral("rbManual"));
    // Checked before the toggled signal is connected, so the handler below does not run for the
    // starting state. That is why btnOkComputador is hidden by hand.
    rbManual->setChecked(true);
    rbComputador = new QRadioButton(QStringLiteral("Austar pela hora do computador"), grupo);
    rbComputador->setObjectName(QStringLiteral("rbComputador"));
    txtAjuste = campoNomeado(grupo, "txtAjuste", 6);
    txtAjuste->setToolTip(QStringLiteral("Informe a hora no seguinte modelo:\r\nDDHHMM onde \r\nDD = Dia do Mês\r\nHH = "
                                         "Hora\r\nMM = Minuto"));
    btnOkManual = botaoNomeado(grupo, "btnOkManual", QStringLiteral("OK"));
    btnOkComputador = botaoNomeado(grupo, "btnOkComputador", QStringLiteral("OK"));
    btnOkComputador->hide();
    g->addWidget(rbManual, 0, 0);
    g->addWidget(txtAjuste, 0, 1);
    g->addWidget(btnOkManual, 0, 2);
    g->addWidget(rbComputador, 1, 0);
    g->addWidget(btnOkComputador, 1, 2);
    v->addWidget(grupo);
    v->addStretch();
    // Radio buttons with the same parent exclude each other, so choosing rbComputador unchecks
    // rbManual, and listening to one of them covers both changes.
    connect(rbManual, &QRadioButton::toggled, this, [this](bool manual) {
        txtAjuste->setVisible(manual);
        btnOkManual->setVisible(manual);
        btnOkComputador->setVisible(!manual);
    });
    connect(btnOkManual, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnOkManualClick);
    connect(btnOkComputador, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnOkComputadorClick);
    return w;
}
