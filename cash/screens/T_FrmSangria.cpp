/*
 * Lets the operator post a till withdrawal or expense against an account and sub-account,
 * optionally tied to a bank account, an employee voucher, a product return or another operator's
 * till. The focus events caught by the event filter drive the field checks: they reload the lists,
 * look up the typed codes and lock the choices that a sub-account or a return decides. Confirming
 * gathers the fields into one record, has it verified, asks the operator, posts it, prints the
 * receipt and resets the window. The member sangria holds the mode about to be posted and can
 * change while the window is open, while modo_ keeps the mode it was shown with. The rows in
 * contas_ and sub_ must match the combo texts, so code that clears the sub-account text normally
 * empties sub_ too.
 */
#include "cash/screens/T_FrmSangria.h"

#include "cash/AberturaCaixa.h"
#include "cash/ConsultasSangria.h"
#include "cash/screens/ImpressaoSangria.h"
#include "cash/ResumoCaixa.h"
#include "cash/Sangria.h"
#include "cash/screens/T_frmConsDesp.h"
#include "cash/screens/GlobaisCaixa.h"
#include "core/Sessao.h"
#include "core/Parametros.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Empty until the program assigns it, so the items button tests it before calling.
std::function<void(QWidget*, int)> T_FrmSangria::abrirDevolucao;

namespace {

QComboBox* comboSangria(QWidget* pai, bool editavel = true)
{
    auto* c = new QComboBox(pai);
    c->setEditable(editavel);
    // Without this, Enter in an editable combo would add the typed text to the list, and
    // cboContaBancoExit would then find an unknown account there and accept it.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(260);
    return c;
}

} // namespace

T_FrmSangria::T_FrmSangria(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Sangria"));
    setFocusColouring(true);
    lblTitulo = rotuloTitulo(QStringLiteral("Sangria de Caixa (Despesas)"), this);

    txtValor = new QLineEdit(this);
    ui::campoNumerico(txtValor, ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(txtValor);
    cboconta = comboSangria(this);
    cbosubconta = comboSangria(this);
    txtDataFiscal = new QDateEdit(this);
    txtDataFiscal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtDataFiscal->setDate(glb_data);

    PnlBanco = new QFrame(this);
    PnlBanco->setFrameShape(QFrame::StyledPanel);
    chkCR = new QCheckBox(QStringLiteral("Crédito bancário (depósito)"), PnlBanco);
    ChkDb = new QCheckBox(QStringLiteral("Débito bancário"), PnlBanco);
    lbltipo = new QLabel(PnlBanco);
    chkfunc = new QCheckBox(QStringLiteral("Vale Funcionario:"), PnlBanco);
    cbofunc = comboSangria(PnlBanco, false);
    // Opens only through chkfuncClick, so an employee cannot be picked without the voucher box
    // ticked.
    cbofunc->setEnabled(false);
    chkdev = new QCheckBox(QStringLiteral("&Devolução produtos"), PnlBanco);
    auto* lb = new QGridLayout(PnlBanco);
    lb->addWidget(chkCR, 0, 0);
    lb->addWidget(ChkDb, 0, 1);
    lb->addWidget(lbltipo, 0, 2);
    lb->addWidget(chkfunc, 1, 0);
    lb->addWidget(cbofunc, 1, 1, 1, 2);
    lb->addWidget(chkdev, 2, 0);

    cboContaBanco = comboSangria(this);
    txtcheque = new QLineEdit(this);
    ui::campoNumerico(txtcheque, ui::TipoNumero::Inteiro);

    pnldev = new QFrame(this);
    nrdevolucao = new QLineEdit(QStringLiteral("0"), pnldev);
    ui::campoNumerico(nrdevolucao, ui::TipoNumero::Inteiro);
    btCancelar = new QPushButton(QStringLiteral("Cance&lar"), pnldev);
    btitensdv = new QPushButton(QStringLiteral("Ver &Itens"), pnldev);
    // Shown by nrdevolucaoExit once an open return has been found; before that there are no items
    // to show.
    btitensdv->hide();
    auto* ld = new QHBoxLayout(pnldev);
    ld->addWidget(new QLabel(QStringLiteral("Nº devolução:"), pnldev));
    ld->addWidget(nrdevolucao);
    ld->addWidget(btCancelar);
    ld->addWidget(btitensdv);
    pnldev->hide();

    cboCaixa = comboSangria(this, false);
    txtHistorico = new QLineEdit(this);
    txtHistorico->setMaxLength(70);
    btConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
    btfechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btVerLanca = new QPushButton(QStringLiteral("&Lançamentos"), this);

    auto* g = new QGridLayout;
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Valor R$:"), this), r, 0);
    g->addWidget(txtValor, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Data fiscal :"), this), r, 2);
    g->addWidget(txtDataFiscal, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Conta:"), this), r, 0);
    g->addWidget(cboconta, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Sub-conta:"), this), r, 0);
    g->addWidget(cbosubconta, r++, 1, 1, 3);
    g->addWidget(PnlBanco, r++, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Conta bancária:"), this), r, 0);
    g->addWidget(cboContaBanco, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Cheque:"), this), r, 2);
    g->addWidget(txtcheque, r++, 3);
    g->addWidget(pnldev, r++, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Transferir para o Caixa:"), this), r, 0);
    g->addWidget(cboCaixa, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Histórico:"), this), r, 0);
    g->addWidget(txtHistorico, r++, 1, 1, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btConfirma);
    botoes->addWidget(btVerLanca);
    botoes->addStretch();
    botoes->addWidget(btfechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblTitulo);
    l->addLayout(g);
    l->addLayout(botoes);

    // activated fires for the operator's choice only, not for clear() or setCurrentIndex(), so
    // refilling the list in cbosubcontaEnter does not run the selection logic.
    connect(cbosubconta, &QComboBox::activated, this, &T_FrmSangria::cbosubcontaSelect);
    // clicked is not emitted by setChecked(), so the handlers can untick each other without
    // recursion. For the same reason, code that changes a box and needs its handler must call the
    // handler itself, as reiniciar does with chkdevClick.
    connect(chkCR, &QCheckBox::clicked, this, &T_FrmSangria::chkCRClick);
    connect(ChkDb, &QCheckBox::clicked, this, &T_FrmSangria::ChkDbClick);
    connect(chkfunc, &QCheckBox::clicked, this, &T_FrmSangria::chkfuncClick);
    connect(chkdev, &QCheckBox::clicked, this, &T_FrmSangria::chkdevClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_FrmSangria::btCancelarClick);
    connect(btitensdv, &QPushButton::clicked, this, [this] {
        if (abrirDevolucao)
            abrirDevolucao(this, nrdevolucao->text().toInt());
    });
    connect(btConfirma, &QPushButton::clicked, this, &T_FrmSangria::btConfirmaClick);
    connect(btfechar, &QPushButton::clicked, this, &T_FrmSangria::btfecharClick);
    connect(btVerLanca, &QPushButton::clicked, this, &T_FrmSangria::btVerLancaClick);
}

void T_FrmSangria::primeiraExibicao()
{
    FormShow();
}

// Turns focus changes into the enter and exit handlers of the fields. Enter handlers load lists,
// exit handlers validate; either way the event still goes on to the base class.
bool T_FrmSangria::eventFilter(QObject* watched, QEvent* event)
{
    // Only the focus moving between the controls enters or leaves one (not a combo box's list, nor a
    // message box).
    const bool foco = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (foco && !ui::Form::focoEntreCampos(event))
        return ui::Form::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        if (watched == cbosubconta)
            cbosubcontaEnter();
        else if (watched == cboContaBanco)
            cboContaBancoEnter();
        else if (watched == cbofunc)
            cbofuncEnter();
        else if (watched == cboCaixa)
            cboCaixaEnter();
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        // Qt has already switched the focus widget when FocusOut is delivered, so this is where
        // the focus is going. Moving to the amount or to the close button skips the account
        // checks, which lets the operator leave with an unknown account typed in.
        QWidget* destino = QApplication::focusWidget();
        if (watched == txtValor)
            txtValorExit();
        else if (watched == cboconta && destino != txtValor && destino != btfechar)
            cbocontaExit();
        else if (watched == cbosubconta && destino != txtValor && destino != chkdev && destino != btfechar)
            cbosubcontaExit();
        else if (watched == cboContaBanco)
            cboContaBancoExit();
        else if (watched == nrdevolucao && destino != btCancelar)
            nrdevolucaoExit();
    }
    return ui::Form::eventFilter(watched, event);
}

// Only the value 1 counts as open; whatever else the global holds is treated as a closed till.
bool T_FrmSangria::aberto() const
{
    return glb_caixaAberto == 1;
}

// Keeps the text in mensagem, shows it, and moves the focus only after the box returns. A null
// foco leaves the focus where it is.
void T_FrmSangria::aviso(const QString& texto, QChar tipo, QWidget* foco)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
    if (foco)
        foco->setFocus();
}

// Items are built as code, space, description, and the split assumes a code of five characters:
// "00012 ALUGUEL" gives "00012". A bare typed "00012" gives the same code, and an empty text gives
// an empty one.
QString T_FrmSangria::codigo(const QComboBox* c) const
{
    return c->currentText().left(5).trimmed();
}

// Skips the five characters of the code and the separator: "00012 ALUGUEL" gives "ALUGUEL". A text
// of six characters or fewer gives an empty description.
QString T_FrmSangria::descricao(const QComboBox* c) const
{
    return c->currentText().mid(6).trimmed();
}

void T_FrmSangria::FormShow()
{
    // Copied before apresentarCaixaFechado can overwrite sangria with "N", so that the right is
    // checked against the mode the window was opened in.
    modo_ = sangria;
    Connection& c = _dm3().ConnecDm3;
    // A disabled account combo means that a caller fixed the account; its text is then left alone
    // and the list is not loaded.
    if (cboconta->isEnabled()) {
        contas_ = cash::contasDespesa(c, glb_filial);
        const QString atual = cboconta->currentText();
        cboconta->clear();
        for (int i = 0; i < contas_.recordCount(); ++i)
            cboconta->addItem(contas_.field(i, QStringLiteral("conta")).asString() + QLatin1Char(' ') +
                              contas_.field(i, QStringLiteral("descricao")).asString());
        // The first addItem selects itself, and index -1 also empties the edit text. The saved
        // text therefore has to be put back after this call, not before.
        cboconta->setCurrentIndex(-1);
        cboconta->setCurrentText(atual);
    }
    txtDataFiscal->setDate(glb_data);
    txtDataFiscal->setEnabled(acesso::temDireito(QStringLiteral("modificarmesfiscal")));
    // Every mode needs its right: the withdrawal modes (the counter sale's too) outretirada, the
    // expense postings Despesaslancar.
    const bool comDireito = acesso::temDireito(cash::direitoDoModo(modo_));
    if (!comDireito) {
        btConfirma->setEnabled(false);
        btVerLanca->setEnabled(false);
    }
    if (modo_ == QLatin1String("N")) {
        setWindowTitle(QStringLiteral("Lançamento de despesas"));
        lblTitulo->setText(QStringLiteral("Despesas "));
    } else if (modo_ == QLatin1String("S") && !aberto()) {
        // A withdrawal opened with the till closed is turned into a bank debit posting, so it
        // needs the expense right on top of the right of its own mode.
        if (!acesso::temDireito(QStringLiteral("Despesaslancar"))) {
            btConfirma->setEnabled(false);
            btVerLanca->setEnabled(false);
        }
        apresentarCaixaFechado();
    }
}

// Forces the bank debit mode: sangria becomes "N", debit is ticked, and credit, debit and return
// are locked so the operator cannot switch back.
void T_FrmSangria::apresentarCaixaFechado()
{
    sangria = QStringLiteral("N");
    setWindowTitle(QStringLiteral("Sangria (caixa fechado! Lançamento de débito bancário )"));
    chkCR->setChecked(false);
    chkCR->setEnabled(false);
    ChkDb->setChecked(true);
    ChkDb->setEnabled(false);
    chkdev->setEnabled(false);
}

// Leaving the amount starts the posting over: bank kind, account, sub-account, bank account and
// cheque are emptied, except those that are locked. While PnlBanco is disabled, the kind was
// decided by cbosubcontaSelect and the ticks stay.
void T_FrmSangria::txtValorExit()
{
    if (PnlBanco->isEnabled()) {
        chkCR->setChecked(false);
        ChkDb->setChecked(false);
    }
    chkCR->setEnabled(true);
    ChkDb->setEnabled(true);
    if (cboconta->isEnabled()) {
        cboconta->setCurrentIndex(-1);
        cboconta->setCurrentText(QString());
        cbosubconta->setCurrentIndex(-1);
        cbosubconta->setCurrentText(QString());
        sub_ = DataSet();
    }
    // An account a caller fixed (the bank statement's) stays.
    if (cboContaBanco->isEnabled()) {
        cboContaBanco->setCurrentIndex(-1);
        cboContaBanco->setCurrentText(QString());
    }
    txtcheque->clear();
    // Must come last, because the lines above enable the credit and debit boxes again and a closed
    // till needs them locked.
    if (!aberto())
        apresentarCaixaFechado();
}

void T_FrmSangria::cbocontaExit()
{
    if (cboconta->currentText().trimmed().isEmpty())
        return;
    // The field test covers a list that was never loaded. A successful locate also positions
    // contas_ on the account, and the blocked test below reads that row.
    if (!contas_.hasField(QStringLiteral("conta")) || !contas_.locate(QStringLiteral("conta"), codigo(cboconta))) {
        aviso(QStringLiteral("Conta não encontrada !"), QLatin1Char('I'), cboconta);
        return;
    }
    if (contas_.field(QStringLiteral("liberada")).asString() == QLatin1String("N"))
        aviso(QStringLiteral("Conta bloqueada !"), QLatin1Char('I'), cboconta);
}

// Reloaded on each entry because the list depends on the account typed at that moment; the text
// already in the field survives the reload.
void T_FrmSangria::cbosubcontaEnter()
{
    const QString atual = cbosubconta->currentText();
    const DataSet d = cash::subcontasDespesa(_dm3().ConnecDm3, codigo(cboconta), glb_filial);
    cbosubconta->clear();
    for (int i = 0; i < d.recordCount(); ++i)
        cbosubconta->addItem(d.field(i, QStringLiteral("idsubconta")).asString() + QLatin1Char(' ') +
                             d.field(i, QStringLiteral("descricao")).asString());
    cbosubconta->setCurrentIndex(-1);
    cbosubconta->setCurrentText(atual);
}

// Loads into sub_ the row of the typed account and sub-account and tells whether there is one. The
// select and exit handlers and the receipt all read sub_, so it has to be refreshed whenever the
// codes may have changed.
bool T_FrmSangria::posicionarSubconta()
{
    sub_ = cash::subcontaDespesa(_dm3().ConnecDm3, codigo(cboconta), codigo(cbosubconta), glb_filial);
    return !sub_.isEmpty();
}

void T_FrmSangria::cbosubcontaSelect()
{
    if (!posicionarSubconta())
        return;
    const bool credito = sub_.field(QStringLiteral("creditobancario")).asString() == QLatin1String("S");
    const bool debito = sub_.field(QStringLiteral("debitobancario")).asString() == QLatin1String("S");
    // With credit ticked by the operator, a sub-account that does not take bank credit is refused,
    // and both its text and its row are dropped.
    if (!credito && chkCR->isChecked()) {
        cbosubconta->setCurrentText(QString());
        sub_ = DataSet();
        aviso(QStringLiteral("Sub-Conta selecionada não é para crédito bancário !"), QLatin1Char('C'), cbosubconta);
        return;
    }
    // Credit is tested first, so a sub-account flagged "S" for both becomes a credit. Disabling
    // PnlBanco stops the operator from contradicting the flag; a sub-account with neither flag
    // opens it again.
    if (credito) {
        cboContaBanco->setFocus();
        chkCR->setChecked(true);
        ChkDb->setChecked(false);
        PnlBanco->setEnabled(false);
        lbltipo->setText(QStringLiteral("( + Crédito )"));
    } else if (debito) {
        cboContaBanco->setFocus();
        chkCR->setChecked(false);
        ChkDb->setChecked(true);
        PnlBanco->setEnabled(false);
        lbltipo->setText(QStringLiteral("( + Débito )"));
    } else {
        PnlBanco->setEnabled(true);
    }
}

void T_FrmSangria::cbosubcontaExit()
{
    if (cbosubconta->currentText().trimmed().isEmpty())
        return;
    // A code typed by hand never fires activated, so the selection rules are applied here; for an
    // item picked from the list they simply run again.
    cbosubcontaSelect();
    if (!chkCR->isChecked() && !ChkDb->isChecked())
        txtHistorico->setFocus();
    // The first problem that applies is reported: unknown, blocked, or an expense sub-account
    // combined with a return number, since returned goods may not be booked as an expense.
    if (sub_.isEmpty())
        aviso(QStringLiteral("Sub-Conta não encontrada !"), QLatin1Char('I'), cbosubconta);
    else if (sub_.field(QStringLiteral("liberada")).asString() == QLatin1String("N"))
        aviso(QStringLiteral("Sub-Conta bloqueada !"), QLatin1Char('I'), cbosubconta);
    else if (sub_.field(QStringLiteral("despesa")).asString() == QLatin1String("S") && nrdevolucao->text().toInt() != 0)
        aviso(QStringLiteral("Devolução de produtos não pode ser uma conta de despesas !"), QLatin1Char('I'),
              cbosubconta);
}

void T_FrmSangria::cboContaBancoEnter()
{
    const QString atual = cboContaBanco->currentText();
    cboContaBanco->clear();
    cboContaBanco->addItems(cash::contasBancarias(_dm3().ConnecDm3));
    cboContaBanco->setCurrentIndex(-1);
    cboContaBanco->setCurrentText(atual);
}

void T_FrmSangria::cboContaBancoExit()
{
    const QString conta = cboContaBanco->currentText().trimmed();
    if (conta.isEmpty())
        return;
    // The search is exact and case sensitive, so the text must match a listed account completely.
    if (cboContaBanco->findText(conta) < 0) {
        aviso(QStringLiteral("Conta não localizada !"), QLatin1Char('E'), cboContaBanco);
        return;
    }
    if (!chkCR->isChecked() && !ChkDb->isChecked())
        aviso(QStringLiteral("Para depósito bancário, marque uma das opções Crédito ou Débito !"), QLatin1Char('I'),
              chkCR);
}

// Credit and debit exclude each other. Unticking credit also empties the bank account, unless that
// field is locked; unticking debit leaves it.
void T_FrmSangria::chkCRClick()
{
    if (chkCR->isChecked()) {
        ChkDb->setChecked(false);
    } else if (cboContaBanco->isEnabled()) {
        cboContaBanco->setCurrentIndex(-1);
        cboContaBanco->setCurrentText(QString());
    }
}

void T_FrmSangria::ChkDbClick()
{
    if (ChkDb->isChecked())
        chkCR->setChecked(false);
}

void T_FrmSangria::chkfuncClick()
{
    cbofunc->setEnabled(chkfunc->isChecked());
    if (!chkfunc->isChecked())
        cbofunc->setCurrentIndex(-1);
}

// Loaded once per window. The employee's key travels as item data, which montar reads back, and
// index -1 leaves nobody chosen by default.
void T_FrmSangria::cbofuncEnter()
{
    if (cbofunc->count() > 0)
        return;
    for (const auto& [inc, nome] : cash::funcionarios(_dm3().ConnecDm3))
        cbofunc->addItem(nome, inc);
    cbofunc->setCurrentIndex(-1);
}

void T_FrmSangria::cboCaixaEnter()
{
    if (cboCaixa->count() > 0)
        return;
    // The blank first entry stands for no transfer: montar then passes an empty caixaDestino.
    cboCaixa->addItem(QString());
    cboCaixa->addItems(cash::outrosOperadores(_dm3().ConnecDm3, glb_filial, glb_operador));
    cboCaixa->setCurrentIndex(0);
}

// A return excludes a bank credit or debit, so those boxes are locked while it is ticked. Either
// way the account and sub-account have to be chosen again.
void T_FrmSangria::chkdevClick()
{
    cboconta->setCurrentText(QString());
    cbosubconta->setCurrentText(QString());
    sub_ = DataSet();
    const bool marcado = chkdev->isChecked();
    chkCR->setEnabled(!marcado);
    ChkDb->setEnabled(!marcado);
    cbofunc->setEnabled(!marcado && chkfunc->isChecked());
    if (marcado) {
        pnldev->show();
        nrdevolucao->setFocus();
    } else {
        pnldev->hide();
        // A commission payment's value stays locked to the commission of its instalments.
        txtValor->setEnabled(parcelasComissao.empty());
        nrdevolucao->setText(QStringLiteral("0"));
    }
}

// The event filter skips nrdevolucaoExit when the focus goes to this button, so cancelling does
// not look up the number. The emptied field reads as 0, meaning no return.
void T_FrmSangria::btCancelarClick()
{
    pnldev->hide();
    nrdevolucao->clear();
}

void T_FrmSangria::nrdevolucaoExit()
{
    const int numero = nrdevolucao->text().toInt();
    // An empty or non-numeric field also converts to 0 and abandons the return.
    if (numero == 0) {
        pnldev->hide();
        PnlBanco->setEnabled(true);
        nrdevolucao->clear();
        txtValor->setFocus();
        return;
    }
    const std::optional<cash::DevolucaoAberta> dev = cash::devolucaoAberta(_dm3().ConnecDm3, numero);
    if (!dev) {
        aviso(QStringLiteral("Devolução não encontrada ou já encerrada !"), QLatin1Char('I'), nrdevolucao);
        return;
    }
    // The amount comes from the return itself and is locked so that both agree; the seller is kept
    // for montar.
    txtValor->setText(dev->total.format(u"##0.00"));
    txtValor->setEnabled(false);
    vendedorDevolucao = dev->vendedor;
    btitensdv->show();
    btitensdv->setEnabled(true);
    cboconta->setFocus();
}

// Takes a snapshot of the fields and session globals without validating them. An empty amount,
// cheque or return number becomes 0, and the employee is 0 unless the box is ticked and a name is
// chosen.
cash::LancamentoDespesa T_FrmSangria::montar() const
{
    cash::LancamentoDespesa l;
    l.filial = glb_filial;
    l.operador = glb_operador;
    l.ip = glb_ip;
    l.grupo = glb_grupo;
    l.sangria = sangria;
    l.valor = Currency::fromString(txtValor->text().trimmed().isEmpty() ? QStringLiteral("0") : txtValor->text());
    l.conta = codigo(cboconta);
    l.subconta = codigo(cbosubconta);
    l.historico = txtHistorico->text();
    l.contaBancaria = cboContaBanco->currentText().trimmed();
    l.creditoBancario = chkCR->isChecked();
    l.debitoBancario = ChkDb->isChecked();
    l.cheque = txtcheque->text().toInt();
    l.funcionario = chkfunc->isChecked() && cbofunc->currentIndex() >= 0 ? cbofunc->currentData().toLongLong() : 0;
    l.caixaDestino = cboCaixa->currentText().trimmed();
    l.devolucao = nrdevolucao->text().toInt();
    l.vendedorDevolucao = vendedorDevolucao;
    l.tabelaProdutos = tabelaProdutos();
    l.codigocliente = codigocliente;
    l.valorBonificacao = ValorBonificacao;
    l.datafiscal = txtDataFiscal->date();
    l.data = glb_data;
    l.parcelasComissao = parcelasComissao;
    return l;
}

QString T_FrmSangria::lancar()
{
    // Builds the record again from the window instead of receiving one, so sangria must already
    // hold the final mode when this is called.
    return QString::number(cash::lancar(_dm3().ConnecDm3, montar()));
}

// Checks right and till, verifies the record, asks, posts, prints and resets, in that order;
// nothing is posted before the operator's yes. If FormShow has not run, modo_ is null and the
// right is taken from sangria.
void T_FrmSangria::btConfirmaClick()
{
    // The right of the mode is asked again here: the button may have been reached without FormShow.
    if (!acesso::temDireito(cash::direitoDoModo(modo_.isNull() ? sangria : modo_))) {
        aviso(QStringLiteral("Acesso negado!"), QLatin1Char('I'));
        return;
    }
    if (!aberto()) {
        aviso(QStringLiteral("Lançamentos apenas com caixa aberto !"), QLatin1Char('I'));
        return;
    }
    Connection& c = _dm3().ConnecDm3;
    cash::LancamentoDespesa l = montar();
    // Money leaves the till unless the posting is a bank debit.
    l.sangria = ChkDb->isChecked() ? QStringLiteral("N") : QStringLiteral("S");
    // The till balance is calculated only when a fiscal printer is configured; otherwise saldo
    // goes to the verification with its default value.
    const bool fiscal = cash::temImpressoraFiscal(parametrosAtuais().ecf);
    Currency saldo;
    if (fiscal)
        saldo = cash::calcularResumo(c, cash::EscopoCaixa::daSessao(sessaoAtual(), QStringLiteral("O")),
                                     cash::glb_filtroDepartamento)
                    .saldoCaixa;
    const QString erro = cash::verificarLancamento(c, l, true, fiscal, saldo);
    if (!erro.isEmpty()) {
        QChar tipo = QLatin1Char('I');
        QWidget* foco = nullptr;
        // The field to focus is chosen by how the message begins, so rewording a message in
        // verificarLancamento requires the same change here, or the focus and icon fall back to
        // the defaults.
        if (erro.startsWith(QLatin1String("Valor maior")) || erro.startsWith(QLatin1String("Digite um valor"))) {
            foco = txtValor;
            if (erro.startsWith(QLatin1String("Digite")))
                tipo = QLatin1Char('E');
        } else if (erro.startsWith(QStringLiteral("Para depósito"))) {
            foco = chkCR;
        } else if (erro.startsWith(QStringLiteral("Escolha uma conta bancária para depósito"))) {
            foco = cboContaBanco;
            chkCR->setChecked(true);
            ChkDb->setChecked(false);
            chkCR->setEnabled(false);
            ChkDb->setEnabled(false);
        } else if (erro.startsWith(QStringLiteral("Escolha uma conta bancária para Crédito"))) {
            foco = cboContaBanco;
            tipo = QLatin1Char('E');
        } else if (erro.startsWith(QLatin1String("Sub-Conta"))) {
            cbosubconta->setCurrentText(QString());
            foco = cbosubconta;
        } else if (erro.startsWith(QLatin1String("Conta ou sub-conta"))) {
            foco = cboconta;
        }
        aviso(erro, tipo, foco);
        return;
    }
    // montar turns a ticked voucher without a name into employee 0, the same as no voucher, so the
    // missing choice has to be caught here.
    if (chkfunc->isChecked() && cbofunc->currentIndex() < 0) {
        aviso(QStringLiteral("Escollha um funcionário para debitar o vale !"), QLatin1Char('I'), cbofunc);
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma retirada ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;

    // Disabled before posting so that a second click cannot post the same withdrawal again.
    btConfirma->setEnabled(false);
    // lancar calls montar again, which reads the member and not l. Opened as "S" with debit
    // ticked, l.sangria is "N", and without this line "S" would be posted.
    sangria = l.sangria;
    PnlBanco->setEnabled(true);
    posicionarSubconta();
    cash::DesfechoSangria desfecho = cash::DesfechoSangria::Recusado;
    // Posting and printing share one try, so the handlers cannot tell which of them failed and the
    // message names both.
    try {
        const QString numero = lancar();
        txtValor->setEnabled(true);
        pnldev->setEnabled(true);
        cash::DadosSangria d;
        d.numero = numero;
        d.valor = l.valor;
        d.conta = cboconta->currentText();
        d.subconta = cbosubconta->currentText();
        d.contaBancaria = cboContaBanco->currentText();
        d.creditoBancario = chkCR->isChecked();
        d.historico = txtHistorico->text();
        d.despesa = sub_.isEmpty() ? QString() : sub_.field(QStringLiteral("despesa")).asString();
        desfecho = cash::imprimirSangria(d, this);
    } catch (const DbError& e) {
        aviso(QStringLiteral("Não foi possível efetuar a sangria ou imprimir! ") + db::textoAoOperador(e),
              QLatin1Char('E'));
        reiniciar();
        return;
    } catch (const std::exception& e) {
        aviso(QStringLiteral("Não foi possível efetuar a sangria ou imprimir! ") + QString::fromUtf8(e.what()),
              QLatin1Char('E'));
        reiniciar();
        return;
    }
    // Leaves the fields as they are and the confirm button disabled.
    if (desfecho == cash::DesfechoSangria::Mantido)
        return;
    if (desfecho == cash::DesfechoSangria::Limpar) {
        txtValor->setText(QStringLiteral("0.00"));
        txtHistorico->clear();
    }
    reiniciar();
}

// Prepares the window for the next posting. accept() does not leave the function, so the remaining
// lines also run for a caller that fixed the account.
void T_FrmSangria::reiniciar()
{
    // A caller that fixed the account (a commission payment) posts once.
    if (!cboconta->isEnabled())
        accept();
    btitensdv->hide();
    txtValor->setText(QStringLiteral("0.00"));
    nrdevolucao->setText(QStringLiteral("0"));
    pnldev->hide();
    nrdevolucao->clear();
    if (chkdev->isChecked()) {
        chkdev->setChecked(false);
        // setChecked emits no clicked signal, so the handler is called by hand to unlock the
        // amount, the bank boxes and the account fields.
        chkdevClick();
    }
    btConfirma->setEnabled(true);
}

// Ends the dialog as rejected even if postings were made; an account fixed by the caller keeps its
// text.
void T_FrmSangria::btfecharClick()
{
    if (cboconta->isEnabled()) {
        cboconta->setCurrentText(QString());
        cbosubconta->setCurrentText(QString());
    }
    reject();
}

void T_FrmSangria::btVerLancaClick()
{
    T_frmConsDesp f(this);
    f.definirOperador(glb_operador);
    f.definirFilial(glb_filial);
    f.showModal();
}

// Returns the dialog's result, or Rejected without opening it when the expense chart is
// incomplete.
int T_FrmSangria::abrir(QWidget* parent, const QString& modo)
{
    // Without an account and a sub-account of the expense chart nothing can be posted: the operator
    // is told what to register instead of an empty window.
    const QString falta = cash::faltaPlanoDeContas(_dm3().ConnecDm3, glb_filial);
    if (!falta.isEmpty()) {
        T_frmMensagens::Mensagem(falta, QLatin1Char('I'), {mbOk});
        return QDialog::Rejected;
    }
    T_FrmSangria f(parent);
    // Must be set before the window is shown, since FormShow copies it into modo_ and picks the
    // rights and titles from it.
    f.sangria = modo;
    return f.showModal();
}
