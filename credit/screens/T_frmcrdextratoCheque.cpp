// The statement's cheque panel ("Informações do cheque": post-dated cheques with interest for the
// days to their date, generated over months, reviewed in the pending lines editor) and return panel
// (a closed return's credit as payment, with the sale's card receivables or cheques selected for it).
// The rules live in credit/PagamentosExtrato.h; here the fields are read and the results shown.

#include "banking/Servicos.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/ValidaCPFCNPJ.h"
#include "core/access/Access.h"
#include "credit/PagamentosExtrato.h"
#include "credit/screens/ExtratoCampos.h"
#include "credit/screens/T_frmaltcheques.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace ec = extrato_campos;

namespace {

// Each caller passes the member's own name as the object name, so the field can be found by it.
// The parent owns the field and deletes it.
QLineEdit* campo(const char* nome, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// Auto-default is turned off because in a dialog Enter typed in a field could otherwise press one
// of these buttons.
QPushButton* botaoPainel(const char* nome, const QString& legenda, QWidget* pai)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// Text that is no complete calendar date gives an invalid QDate, for example 31/02/2024, or the
// bare slashes that an unfilled masked field reads as. Callers must test isValid() before they
// count days or print the date.
QDate dataDe(const QLineEdit* e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Builds both panels hidden and adds them to raiz; abrirPainel and fecharPainel work on them
// later. The event filters are installed last because eventoCheque asks both panels whether they
// are visible, so both must exist before the first focus event arrives.
void T_frmcrdextrato::montarCheque(QBoxLayout* raiz)
{
    PnlCh = new QGroupBox(QStringLiteral("Informações do cheque"), Precebimento);
    PnlCh->setObjectName(QStringLiteral("PnlCh"));
    auto* g = new QGridLayout(PnlCh);
    TxtBanco = new QComboBox(PnlCh);
    TxtBanco->setObjectName(QStringLiteral("TxtBanco"));
    TxtBanco->setEditable(true);
    // A bank name typed by hand stays as the current text without becoming an entry of the list,
    // which TxtBancoEnter refills from the database.
    TxtBanco->setInsertPolicy(QComboBox::NoInsert);
    Button1 = botaoPainel("Button1", QStringLiteral("+"), PnlCh);
    // A click on "+" leaves the focus where it was, so it does not set off the leave step of the
    // field being edited.
    Button1->setFocusPolicy(Qt::NoFocus);
    TxtAgencia = campo("TxtAgencia", PnlCh);
    TxtCheque = campo("TxtCheque", PnlCh);
    TxtNome = campo("TxtNome", PnlCh);
    TxtNome->setMaxLength(30);
    txtcpfch = campo("txtcpfch", PnlCh);
    // 14 is the length of a CNPJ without punctuation and 11 that of a CPF; txtcpfchExit accepts
    // just these two lengths.
    txtcpfch->setMaxLength(14);
    TxtVlrch = campo("TxtVlrch", PnlCh);
    txtvencimento = campo("txtvencimento", PnlCh);
    txtvencimento->setInputMask(QStringLiteral("99/99/9999"));
    TxtJurosCh = campo("TxtJurosCh", PnlCh);
    Edit4 = campo("Edit4", PnlCh);
    Edit4->setText(QStringLiteral("1"));
    btvisualizar = botaoPainel("btvisualizar", QStringLiteral("Visualizar C&heques"), PnlCh);
    BitOkCheque = botaoPainel("BitOkCheque", QStringLiteral("&Confirma"), PnlCh);
    BiCanCh = botaoPainel("BiCanCh", QStringLiteral("Cance&lar"), PnlCh);
    // Hidden until there are cheques to confirm: gerarCheques and btvisualizarClick show it.
    BitOkCheque->hide();
    int r = 0;
    // Adds one labelled row and moves r on, so after the last call r is the row where the three
    // buttons go.
    auto linha = [&](const QString& rotulo, QWidget* w, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(rotulo, PnlCh), r, 0);
        g->addWidget(w, r, 1);
        if (extra)
            g->addWidget(extra, r, 2);
        ++r;
    };
    linha(QStringLiteral("Banco:"), TxtBanco, Button1);
    linha(QStringLiteral("Agência:"), TxtAgencia);
    linha(QStringLiteral("Cheque nr.:"), TxtCheque);
    linha(QStringLiteral("Nome do cheque:"), TxtNome);
    linha(QStringLiteral("CPF ou CNPJ:"), txtcpfch);
    linha(QStringLiteral("Valor R$:"), TxtVlrch);
    linha(QStringLiteral("Vencimento:"), txtvencimento);
    linha(QStringLiteral("Juros :"), TxtJurosCh);
    linha(QStringLiteral("Parcelamento:"), Edit4);
    g->addWidget(btvisualizar, r, 0);
    g->addWidget(BitOkCheque, r, 1);
    g->addWidget(BiCanCh, r, 2);
    PnlCh->hide();
    raiz->addWidget(PnlCh);
    for (QLineEdit* e : {TxtVlrch, TxtJurosCh})
        ui::campoNumerico(e, ui::TipoNumero::Decimal);
    for (QLineEdit* e : {TxtCheque, Edit4})
        ui::campoNumerico(e, ui::TipoNumero::Inteiro);

    PnlDV = new QGroupBox(QStringLiteral("Devolução"), Precebimento);
    PnlDV->setObjectName(QStringLiteral("PnlDV"));
    auto* d = new QGridLayout(PnlDV);
    nrdevolucao = campo("nrdevolucao", PnlDV);
    nrdevolucao->setText(QStringLiteral("0"));
    txtvlrdv = campo("txtvlrdv", PnlDV);
    txtvlrdv->setReadOnly(true);
    txtvlrdv->setFocusPolicy(Qt::NoFocus);
    txtvlrliq = campo("txtvlrliq", PnlDV);
    btitensdv = botaoPainel("btitensdv", QStringLiteral("Ver &Itens"), PnlDV);
    // The return document's window belongs to the sales documents; while it is not installed the button
    // stays off.
    btitensdv->setEnabled(bool(abrirDevolucao));
    BitOkDV = botaoPainel("BitOkDV", QStringLiteral("OK"), PnlDV);
    BitBtn11 = botaoPainel("BitBtn11", QStringLiteral("&Cancelar"), PnlDV);
    d->addWidget(new QLabel(QStringLiteral("Devoluçao Nr.:"), PnlDV), 0, 0);
    d->addWidget(nrdevolucao, 0, 1);
    d->addWidget(btitensdv, 0, 2);
    d->addWidget(new QLabel(QStringLiteral("Valor devolução R$:"), PnlDV), 1, 0);
    d->addWidget(txtvlrdv, 1, 1);
    d->addWidget(new QLabel(QStringLiteral("Valor abatimento R$:"), PnlDV), 2, 0);
    d->addWidget(txtvlrliq, 2, 1);
    d->addWidget(BitOkDV, 3, 1);
    d->addWidget(BitBtn11, 3, 2);
    PnlDV->hide();
    raiz->addWidget(PnlDV);
    ui::campoNumerico(nrdevolucao, ui::TipoNumero::Inteiro);
    ui::campoNumerico(txtvlrliq, ui::TipoNumero::Decimal);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btvisualizar, &QPushButton::clicked, this, [this] { btvisualizarClick(); });
    connect(BitOkCheque, &QPushButton::clicked, this, [this] { BitOkChequeClick(); });
    connect(BiCanCh, &QPushButton::clicked, this, [this] { BiCanChClick(); });
    connect(BitOkDV, &QPushButton::clicked, this, [this] { BitOkDVClick(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    connect(btitensdv, &QPushButton::clicked, this, [this] { btitensdvClick(); });
    // Fields with a step on entering or leaving must be in this list, or eventoCheque is not
    // called for them through this filter. TxtAgencia and TxtCheque have no such step.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtBanco, TxtNome, txtcpfch, TxtVlrch, txtvencimento, TxtJurosCh,
                                                      Edit4, nrdevolucao, txtvlrliq})
        w->installEventFilter(this);
}

// Sends focus changes of the two panels' fields to their Enter and Exit methods. Apart from the
// swallowed Esc it returns false, so the field still handles the event itself. The bool results of
// the Exit methods are not used here: a method that refuses its input puts the focus back on its
// own.
bool T_frmcrdextrato::eventoCheque(QObject* watched, QEvent* event)
{
    if (watched == txtcpfch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true; // Esc is ignored in the CPF field
    // emCheque_ stops re-entry: the handlers call setFocus and open messages, which raise focus
    // events of their own. Without it a refused field could start the next field's check in the
    // middle of its own.
    if ((event->type() != QEvent::FocusOut && event->type() != QEvent::FocusIn) || emCheque_ ||
        !ui::Form::focoEntreCampos(event) || !(PnlCh->isVisible() || PnlDV->isVisible()))
        return false;
    // Set here and cleared at the end. A new early return between the two would leave it set and
    // silence the handlers of both panels.
    emCheque_ = true;
    // During FocusOut this is already the widget that receives the focus, which is how a move to a
    // cancel button is recognised below. The leave checks are skipped for such a move, so a panel
    // with wrong input can still be abandoned.
    QWidget* destino = QApplication::focusWidget();
    if (event->type() == QEvent::FocusIn) {
        if (watched == TxtBanco)
            TxtBancoEnter();
        else if (watched == TxtNome)
            TxtNomeEnter();
        else if (watched == txtcpfch)
            txtcpfchEnter();
        else if (watched == txtvencimento)
            TxtVencimentoEnter();
        else if (watched == TxtJurosCh)
            TxtJurosChEnter();
        else if (watched == nrdevolucao)
            nrdevolucao->selectAll();
    } else if (destino != BiCanCh && destino != BitBtn11) {
        if (watched == txtcpfch)
            txtcpfchExit();
        else if (watched == TxtVlrch)
            TxtVlrchExit();
        else if (watched == txtvencimento)
            TxtVencimentoExit();
        else if (watched == TxtJurosCh)
            TxtJurosChExit();
        else if (watched == Edit4)
            Edit4Exit();
        else if (watched == nrdevolucao)
            nrdevolucaoExit();
        else if (watched == txtvlrliq)
            txtvlrliqExit();
    }
    emCheque_ = false;
    return false;
}

// ---- Cheque panel ----

void T_frmcrdextrato::TxtBancoEnter()
{
    QStringList nomes;
    if (!ui::comErroMostrado([&] { nomes = credito::nomesBancos(_dm3().ConnecDm3); }))
        return;
    // clear() and addItems() change the current text, so what was chosen or typed is kept and put
    // back, even when it is not in the new list. If the query fails, the old list stays.
    const QString atual = TxtBanco->currentText();
    TxtBanco->clear();
    TxtBanco->addItems(nomes);
    TxtBanco->setCurrentText(atual);
}

void T_frmcrdextrato::Button1Click()
{
    try {
        banking::servicos().cadastroBancos(this);
    } catch (const servico::NaoInstalado& e) {
        ec::aviso(QString::fromUtf8(e.what()), 'E');
    }
    // Reloaded at once so that a bank just registered can be chosen; it also runs after the
    // service turned out not to be installed.
    TxtBancoEnter();
}

void T_frmcrdextrato::TxtNomeEnter()
{
    // Proposes the customer's name, cut to the field's 30 characters, when the field is blank. A
    // name already typed is kept.
    if (TxtNome->text().trimmed().isEmpty())
        TxtNome->setText(Label1->text().left(30).toUpper());
    TxtNome->selectAll();
}

void T_frmcrdextrato::txtcpfchEnter()
{
    // The two labels are joined, so if one is blank the other alone fills the field. The cut at 14
    // characters matches the field's limit.
    if (txtcpfch->text().trimmed().isEmpty())
        txtcpfch->setText((Label6->text().trimmed() + Label8->text().trimmed()).left(14));
    txtcpfch->selectAll();
}

// Accepts a valid 11-digit CPF or 14-digit CNPJ. Any other length, blank included, brings the
// focus back without a message, so the way out of the field is a valid number or the cancel
// button.
bool T_frmcrdextrato::txtcpfchExit()
{
    const QString t = txtcpfch->text().trimmed();
    if (t.size() == 11 && !ValidaCPF(t)) {
        ec::aviso(QStringLiteral("CPF Errado!"), 'C');
    } else if (t.size() == 14 && !ValidaCNPJ(t)) {
        ec::aviso(QStringLiteral("CNPJ Errado !"), 'C');
    } else if (t.size() == 11 || t.size() == 14) {
        return true;
    }
    txtcpfch->setFocus();
    return false;
}

void T_frmcrdextrato::TxtVlrchExit()
{
    // Vrmax is the ceiling for the cheque: with Vrmax 200.00, an entry of 250.00 is warned about
    // and becomes 200.00.
    if (ec::valorDe(TxtVlrch) > Vrmax) {
        ec::aviso(QStringLiteral("Valor tem que ser menor ou igual ao débito !!"));
        TxtVlrch->setText(ec::v2(Vrmax));
    }
    TxtVlrch->setText(ec::v2(ec::valorDe(TxtVlrch)));
    // The amount is locked because the interest steps rewrite it from here on: TxtVencimentoEnter
    // takes the interest off and TxtJurosChExit adds it.
    TxtVlrch->setEnabled(false);
}

void T_frmcrdextrato::TxtVencimentoEnter()
{
    // Each entry into the field proposes 30 days after the session date again, replacing a date
    // typed before: from 10/01/2025 it proposes 09/02/2025.
    txtvencimento->setText(sessao_.data.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
    txtvencimento->selectAll();
    // Interest added before comes off the amount again: it is computed anew for the new date.
    TxtVlrch->setText(ec::v2(ec::valorDe(TxtVlrch) - acresjurosch));
    TxtJurosCh->setText(QStringLiteral("0.00"));
    // Cleared together with the subtraction above. If 103.00 includes 3.00 of interest, the amount
    // returns to 100.00, and a second entry then subtracts zero.
    acresjurosch = Currency();
}

bool T_frmcrdextrato::TxtVencimentoExit()
{
    const QDate d = dataDe(txtvencimento);
    if (!d.isValid()) {
        txtvencimento->setFocus();
        return false;
    }
    // The interest is computed on the amount without earlier interest, which TxtVencimentoEnter
    // has removed. The days run from the session date to the cheque's date, for example 30 from
    // 01/03/2024 to 31/03/2024. The amount itself does not change until TxtJurosChExit.
    acresjurosch = credito::jurosCheque(parametros_.cf.valor(QStringLiteral("fatjurdia")), int(sessao_.data.daysTo(d)),
                                        ec::valorDe(TxtVlrch));
    TxtJurosCh->setText(acresjurosch.format(u"##0.00"));
    if (TxtJurosCh->isEnabled())
        TxtJurosCh->setFocus();
    return true;
}

void T_frmcrdextrato::TxtJurosChEnter()
{
    // Kept as text so that TxtJurosChExit can tell whether the operator changed the interest and
    // can restore it.
    ValorJurosCh = TxtJurosCh->text();
    TxtJurosCh->selectAll();
}

// Takes the interest over into the amount. Blank counts as 0.00 and a negative value is refused
// with the focus brought back.
bool T_frmcrdextrato::TxtJurosChExit()
{
    if (TxtJurosCh->text().trimmed().isEmpty())
        TxtJurosCh->setText(QStringLiteral("0.00"));
    if (ec::valorDe(TxtJurosCh) < Currency()) {
        QApplication::beep();
        TxtJurosCh->setFocus();
        return false;
    }
    // Changing the proposed interest needs the clijurosch right or a release given on the spot;
    // otherwise the old text returns and the method goes on with it. The comparison is of texts,
    // so 3.0 in place of 3.00 counts as a change.
    if (TxtJurosCh->text() != ValorJurosCh && !acesso::temDireito(QStringLiteral("clijurosch")) &&
        !acesso::pedirLiberacao(QStringLiteral("clijurosch"), QStringLiteral("Alterar juros Rec. c/ Cheque")))
        TxtJurosCh->setText(ValorJurosCh);
    acresjurosch = ec::valorDe(TxtJurosCh);
    // The amount now includes the interest: 100.00 with 3.00 becomes 103.00, and the cheques are
    // generated over that sum.
    TxtVlrch->setText(ec::v2(ec::valorDe(TxtVlrch) + acresjurosch));
    return true;
}

// Splits the amount in TxtVlrch, interest included, into n cheques and records them as payment
// lines of this station. Returns false when bank or branch is missing or the recording fails, and
// then Edit4 stays enabled. On success Edit4 is disabled, which the other methods read as "already
// generated".
bool T_frmcrdextrato::gerarCheques()
{
    // Blank, zero or a negative number counts as one cheque, and the field is rewritten to show
    // it.
    const int n = std::max(1, Edit4->text().trimmed().toInt());
    Edit4->setText(QString::number(n));
    if (TxtBanco->currentText().trimmed().isEmpty() || TxtAgencia->text().trimmed().isEmpty()) {
        ec::aviso(QStringLiteral("Banco ou agência não preenchidos !"), 'E');
        return false;
    }
    if (n > 10) {
        ec::aviso(QStringLiteral("Número de parcela muito grande para um recebimento !"), 'E');
        relogio::esperar(500);
    }
    // Without a valid date the first cheque takes the session date.
    const QDate primeiro = dataDe(txtvencimento).isValid() ? dataDe(txtvencimento) : sessao_.data;
    const auto cheques = credito::gerarCheques(ec::valorDe(TxtVlrch), n, primeiro, TxtCheque->text().toLongLong());
    const credito::DadosCheque dados{TxtBanco->currentText().trimmed(), TxtAgencia->text().trimmed(),
                                     TxtNome->text().trimmed(), txtcpfch->text().trimmed(), acresjurosch};
    Connection& c = _dm3().ConnecDm3;
    const bool ok = ui::comErroMostrado([&] {
        // Asked before gravarCheques writes, because the answer goes into that call together with
        // interest, discount and charges.
        const bool primeira = !credito::temOutrasLinhas(c, sessao_.estacao);
        credito::gravarCheques(c, sessao_, {codigo_, Label1->text()}, TipoReceb, dados, cheques, primeira, Juros,
                               ec::valorDe(txtDesc2), Encargos);
        // Reached only when the recording did not throw, so a failure leaves RepasseJur as it was.
        if (primeira)
            RepasseJur = true;
    });
    // Reread after a failure too, so the grid shows what is stored and not what was attempted.
    recarregarLinhas();
    if (!ok)
        return false;
    Edit4->setEnabled(false);
    BitOkCheque->show();
    BitOkCheque->setEnabled(true);
    return true;
}

void T_frmcrdextrato::Edit4Exit()
{
    // A disabled Edit4 means the cheques exist already; going on would generate them a second
    // time.
    if (!Edit4->isEnabled())
        return;
    if (gerarCheques())
        btvisualizarClick();
}

// Checks the fields in order, stopping at the first one missing, and opens the lines editor.
// Edit4Exit comes here after generating, so generation is repeated only while Edit4 is still
// enabled.
void T_frmcrdextrato::btvisualizarClick()
{
    const auto falta = [](const QString& m, QWidget* w) {
        ec::aviso(m);
        w->setFocus();
    };
    if (TxtBanco->currentText().trimmed().isEmpty())
        return falta(QStringLiteral("Selecione um banco !"), TxtBanco);
    if (TxtAgencia->text().trimmed().isEmpty())
        return falta(QStringLiteral("Digite o número da agência!"), TxtAgencia);
    if (TxtCheque->text().trimmed().isEmpty())
        return falta(QStringLiteral("Digite o número do primeiro cheque!"), TxtCheque);
    if (Edit4->text().trimmed().isEmpty())
        return falta(QStringLiteral("Digite a quantidade de cheques no recebimento!"), Edit4);
    if (Edit4->isEnabled() && !gerarCheques())
        return;
    Edit4->setEnabled(false);
    T_frmaltcheques editor(this);
    editor.showModal();
    // The editor works on the stored lines, so the grid is read again once it closes.
    recarregarLinhas();
    BitOkCheque->show();
    BitOkCheque->setEnabled(true);
    BitOkCheque->setFocus();
}

// Closes the panel once the stored cheques cover the amount, and then frees BitConfirmar for the
// whole receipt. An amount of zero simply closes the panel without a check.
void T_frmcrdextrato::BitOkChequeClick()
{
    if (ec::valorDe(TxtVlrch).isZero()) {
        fecharPainel(PnlCh);
        return;
    }
    Currency soma;
    if (!ui::comErroMostrado([&] { soma = credito::somaCheques(_dm3().ConnecDm3, sessao_.estacao); }))
        return;
    // Only a shortfall is refused: for 300.00, cheques adding up to 299.99 stop here and 300.01
    // pass. Edit4 is enabled again so that the cheques can be generated anew.
    if (soma < ec::valorDe(TxtVlrch)) {
        ec::aviso(QStringLiteral("Os valores alterados nos cheques não conferem com o total pago !"), 'E');
        Edit4->setEnabled(true);
        Edit4->setFocus();
        return;
    }
    if (TxtBanco->currentText().trimmed().isEmpty()) {
        ec::aviso(QStringLiteral("Preencha o banco !"), 'C');
        return;
    }
    if (TxtAgencia->text().trimmed().isEmpty()) {
        ec::aviso(QStringLiteral("Banco ou agência não preenchidos !"), 'C');
        return;
    }
    if (Edit4->isEnabled() && !gerarCheques())
        return;
    // Enabled again for the next use of the panel; left disabled, Edit4Exit would generate
    // nothing.
    Edit4->setEnabled(true);
    BitConfirmar->setEnabled(true);
    recarregarLinhas();
    fecharPainel(PnlCh);
    BitOkCheque->hide();
    BitConfirmar->setFocus();
}

// Abandons the cheque payment: the station's cheques are deleted and the panel goes back to its
// starting state.
void T_frmcrdextrato::BiCanChClick()
{
    ui::comErroMostrado([&] { credito::apagarCheques(_dm3().ConnecDm3, sessao_.estacao); });
    Edit4->setEnabled(true);
    recarregarLinhas();
    fecharPainel(PnlCh);
    TxtVlrch->setText(QStringLiteral("0"));
    // BitConfirmarClick adds acresjurosch to the total it expects, so interest left over from
    // abandoned cheques would make the payments fail to match.
    acresjurosch = Currency();
    cboTipoPagamento->setFocus();
}

// Loads a cheque line of the grid into the panel; other payment types and a click outside the rows
// do nothing. The amount is not loaded and is locked, and the confirm button stays hidden until
// the cheques are generated or viewed.
void T_frmcrdextrato::DBGrid2DblClick()
{
    const int r = DBGrid2->currentIndex().row();
    if (r < 0 || r >= linhas_.recordCount() ||
        linhas_.field(r, QStringLiteral("tipopagamento")).asString() == QLatin1String("DH") ||
        linhas_.field(r, QStringLiteral("tipopagamento")).asString() != QLatin1String("CH"))
        return;
    TxtBanco->setCurrentText(linhas_.field(r, QStringLiteral("banco")).asString());
    TxtAgencia->setText(linhas_.field(r, QStringLiteral("agencia")).asString());
    TxtCheque->setText(linhas_.field(r, QStringLiteral("cheque")).asString());
    TxtNome->setText(linhas_.field(r, QStringLiteral("NomeCheque")).asString());
    txtvencimento->setText(
        linhas_.field(r, QStringLiteral("vencimento")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    txtvencimento->setEnabled(true);
    TxtVlrch->setEnabled(false);
    BitOkCheque->hide();
    abrirPainel(PnlCh, TxtBanco);
}

// ---- Return panel ----

void T_frmcrdextrato::nrdevolucaoExit()
{
    // Blank or non-numeric text reads as zero, meaning no return number. With devolucaocomnota set
    // to N that is allowed, and the abatement field takes over: txtvlrliqExit enables OK there for
    // an amount above zero.
    const qint64 numero = nrdevolucao->text().trimmed().toLongLong();
    if (numero == 0 && parametros_.cf.texto(QStringLiteral("devolucaocomnota")) == QLatin1String("N")) {
        BitOkDV->setEnabled(false);
        txtvlrliq->setFocus();
        return;
    }
    std::optional<credito::ResumoDevolucao> r;
    if (!ui::comErroMostrado([&] { r = credito::resumoDevolucao(_dm6().ConnecDm6, numero); }))
        return;
    if (!r) {
        ec::aviso(QStringLiteral("Devolução não encontrada !"), 'C');
        BitOkDV->setEnabled(false);
        nrdevolucao->setFocus();
        return;
    }
    if (r->bruto.rounded(2) == ec::valorDe(txtvlrdv).rounded(2))
        txtvlrdv->setText(ec::v2(r->bruto));
    // These three are kept for the end of the receipt, when BitConfirmarClick passes them on to
    // gravarRecebimento.
    devolucaoliq = r->fechamento;
    Docdevolucao = r->documento;
    classedevolucao = r->classe;
    BitOkDV->setEnabled(true);
    BitOkDV->setFocus();
}

void T_frmcrdextrato::txtvlrliqExit()
{
    const Currency v = ec::valorDe(txtvlrliq);
    // With a return number, devolucaoliq comes from the return itself in nrdevolucaoExit and must
    // not be overwritten by what is typed here.
    if (nrdevolucao->text().trimmed().toLongLong() != 0)
        return;
    BitOkDV->setEnabled(v > Currency());
    devolucaoliq = v;
    if (v > Currency())
        BitOkDV->setFocus();
}

void T_frmcrdextrato::txtvlrdvExit()
{
    txtvlrdv->setText(ec::valorDe(txtvlrdv).format(u"##.#00"));
    if (ec::valorDe(txtvlrdv) > Vrmax) {
        ec::aviso(QStringLiteral("Valor tem que ser menor ou igual !"));
        txtvlrdv->setText(ec::v2(Vrmax));
    }
}

// Static, so it is shared by all instances of the screen. montarCheque reads it to decide whether
// btitensdv is enabled, so it has to be assigned before the screen is built.
std::function<void(QWidget*, int)> T_frmcrdextrato::abrirDevolucao;

void T_frmcrdextrato::btitensdvClick()
{
    if (abrirDevolucao)
        abrirDevolucao(this, nrdevolucao->text().trimmed().toInt());
}

// Checks the return in stages and records it as a payment line. Each refusal leaves the panel open
// with no line written. The order matters: cards and cheques are selected first, then the amount
// is checked, and the access right is asked for last.
void T_frmcrdextrato::BitOkDVClick()
{
    const qint64 numero = nrdevolucao->text().trimmed().toLongLong();
    const QList<qint64> outros = credito::documentosSelecionados(DocsSelecionados);
    // Without a current row the first instalment counts; with no instalments at all, the document
    // found by nrdevolucaoExit is used.
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    const qint64 documento =
        r < parcelas.recordCount() ? parcelas.field(r, QStringLiteral("documento")).asInteger() : Docdevolucao;
    Connection& c = _dm6().ConnecDm6;
    const banking::SelecaoDevolucao sel{nrdevolucao->text().trimmed(), documento, outros};
    // The sale's card receivables and cheques: the operator selects those the return takes back.
    baixarcartao = baixarcheque = false;
    bool cartoes = false, cheques = false;
    // A return without a number has no cards or cheques to look for, so both answers stay false.
    if (numero != 0 && !ui::comErroMostrado([&] {
            cartoes = credito::vendaTemCartoes(c, documento);
            cheques = credito::vendaTemCheques(c, documento, outros);
        }))
        return;
    // A service that is not installed yields zero, the same as an operator who selected nothing,
    // so both cases refuse the return below.
    const auto selecionar = [&](const auto& servico) {
        try {
            return servico(this, sel);
        } catch (const servico::NaoInstalado&) {
            return Currency();
        }
    };
    if (cartoes) {
        // Stays true when something was selected and reaches gravarRecebimento as baixarCartao.
        baixarcartao = true;
        ec::aviso(QStringLiteral("Devolução tem cartão de crédito. Selecione as parcelas para devolução !"));
        if (selecionar(banking::servicos().selecionarCartoesDevolucao) <= Currency()) {
            ec::aviso(QStringLiteral("Parcela do cartão de crédito não foi selecionada. Não é possível fazer "
                                     "devolução !"),
                      'C');
            baixarcartao = false;
            return;
        }
    }
    if (cheques) {
        baixarcheque = true;
        ec::aviso(QStringLiteral("Devolução tem cheques. Selecione as parcelas para devolução !"), 'C');
        if (selecionar(banking::servicos().selecionarChequesDevolucao) <= Currency()) {
            ec::aviso(QStringLiteral("Parcela do cheque não foi selecionada. Não é possível fazer devolução !"));
            baixarcheque = false;
            return;
        }
    }
    if (txtvlrdv->text().trimmed().isEmpty()) {
        txtvlrdv->setText(QStringLiteral("0"));
        return;
    }
    if (numero != 0) {
        // Read again here, so the amount is compared with the return as it is stored now and not
        // with what was read on leaving the number field.
        std::optional<credito::ResumoDevolucao> resumo;
        if (!ui::comErroMostrado([&] { resumo = credito::resumoDevolucao(c, numero); }))
            return;
        if (!resumo) {
            ec::aviso(QStringLiteral("Devolução não encontrada !"), 'C');
            return;
        }
        const QString recusa = credito::recusaValorDevolucao(
            ec::valorDe(txtvlrdv), resumo->bruto,
            parametros_.cf.texto(QStringLiteral("devolucaomaiorrec")) == QLatin1String("S"));
        // An empty text means the amount is accepted; otherwise it is the reason to show.
        if (!recusa.isEmpty()) {
            ec::aviso(recusa, 'C');
            return;
        }
    }
    if (ec::valorDe(txtvlrdv) > Vrmax) {
        ec::aviso(QStringLiteral("Valor tem que ser menor  ou igual !"));
        // The amount is lowered and the method goes on: with Vrmax 120.00, a return of 150.00 is
        // recorded as 120.00.
        txtvlrdv->setText(ec::v2(Vrmax));
    }
    if (!acesso::temDireito(QStringLiteral("vendevolucao")) &&
        !acesso::pedirLiberacao(QStringLiteral("vendevolucao"), QStringLiteral("Devolução no recebimento")))
        return;
    if (txtvlrliq->text().trimmed().isEmpty())
        txtvlrliq->setText(QStringLiteral("0.00"));
    // The return's line is as cash, never with the interest, discount and charges.
    credito::LinhaPagamento l;
    l.tipo = QStringLiteral("DV");
    l.valor = ec::valorDe(txtvlrdv);
    ui::comErroMostrado([&] {
        credito::gravarLinha(_dm3().ConnecDm3, sessao_, {codigo_, Label1->text()}, TipoReceb, l);
    });
    recarregarLinhas();
    fecharPainel(PnlDV);
    BitConfirmar->setEnabled(true);
    BitConfirmar->setFocus();
}

void T_frmcrdextrato::BitBtn11Click()
{
    fecharPainel(PnlDV);
    BitConfirmar->setEnabled(false);
    BitOkDV->setEnabled(false);
    // The confirmation compares this field with the total and passes it on as the return's value,
    // so a cancelled return must leave zero here.
    txtvlrdv->setText(QStringLiteral("0"));
    cboTipoPagamento->setFocus();
}
