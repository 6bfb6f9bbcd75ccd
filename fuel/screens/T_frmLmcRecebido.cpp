/*
 * Lists the deliveries of one LMC day and lets the user add, change or delete them through a panel
 * under the grid. Modo tells btnOkClick what to do: "add" inserts, another value changes the line
 * whose id is in idLinha_. After a write or a deletion, carregar reads the day again, so the grid
 * shows what is stored and not what was typed.
 */
#include "fuel/screens/T_frmLmcRecebido.h"

#include "core/DataModules.h"
#include "fuel/screens/LmcComum.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace postos_telas;

// Keeps its own copy of the day, which supplies the fuel for the tank list and the default date.
// No query runs here; the lines are read in primeiraExibicao.
T_frmLmcRecebido::T_frmLmcRecebido(QWidget* parent, postos::DiaLmc dia) : ui::Form(parent), dia_(std::move(dia))
{
    setObjectName(QStringLiteral("T_frmLmcRecebido"));
    setWindowTitle(QStringLiteral("LMC - Volume Recebido"));
    resize(600, 480);
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Volume Recebido no dia em litros"), this));
    modelo_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    grdRecebido = gradeLinhas(this, "grdRecebido", modelo_,
                              {{QStringLiteral("notafiscal"), QStringLiteral("Nota Fiscal")},
                               {QStringLiteral("datanf"), QStringLiteral("Data")},
                               {QStringLiteral("tanque"), QStringLiteral("Tanque"), QString(), dir},
                               {QStringLiteral("volumerecebido"), QStringLiteral("Volume Recebido"), QString(), dir}});
    v->addWidget(grdRecebido, 1);
    const BotoesGrade botoes = botoesDaGrade(this, v);
    btnIncluir = botoes.incluir;
    btnAlterar = botoes.alterar;
    btnExcluir = botoes.excluir;
    btnSair = botoes.sair;

    pnlRecebido = new QGroupBox(QStringLiteral("Informe o volume recebido"), this);
    pnlRecebido->setObjectName(QStringLiteral("pnlRecebido"));
    auto* f = new QFormLayout(pnlRecebido);
    txtNotaFiscal = campoNomeado(pnlRecebido, "txtNotaFiscal", 15);
    txtData = new QDateEdit(pnlRecebido);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cboTanque = new QComboBox(pnlRecebido);
    cboTanque->setObjectName(QStringLiteral("cboTanque"));
    txtVolume = campoVolume(pnlRecebido, "txtVolume");
    f->addRow(QStringLiteral("Nota Fiscal"), txtNotaFiscal);
    f->addRow(QStringLiteral("Data"), txtData);
    f->addRow(QStringLiteral("Tanque de Descarga (4.1)"), cboTanque);
    f->addRow(QStringLiteral("Volume Recebido (4.2)"), txtVolume);
    botoesDoPainel(pnlRecebido, f, btnOk, btnCancelar);
    v->addWidget(pnlRecebido);
    // Starts hidden; abrirPainel shows it for an inclusion or a change.
    pnlRecebido->hide();

    // The list offers the tanks of the day's fuel and is filled when entered, which is why limpar
    // can leave it empty.
    recarregarAoEntrar(cboTanque,
                       [this] { return postos::itensTanquesDoCombustivel(_dmp().ConnecDmp, dia_.codigoProduto); });
    connect(btnIncluir, &QPushButton::clicked, this, &T_frmLmcRecebido::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &T_frmLmcRecebido::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_frmLmcRecebido::btnExcluirClick);
    connect(btnOk, &QPushButton::clicked, this, &T_frmLmcRecebido::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &T_frmLmcRecebido::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
}

void T_frmLmcRecebido::primeiraExibicao()
{
    ui::comErroMostrado([this] { carregar(); });
    grdRecebido->setFocus();
}

// Reads the day's lines into dados_ and the model together, since the handlers use the grid's row
// as an index into dados_. It does not catch errors itself: callers run it inside comErroMostrado,
// where a failed read also counts as a failure of the whole step.
void T_frmLmcRecebido::carregar()
{
    dados_ = postos::recebidosDoDia(_dmp().ConnecDmp, dia_);
    modelo_->setDataSet(dados_);
    if (!dados_.isEmpty())
        grdRecebido->selectRow(0);
    _dmp().ConnecDmp.close();
}

// Hands the three line buttons and the grid to mostrarPainel with the panel, so that opening and
// closing are handled in one place.
void T_frmLmcRecebido::abrirPainel(bool abrir)
{
    mostrarPainel(pnlRecebido, abrir, {btnIncluir, btnAlterar, btnExcluir}, grdRecebido);
}

void T_frmLmcRecebido::limpar()
{
    txtNotaFiscal->clear();
    // A delivery normally belongs to the day of the sheet, so that date is proposed; today is used
    // when the day has no valid date.
    txtData->setDate(dia_.data.isValid() ? dia_.data : QDate::currentDate());
    cboTanque->clear();
    mostrarVolume(txtVolume, {});
}

void T_frmLmcRecebido::btnIncluirClick()
{
    Modo = QStringLiteral("add");
    limpar();
    // A previous change may have left the list disabled, so it is enabled again here.
    cboTanque->setEnabled(true);
    abrirPainel(true);
    txtNotaFiscal->setFocus();
}

// Loads the selected line into the panel. Its id is stored at this point, so btnOkClick writes to
// this line whatever row is current by then.
void T_frmLmcRecebido::btnAlterarClick()
{
    const int l = linhaAtual(grdRecebido, dados_);
    if (l < 0)
        return;
    Modo = QStringLiteral("edt");
    idLinha_ = int(dados_.field(l, QStringLiteral("idlinha")).asInteger());
    txtNotaFiscal->setText(dados_.field(l, QStringLiteral("notafiscal")).asString());
    txtData->setDate(dados_.field(l, QStringLiteral("data")).asDate());
    cboTanque->clear();
    // The list gets one item, built from the line's tank: tank 3 becomes "3-", from which
    // numeroDoItem reads 3 again in btnOkClick. Disabled, the list cannot be entered, so it is not
    // refilled and the tank stays.
    cboTanque->addItem(dados_.field(l, QStringLiteral("tanque")).asString() + QLatin1Char('-'));
    cboTanque->setEnabled(false);
    mostrarVolume(txtVolume, dados_.field(l, QStringLiteral("volumerecebido")).asCurrency());
    abrirPainel(true);
    txtNotaFiscal->setFocus();
}

// Checks the tank, asks for confirmation, writes and reloads. Nothing is written before the user
// answers yes.
void T_frmLmcRecebido::btnOkClick()
{
    const int tanque = postos::numeroDoItem(cboTanque->currentText());
    if (tanque <= 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha o tanque de descarga!"), QLatin1Char('A'), {mbOk});
        cboTanque->setFocus();
        return;
    }
    // Answering no closes the panel and drops what was typed, as cancelling does.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma dados?"), QLatin1Char('P'), {mbSim, mbNao})) {
        abrirPainel(false);
        return;
    }
    const postos::RecebimentoLmc r{txtNotaFiscal->text().trimmed(), txtData->date(), tanque, volumeDoCampo(txtVolume)};
    // gravou tells that no error occurred, not that a line was changed. If the line is gone, the
    // message is shown, the list is reloaded without it and the panel closes as after a normal
    // save.
    const bool gravou = ui::comErroMostrado([&] {
        Connection& c = _dmp().ConnecDmp;
        if (Modo == QLatin1String("add"))
            postos::incluirRecebidoLmc(c, dia_, r);
        else if (!postos::alterarRecebidoLmc(c, idLinha_, r))
            T_frmMensagens::Mensagem(QStringLiteral("Este lançamento não existe mais!"), QLatin1Char('A'), {mbOk});
        carregar();
    });
    // After an error the panel stays open with its values and Modo untouched, so OK can be pressed
    // again.
    if (!gravou)
        return;
    Modo = QStringLiteral("grd");
    limpar();
    abrirPainel(false);
}

// The fields are left as they are, because both btnIncluirClick and btnAlterarClick fill them
// before the panel is seen again.
void T_frmLmcRecebido::btnCancelarClick()
{
    Modo = QStringLiteral("grd");
    abrirPainel(false);
}

void T_frmLmcRecebido::btnExcluirClick()
{
    const int l = linhaAtual(grdRecebido, dados_);
    if (l < 0)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir este recebimento?"), QLatin1Char('P'), {mbSim, mbNao}))
        return;
    // The id is read from dados_ before the deletion, since carregar replaces the rows that l
    // refers to.
    const int idLinha = int(dados_.field(l, QStringLiteral("idlinha")).asInteger());
    ui::comErroMostrado([&] {
        postos::excluirRecebidoLmc(_dmp().ConnecDmp, idLinha);
        carregar();
    });
}
