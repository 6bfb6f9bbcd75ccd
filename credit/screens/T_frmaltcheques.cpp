/*
 * Lets the operator change the due date, amount and cheque data of the payment lines this
 * workstation has pending, before the screen that opened it confirms them. FormShow loads the
 * lines and fixes their sum in Total; a chosen line is then edited in the instalment or the cheque
 * panel, written at once and the list read again. The final confirmation only compares the present
 * sum with Total and unlocks or locks the confirm button of the screens behind. Nfe must be set
 * before FormShow, and Total is valid only after it.
 */
#include "credit/screens/T_frmaltcheques.h"

#include "banking/Servicos.h"
#include "core/DataModules.h"
#include "core/access/Access.h"
#include "credit/AltCheques.h"
#include "credit/PagamentosExtrato.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// An invalid date becomes an empty string, which leaves the masked date fields blank.
QString dmaAlt(QDate d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Only a complete day/month/year date is accepted; a blank or half-filled mask gives an invalid
// QDate, which callers must test for.
QDate dataDoCampo(const QLineEdit* e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// CR and RN lines are edited as instalments and counted in the redistribution. Other types go to
// the cheque panel and are left out of it.
bool ehParcelaAlt(const QString& tipo)
{
    return tipo == QLatin1String("CR") || tipo == QLatin1String("RN");
}

} // namespace

T_frmaltcheques::T_frmaltcheques(QWidget* owner)
    : ui::Form(owner), sessao_(sessaoAtual()), parametros_(parametrosAtuais())
{
    setObjectName(QStringLiteral("T_frmaltcheques"));
    // Closing keeps the object alive, so mensagem and the result can still be read after the
    // dialog ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QApplication::applicationName());
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Alteração de vencimentos e valores"), this));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    modelo_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    modelo_->setColumns({{QStringLiteral("tipopagamento"), QStringLiteral("Pgt")},
                         {QStringLiteral("valor"), QStringLiteral("Valor R$"), QStringLiteral("##0.00"), dir},
                         {QStringLiteral("vencimento"), QStringLiteral("Vencimento")},
                         {QStringLiteral("Nrparcela"), QStringLiteral("Parc.")},
                         {QStringLiteral("nome"), QStringLiteral("Cliente")},
                         {QStringLiteral("cheque"), QStringLiteral("Nr.Ch")},
                         {QStringLiteral("banco"), QStringLiteral("Banco")},
                         {QStringLiteral("agencia"), QStringLiteral("Agência")},
                         {QStringLiteral("valorCheque"), QStringLiteral("Vlr. Cheq R$"), QStringLiteral("##0.00"), dir},
                         {QStringLiteral("NomeCheque"), QStringLiteral("Nome do Cheque")},
                         {QStringLiteral("data"), QStringLiteral("data")}});
    DBGrid1->setModel(modelo_);
    raiz->addWidget(DBGrid1, 1);

    auto edit = [](const char* nome, QWidget* pai) { return ui::Form::campoNomeado(pai, nome); };
    auto botao = [](const char* nome, const QString& legenda, QWidget* pai) {
        return ui::Form::botaoNomeado(pai, nome, legenda);
    };
    PnlCH = new QGroupBox(QStringLiteral("Alteração de Cheques"), this);
    PnlCH->setObjectName(QStringLiteral("PnlCH"));
    auto* g = new QGridLayout(PnlCH);
    TxtBanco = new QComboBox(PnlCH);
    TxtBanco->setObjectName(QStringLiteral("TxtBanco"));
    TxtBanco->setEditable(true);
    // A bank name may be typed freely without being added to the list, which is refilled from the
    // database when the field is entered.
    TxtBanco->setInsertPolicy(QComboBox::NoInsert);
    SpeedButton1 = botao("SpeedButton1", QStringLiteral("+"), PnlCH);
    // Takes no focus on a click, so opening the bank register does not count as leaving the
    // current field and does not start its exit checks.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    TxtAgencia = edit("TxtAgencia", PnlCH);
    TxtCheque = edit("TxtCheque", PnlCH);
    TxtVrCheque = edit("TxtVrCheque", PnlCH);
    TxtVrCheque->setText(QStringLiteral("0.00"));
    txtvencimento = edit("txtvencimento", PnlCH);
    txtvencimento->setInputMask(QStringLiteral("99/99/9999"));
    TxtNome = edit("TxtNome", PnlCH);
    TxtNome->setMaxLength(50);
    txtcpfcheque = edit("txtcpfcheque", PnlCH);
    txtcpfcheque->setMaxLength(14);
    BitOkcheque2 = botao("BitOkcheque2", QStringLiteral("OK"), PnlCH);
    btCancelaCheque = botao("btCancelaCheque", QStringLiteral("Cancela&r"), PnlCH);
    // Row counter shared by both panels. The linha helper captures it by reference and moves it on
    // after each field, so it has to go back to zero before the second panel is laid out.
    int r = 0;
    auto linha = [&](QGridLayout* l, QWidget* pai, const QString& rotulo, QWidget* w) {
        l->addWidget(new QLabel(rotulo, pai), r, 0);
        l->addWidget(w, r++, 1);
    };
    linha(g, PnlCH, QStringLiteral("Banco:"), TxtBanco);
    g->addWidget(SpeedButton1, 0, 2);
    linha(g, PnlCH, QStringLiteral("Agência:"), TxtAgencia);
    linha(g, PnlCH, QStringLiteral("Cheque nr.:"), TxtCheque);
    linha(g, PnlCH, QStringLiteral("Valor cheque R$:"), TxtVrCheque);
    linha(g, PnlCH, QStringLiteral("Vencimento:"), txtvencimento);
    linha(g, PnlCH, QStringLiteral("Nome do cheque:"), TxtNome);
    linha(g, PnlCH, QStringLiteral("CPF/CNPJ Cheque:"), txtcpfcheque);
    g->addWidget(BitOkcheque2, r, 1);
    g->addWidget(btCancelaCheque, r, 2);
    PnlCH->hide();
    raiz->addWidget(PnlCH);

    PnlCR = new QGroupBox(QStringLiteral("Alteração parcela de crediário"), this);
    PnlCR->setObjectName(QStringLiteral("PnlCR"));
    auto* c = new QGridLayout(PnlCR);
    r = 0;
    lblpar = new QLabel(PnlCR);
    lblpar->setObjectName(QStringLiteral("lblpar"));
    linha(c, PnlCR, QStringLiteral("Parcela:"), lblpar);
    VencimentoCR = edit("VencimentoCR", PnlCR);
    VencimentoCR->setInputMask(QStringLiteral("99/99/9999"));
    linha(c, PnlCR, QStringLiteral("Vencimento:"), VencimentoCR);
    VlrCR = edit("VlrCR", PnlCR);
    linha(c, PnlCR, QStringLiteral("Valor R$:"), VlrCR);
    chkSugestao = new QCheckBox(QStringLiteral("sugerir valor para primeira parcela"), PnlCR);
    chkSugestao->setObjectName(QStringLiteral("chkSugestao"));
    c->addWidget(chkSugestao, r++, 1);
    lblBoleto = new QLabel(QStringLiteral("Boleto Nº"), PnlCR);
    txtBoleto = edit("txtBoleto", PnlCR);
    c->addWidget(lblBoleto, r, 0);
    c->addWidget(txtBoleto, r++, 1);
    BitBtn4 = botao("BitBtn4", QStringLiteral("OK"), PnlCR);
    btCancelaCR = botao("btCancelaCR", QStringLiteral("Cance&lar"), PnlCR);
    c->addWidget(BitBtn4, r, 1);
    c->addWidget(btCancelaCR, r, 2);
    PnlCR->hide();
    raiz->addWidget(PnlCR);

    auto* baixo = new QHBoxLayout;
    btAlterar = botao("btAlterar", QStringLiteral("&Alterar"), this);
    btConfirmar = botao("btConfirmar", QStringLiteral("&Confirmar"), this);
    btCancelar = botao("btCancelar", QStringLiteral("&Cancelar"), this);
    for (QPushButton* b : {btAlterar, btConfirmar, btCancelar})
        baixo->addWidget(b);
    raiz->addLayout(baixo);

    for (QLineEdit* e : {TxtVrCheque, VlrCR})
        ui::campoNumerico(e, ui::TipoNumero::Decimal);
    ui::campoNumerico(TxtCheque, ui::TipoNumero::Inteiro);
    // Only these fields get entry and exit handling in eventFilter. The instalment fields are
    // checked when their OK button is pressed.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtBanco, txtvencimento, TxtVrCheque, TxtNome, txtcpfcheque})
        w->installEventFilter(this);

    connect(btAlterar, &QPushButton::clicked, this, [this] { btAlterarClick(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { btAlterarClick(); });
    connect(DBGrid1, &QTableView::clicked, this, [this] { travarAlterar(); });
    connect(chkSugestao, &QCheckBox::clicked, this, [this] { chkSugestaoClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitOkcheque2, &QPushButton::clicked, this, [this] { BitOkcheque2Click(); });
    // Cancelling a panel just hides it. Nothing was written yet, and btAlterarClick fills the
    // fields again from the line next time.
    connect(btCancelaCR, &QPushButton::clicked, PnlCR, &QWidget::hide);
    connect(btCancelaCheque, &QPushButton::clicked, PnlCH, &QWidget::hide);
    connect(btConfirmar, &QPushButton::clicked, this, [this] { btConfirmarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { btCancelarClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        // The bank register may not be installed. The exception is caught here because it must not
        // leave a slot and pass through Qt's event loop.
        try {
            banking::servicos().cadastroBancos(this);
        } catch (const servico::NaoInstalado& e) {
            T_frmMensagens::Mensagem(QString::fromUtf8(e.what()), QLatin1Char('E'), {mbOk});
        }
    });
    resize(820, 460);
}

// Gives -1 when nothing is selected or the grid's row lies beyond the loaded lines, so a result of
// 0 or more can be used on linhas_ directly.
int T_frmaltcheques::linhaAtual() const
{
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    return r >= 0 && r < linhas_.recordCount() ? r : -1;
}

// Locks the button only for a CR line when the operator lacks the right. Other types, and an empty
// selection, leave it enabled; btAlterarClick itself ignores an empty selection.
void T_frmaltcheques::travarAlterar()
{
    const int r = linhaAtual();
    btAlterar->setEnabled(!(r >= 0 &&
                            linhas_.field(r, QStringLiteral("tipopagamento")).asString() == QLatin1String("CR") &&
                            !acesso::temDireito(QStringLiteral("clialterarvencimento"))));
}

// Reads the lines again and keeps the operator near the same row. If row index 4 was current and
// three lines remain, index 2 is selected. Total is deliberately not touched here, as it must stay
// the sum from the opening.
void T_frmaltcheques::listar()
{
    const int r = std::max(0, linhaAtual());
    ui::comErroMostrado([&] { linhas_ = credito::altcheques::listar(_dm3().ConnecDm3, sessao_.estacao); });
    modelo_->setDataSet(linhas_);
    if (linhas_.recordCount() > 0)
        DBGrid1->setCurrentIndex(modelo_->index(std::min(r, linhas_.recordCount() - 1), 0));
}

// Prepares the dialog for use. The opening sum is taken after listar and before any edit; every
// later comparison depends on that order.
void T_frmaltcheques::FormShow()
{
    listar();
    // listar keeps an earlier position, which is not wanted on opening, so the first line is
    // chosen explicitly.
    if (linhas_.recordCount() > 0)
        DBGrid1->setCurrentIndex(modelo_->index(0, 0));
    travarAlterar();
    Total = credito::altcheques::soma(linhas_);
    lblBoleto->setVisible(Nfe);
    txtBoleto->setVisible(Nfe);
    DBGrid1->setFocus();
}

// Copies the selected line into the panel that suits its type and hides the other one. Nothing is
// written until that panel's OK button.
void T_frmaltcheques::btAlterarClick()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    chkSugestao->setChecked(false);
    const QString parcela = linhas_.field(r, QStringLiteral("Nrparcela")).asString();
    // The slash matters: "1/3" is a first instalment, while "11/12" is not and leaves the
    // suggestion disabled.
    chkSugestao->setEnabled(parcela.startsWith(QLatin1String("1/")));
    if (ehParcelaAlt(linhas_.field(r, QStringLiteral("tipopagamento")).asString())) {
        PnlCH->hide();
        VencimentoCR->setText(dmaAlt(linhas_.field(r, QStringLiteral("vencimento")).asDate()));
        VlrCR->setText(linhas_.field(r, QStringLiteral("valor")).asCurrency().format(u"##0.00"));
        lblpar->setText(parcela);
        // The slip number is kept in the line's historico column, so it is shown from there and
        // only with Nfe on.
        if (Nfe)
            txtBoleto->setText(linhas_.field(r, QStringLiteral("historico")).asString());
        PnlCR->show();
        VencimentoCR->setFocus();
        return;
    }
    PnlCR->hide();
    TxtBanco->setCurrentText(linhas_.field(r, QStringLiteral("banco")).asString());
    TxtAgencia->setText(linhas_.field(r, QStringLiteral("agencia")).asString());
    TxtCheque->setText(linhas_.field(r, QStringLiteral("cheque")).asString());
    // A line without a name on the cheque proposes the customer's own name, in capitals like the
    // name that is saved.
    QString nome = linhas_.field(r, QStringLiteral("NomeCheque")).asString();
    if (nome.trimmed().isEmpty())
        nome = linhas_.field(r, QStringLiteral("nome")).asString();
    TxtNome->setText(nome.toUpper());
    txtcpfcheque->setText(linhas_.field(r, QStringLiteral("cpfcnpjch")).asString());
    TxtVrCheque->setText(linhas_.field(r, QStringLiteral("valorCheque")).asCurrency().format(u"##0.00"));
    txtvencimento->setText(dmaAlt(linhas_.field(r, QStringLiteral("vencimento")).asDate()));
    PnlCH->show();
    BitOkcheque2->show();
    TxtBanco->setFocus();
}

// Ticking puts the suggested first amount in the field, worked out from the opening Total, the
// number of lines and the line's value. Unticking brings back the stored value, so an amount typed
// in between is lost. The database is not touched.
void T_frmaltcheques::chkSugestaoClick()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    const Currency linha = linhas_.field(r, QStringLiteral("valor")).asCurrency();
    VlrCR->setText(
        (chkSugestao->isChecked() ? credito::altcheques::sugestaoPrimeira(Total, linhas_.recordCount(), linha) : linha)
            .format(u"##0.00"));
}

// Checks permission, date and amount in that order, then writes the instalment and, for the first
// one, spreads the rest over the others.
void T_frmaltcheques::BitBtn4Click()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    // An operator without the right can still go on if someone releases this one change; a refusal
    // ends it with the panel left open.
    if (!acesso::temDireito(QStringLiteral("clialterarvencimento")) &&
        !acesso::pedirLiberacao(QStringLiteral("clialterarvencimento"),
                                QStringLiteral("Alterar vencimento da parcela")))
        return;
    const QDate venc = dataDoCampo(VencimentoCR);
    const QDate dataLinha = linhas_.field(r, QStringLiteral("data")).asDate();
    if (!venc.isValid()) {
        T_frmMensagens::Mensagem(QStringLiteral("Data inválida !"), QLatin1Char('C'), {mbOk});
        VencimentoCR->setFocus();
        return;
    }
    // A due date before the line's own date needs CliData set to "S". The same day is accepted,
    // and a line without a valid date skips the check.
    if (dataLinha.isValid() && venc < dataLinha &&
        parametros_.cf.texto(QStringLiteral("CliData")) != QLatin1String("S")) {
        T_frmMensagens::Mensagem(QStringLiteral("Configuração não permite lancamento com data anterior. "),
                                 QLatin1Char('C'), {mbOk});
        return;
    }
    const Currency valor = ui::valorDoCampo(VlrCR);
    if (valor.isZero()) {
        QApplication::beep();
        T_frmMensagens::Mensagem(QStringLiteral("Valor inválido ! "), QLatin1Char('C'), {mbOk});
        VlrCR->setFocus();
        VlrCR->selectAll();
        return;
    }
    // Key and position are read before the write, because listar replaces linhas_ and the row
    // index may then mean another line.
    const qint64 inc = linhas_.field(r, QStringLiteral("inc")).asInteger();
    const bool primeira = linhas_.field(r, QStringLiteral("Nrparcela")).asString().startsWith(QLatin1String("1/"));
    Connection& c = _dm3().ConnecDm3;
    // The other instalments share what the first leaves of the total; cheque lines are not touched,
    // so only instalment lines are counted.
    const int parcelas = credito::altcheques::contarParcelas(linhas_);
    const Currency totalParcelas = [&] {
        Currency t;
        for (int i = 0; i < linhas_.recordCount(); ++i)
            if (ehParcelaAlt(linhas_.field(i, QStringLiteral("tipopagamento")).asString()))
                t += linhas_.field(i, QStringLiteral("valor")).asCurrency();
        return t;
    }();
    // When every line is an instalment, the opening Total is the base, so earlier edits do not
    // shift it. Three of 100.00 give 300.00 even after the second became 120.00; setting the first
    // to 150.00 leaves 150.00 for the other two. With a cheque line of 50.00 as well, Total would
    // be 350.00, so the sum of the instalment lines is used instead.
    const Currency base = parcelas == linhas_.recordCount() ? Total : totalParcelas;
    const bool ok = ui::comErroMostrado([&] {
        // The change and the redistribution belong together, so they share one transaction. The
        // error display sits outside it, so that an exception leaves the transaction before it is
        // caught and shown.
        db::emTransacao(c, [&] {
            // Without Nfe the slip number is passed as absent, not as empty text, which keeps "not
            // used" apart from "cleared".
            credito::altcheques::alterarParcela(c, sessao_.estacao, inc, valor, venc,
                                                Nfe ? std::optional<QString>(txtBoleto->text()) : std::nullopt);
            // Changing a later instalment leaves the others as they are; any difference from Total
            // then comes up in btConfirmarClick. redistribuir may also return nothing, and the
            // remaining instalments are then not rewritten.
            if (primeira)
                if (const auto red = credito::altcheques::redistribuir(base, valor, parcelas))
                    credito::altcheques::aplicarRedistribuicao(c, sessao_.estacao, *red);
        });
    });
    // Read again after success or failure, so the grid shows what is stored. On failure the panel
    // stays open with the typed values.
    listar();
    if (ok)
        PnlCR->hide();
}

// Accepts the session date or later and otherwise warns and returns the focus to the field. It
// compares with sessao_.data, not the computer's clock. A blank date gets the same message. It
// serves both the field exit and the OK button.
bool T_frmaltcheques::txtvencimentoExit()
{
    const QDate d = dataDoCampo(txtvencimento);
    if (d.isValid() && d >= sessao_.data)
        return true;
    QApplication::beep();
    T_frmMensagens::Mensagem(QStringLiteral("Data não pode ser menor que a do dia ! "), QLatin1Char('C'), {mbOk});
    txtvencimento->setFocus();
    return false;
}

void T_frmaltcheques::BitOkcheque2Click()
{
    const int r = linhaAtual();
    // The cheque panel opens for every type that is not an instalment, but only CH lines are
    // written; for others the button does nothing.
    if (r < 0 || linhas_.field(r, QStringLiteral("tipopagamento")).asString() != QLatin1String("CH"))
        return;
    if (TxtBanco->currentText().trimmed().isEmpty() || TxtAgencia->text().trimmed().isEmpty() ||
        TxtCheque->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Banco,agência ou nr. do cheque em branco !"), QLatin1Char('C'),
                                 {mbOk});
        return;
    }
    // Checked again here because the check on leaving the field only warns and does not prevent
    // the button from being pressed afterwards.
    if (!txtvencimentoExit())
        return;
    // Asked for any change to the cheque, not only a new date. When refused, the stored due date
    // returns to the field, while the other fields keep what was typed.
    if (!acesso::temDireito(QStringLiteral("vendaaltvenc")) &&
        !acesso::pedirLiberacao(QStringLiteral("vendaaltvenc"), QStringLiteral("Alterar vencimento do cheque"),
                                acesso::PedidoRemoto{})) {
        txtvencimento->setText(dmaAlt(linhas_.field(r, QStringLiteral("vencimento")).asDate()));
        return;
    }
    // Filled by position: bank, branch, number, name, tax number, amount, due date. A change in
    // the order of the struct's members has to be matched here.
    credito::altcheques::Cheque ch{TxtBanco->currentText().trimmed(), TxtAgencia->text().trimmed(),
                                   TxtCheque->text().trimmed(),       TxtNome->text().trimmed().toUpper(),
                                   txtcpfcheque->text().trimmed(),    ui::valorDoCampo(TxtVrCheque),
                                   dataDoCampo(txtvencimento)};
    // Taken before the write and the reload, since the line is identified by inc and not by its
    // row in the grid.
    const qint64 inc = linhas_.field(r, QStringLiteral("inc")).asInteger();
    const bool ok =
        ui::comErroMostrado([&] { credito::altcheques::alterarCheque(_dm3().ConnecDm3, sessao_.estacao, inc, ch); });
    listar();
    if (ok)
        PnlCH->hide();
}

// The screen that opened the editor, when it is open: its confirm button unlocked or locked again,
// and the renegotiation's plan processed anew.
void T_frmaltcheques::telaAberta(const char* classe, const char* botao, bool habilitar, bool processar)
{
    // Finds the screen among the open windows by class or object name, ignoring case, so this file
    // needs no header of those screens. Every match is handled; with none open the call has no
    // effect.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (QString::fromLatin1(w->metaObject()->className()).compare(QLatin1String(classe), Qt::CaseInsensitive) !=
                0 &&
            w->objectName().compare(QLatin1String(classe), Qt::CaseInsensitive) != 0)
            continue;
        // A window without that button is passed over.
        if (auto* b = w->findChild<QPushButton*>(QString::fromLatin1(botao)))
            b->setEnabled(habilitar);
        // Called by name through Qt's meta-object system, so btProcessarClick must remain a slot
        // or invokable method without parameters. Renaming it would not break the build, only this
        // call.
        if (processar)
            QMetaObject::invokeMethod(w, "btProcessarClick");
    }
}

// Compares the sum of the lines now listed with the opening Total. The edits themselves are
// already stored, so nothing is written here.
void T_frmaltcheques::btConfirmarClick()
{
    const Currency s = credito::altcheques::soma(linhas_);
    // Both possible callers are unlocked first; the branch for a sum that is too low locks them
    // again.
    telaAberta("T_Pdv3", "btConfirmaCR", true, false);
    telaAberta("T_frmrenegoc", "BitConfirmar", true, false);
    // With a Total of 300.00, lines adding up to 290.00 end here: the callers stay locked and the
    // renegotiation is processed anew. The dialog still closes with accept, so the result code
    // alone does not tell a mismatch.
    if (s < Total) {
        mensagem = QStringLiteral("Valores alterados não conferem !!");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('C'), {mbOk});
        telaAberta("T_Pdv3", "btConfirmaCR", false, false);
        telaAberta("T_frmrenegoc", "BitConfirmar", false, true);
        accept();
        return;
    }
    // A sum above Total, such as 310.00 against 300.00, is allowed once the operator agrees; "no"
    // keeps the editor open. An equal sum closes without a question.
    if (s > Total) {
        mensagem = QStringLiteral("Valor do cheque acima do débito ! Confirma ?");
        if (!T_frmMensagens::Mensagem(mensagem, QLatin1Char('Q'), {mbSim, mbNao}))
            return;
    }
    accept();
}

// Leaves the renegotiation locked with its plan processed again. The T_Pdv3 screen is not touched
// on this path.
void T_frmaltcheques::btCancelarClick()
{
    telaAberta("T_frmrenegoc", "BitConfirmar", false, true);
    reject();
}

// Handles entering and leaving the fields registered in the constructor. The event is always
// passed on to the base class, so normal focus handling still takes place.
bool T_frmaltcheques::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == TxtBanco) {
            QStringList nomes;
            // Read on each entry, so a bank just added through the "+" button appears the next
            // time the field is entered.
            ui::comErroMostrado([&] { nomes = credito::nomesBancos(_dm3().ConnecDm3); });
            // Clearing and refilling the list changes the text shown, so it is saved first and put
            // back afterwards, even when the name is not in the list.
            const QString atual = TxtBanco->currentText();
            TxtBanco->clear();
            TxtBanco->addItems(nomes);
            TxtBanco->setCurrentText(atual);
        } else if (auto* e = qobject_cast<QLineEdit*>(watched)) {
            e->selectAll();
        }
    } else if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && !saindo_) {
        // The exit check can open a message box and move the focus, which produces further focus
        // events. The flag keeps those from starting a second check inside the first.
        saindo_ = true;
        // Where the focus is going. The date is not checked on the way to the cancel button or
        // once the panel is hidden, otherwise a wrong date would keep the operator from giving up.
        QWidget* destino = QApplication::focusWidget();
        if (watched == TxtVrCheque)
            TxtVrCheque->setText(ui::valorDoCampo(TxtVrCheque).format(u"#0.00"));
        else if (watched == txtvencimento && destino != btCancelaCheque && PnlCH->isVisible())
            txtvencimentoExit();
        saindo_ = false;
    }
    return ui::Form::eventFilter(watched, event);
}
