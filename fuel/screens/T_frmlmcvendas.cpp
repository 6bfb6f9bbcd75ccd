/*
 * Edits the volume sold per nozzle for one LMC day. The grid shows the stored rows, and a panel
 * below it, hidden until needed, takes a new or changed row. Modo tells btnOkClick which it is:
 * "add" inserts, "edt" changes, and "grd" means the panel is not in use. Leaving a volume field
 * recalculates the nozzle's sales, and entering the closing field may propose a value. Database
 * work runs inside comErroMostrado, so an error is shown and the form stays open.
 */
#include "fuel/screens/T_frmlmcvendas.h"

#include "core/DataModules.h"
#include "fuel/screens/LmcComum.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace postos_telas;

T_frmlmcvendas::T_frmlmcvendas(QWidget* parent, postos::DiaLmc dia) : ui::Form(parent), dia_(std::move(dia))
{
    setObjectName(QStringLiteral("T_frmlmcvendas"));
    setWindowTitle(QStringLiteral("LMC - Volume Vendido"));
    resize(700, 540);
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Volume vendido no Dia (em litros)"), this));
    modelo_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    grdVendas = gradeLinhas(this, "grdVendas", modelo_,
                            {{QStringLiteral("tanque"), QStringLiteral("Tanque"), QString(), dir},
                             {QStringLiteral("bico"), QStringLiteral("Bico"), QString(), dir},
                             {QStringLiteral("fechamento"), QStringLiteral("+ Fechamento"), QString(), dir},
                             {QStringLiteral("abertura"), QStringLiteral(" - Abertura"), QString(), dir},
                             {QStringLiteral("afericoes"), QStringLiteral(" - Aferições"), QString(), dir},
                             {QStringLiteral("vendasbico"), QStringLiteral(" = Vendas no Bico"), QString(), dir}});
    v->addWidget(grdVendas, 1);
    const BotoesGrade botoes = botoesDaGrade(this, v);
    btnIncluir = botoes.incluir;
    btnAlterar = botoes.alterar;
    btnExcluir = botoes.excluir;
    btnSair = botoes.sair;

    pnlVendas = new QGroupBox(QStringLiteral("Informe o volume vendido em cada bico"), this);
    pnlVendas->setObjectName(QStringLiteral("pnlVendas"));
    auto* f = new QFormLayout(pnlVendas);
    cboTanque = new QComboBox(pnlVendas);
    cboTanque->setObjectName(QStringLiteral("cboTanque"));
    cboBico = new QComboBox(pnlVendas);
    cboBico->setObjectName(QStringLiteral("cboBico"));
    txtFechamento = campoVolume(pnlVendas, "txtFechamento");
    txtAbertura = campoVolume(pnlVendas, "txtAbertura");
    txtAfericoes = campoVolume(pnlVendas, "txtAfericoes");
    // Calculated by CalculaVendas and not typed, hence read-only and left out of the focus order.
    txtVendasBico = campoVolume(pnlVendas, "txtVendasBico", true);
    txtVendasBico->setReadOnly(true);
    txtVendasBico->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Tanque (5.1)"), cboTanque);
    f->addRow(QStringLiteral("Bico (5.2)"), cboBico);
    f->addRow(QStringLiteral("+ Fechamento (5.3)"), txtFechamento);
    f->addRow(QStringLiteral("- Abertura (5.4)"), txtAbertura);
    f->addRow(QStringLiteral("- Aferições (5.5)"), txtAfericoes);
    f->addRow(QStringLiteral("= Vendas no bico (5.6)"), txtVendasBico);
    botoesDoPainel(pnlVendas, f, btnOk, btnCancelar);
    v->addWidget(pnlVendas);
    pnlVendas->hide();

    // The list is fetched when the box is entered, not when the form is built.
    recarregarAoEntrar(cboTanque,
                       [this] { return postos::itensTanquesDoCombustivel(_dmp().ConnecDmp, dia_.codigoProduto); });
    // Reads the tank box at the moment of the call, so the nozzles offered belong to the tank
    // chosen by then.
    recarregarAoEntrar(cboBico, [this] {
        return postos::itensBicosDoTanque(_dmp().ConnecDmp, dia_.codigoProduto,
                                          postos::numeroDoItem(cboTanque->currentText()));
    });
    new ui::EntradaNoCampo(txtFechamento, [this] { txtFechamentoEnter(); });
    auto* conferencias = new ui::ConferenciaCampos(this);
    // These checks always return true: leaving a field is not refused, it just brings the sales
    // figure up to date.
    for (QLineEdit* e : {txtFechamento, txtAbertura, txtAfericoes})
        conferencias->conferirAoSair(e, [this] {
            CalculaVendas();
            return true;
        });
    // Without this condition the checks would also run while the panel is hidden.
    conferencias->ativaQuando([this] { return pnlVendas->isVisible(); });

    connect(btnIncluir, &QPushButton::clicked, this, &T_frmlmcvendas::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &T_frmlmcvendas::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_frmlmcvendas::btnExcluirClick);
    connect(btnOk, &QPushButton::clicked, this, &T_frmlmcvendas::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &T_frmlmcvendas::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
}

// If loading fails the error is shown and the form still opens, with an empty grid.
void T_frmlmcvendas::primeiraExibicao()
{
    ui::comErroMostrado([this] { carregar(); });
    grdVendas->setFocus();
}

// Lets errors pass to the caller, so it is to be called inside comErroMostrado. The connection is
// closed once the rows are held in dados_.
void T_frmlmcvendas::carregar()
{
    dados_ = postos::vendasDoDia(_dmp().ConnecDmp, dia_);
    modelo_->setDataSet(dados_);
    if (!dados_.isEmpty())
        grdVendas->selectRow(0);
    _dmp().ConnecDmp.close();
}

void T_frmlmcvendas::abrirPainel(bool abrir)
{
    mostrarPainel(pnlVendas, abrir, {btnIncluir, btnAlterar, btnExcluir}, grdVendas);
}

void T_frmlmcvendas::limpar()
{
    cboTanque->clear();
    cboBico->clear();
    for (QLineEdit* e : {txtFechamento, txtAbertura, txtAfericoes, txtVendasBico})
        mostrarVolume(e, {});
    // Zero stands for no nozzle, since btnOkClick accepts only numbers above it; the next nozzle
    // chosen therefore gets a fresh proposal.
    propostoPara_ = 0;
}

// Proposes maiorEncerrante as the closing, once per nozzle. With nozzle 3 chosen, the first entry
// fills the field and remembers 3; coming back later keeps what the operator typed. Changing to
// nozzle 4 fetches a new value and replaces the old one.
void T_frmlmcvendas::txtFechamentoEnter()
{
    const int bico = postos::numeroDoItem(cboBico->currentText());
    if (!pnlVendas->isVisible() || bico == propostoPara_)
        return;
    ui::comErroMostrado([&] {
        mostrarVolume(txtFechamento, postos::maiorEncerrante(_dmp().ConnecDmp, bico, dia_.data));
        _dmp().ConnecDmp.close();
        // Set after the query, so a failed one is tried again at the next entry.
        propostoPara_ = bico;
    });
    txtFechamento->selectAll();
}

// Follows the signs on the labels: a closing of 1500, an opening of 1200 and 20 of calibration
// give 280.
void T_frmlmcvendas::CalculaVendas()
{
    mostrarVolume(txtVendasBico,
                  postos::vendasNoBico(volumeDoCampo(txtFechamento), volumeDoCampo(txtAbertura), volumeDoCampo(txtAfericoes)));
}

void T_frmlmcvendas::btnIncluirClick()
{
    Modo = QStringLiteral("add");
    limpar();
    // Needed because btnAlterarClick may have left both boxes disabled.
    cboTanque->setEnabled(true);
    cboBico->setEnabled(true);
    abrirPainel(true);
    cboTanque->setFocus();
}

// Fills the panel from the current grid row. Tank and nozzle are locked because alterarVendaLmc is
// given the day and these two numbers, not a row id, so changing them would point to another row.
void T_frmlmcvendas::btnAlterarClick()
{
    const int l = linhaAtual(grdVendas, dados_);
    if (l < 0)
        return;
    Modo = QStringLiteral("edt");
    // Must come before the filling: it empties the fields and resets propostoPara_, which is set
    // again further down.
    limpar();
    // The boxes get one item each, such as "2-" and "5 - ", from which numeroDoItem can read the
    // number as it does with the full lists.
    cboTanque->addItem(dados_.field(l, QStringLiteral("tanque")).asString() + QLatin1Char('-'));
    const int bico = int(dados_.field(l, QStringLiteral("bico")).asInteger());
    cboBico->addItem(QString::number(bico) + QStringLiteral(" - "));
    cboTanque->setEnabled(false);
    cboBico->setEnabled(false);
    mostrarVolume(txtFechamento, dados_.field(l, QStringLiteral("fechamento")).asCurrency());
    mostrarVolume(txtAbertura, dados_.field(l, QStringLiteral("abertura")).asCurrency());
    mostrarVolume(txtAfericoes, dados_.field(l, QStringLiteral("afericoes")).asCurrency());
    CalculaVendas();
    // The stored closing is kept: it is not proposed again for this nozzle.
    propostoPara_ = bico;
    abrirPainel(true);
    txtFechamento->setFocus();
}

// Checks, confirms, saves and reloads. The panel closes after a save or a "no"; a missing tank or
// nozzle, or a database error, leaves it open with the typed values.
void T_frmlmcvendas::btnOkClick()
{
    // Repeated here so the stored sales figure matches the fields even if the last one was not
    // left before the click.
    CalculaVendas();
    const int tanque = postos::numeroDoItem(cboTanque->currentText());
    const int bico = postos::numeroDoItem(cboBico->currentText());
    if (tanque <= 0 || bico <= 0) {
        // When both are missing, the tank is asked for first, as the nozzle list depends on it.
        T_frmMensagens::Mensagem(tanque <= 0 ? QStringLiteral("Escolha o tanque!") : QStringLiteral("Escolha o bico!"),
                                 QLatin1Char('A'), {mbOk});
        (tanque <= 0 ? cboTanque : cboBico)->setFocus();
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma dados?"), QLatin1Char('P'), {mbSim, mbNao})) {
        abrirPainel(false);
        return;
    }
    const postos::VendaBicoLmc linha{tanque, bico, volumeDoCampo(txtFechamento), volumeDoCampo(txtAbertura),
                                     volumeDoCampo(txtAfericoes), volumeDoCampo(txtVendasBico)};
    // The reload is part of the guarded step. A row that has meanwhile disappeared is not an
    // error: the operator is told, the grid is refreshed and the panel closes as after a save.
    const bool gravou = ui::comErroMostrado([&] {
        Connection& c = _dmp().ConnecDmp;
        if (Modo == QLatin1String("add"))
            postos::incluirVendaLmc(c, dia_, linha);
        else if (!postos::alterarVendaLmc(c, dia_, linha))
            T_frmMensagens::Mensagem(QStringLiteral("Este lançamento não existe mais!"), QLatin1Char('A'), {mbOk});
        carregar();
    });
    if (!gravou)
        return;
    Modo = QStringLiteral("grd");
    limpar();
    abrirPainel(false);
}

// Nothing is written, and the typed values may stay in the hidden fields, because both ways of
// opening the panel clear them first.
void T_frmlmcvendas::btnCancelarClick()
{
    Modo = QStringLiteral("grd");
    abrirPainel(false);
}

void T_frmlmcvendas::btnExcluirClick()
{
    const int l = linhaAtual(grdVendas, dados_);
    if (l < 0)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir este lançamento de venda?"), QLatin1Char('P'), {mbSim, mbNao}))
        return;
    // Deletion goes by the row's own id, unlike a change, which goes by tank and nozzle.
    const int idLinha = int(dados_.field(l, QStringLiteral("idlinha")).asInteger());
    ui::comErroMostrado([&] {
        postos::excluirVendaLmc(_dmp().ConnecDmp, idLinha);
        // Reached only if the deletion raised no error; otherwise the grid keeps its rows.
        carregar();
    });
}
