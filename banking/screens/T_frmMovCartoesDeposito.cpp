// The card screen's deposit panel: the deposit of this workstation's marked receivables into an
// account with the administrator's fee posted as an expense, their settlement by a closed product
// return, and the card batches of "Consultar depósitos" (banking/Depositos.h).

#include "banking/Depositos.h"
#include "banking/screens/GradeRecebiveis.h"
#include "banking/screens/T_FrmCHCArec.h"
#include "banking/screens/T_frmMovCartoes.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using banking::aviso;
namespace dep = banking::depositos;

// Builds the panel once, hidden, around two widgets that already exist: nrdevolucao and
// btConfirmarDeposito are moved into it, not created here. controles is kept in controles_ so that
// abrirPainel can disable it and btCancelarDepositoClick enable it again.
void T_frmMovCartoes::prepararDeposito(QBoxLayout* baixo, QWidget* controles)
{
    controles_ = controles;
    pnlDeposito = new QGroupBox(this);
    pnlDeposito->setObjectName(QStringLiteral("pnlDeposito"));
    auto* v = new QVBoxLayout(pnlDeposito);
    Label55 = new QLabel(QStringLiteral("Depositar R$ 0,00"), pnlDeposito);
    v->addWidget(Label55);
    auto* ft = new QFormLayout;
    lbltaxa = new QLabel(QStringLiteral("0.00"), pnlDeposito);
    lbltaxa->setObjectName(QStringLiteral("lbltaxa"));
    ft->addRow(QStringLiteral("Valor Taxa Administrativa R$:"), lbltaxa);
    v->addLayout(ft);
    Panel5 = new QWidget(pnlDeposito);
    auto* f5 = new QFormLayout(Panel5);
    f5->setContentsMargins(0, 0, 0, 0);
    dtDeposito = new QDateEdit(Panel5);
    dtDeposito->setObjectName(QStringLiteral("dtDeposito"));
    dtDeposito->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtDeposito->setCalendarPopup(true);
    f5->addRow(QStringLiteral("Data Depósito:"), dtDeposito);
    cboContas = new QComboBox(Panel5);
    cboContas->setObjectName(QStringLiteral("cboContas"));
    f5->addRow(QStringLiteral("Conta Banc :"), cboContas);
    v->addWidget(Panel5);
    auto* despesas = new QGroupBox(QStringLiteral("Despesas: Lançamento taxa adm."), pnlDeposito);
    auto* fd = new QFormLayout(despesas);
    cboconta = new QComboBox(despesas);
    cboconta->setObjectName(QStringLiteral("cboconta"));
    cbosubconta = new QComboBox(despesas);
    cbosubconta->setObjectName(QStringLiteral("cbosubconta"));
    fd->addRow(QStringLiteral("Conta: "), cboconta);
    fd->addRow(QStringLiteral("Sub-Conta:"), cbosubconta);
    v->addWidget(despesas);
    PnlDev = new QWidget(pnlDeposito);
    auto* fv = new QFormLayout(PnlDev);
    fv->setContentsMargins(0, 0, 0, 0);
    nrdevolucao->setParent(PnlDev);
    nrdevolucao->setObjectName(QStringLiteral("nrdevolucao"));
    nrdevolucao->setMaxLength(6);
    // setParent hides a widget as part of moving it, so it has to be made visible again
    // explicitly; btConfirmarDeposito below needs the same.
    nrdevolucao->setVisible(true);
    fv->addRow(QStringLiteral("Devolução Nr.:"), nrdevolucao);
    txtvlrdv = campoNomeado(PnlDev, "txtvlrdv", 7);
    txtvlrdv->setReadOnly(true);
    txtvlrdv->setText(QStringLiteral("0.00"));
    txtvlrdv->setStyleSheet(QStringLiteral("background: yellow"));
    fv->addRow(QStringLiteral("Valor devolução R$:"), txtvlrdv);
    v->addWidget(PnlDev);
    auto* botoes = new QHBoxLayout;
    btConfirmarDeposito->setParent(pnlDeposito);
    btConfirmarDeposito->setText(QStringLiteral("O&K"));
    btConfirmarDeposito->setVisible(true);
    btCancelarDeposito = botaoNomeado(pnlDeposito, "btCancelarDeposito", QStringLiteral("&Cancelar"));
    botoes->addWidget(btConfirmarDeposito);
    botoes->addWidget(btCancelarDeposito);
    v->addLayout(botoes);
    pnlDeposito->setVisible(false);
    // Index count - 1 puts the panel just before the layout's last item: with three items it goes
    // in at index 2 and the old third item stays last.
    baixo->insertWidget(baixo->count() - 1, pnlDeposito);

    // The menu entries are matched by position: 0 deposits, 1 opens the batches, 2 settles by a
    // return. The menu must already be filled, and reordering it means reordering these
    // connections.
    const QList<QAction*> acoes = rxdepositar->menu()->actions();
    connect(acoes[0], &QAction::triggered, this, &T_frmMovCartoes::Depsitar1Click);
    // tipopagamento is set before the window is shown. The list is read again once it closes,
    // whatever was done there, so the grid does not keep rows read before it opened.
    connect(acoes[1], &QAction::triggered, this, [this] {
        auto* f = new T_FrmCHCArec(this);
        f->tipopagamento = QStringLiteral("CA");
        f->showModal();
        delete f;
        ui::comErroMostrado([this] { recarregar(); });
    });
    connect(acoes[2], &QAction::triggered, this, &T_frmMovCartoes::Devoluo1Click);
    connect(btConfirmarDeposito, &QPushButton::clicked, this, [this] { btConfirmarDepositoClick(); });
    connect(btCancelarDeposito, &QPushButton::clicked, this, &T_frmMovCartoes::btCancelarDepositoClick);
    connect(nrdevolucao, &QLineEdit::editingFinished, this, &T_frmMovCartoes::nrdevolucaoExit);
    // textChanged also fires when code changes the text, so the clear() of a filled number in
    // abrirPainel or Devoluo1Click turns the product step off too. This handler never turns it on;
    // nrdevolucaoExit does that after finding the return.
    connect(nrdevolucao, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            baixarprodutos = false; // no product step without a return number
    });
    // activated fires on the operator's choice and not on setCurrentIndex, which is why
    // preencherContasDespesa calls preencherSubcontas itself.
    connect(cboconta, &QComboBox::activated, this, [this] { preencherSubcontas(); });
}

// Refills the expense accounts while keeping what was chosen: the current account and sub-account
// are remembered by code, and the branch's defaults are read from filiais when no account is
// chosen yet.
void T_frmMovCartoes::preencherContasDespesa()
{
    // Read before clear() empties the combo. The first five characters serve as the code: in
    // "00012 Tarifas" that is "00012".
    const QString atual = cboconta->currentText().left(5);
    QString preset = atual, presetSub = cbosubconta->currentText().left(5);
    ui::comErroMostrado([&] {
        Connection& c = _dm4().ConnecDm4;
        if (preset.isEmpty()) {
            const DataSet f = c.select(
                QStringLiteral("select contadespesaCA, subcontadespesaCA from filiais where codigofilial = :f"),
                {{QStringLiteral("f"), glb_filial}});
            preset = f.field(QStringLiteral("contadespesaCA")).asString();
            presetSub = f.field(QStringLiteral("subcontadespesaCA")).asString();
        }
        const DataSet d = c.select(QStringLiteral("select conta, descricao from despesas where codigofilial = :f"
                                                  " order by conta"),
                                   {{QStringLiteral("f"), glb_filial}});
        // Cleared after both queries have succeeded, so an error leaves the earlier items in
        // place.
        cboconta->clear();
        for (int i = 0; i < d.recordCount(); ++i)
            cboconta->addItem(d.field(i, QStringLiteral("conta")).asString() + QLatin1Char(' ') +
                              d.field(i, QStringLiteral("descricao")).asString());
    });
    // The first addItem makes row 0 current, so "no default" has to be set as -1. An empty preset
    // must not reach findText, because every text starts with an empty string and the first
    // account would be picked.
    cboconta->setCurrentIndex(preset.isEmpty() ? -1 : cboconta->findText(preset, Qt::MatchStartsWith));
    preencherSubcontas();
    // Has to follow preencherSubcontas, which rebuilds the list and leaves it with no selection. A
    // code no longer in the list gives -1, again no selection.
    if (!presetSub.isEmpty())
        cbosubconta->setCurrentIndex(cbosubconta->findText(presetSub, Qt::MatchStartsWith));
}

void T_frmMovCartoes::preencherSubcontas()
{
    cbosubconta->clear();
    if (cboconta->currentText().isEmpty())
        return;
    ui::comErroMostrado([&] {
        const DataSet d = _dm4().ConnecDm4.select(
            QStringLiteral("select idsubconta, descricao from despesasub where idconta = :c and codigofilial = :f"
                           " order by idsubconta"),
            {{QStringLiteral("c"), cboconta->currentText().left(5)}, {QStringLiteral("f"), glb_filial}});
        for (int i = 0; i < d.recordCount(); ++i)
            cbosubconta->addItem(d.field(i, QStringLiteral("idsubconta")).asString() + QLatin1Char(' ') +
                                 d.field(i, QStringLiteral("descricao")).asString());
    });
    // Undoes the automatic selection of the first item, so a sub-account is never taken without a
    // choice or a preset.
    cbosubconta->setCurrentIndex(-1);
}

// Opens the panel for a deposit (true) or a product return (false) and returns false, with the
// panel left closed, when the check refuses or fails. Devoluo1Click adjusts the fields afterwards,
// because this method fills the bank accounts and hides PnlDev for both roads.
bool T_frmMovCartoes::abrirPainel(bool deposito)
{
    lbltaxa->setText(TotalTaxaAdm.rounded(2).format(u"##0.00").trimmed());
    bool temDepositado = false;
    // Looks at the rows loaded in the grid, marked or not: a single one with depositado "S" is
    // enough to set the flag.
    for (int i = 0; i < lista().recordCount(); ++i)
        temDepositado =
            temDepositado || lista().field(i, QStringLiteral("depositado")).asString() == QLatin1String("S");
    QString recusa;
    if (!ui::comErroMostrado([&] {
            recusa = dep::verificarAberturaCartoes(_dm6().ConnecDm6, glb_ip, lista().isEmpty(), temDepositado);
        }))
        return false;
    if (!recusa.isEmpty()) {
        aviso(recusa, u'C');
        return false;
    }
    PnlDev->setVisible(false);
    // Stays disabled while the panel is open. btCancelarDepositoClick is the counterpart, and the
    // confirmation also closes the panel through it.
    controles_->setEnabled(false);
    pnlDeposito->setVisible(true);
    pnlDeposito->raise();
    // On the return road OK starts disabled and nrdevolucaoExit enables it once the number is
    // found.
    btConfirmarDeposito->setEnabled(deposito);
    Panel5->setVisible(deposito);
    if (deposito) {
        Label55->setText(QStringLiteral("Depositar cartões R$: ") + lbltotalmarcados->text());
        // An empty number is how btConfirmarDepositoClick recognises a deposit, so anything left
        // from an earlier return has to go.
        nrdevolucao->clear();
        nrdevolucao->setEnabled(false);
    }
    dtDeposito->setDate(QDate::currentDate());
    cboContas->clear();
    ui::comErroMostrado([&] {
        const DataSet d =
            _dm4().ConnecDm4.select(QStringLiteral("select conta from contasbanco where grupo = :g order by conta"),
                                    {{QStringLiteral("g"), glb_grupo}});
        for (int i = 0; i < d.recordCount(); ++i)
            cboContas->addItem(d.field(i, QStringLiteral("conta")).asString());
    });
    // With no account for the group the combo stays without a selection, and the confirmation then
    // refuses the deposit for lack of an account.
    cboContas->setCurrentIndex(0);
    preencherContasDespesa();
    return true;
}

void T_frmMovCartoes::Depsitar1Click()
{
    // The focus waits for the next turn of the event loop, after the menu click has been handled;
    // with cboContas as context the call is dropped if the combo is destroyed first.
    if (abrirPainel(true))
        QTimer::singleShot(0, cboContas, [this] { cboContas->setFocus(); });
}

void T_frmMovCartoes::Devoluo1Click()
{
    if (!acesso::temDireito(QStringLiteral("vendevolucao")) &&
        !acesso::pedirLiberacao(QStringLiteral("vendevolucao"), QStringLiteral("Devolução dos produtos")))
        return;
    Label55->setText(QStringLiteral("Devolução produtos R$: ") + lbltotalmarcados->text());
    nrdevolucao->clear();
    nrdevolucao->setEnabled(true);
    if (!abrirPainel(false))
        return;
    // abrirPainel has just filled the bank accounts; emptying them sends a blank conta with the
    // return.
    cboContas->clear();
    // The confirmation reads this text back and needs it above zero for the product step.
    txtvlrdv->setText(TotalMarcados.format(u"##0.00").trimmed());
    PnlDev->setVisible(true);
    QTimer::singleShot(0, nrdevolucao, [this] { nrdevolucao->setFocus(); });
}

// Looks the return up when editing ends. A return that is found but already finalised still
// enables OK, with baixarprodutos false, so the receivables can be settled without the product
// step.
void T_frmMovCartoes::nrdevolucaoExit()
{
    const QString n = nrdevolucao->text().trimmed();
    if (n.isEmpty() || n == QLatin1String("0")) {
        btConfirmarDeposito->setEnabled(false);
        return;
    }
    dep::Devolucao d;
    if (!ui::comErroMostrado([&] { d = dep::procurarDevolucao(_dm6().ConnecDm6, n); }))
        return;
    baixarprodutos = d.encontrada && !d.finalizada;
    if (!d.encontrada) {
        aviso(QStringLiteral("Devolução não encontrada  !"), u'C');
        return;
    }
    btConfirmarDeposito->setEnabled(true);
    btConfirmarDeposito->setFocus();
}

void T_frmMovCartoes::btCancelarDepositoClick()
{
    pnlDeposito->setVisible(false);
    controles_->setEnabled(true);
    // The next return has to earn the product step again through nrdevolucaoExit.
    baixarprodutos = false;
}

// Serves both roads, told apart by whether the return number is empty. Refusals come first, then
// the question, then the write; a false result means depositarCartoes was not reached, failed or
// touched no row.
bool T_frmMovCartoes::btConfirmarDepositoClick()
{
    const QString devolucao = nrdevolucao->text().trimmed();
    dep::DepositoCartoes d;
    d.conta = cboContas->currentText();
    d.dataDeposito = dtDeposito->date();
    d.numeroDevolucao = devolucao;
    d.baixarProdutos = baixarprodutos && !devolucao.isEmpty() && Currency::fromString(txtvlrdv->text()) > Currency();
    d.contaDespesa = cboconta->currentText().left(5).trimmed();
    d.subcontaDespesa = cbosubconta->currentText().left(5).trimmed();
    // Skips the five-character code and the space, then takes up to 30 characters: "00012 Tarifas"
    // gives "Tarifas".
    d.descricaoConta = cboconta->currentText().mid(6, 30);
    d.descricaoSubconta = cbosubconta->currentText().mid(6, 30);
    Connection& c = _dm6().ConnecDm6;
    QString recusa;
    if (!ui::comErroMostrado([&] { recusa = dep::verificarCartoes(c, sessaoAtual(), d); }))
        return false;
    if (!recusa.isEmpty()) {
        aviso(recusa, u'I');
        cboconta->setFocus();
        return false;
    }
    if (!devolucao.isEmpty() && !glb_caixaAberto) {
        aviso(QStringLiteral("Devolução de produtos somente com caixa aberto !"), u'I');
        return false;
    }
    // accept() closes the form but does not leave the method, so the settlement below still runs.
    if (!devolucao.isEmpty() && DevRecebimento)
        accept();
    if (devolucao.isEmpty() && d.conta.trimmed().isEmpty()) {
        aviso(QStringLiteral("Escolha uma conta corrente !"), u'I');
        cboContas->setFocus();
        return false;
    }
    // The receipt's road skips this question; elsewhere a "no" leaves the panel open with its
    // fields as they were.
    if (!DevRecebimento && !T_frmMensagens::Mensagem(QStringLiteral("Confirma ?"), u'Q', {mbSim, mbNao}))
        return false;
    dep::Resultado r;
    try {
        r = dep::depositarCartoes(c, sessaoAtual(), d);
    } catch (const DbError& e) {
        btCancelarDepositoClick();
        aviso(QStringLiteral("Não é possível efetuar depósito no momento, tente novamente !") + db::textoAoOperador(e),
              u'E');
        return false;
    }
    // No row was affected, which is reported as nothing marked rather than as success.
    if (r.linhas == 0) {
        btCancelarDepositoClick();
        aviso(QStringLiteral("Marque uma parcela !"), u'C');
        return false;
    }
    btCancelarDepositoClick();
    TotalTaxaAdm = Currency();
    aviso(QStringLiteral("Operação efetuada com sucesso !"), u'I');
    TotalMarcados = Currency();
    lbltotalmarcados->setText(QStringLiteral("0.00"));
    FormShow();
    return true;
}
