// The cheque panel of the payment screen ("Venda com cheques"): the registered customer and the credit
// left, the bank data and the holder's CPF or CNPJ, the split into cheques with due dates and numbers
// (pos/ParcelasPagamento.h), one work row "CH" of caixas per cheque. With TEF the cheque can be consulted
// through the TEF manager instead.

#include "pos/screens/T_PDV3.h"

#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/CreditoCliente.h"
#include "pos/ParcelasPagamento.h"
#include "pos/Servicos.h"
#include "pos/VendaAtual.h"
#include "pos/screens/CamposPainel.h"
#include "pos/screens/GlobaisVenda.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Parses strictly as dd/MM/yyyy. An empty, partial or impossible date such as 31/02/2024 gives an
// invalid QDate, never a guessed one, so each caller has to test isValid():
// conferirPrimeiroVencimento refuses such a date, dividirCheques falls back to the working date.
QDate dataDoCampoCheque(const QLineEdit* e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Drops punctuation, so a document typed with or without its mask compares and is stored alike:
// "12.345/6" becomes "123456". Text without digits gives an empty string.
QString somenteDigitos(const QString& s)
{
    QString d;
    for (QChar ch : s) {
        if (ch.isDigit())
            d += ch;
    }
    return d;
}

} // namespace

// Builds the panel once and leaves it hidden; chequeExit shows it. OK is not usable at once:
// chequeExit disables it and txtparcelExit enables it after the instalment count passes.
void T_PDV3::criarPainelCheque()
{
    auto* painel = new QGroupBox(QStringLiteral("Venda com cheques"), this);
    pnlCh = painel;
    pnlCh->setObjectName(QStringLiteral("pnlCh"));
    auto* g = new QGridLayout(pnlCh);
    txtclientecheque = pos::campoMaiusculas(pnlCh, "txtclientecheque", 50);
    TxtBanco = new QComboBox(pnlCh);
    TxtBanco->setObjectName(QStringLiteral("TxtBanco"));
    // Editable, so a bank that is not in the table can still be typed; TxtBancoEnter keeps such a
    // text when it reloads the list.
    TxtBanco->setEditable(true);
    Button1 = new QPushButton(QStringLiteral("+"), pnlCh);
    Button1->setObjectName(QStringLiteral("Button1"));
    // A click on "+" does not take the focus, so the cursor stays in the field being filled. That
    // is also why the button is absent from the field chain below.
    Button1->setFocusPolicy(Qt::NoFocus);
    txtagencia = pos::campoMaiusculas(pnlCh, "txtagencia", 10);
    txtcheque = pos::campoInteiro(pnlCh, "txtcheque", QStringLiteral("0"), 9);
    chkavista = new QCheckBox(QStringLiteral("Cheque a vista"), pnlCh);
    chkavista->setObjectName(QStringLiteral("chkavista"));
    txtnomech = pos::campoMaiusculas(pnlCh, "txtnomech", 30);
    txtcpfch = new QLineEdit(pnlCh);
    txtcpfch->setObjectName(QStringLiteral("txtcpfch"));
    // Eighteen characters hold a CNPJ with its punctuation; only the digits are checked and
    // stored.
    txtcpfch->setMaxLength(18);
    Edit10 = pos::campoMaiusculas(pnlCh, "Edit10", 25);
    Edit11 = new QLineEdit(pnlCh);
    Edit11->setObjectName(QStringLiteral("Edit11"));
    Edit11->setMaxLength(15);
    vencimentoch = pos::campoData(pnlCh, "vencimentoch");
    txtintervalo = pos::campoInteiro(pnlCh, "txtintervalo", QStringLiteral("30"), 3);
    txtparcel = pos::campoInteiro(pnlCh, "txtparcel", QStringLiteral("1"), 2);
    btokcheque = ui::Form::botaoNomeado(pnlCh, "btokcheque", QStringLiteral("&OK"));
    BitcancelaCH = ui::Form::botaoNomeado(pnlCh, "BitcancelaCH", QStringLiteral("&Cancelar"));
    btAlterarCH = ui::Form::botaoNomeado(pnlCh, "btAlterarCH", QStringLiteral("Alterar venc. Vlrs dos chqs"));
    chkConsultarCheque = new QCheckBox(QStringLiteral("Consultar cheque REDECARD"), pnlCh);
    // The object name differs from the member's: a lookup by name must ask for "ChkCheque", while
    // the member ChkCheque is the plain flag that btokchequeClick copies from this box.
    chkConsultarCheque->setObjectName(QStringLiteral("ChkCheque"));
    Label12 = new QLabel(pnlCh);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label20 = new QLabel(pnlCh);
    Label20->setObjectName(QStringLiteral("Label20"));
    Label34 = new QLabel(pnlCh);
    Label34->setObjectName(QStringLiteral("Label34"));

    const auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), pnlCh); };
    g->addWidget(rotulo("Cliente:"), 0, 0);
    g->addWidget(txtclientecheque, 0, 1, 1, 3);
    g->addWidget(rotulo("Banco:"), 1, 0);
    g->addWidget(TxtBanco, 1, 1);
    g->addWidget(Button1, 1, 2);
    g->addWidget(rotulo("Agência:"), 1, 3);
    g->addWidget(txtagencia, 1, 4);
    g->addWidget(rotulo("Nº. Ch.: "), 2, 0);
    g->addWidget(txtcheque, 2, 1);
    g->addWidget(chkavista, 2, 2, 1, 2);
    g->addWidget(rotulo("Nome:"), 3, 0);
    g->addWidget(txtnomech, 3, 1);
    g->addWidget(rotulo("Cpf/Cnpj:"), 3, 3);
    g->addWidget(txtcpfch, 3, 4);
    g->addWidget(rotulo("Cidade:"), 4, 0);
    g->addWidget(Edit10, 4, 1);
    g->addWidget(rotulo("Tel.:"), 4, 3);
    g->addWidget(Edit11, 4, 4);
    g->addWidget(rotulo("1º Venc.:"), 5, 0);
    g->addWidget(vencimentoch, 5, 1);
    g->addWidget(rotulo("Intervalo:"), 5, 3);
    g->addWidget(txtintervalo, 5, 4);
    g->addWidget(rotulo("Parcelamento:"), 6, 0);
    g->addWidget(txtparcel, 6, 1);
    g->addWidget(rotulo("Valor :"), 6, 3);
    g->addWidget(Label34, 6, 4);
    g->addWidget(rotulo("Crédito :"), 7, 0);
    g->addWidget(Label12, 7, 1);
    g->addWidget(rotulo("Saldo :"), 7, 3);
    g->addWidget(Label20, 7, 4);
    g->addWidget(btokcheque, 8, 0);
    g->addWidget(BitcancelaCH, 8, 1);
    g->addWidget(btAlterarCH, 8, 3);
    g->addWidget(chkConsultarCheque, 8, 4);

    pos::encadearCampos({txtclientecheque, TxtBanco, txtagencia, txtcheque, chkavista, txtnomech, txtcpfch, Edit10,
                         Edit11, vencimentoch, txtintervalo, txtparcel, btokcheque, BitcancelaCH, btAlterarCH,
                         chkConsultarCheque},
                        this);
    connect(chkavista, &QCheckBox::clicked, this, [this] { chkavistaClick(); });
    connect(btokcheque, &QPushButton::clicked, this, [this] { btokchequeClick(); });
    connect(BitcancelaCH, &QPushButton::clicked, this, [this] { BitcancelaCHClick(); });
    connect(btAlterarCH, &QPushButton::clicked, this, [this] { btAlterarCHClick(); });
    // The bank register may have gained entries, so the list is read again as soon as it closes;
    // the bank already typed survives the reload.
    connect(Button1, &QPushButton::clicked, this, [this] {
        pos::servicos().cadastroBancos(this);
        TxtBancoEnter();
    });
    esconderPainel(pnlCh);
}

// Handles focus and Esc for widgets inside this panel and answers false for everything else, so
// other panels' events pass through. Entering a field prepares its content: the bank list is
// reloaded, an empty document is proposed from the customer, other line edits are selected whole.
bool T_PDV3::eventoCheque(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !pnlCh->isAncestorOf(w))
        return false;
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == TxtBanco)
            TxtBancoEnter();
        else if (watched == txtcpfch && txtcpfch->text().isEmpty() && clienteCredito) {
            // Only an empty field gets the proposal, so a holder's document typed by the operator
            // is not overwritten. A missing CPF or CNPJ adds nothing to the joined text: an
            // 11-digit CPF with no CNPJ proposes just those 11 digits.
            txtcpfch->setText(somenteDigitos(clienteCredito->cpf) + somenteDigitos(clienteCredito->cnpj));
            txtcpfch->selectAll();
        } else if (auto* e = qobject_cast<QLineEdit*>(watched)) {
            e->selectAll();
        }
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc cancels the panel, except in the date field and the boxes.
        if (watched != vencimentoch && watched != chkavista && watched != chkConsultarCheque &&
            watched != BitcancelaCH) {
            BitcancelaCH->setFocus();
            BitcancelaCHClick();
        }
        // Esc counts as handled throughout the panel, even in the widgets where it does not
        // cancel.
        return true;
    }
    return false;
}

void T_PDV3::TxtBancoEnter()
{
    // Saved before clear(), which also empties the edit text of an editable combo box.
    const QString atual = TxtBanco->currentText();
    // Blocked until the method returns, so neither the refill nor the restored text is signalled
    // as a change by the user.
    const QSignalBlocker bloqueio(TxtBanco);
    TxtBanco->clear();
    const DataSet d = pos::conexaoVendas().select(QStringLiteral("select descricao from bancos order by descricao"));
    for (int i = 0; i < d.recordCount(); ++i)
        TxtBanco->addItem(d.field(i, QStringLiteral("descricao")).asString());
    TxtBanco->setCurrentText(atual);
}

// Runs when the cheque amount is left. It limits the amount to what the other payment kinds leave
// open, then opens the panel if anything remains to be paid by cheque. With 80.00 open, a typed
// 100.00 becomes 80.00.
void T_PDV3::chequeExit()
{
    lerPagamentos();
    vlrpag = pos::restoParaForma(pagamento, pos::FormaPagamento::Cheque);
    Currency valor = valorCampo(cheque).rounded(2);
    if (valor > vlrpag)
        valor = vlrpag;
    // Comes after the cap on purpose: should the open rest itself be negative, the capped amount
    // would be too, and it ends here as 0.00.
    if (valor < Currency())
        valor = Currency();
    // The corrected amount goes back to the field as well as to the payment, because
    // txtclientechequeExit reads the field for the credit check.
    cheque->setText(valor.format(u"##0.00"));
    pagamento.cheque = valor;
    if (valor <= Currency())
        return;
    if (comTef() && Ecf != QLatin1String("0"))
        ImprimirComprovanteVinculado(fiscal::impressora(), QStringLiteral("Fechar"));
    // The payment fields stay locked while the panel is open, so every way out of the panel must
    // enable Plnpag again. OK waits for txtparcelExit.
    Plnpag->setEnabled(false);
    btokcheque->setEnabled(false);
    pnlCh->show();
    // Starts from the name in the store-credit panel's field, so a customer already chosen there
    // need not be typed again. If he is accepted the cursor jumps to the bank; if not,
    // txtclientechequeExit has placed the focus itself.
    txtclientecheque->setText(txtnomecliente->text().trimmed().toUpper());
    txtclientecheque->setFocus(Qt::TabFocusReason);
    if (!txtclientecheque->text().isEmpty() && txtclientechequeExit())
        TxtBanco->setFocus(Qt::TabFocusReason);
}

// Returns true only when the name leads to one customer and his credit covers the cheque amount or
// the excess is allowed. Only then does he become the customer of the sale.
bool T_PDV3::txtclientechequeExit()
{
    const QString nome = txtclientecheque->text().trimmed();
    std::optional<pos::ClienteCredito> cli;
    if (!nome.isEmpty())
        cli = pos::clientePorNome(pos::conexaoVendas(), nome);
    if (!cli) {
        // An unknown or shared name: the operator picks the customer from the list.
        cli = pos::clienteDaLinha(pos::servicos().escolherCliente(this, nome, false));
        if (cli)
            txtclientecheque->setText(cli->nome);
        // Even a successful pick ends in false: the chosen name is now in the field, and leaving
        // it again looks that name up and runs the credit check. With nothing picked, the typed
        // text stays for correction.
        txtclientecheque->setFocus();
        return false;
    }
    // Set before the credit check because liberarCliente, reached through it, takes the customer's
    // code and name for the release request from this member. A refusal resets it, so no rejected
    // customer is left behind.
    clienteCredito = cli;
    txtnomech->setText(cli->nome.left(30));
    mostrarCreditoCliente(*cli, Label12, Label20);
    if (!conferirCreditoCliente(*cli, valorCampo(cheque), false,
                                QStringLiteral("Liberar saldo insuficiente de cliente"))) {
        clienteCredito.reset();
        txtclientecheque->setFocus();
        return false;
    }
    const bool diasCorridos =
        parametrosAtuais().cf.texto(QStringLiteral("diascorridosvencimentos")) == QLatin1String("S");
    // conferirPrimeiroVencimento computes this same proposal from the same inputs; the two calls
    // must stay alike, or an untouched date could start asking for a release.
    vencimentoch->setText(pos::primeiroVencimento(glb_data, diasCorridos, cli->diasprimeirovencimento)
                              .toString(QStringLiteral("dd/MM/yyyy")));
    assumirCliente(*cli);
    return true;
}

// Asks for a supervisor's release of the given right, naming the current customer in the request.
// Without one it sends code 0 and an empty name. Both the cheque and the store-credit panels use
// it.
bool T_PDV3::liberarCliente(const QString& direito, const QString& texto)
{
    acesso::PedidoRemoto r;
    r.cliente = true;
    r.codCli = QString::number(clienteCredito ? clienteCredito->codigo : 0);
    r.descCli = clienteCredito ? clienteCredito->nome : QString();
    return acesso::pedirLiberacao(direito, texto, r);
}

// Checks the digits alone, without punctuation. A refusal always returns the focus to the field,
// but shows a message only if the check supplied one.
bool T_PDV3::txtcpfchExit()
{
    QString mensagem;
    const QString digitos = somenteDigitos(txtcpfch->text());
    if (pos::documentoChequeValido(digitos, &mensagem))
        return true;
    if (!mensagem.isEmpty())
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('C'), {mbOk});
    txtcpfch->setFocus();
    return false;
}

// Shared by the cheque date and the store-credit date. A date in the past or unreadable is refused
// outright; one too far ahead needs the right "vendaaltvenc" or a release. With working date 10/03
// and 30 days allowed, 10/04 still passes (30 + 1 days), while 11/04 needs the release unless the
// screen proposed it.
bool T_PDV3::conferirPrimeiroVencimento(QLineEdit* campo)
{
    const QDate data = dataDoCampoCheque(campo);
    if (!data.isValid() || data < glb_data) {
        T_frmMensagens::Mensagem(QStringLiteral("Data não pode ser menor do que a do dia !"), QLatin1Char('C'),
                                 {mbOk});
        campo->setFocus();
        return false;
    }
    const int dias = int(parametrosAtuais().cf.inteiro(QStringLiteral("diasvencimento")));
    // The date the screen proposed needs no release; a later one typed by the operator does.
    const bool diasCorridos =
        parametrosAtuais().cf.texto(QStringLiteral("diascorridosvencimentos")) == QLatin1String("S");
    const QDate proposta = pos::primeiroVencimento(glb_data, diasCorridos,
                                                   clienteCredito ? clienteCredito->diasprimeirovencimento : 0);
    const bool alemDoPermitido = data > glb_data.addDays(dias + 1) && data != proposta;
    // The note exists only in the store-credit panel and is found by its object name, so renaming
    // "Label32" there would silently stop it from showing. It follows the date, not the release: a
    // released late date keeps the note.
    if (campo == DataVenc) {
        if (auto* nota = PnlCR->findChild<QLabel*>(QStringLiteral("Label32")))
            nota->setVisible(alemDoPermitido);
    }
    if (alemDoPermitido && !conferencias->liberacaoGuardada(campo, QStringLiteral("vendaaltvenc"))) {
        T_frmMensagens::Mensagem(pos::mensagemVencimentoExcedido(glb_operador, dias), QLatin1Char('I'), {mbOk});
        if (!acesso::temDireito(QStringLiteral("vendaaltvenc")) &&
            !liberarCliente(QStringLiteral("vendaaltvenc"), QStringLiteral("Alterar 1º vencimento da venda "))) {
            // The refused date stays, selected, for the cashier to type another: a date put in its
            // place would pass the next Enter unseen and be recorded.
            campo->setFocus();
            campo->selectAll();
            return false;
        }
        // Kept also when the operator holds the right himself, so that the repeated check on OK
        // can pass without the message and the question appearing again.
        conferencias->guardarLiberacao(campo, QStringLiteral("vendaaltvenc"));
    }
    return true;
}

bool T_PDV3::vencimentochExit()
{
    return conferirPrimeiroVencimento(vencimentoch);
}

void T_PDV3::chkavistaClick()
{
    if (!chkavista->isChecked())
        return;
    vencimentoch->setText(glb_data.toString(QStringLiteral("dd/MM/yyyy")));
    // The count check also writes the cheques, so ticking the box records the cheque with today's
    // date without waiting for the count field to be left.
    txtparcelExit();
    if (chkavista->isChecked())
        txtnomech->setFocus(Qt::TabFocusReason);
}

// Checks the instalment count, then enables OK and writes the cheque rows if the panel changed
// since the last writing. A false return leaves the rows as they were.
bool T_PDV3::txtparcelExit()
{
    // The customer is demanded only while the screen is shown.
    if (txtclientecheque->text().trimmed().isEmpty() && isVisible()) {
        txtclientecheque->setFocus();
        return false;
    }
    if (txtparcel->text().trimmed().isEmpty())
        txtparcel->setText(QStringLiteral("1"));
    const int parcelas = txtparcel->text().toInt();
    // A MaxParcelas of 0 sets no limit. Above the limit a release is asked for once and kept for
    // this field.
    if (MaxParcelas > 0 && parcelas > MaxParcelas && !conferencias->liberacaoGuardada(txtparcel, QStringLiteral("gerente"))) {
        T_frmMensagens::Mensagem(QStringLiteral("Só é possível parcelar venda em ") + QString::number(MaxParcelas) +
                                     QStringLiteral(" X  Use Senha Gerencial "),
                                 QLatin1Char('I'), {mbOk});
        if (!liberarCliente(QStringLiteral("gerente"), QStringLiteral("Parcelamento superior ao da configuração"))) {
            txtparcel->setFocus();
            return false;
        }
        conferencias->guardarLiberacao(txtparcel, QStringLiteral("gerente"));
    }
    if (parcelas > 1 && chkavista->isChecked()) {
        T_frmMensagens::Mensagem(QStringLiteral("Parcela só pode ser 1(uma)  Cheque à vista marcado !"),
                                 QLatin1Char('I'), {mbOk});
        txtparcel->setFocus();
        return false;
    }
    btokcheque->setEnabled(true);
    // Tab from the count went past OK while it was disabled: OK takes the focus.
    if (QApplication::focusWidget() == BitcancelaCH && btokcheque->isVisible())
        btokcheque->setFocus(Qt::TabFocusReason);
    // The cheques are written from the panel as it stands; unchanged since they were written (left
    // again, or OK), they stay as written, with what the payment-line editor changed in them.
    if (assinaturaCheques() != chequesEscritos_ || chkavista->isChecked()) {
        // gravarLinhasParcelas sets custorepassado after writing rows with the charges, so
        // rewriting them would lose the charges without this reset. Once a panel has been
        // confirmed, custosencargosrep is true and the charges stay with the instalments already
        // taken.
        if (!custosencargosrep)
            custorepassado = false;
        dividirCheques();
    }
    return true;
}

// A snapshot of the panel's inputs, compared to decide whether the cheques must be written again.
// A new field that affects the rows belongs here too, or changes to it would go unnoticed. The
// separator keeps neighbours apart: "12" and "3" differ from "1" and "23".
QString T_PDV3::assinaturaCheques() const
{
    return QStringList{QString::number(clienteCredito ? clienteCredito->codigo : codcliente),
                       cheque->text(),
                       TxtBanco->currentText(),
                       txtagencia->text(),
                       txtcheque->text(),
                       txtnomech->text(),
                       txtcpfch->text(),
                       vencimentoch->text(),
                       txtintervalo->text(),
                       txtparcel->text()}
        .join(QLatin1Char('\x1f'));
}

// Turns the panel into instalments and writes one "CH" row for each, leaving the unit amount and
// the rounding remainder in members. Rewriting replaces the operator's edits, so txtparcelExit
// calls it only when the panel changed or the at-sight box is ticked.
void T_PDV3::dividirCheques()
{
    if (clienteCredito) {
        cliente = clienteCredito->nome;
        codcliente = clienteCredito->codigo;
    }
    // Filled in before the plan is made, since planoParcelas reads the first cheque number from
    // this field.
    if (txtcheque->text().trimmed().isEmpty())
        txtcheque->setText(QStringLiteral("1"));
    lerPagamentos();
    QDate primeiro = dataDoCampoCheque(vencimentoch);
    if (!primeiro.isValid())
        primeiro = glb_data;
    // The count is held at 1 or more, because the amount is divided by it below.
    const pos::PlanoParcelas p = planoParcelas(pos::RegraVencimento::Cheque, pagamento.cheque,
                                               qMax(1, txtparcel->text().toInt()), primeiro, txtintervalo);
    const std::vector<pos::ParcelaPagamento> linhas = pos::dividirParcelas(p);
    nparcelch = p.parcelas;
    vrparcelch = (p.valor / p.parcelas).rounded(2);
    // Negative when the division rounds up: 100.00 in 3 gives 33.33 and a remainder of 0.01, while
    // 200.00 in 3 gives 66.67 and -0.01.
    sobra = p.valor - vrparcelch * p.parcelas;
    Sobrafinanciamento = linhas.back().valor - vrparcelch - (p.parcelas == 1 ? sobra : Currency());
    Label34->setText(vrparcelch.format(u"##0.00"));

    pos::LinhaParcelas l;
    l.tipo = QStringLiteral("CH");
    l.nome = cliente;
    l.codigoCliente = codcliente;
    l.parcelasTexto = txtparcel->text().trimmed();
    l.entrada = chkavista->isChecked();
    // Fourteen digits are the length of a CNPJ, the longer of the two documents.
    l.cpfCnpj = somenteDigitos(txtcpfch->text()).left(14);
    gravarLinhasParcelas(l, linhas);
    // The tick counts for one writing only, after l.entrada has taken it. Left ticked, it would
    // make txtparcelExit rewrite the rows on each pass. Clearing it from code does not emit
    // clicked, so chkavistaClick does not run.
    chkavista->setChecked(false);
    // Taken last, so that it includes the cheque number filled in above; taken earlier, an empty
    // number would make the next comparison fail and rewrite the rows.
    chequesEscritos_ = assinaturaCheques();
}

// Takes the cheques in stages: fields checked again, rows compared with the payment, then either
// the TEF consultation or the direct registration. Each refusal returns with the panel still open.
void T_PDV3::btokchequeClick()
{
    // Every field of the panel is checked again, in its order, before the cheques are taken.
    if (pnlCh->isVisible() && !conferencias->conferirCampos({txtclientecheque, txtcpfch, vencimentoch, txtparcel}))
        return;
    lerPagamentos();
    // The rows can be edited one by one after the split, so their sum is compared with the
    // payment: 100.00 paid against rows changed to 50.00 and 40.00 stops here.
    const Currency soma = pos::somaLinhas(pos::conexaoVendas(), glb_ip, QStringLiteral("CH"));
    if (soma != pagamento.cheque) {
        T_frmMensagens::Mensagem(QStringLiteral("Os valores alterados nos cheques não conferem com o total pago !"),
                                 QLatin1Char('E'), {mbOk});
        return;
    }
    ChkCheque = chkConsultarCheque->isChecked();
    // With TEF the cheque may be consulted through the manager, which registers it on approval;
    // otherwise it goes to the printer here, whatever the terminal's setting holds.
    const bool consultaTef = comTef() && ChkCheque;
    if (consultaTef) {
        VerificaTef();
        tTRA = 1;
        if (pagamento.cheque > Currency()) {
            // The panel is closed before the manager is called, and the method ends there: this
            // path does not reach registrarPagamento below.
            Plnpag->setEnabled(true);
            esconderPainel(pnlCh);
            chama_tef();
            return;
        }
    }
    // A payment the printer refused leaves the panel open: OK tries again, Cancelar takes another kind.
    if (!consultaTef && !registrarPagamento(pos::FormaPagamento::Cheque, QStringLiteral("Cheque"), pagamento.cheque)) {
        btokcheque->setFocus();
        return;
    }
    // From now on the charges count as passed on: a later split in either panel no longer resets
    // custorepassado.
    custosencargosrep = true;
    esconderPainel(pnlCh);
    Plnpag->setEnabled(true);
    // The card field takes the rest; entering it with nothing left records the sale.
    campoAtual_ = nullptr;
    // With the card field disabled, the sale is closed if nothing is left; otherwise the cursor
    // goes to cash for the rest.
    if (cartao->isEnabled())
        cartao->setFocus(Qt::TabFocusReason);
    else if (pos::restoParaForma(pagamento, pos::FormaPagamento::Cartao) <= Currency())
        finalizar();
    else
        dinheiro->setFocus(Qt::TabFocusReason);
}

// Closes the panel without changing the cheque amount or the rows already written, and returns to
// the amount field, where the operator can alter it.
void T_PDV3::BitcancelaCHClick()
{
    esconderPainel(pnlCh);
    // Must precede setFocus: Qt gives no focus to a field whose parent is disabled.
    Plnpag->setEnabled(true);
    campoAtual_ = nullptr;
    cheque->setFocus(Qt::TabFocusReason);
}

// Moves the focus to the screen itself before hiding. Hiding a panel that holds the focus makes Qt
// pass it to the next widget in the chain, which would look like the operator entering that field.
// Both payment panels close through here.
void T_PDV3::esconderPainel(QWidget* painel)
{
    QWidget* foco = QApplication::focusWidget();
    if (foco && painel->isAncestorOf(foco))
        setFocus();
    painel->hide();
}

void T_PDV3::btAlterarCHClick()
{
    // Changes made in the editor lie in the rows, not in the panel, so assinaturaCheques stays the
    // same and leaving the count field does not overwrite them; btokchequeClick checks their sum.
    pos::servicos().editarPagamentos(this);
}
