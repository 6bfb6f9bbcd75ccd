// The receiving screen's "Pagamentos" tab: the payment lines (cash, deposit, cheques, a return, the
// credit balance), the new credit of an over-payment, the confirmation, and the side actions of the
// "Extrato" tab (receipts, cheques, the manual receipt).
#include "credit/screens/T_frmRecebimento.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "credit/Recebimento.h"
#include "credit/Servicos.h"
#include "credit/screens/ImpressaoCredito.h"
#include "credit/screens/T_FrmContasPg.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "credit/screens/T_frmlcfact.h"
#include "platform/db/Connection.h"
#include "platform/report/TextReport.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {

// Gives two decimals with no thousands separator. The result goes into labels and also into the
// amount fields, whose text ui::valorDoCampo reads back.
QString vRec2(Currency v)
{
    return v.format(u"##0.00");
}

void informarReceb(const QString& t)
{
    T_frmMensagens::Mensagem(t, u'I', {mbOk});
}

} // namespace

// Builds the tab and wires each button to its handler. It must run before LimparRecebimento,
// SomarLancamentos or CalcularLancamentoAV, which use these widgets without checking that they
// exist.
void T_frmRecebimento::criarPagamentos(QWidget* aba)
{
    auto* l = new QGridLayout(aba);
    auto* receb = new QGroupBox(QStringLiteral("Recebimento"), aba);
    auto* g = new QGridLayout(receb);
    g->addWidget(new QLabel(QStringLiteral("Dinheiro"), receb), 0, 0);
    txtDinheiro = valorNomeado(receb, "txtDinheiro");
    g->addWidget(txtDinheiro, 0, 1);
    btnOkDinheiro = botaoNomeado(receb, "btnOkDinheiro", QStringLiteral("Lançar"));
    g->addWidget(btnOkDinheiro, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Depósito Conta"), receb), 1, 0);
    txtDepositoConta = valorNomeado(receb, "txtDepositoConta");
    g->addWidget(txtDepositoConta, 1, 1);
    btnDeposito = botaoNomeado(receb, "btnDeposito", QStringLiteral("Lançar"));
    g->addWidget(btnDeposito, 1, 2);
    btnCheque = botaoNomeado(receb, "btnCheque", QStringLiteral("Cheques"));
    g->addWidget(btnCheque, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Devolução Nr.:"), receb), 3, 0);
    txtNrDV = campoNomeado(receb, "txtNrDV", 9);
    // The pattern also accepts an empty field. toLongLong then gives 0, which btnDevolucaoClick
    // treats as no number typed.
    txtNrDV->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtNrDV));
    g->addWidget(txtNrDV, 3, 1);
    btnDevolucao = botaoNomeado(receb, "btnDevolucao", QStringLiteral("Lançar"));
    g->addWidget(btnDevolucao, 3, 2);
    btnPagamentoAV = botaoNomeado(receb, "btnPagamentoAV", QStringLiteral("Usar AV"));
    g->addWidget(btnPagamentoAV, 4, 1);
    btnCancelarPag = botaoNomeado(receb, "btnCancelarPag", QStringLiteral("&Cancelar"));
    g->addWidget(btnCancelarPag, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("Obs.:"), receb), 5, 0);
    memObs = new QPlainTextEdit(receb);
    memObs->setObjectName(QStringLiteral("memObs"));
    // Tab moves on to the next control instead of putting a tab character into the note.
    memObs->setTabChangesFocus(true);
    memObs->setMaximumHeight(50);
    memObs->setStyleSheet(QStringLiteral("background: yellow;"));
    g->addWidget(memObs, 5, 1, 1, 2);
    btnQuitacao = botaoNomeado(receb, "btnQuitacao", QStringLiteral("Confirma Quitação"));
    g->addWidget(btnQuitacao, 6, 1, 1, 2);
    l->addWidget(receb, 0, 0, 3, 1);

    l->addWidget(new QLabel(QStringLiteral("Total lançado R$:"), aba), 0, 1);
    lblValorLanc = new QLabel(QStringLiteral("0.00"), aba);
    lblValorLanc->setObjectName(QStringLiteral("lblValorLanc"));
    l->addWidget(lblValorLanc, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Descontos R$:"), aba), 0, 3);
    lblDescontos = new QLabel(QStringLiteral("0.00"), aba);
    lblDescontos->setObjectName(QStringLiteral("lblDescontos"));
    l->addWidget(lblDescontos, 0, 4);
    gridPagamentos = new QTableView(aba);
    gridPagamentos->setObjectName(QStringLiteral("gridPagamentos"));
    modelLinhas_ = new DataSetModel(this);
    const QString m = QStringLiteral("#,##0.00");
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    modelLinhas_->setColumns({{QStringLiteral("sequencia"), QStringLiteral("Or")},
                              {QStringLiteral("tipopagamento"), QStringLiteral("Tip.Pgt")},
                              {QStringLiteral("valor"), QStringLiteral("Valor"), m, dir},
                              {QStringLiteral("vencimento"), QStringLiteral("Vencimento")},
                              {QStringLiteral("encargos"), QStringLiteral("Juros"), m, dir},
                              {QStringLiteral("banco"), QStringLiteral("Banco")},
                              {QStringLiteral("agencia"), QStringLiteral("Agência")},
                              {QStringLiteral("contacorrentecheque"), QStringLiteral("C.Corrente")},
                              {QStringLiteral("cheque"), QStringLiteral("Cheque Nr.")},
                              {QStringLiteral("NomeCheque"), QStringLiteral("Nome Cheque")},
                              {QStringLiteral("jurosfactoring"), QStringLiteral("Per.Desc.Fact"), m, dir}});
    gridPagamentos->setModel(modelLinhas_);
    ui::setupGrid(gridPagamentos, linhas_);
    // The grid only displays the lines, so it stays out of the tab order and a click on it does
    // not take the focus from a field being typed.
    gridPagamentos->setFocusPolicy(Qt::NoFocus);
    l->addWidget(gridPagamentos, 1, 1, 1, 4);
    grpAV = new QGroupBox(QStringLiteral("Av. Lançamento"), aba);
    grpAV->setObjectName(QStringLiteral("grpAV"));
    auto* ga = new QGridLayout(grpAV);
    lblAVLancamento = new QLabel(QStringLiteral("0.00"), grpAV);
    lblAVLancamento->setObjectName(QStringLiteral("lblAVLancamento"));
    ga->addWidget(lblAVLancamento, 0, 0);
    ga->addWidget(new QLabel(QStringLiteral("Vencimento:"), grpAV), 0, 1);
    venc = new QDateEdit(grpAV);
    venc->setObjectName(QStringLiteral("venc"));
    venc->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ga->addWidget(venc, 0, 2);
    // Hidden until CalcularLancamentoAV finds an over-payment. Its visibility is also read as
    // state: btnQuitacaoClick takes the typed due date only while the group is visible.
    grpAV->hide();
    l->addWidget(grpAV, 2, 1, 1, 4);

    // Each field proposes what is left to receive when it is entered, the whole text selected.
    new ui::EntradaNoCampo(txtDinheiro, [this] {
        // The other field counts as soon as it is typed, launched or not. With 100.00 to receive
        // and 30.00 in the deposit field, cash proposes 70.00; with 120.00 there the difference is
        // negative and 0.00 is proposed.
        const Currency r = totalReceber - ui::valorDoCampo(txtDepositoConta);
        txtDinheiro->setText(vRec2(r > Currency() ? r : Currency()));
        // Selecting has to wait for the event loop: a mouse press that brings the focus goes on to
        // place the cursor, which would undo a selection made right now.
        QTimer::singleShot(0, txtDinheiro, &QLineEdit::selectAll);
    });
    new ui::EntradaNoCampo(txtDepositoConta, [this] {
        const Currency r = totalReceber - ui::valorDoCampo(txtDinheiro);
        txtDepositoConta->setText(vRec2(r > Currency() ? r : Currency()));
        QTimer::singleShot(0, txtDepositoConta, &QLineEdit::selectAll);
    });
    connect(btnOkDinheiro, &QPushButton::clicked, this, [this] { btnOkDinheiroClick(); });
    connect(btnDeposito, &QPushButton::clicked, this, [this] { btnDepositoClick(); });
    connect(btnCheque, &QPushButton::clicked, this, [this] { btnChequeClick(); });
    connect(btnDevolucao, &QPushButton::clicked, this, [this] { btnDevolucaoClick(); });
    connect(btnPagamentoAV, &QPushButton::clicked, this, [this] { btnPagamentoAVClick(); });
    connect(btnCancelarPag, &QPushButton::clicked, this, [this] { btnCancelarPagClick(); });
    connect(btnQuitacao, &QPushButton::clicked, this, [this] { btnQuitacaoClick(); });
}

// Reads the workstation's payment lines from the database and derives the launched total from
// them, so grid and total agree. If the read throws, the assignment does not happen and the
// earlier lines stay on display.
void T_frmRecebimento::recarregarLinhas()
{
    ui::comErroMostrado([&] { linhas_ = credito::linhas(_dm3().ConnecDm3, sessao_.estacao); });
    modelLinhas_->setDataSet(linhas_);
    SomarLancamentos();
}

// Returns the receipt to its starting state: the workstation's stored lines are deleted, the
// totals and the remembered return and credit rows are zeroed, and the locked fields are opened.
// It runs after a confirmation, on cancelling and before a manual receipt. totalAV is left alone,
// as it is the customer's balance and not part of the receipt.
void T_frmRecebimento::LimparRecebimento()
{
    abas->setCurrentIndex(0);
    ui::comErroMostrado([&] { credito::limparLinhas(_dm3().ConnecDm3, sessao_.estacao); });
    // Reloading after the delete also brings totalLancamento to zero through SomarLancamentos,
    // which is why it is not reset with the others below.
    recarregarLinhas();
    totalReceber = totalRecebimentoAV = totalDV = Currency();
    numeroDV_ = 0;
    saldoAV_ = {};
    lblValorRecebimento->setText(QStringLiteral("0.00"));
    txtDinheiro->setText(QStringLiteral("0.00"));
    txtDepositoConta->setText(QStringLiteral("0.00"));
    // These are the controls the launch handlers disable. A new handler that locks another control
    // must add it here, or it would stay locked for the next receipt.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDinheiro, btnOkDinheiro, txtDepositoConta, btnDeposito,
                                                      btnPagamentoAV, txtNrDV, btnDevolucao})
        w->setEnabled(true);
    txtNrDV->setText(QStringLiteral("0"));
    memObs->clear();
    grpAV->hide();
    totalLancamentoAV = Currency();
}

// Adds up from zero on each call, so it can be repeated freely. It needs linhas_ loaded first and
// gives 0.00 when there are no lines.
void T_frmRecebimento::SomarLancamentos()
{
    totalLancamento = Currency();
    for (int i = 0; i < linhas_.recordCount(); ++i)
        totalLancamento += linhas_.field(i, QStringLiteral("valor")).asCurrency();
    lblValorLanc->setText(vRec2(totalLancamento));
}

// Compares what was launched with what is to be received and shows the due-date group only for an
// excess. Both totals must be current, so call it after recarregarLinhas.
void T_frmRecebimento::CalcularLancamentoAV()
{
    totalLancamentoAV = credito::excedenteAV(totalLancamento, totalReceber);
    if (totalLancamentoAV > Currency()) {
        grpAV->show();
        lblAVLancamento->setText(vRec2(totalLancamentoAV));
        // Each call with an excess puts the session date back, overwriting a typed date. A caller
        // that wants to keep the typed one must save it first, as btnQuitacaoClick does.
        venc->setDate(sessao_.data);
    } else {
        grpAV->hide();
    }
}

// Common path of cash (DH), deposit (DC), return (DV) and credit balance (AV): one line is written
// for the current customer and the list is read again. The reload also happens after a failed
// write, so the total counts what is stored and not what was attempted.
void T_frmRecebimento::linhaPagamento(const QString& tipo, Currency valor)
{
    ui::comErroMostrado(
        [&] { credito::gravarLinhaRecebimento(_dm3().ConnecDm3, sessao_, cliente(), tipo, valor); });
    recarregarLinhas();
}

void T_frmRecebimento::btnOkDinheiroClick()
{
    const Currency v = ui::valorDoCampo(txtDinheiro);
    // With no amount or no customer open there is nothing to launch, and the focus just returns to
    // the field without a message.
    if (v.isZero() || codigo_ == 0) {
        txtDinheiro->setFocus();
        return;
    }
    // Cash may not exceed what the deposit field leaves. With 100.00 to receive and 30.00 in
    // deposit, 70.00 passes and 80.00 is refused, so cash alone never creates a new credit.
    if (v > totalReceber - ui::valorDoCampo(txtDepositoConta)) {
        informarReceb(QStringLiteral("Total em dinheiro maior que total a receber! "));
        return;
    }
    // Locked before the line is written, so a second click cannot launch the cash twice.
    // LimparRecebimento opens both again.
    txtDinheiro->setEnabled(false);
    btnOkDinheiro->setEnabled(false);
    linhaPagamento(QStringLiteral("DH"), v);
}

void T_frmRecebimento::btnDepositoClick()
{
    const Currency v = ui::valorDoCampo(txtDepositoConta);
    if (v.isZero() || codigo_ == 0) {
        txtDepositoConta->setFocus();
        return;
    }
    // The same limit as for cash, seen from the other side: the deposit may take only what the
    // cash field leaves.
    if (v > totalReceber - ui::valorDoCampo(txtDinheiro)) {
        informarReceb(QStringLiteral("Total maior que total a receber! "));
        return;
    }
    // The branch's account is only checked for existence here and is not handed to linhaPagamento.
    // A failed read stops the launch, and so does an empty account, the latter with a hint on
    // where to register one.
    QString conta;
    if (!ui::comErroMostrado([&] { conta = credito::contasFilial(_dm3().ConnecDm3, sessao_.filial).conta; }))
        return;
    if (conta.isEmpty()) {
        informarReceb(QStringLiteral("Não existe uma conta bancária para recebimento. Por favor vá no cadastro das filiais "
                                "aba cobrança e defina uma conta !"));
        txtDepositoConta->setFocus();
        return;
    }
    txtDepositoConta->setEnabled(false);
    btnDeposito->setEnabled(false);
    linhaPagamento(QStringLiteral("DC"), v);
}

void T_frmRecebimento::btnChequeClick()
{
    // Without marked instalments there is no amount for cheques to cover, so the button does
    // nothing.
    if (totalReceber.isZero())
        return;
    // Once the cheque screen has been opened, cash and deposit stay closed until the receipt is
    // cleared. To combine them with cheques, the operator has to launch them first.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDinheiro, btnOkDinheiro, txtDepositoConta, btnDeposito})
        w->setEnabled(false);
    T_frmlcfact f(codigo_, nome_, this);
    // Must be set before showModal, which returns only when the cheque screen has closed.
    f.dpFinanceiro = QStringLiteral("Recebimento");
    f.showModal();
    // The cheque lines are stored by the time the dialog closes, so the list is read first. The
    // excess is then computed from the new total; the other launches leave that to the
    // confirmation.
    recarregarLinhas();
    CalcularLancamentoAV();
}

void T_frmRecebimento::btnDevolucaoClick()
{
    const qint64 n = txtNrDV->text().trimmed().toLongLong();
    if (n == 0) {
        informarReceb(QStringLiteral("Escolha um número da devolução"));
        return;
    }
    // The optional separates a return that does not exist (no value) from one that exists with a
    // value of zero.
    std::optional<Currency> v;
    if (!ui::comErroMostrado([&] { v = credito::valorDevolucao(_dm3().ConnecDm3, n); }))
        return;
    if (!v) {
        T_frmMensagens::Mensagem(QStringLiteral("Devolução não encontrada !"), u'C', {mbOk});
        txtNrDV->setText(QStringLiteral("0"));
        return;
    }
    // A receipt holds one return, since numeroDV_ keeps a single number. The field is therefore
    // locked after the first one.
    txtNrDV->setEnabled(false);
    btnDevolucao->setEnabled(false);
    // Kept for btnQuitacaoClick, which passes the return's number on only when totalDV is above
    // zero.
    totalDV = *v;
    numeroDV_ = n;
    linhaPagamento(QStringLiteral("DV"), totalDV);
}

void T_frmRecebimento::btnPagamentoAVClick()
{
    if (totalAV.isZero()) {
        informarReceb(QStringLiteral("Cliente não possui AV "));
        return;
    }
    // The balance is used whole or not at all. A balance of 50.00 is refused against 40.00 to
    // receive and accepted against 50.00 or more.
    if (totalAV > totalReceber) {
        informarReceb(QStringLiteral("Total AV tem que ser igual ou menor que o valor a receber! "));
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtDinheiro, btnOkDinheiro, txtDepositoConta, btnDeposito,
                                                      btnPagamentoAV})
        w->setEnabled(false);
    // The balance and the rows that make it up, read now: the confirmation settles exactly these.
    credito::SaldoAV s;
    if (!ui::comErroMostrado([&] { s = credito::saldoAV(_dm3().ConnecDm3, codigo_); }))
        return;
    saldoAV_ = s;
    totalAV = s.total;
    // A value above zero here is what makes btnQuitacaoClick hand saldoAV_ to the confirmation.
    totalRecebimentoAV = totalAV;
    linhaPagamento(QStringLiteral("AV"), totalAV);
}

void T_frmRecebimento::btnCancelarPagClick()
{
    LimparRecebimento();
    txtNomeCliente->setFocus();
}

// Checks in turn the right to receive, the open cash register and the amounts, then asks the
// operator and records the receipt. Each refusal returns before anything is written, leaving the
// launched lines in place.
void T_frmRecebimento::btnQuitacaoClick()
{
    // This right can be replaced by a release on request, which shows the customer's code and name
    // to whoever grants it. The "clireceber" right further down has no such way round.
    if (!acesso::temDireito(QStringLiteral("clireceber2"))) {
        acesso::PedidoRemoto p;
        p.cliente = true;
        p.codCli = QString::number(codigo_);
        p.descCli = nome_;
        if (!acesso::pedirLiberacao(QStringLiteral("clireceber2"), QStringLiteral("Receber digitando valor na parcela "), p))
            return;
    }
    if (!glb_caixaAberto) {
        informarReceb(QStringLiteral("Sem permissão para fazer recebimento, caixa fechado ! "));
        return;
    }
    if (!acesso::temDireito(QStringLiteral("clireceber"))) {
        informarReceb(QStringLiteral("Sem permissão para fazer recebimento "));
        return;
    }
    if (totalReceber <= Currency()) {
        informarReceb(QStringLiteral("Sem valor "));
        return;
    }
    // Equal or larger totals pass. With 100.00 to receive, 90.00 launched is refused, while 120.00
    // goes on and the excess becomes new credit.
    if (totalReceber > totalLancamento) {
        informarReceb(QStringLiteral("Total de lançamentos ainda não atingiram o total a receber ! "));
        return;
    }
    // The due date of a new credit is the one typed, unless the over-payment is computed anew.
    const QDate vencimentoAV = grpAV->isVisible() ? venc->date() : sessao_.data;
    // Recomputed because a return, cash, deposit or balance launched after the cheques changes the
    // total without refreshing the excess. The call resets the date, so the one saved above is put
    // back.
    CalcularLancamentoAV();
    if (grpAV->isVisible())
        venc->setDate(vencimentoAV);
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confrma quitação ?")))
        return;
    credito::ConfirmacaoRecebimento d;
    d.cliente = cliente();
    d.observacao = memObs->toPlainText();
    // Credit rows are sent only when the balance was launched in this receipt; otherwise
    // creditoUsado keeps its default and no balance is claimed as used.
    if (totalRecebimentoAV > Currency())
        d.creditoUsado = saldoAV_;
    d.vencimentoNovoAV = venc->date();
    d.numeroDevolucao = totalDV > Currency() ? numeroDV_ : 0;
    // On failure doc keeps the previous receipt's number, and lines, totals and locks stay as they
    // were, so the operator can try again without retyping.
    try {
        doc = credito::confirmarRecebimentoParcelas(_dm2().ConnecDM2, sessao_, d).documento;
    } catch (const credito::FalhaRecebimento& f) {
        T_frmMensagens::Mensagem(f.mensagem, u'E', {mbOk});
        return;
    }
    // Clear first, then open the customer again, so that the screen starts from empty totals and
    // the instalments as they stand after the receipt.
    LimparRecebimento();
    btnAbrirClick();
}

void T_frmRecebimento::btnVerPagamentosClick()
{
    if (codigo_ == 0)
        return;
    // The receipts list works over a statement of the customer, which stays hidden.
    T_frmcrdextrato extrato(cliente_, this);
    // The list keeps a pointer to the statement, so the statement is declared first: locals are
    // destroyed in reverse order and it outlives the list.
    T_FrmContasPg f(&extrato);
    f.showModal();
    // The customer is opened again so the screen does not go on showing figures from before the
    // receipts list was used.
    btnAbrirClick();
}

void T_frmRecebimento::btnVerChequesClick()
{
    if (codigo_ == 0)
        return;
    // The total returned replaces the customer's stored debitoch rather than adding to it, so
    // repeating the action does not inflate the figure.
    const Currency total = credito::servicos().chequesAReceber(this, codigo_, nome_);
    ui::comErroMostrado([&] {
        _dm().ConnecDm.exec(QStringLiteral("update clientes set debitoch=:v where codigo=:c"),
                            {{QStringLiteral("v"), QVariant::fromValue(total)}, {QStringLiteral("c"), codigo_}});
    });
}

// Prints a receipt from the amounts typed on the "Extrato" tab. It launches no payment line and
// settles no instalment; the payment tab is not involved.
void T_frmRecebimento::BitBtn1Click()
{
    if (codigo_ == 0)
        return;
    // A receipt in progress is dropped and the customer opened again, so half-launched payments do
    // not mix with the manual one.
    if (totalReceber > Currency()) {
        LimparRecebimento();
        btnAbrirClick();
    }
    DispensarJuros(false);
    credito::ValoresReciboManual v;
    // The debt is taken back from the text on the label; text that is not a number counts as zero.
    v.debito = ui::valorDigitado(lblVlrTotal->text()).value_or(Currency());
    v.dinheiro = ui::valorDoCampo(txtTotalDinheiro);
    v.cheque = ui::valorDoCampo(txtTotalCheque);
    v.deposito = ui::valorDoCampo(txtTotalDeposito);
    v.texto = memObsRecibo->toPlainText();
    std::vector<std::pair<QString, QString>> p;
    if (!ui::comErroMostrado([&] { p = credito::parametrosReciboManual(_dm().ConnecDm, sessao_, codigo_, v); }))
        return;
    // Looks up a value by name in the list just read. An unknown name gives an empty string, so a
    // missing value prints as blank instead of stopping the receipt.
    auto valor = [&](const char* nome) {
        for (const auto& [k, x] : p)
            if (k == QLatin1String(nome))
                return x;
        return QString();
    };
    // The receipt: the branch, the customer, the open instalments, the amounts received and the text.
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Recibo"));
    r.open();
    // Next print row. The fixed heading uses rows 1 to 12, so the first instalment lands on row
    // 13.
    int l = 1;
    r.print(l++, 1, valor("fantasia"), report::Bold);
    r.print(l++, 1, valor("razao"));
    r.print(l++, 1, valor("endereco") + QStringLiteral("  ") + valor("telefone"));
    r.print(l++, 1, valor("cnpj"));
    r.print(++l, 30, QStringLiteral("R E C I B O"), report::Bold);
    l += 2;
    r.print(l++, 1, QStringLiteral("Cliente: ") + valor("nome"));
    r.print(l++, 1, valor("cpfcnpj"));
    r.print(l++, 1, valor("enderecocli"));
    ++l;
    r.print(l++, 1, QStringLiteral("Doc.      Parcela  Vencimento        Valor R$"));
    // Stops before row 50, so at most 37 instalments (rows 13 to 49) are listed and the totals,
    // text and signature follow below them.
    for (int i = 0; i < parcelas_.recordCount() && l < 50; ++i, ++l) {
        r.print(l, 1, parcelas_.field(i, QStringLiteral("documento")).asString());
        r.print(l, 11, parcelas_.field(i, QStringLiteral("nrparcela")).asString());
        r.print(l, 20, parcelas_.field(i, QStringLiteral("vencimento")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        r.printValue(l, 34, QStringLiteral("###,##0.00"), parcelas_.field(i, QStringLiteral("valorcorrigido")).asCurrency());
    }
    ++l;
    const std::pair<const char*, const char*> totais[] = {
        {"Títulos em aberto R$:", "titulosabertos"}, {"Dinheiro R$:", "totaldinheiro"}, {"Cheques R$:", "totalcheques"},
        {"Depósito R$:", "totaldeposito"},        {"Total recebido R$:", "total"},   {"Crédito (AV) R$:", "totalav"},
        {"Saldo R$:", "saldo"}};
    for (const auto& [legenda, nome] : totais) {
        // The captions are plain char literals with accents, hence the explicit UTF-8 conversion.
        r.print(l, 1, QString::fromUtf8(legenda));
        r.printRight(l++, 40, valor(nome));
    }
    ++l;
    // An empty text still splits into one empty line, so the row advances by at least one before
    // the date and the signature line are placed relative to it.
    for (const QString& linha : valor("textoRecibo").split(QLatin1Char('\n')))
        r.print(l++, 1, linha);
    r.print(l + 2, 1, valor("data"));
    r.print(l + 5, 1, QStringLiteral("________________________________________"));
    r.close();
    credito::mostrarImpressao(r, credito::cabecalhoImpressao(), QStringLiteral("Recibo"));
}
