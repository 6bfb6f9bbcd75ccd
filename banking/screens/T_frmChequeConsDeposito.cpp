// The cheque register's panel "Depositar cheques": the deposit of this workstation's marked cheques
// into an account of the company group, or their settlement by a product return (banking/Depositos.h),
// and the batch lists of the deposited and passed-on cheques.

#include "banking/Cheques.h"
#include "banking/Depositos.h"
#include "banking/screens/GradeRecebiveis.h"
#include "banking/screens/T_FrmCHCArec.h"
#include "banking/screens/T_frmChequeCons.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using banking::aviso;

// Builds the deposit panel, opens it after the banking module's check, and posts the deposit or
// settlement. Depositarselecionados1Click fills the panel and disables the button bar;
// btConfirmarDepositoClick packs the fields into a DepositoCheques and, once it has tried to post,
// closes through btCancelarDepositoClick, which enables the bar again. The same confirmation
// serves the product return, told apart by a filled nrdevolucao, with baixarprodutos and
// vendedorDevolucao set beforehand by the return's lookup. consultarLotes stands apart: it shows
// the batch form, then rebuilds the listing and its totals.
void T_frmChequeCons::prepararDeposito(QBoxLayout* paineis)
{
    pnlDeposito = new QGroupBox(QStringLiteral("Depositar cheques"), this);
    pnlDeposito->setObjectName(QStringLiteral("pnlDeposito"));
    auto* f = new QFormLayout(pnlDeposito);
    txt_deposito = campoNomeado(pnlDeposito, "txt_deposito", 10);
    txt_deposito->setReadOnly(true);
    f->addRow(QStringLiteral("Data Depósito:"), txt_deposito);
    cboContas = new QComboBox(pnlDeposito);
    cboContas->setObjectName(QStringLiteral("cboContas"));
    f->addRow(QStringLiteral("Conta Destino :"), cboContas);
    auto* botoes = new QHBoxLayout;
    btConfirmarDeposito = botaoNomeado(pnlDeposito, "btConfirmarDeposito", QStringLiteral("O&K"));
    btCancelarDeposito = botaoNomeado(pnlDeposito, "btCancelarDeposito", QStringLiteral("&Cancelar"));
    botoes->addWidget(btConfirmarDeposito);
    botoes->addWidget(btCancelarDeposito);
    f->addRow(botoes);
    pnlDeposito->setVisible(false);
    // Goes in just before the layout's last item, so that item stays last whichever panels are
    // added.
    paineis->insertWidget(paineis->count() - 1, pnlDeposito);

    rxdepositar->setEnabled(true);
    rxrepassar->setEnabled(true);
    // The entries are taken by position, so both menus must already be filled, and reordering them
    // would rewire the actions. rep[0] is connected in prepararRepasse.
    const QList<QAction*> dep = rxdepositar->menu()->actions();
    const QList<QAction*> rep = rxrepassar->menu()->actions();
    connect(dep[0], &QAction::triggered, this, &T_frmChequeCons::Depositarselecionados1Click);
    connect(dep[1], &QAction::triggered, this, [this] { consultarLotes(QStringLiteral("CHD")); });
    connect(rep[1], &QAction::triggered, this, [this] { consultarLotes(QStringLiteral("CHR")); });
    connect(btConfirmarDeposito, &QPushButton::clicked, this, [this] { btConfirmarDepositoClick(); });
    connect(btCancelarDeposito, &QPushButton::clicked, this, &T_frmChequeCons::btCancelarDepositoClick);
    // A cleared return number never lets a later bank deposit take products back.
    connect(nrdevolucao, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            baixarprodutos = false;
    });
}

// Both database reads come before any change to the window, so a refusal or an error leaves the
// bar and the panel as they were.
void T_frmChequeCons::Depositarselecionados1Click()
{
    Connection& c = _dm6().ConnecDm6;
    QString recusa;
    if (!ui::comErroMostrado(
            [&] { recusa = banking::depositos::verificarDepositoCheques(c, glb_ip, lista().isEmpty()); }))
        return;
    if (!recusa.isEmpty()) {
        aviso(recusa, u'E');
        return;
    }
    DataSet contas;
    if (!ui::comErroMostrado([&] {
            contas = c.select(QStringLiteral("select conta from contasbanco where grupo = :g order by conta"),
                              {{QStringLiteral("g"), glb_grupo}});
        }))
        return;
    habilitarBarra(false);
    // For display: the text is not copied into the DepositoCheques that is posted.
    txt_deposito->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    cboContas->clear();
    for (int i = 0; i < contas.recordCount(); ++i)
        cboContas->addItem(contas.field(i, QStringLiteral("conta")).asString());
    // With no account in the group the box stays empty, and btConfirmarDepositoClick then refuses
    // a deposit that has no return number.
    cboContas->setCurrentIndex(0);
    pnlDeposito->setVisible(true);
    pnlDeposito->raise();
    // After the menu that opened the panel has given the focus back.
    QTimer::singleShot(0, cboContas, [this] { cboContas->setFocus(); });
}

// Also the common exit of btConfirmarDepositoClick after an error, an empty posting or a success.
// Dropping baixarprodutos here keeps the flag from reaching the next deposit.
void T_frmChequeCons::btCancelarDepositoClick()
{
    pnlDeposito->setVisible(false);
    baixarprodutos = false;
    habilitarBarra(true);
}

// Returns true only when at least one cheque was posted; btOkProdutosClick passes that result on.
// A refusal before the posting leaves the deposit panel as it is.
bool T_frmChequeCons::btConfirmarDepositoClick()
{
    // A discount above zero, such as 12.50, stops both roads, bank deposit and product return;
    // 0.00 lets them go on.
    if (Currency::fromString(txtdescontos->text().trimmed()) > Currency()) {
        aviso(QStringLiteral("Cheques com recebimento antecipado só podem ser repassados !"), u'C');
        return false;
    }
    const QString devolucao = nrdevolucao->text().trimmed();
    // The account is required only for a bank deposit: a return number takes its place.
    if (devolucao.isEmpty() && cboContas->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Escolha uma conta corrente !"), u'I');
        cboContas->setFocus();
        return false;
    }
    // With DevRecebimento set by prepararDevolucao the question is skipped, because the test stops
    // at its first half.
    if (!DevRecebimento && !T_frmMensagens::Mensagem(QStringLiteral("Confirma ?"), u'Q', {mbSim, mbNao}))
        return false;
    banking::depositos::DepositoCheques d;
    d.conta = cboContas->currentText();
    d.numeroDevolucao = devolucao;
    // All three conditions must hold. Return 15 over 80.00 with the flag set gives true; the same
    // return already closed gives false, since nrdevolucaoExit has dropped the flag.
    d.baixarProdutos = baixarprodutos && !devolucao.isEmpty() && Currency::fromString(txtvlrdv->text()) > Currency();
    d.vendedorDevolucao = vendedorDevolucao;
    banking::depositos::Resultado r;
    try {
        r = banking::depositos::depositarCheques(_dm6().ConnecDm6, sessaoAtual(), d);
    } catch (const DbError& e) {
        btCancelarDepositoClick();
        aviso(QStringLiteral("Impossível efetuar depósito. Tente novamente! ") + db::textoAoOperador(e), u'E');
        return false;
    }
    baixarprodutos = false;
    // No error but no row either: nothing was marked, so the panel closes without reporting a
    // success.
    if (r.linhas == 0) {
        btCancelarDepositoClick();
        aviso(QStringLiteral("Marque ao menos 1 cheque !"), u'C');
        return false;
    }
    // An error while listing again does not change the result: the posting has already returned,
    // and the method still ends in true.
    ui::comErroMostrado([this] { Exibir(); });
    btCancelarDepositoClick();
    aviso(QStringLiteral("Transação efetuada !"), u'I');
    // The sum and its field are kept separately, so both are zeroed. A stale TotalMarcados would
    // be copied into txtvlrdv by the next product return.
    TotalMarcados = Currency();
    txtTotalMarcados->setText(QStringLiteral("0.00"));
    return true;
}

// The type tells the batch form which batches to show: CHD comes from the deposit menu, CHR from
// the pass-on menu. It must be set before showModal, which holds this method until the form
// closes.
void T_frmChequeCons::consultarLotes(const QString& tipo)
{
    auto* f = new T_FrmCHCArec(this);
    f->tipopagamento = tipo;
    f->showModal();
    delete f;
    // A batch reversed there opens its cheques again: the listing and its totals are read anew (the
    // totals of every listing are those of its rows).
    ui::comErroMostrado([this] {
        recarregar();
        Currency total;
        for (int i = 0; i < lista().recordCount(); ++i)
            total += lista().field(i, QStringLiteral("valorcheque")).asCurrency();
        txtTotal->setText(total.format(u"##0.00"));
        // Padded to five digits: 7 rows show as 00007, while a longer number is not cut.
        txtQtd->setText(QString::number(lista().recordCount()).rightJustified(5, QLatin1Char('0')));
        // This total is asked of the database for the chosen branch; it is not the sum of the rows
        // above.
        TotalCheque->setText(banking::cheques::totalReceber(_dm6().ConnecDm6, cboFilial->currentText())
                                 .format(u"##0.00"));
        atualizarMarcados();
    });
}
