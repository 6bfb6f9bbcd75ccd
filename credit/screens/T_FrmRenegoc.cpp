/*
 * Turns the debt marked on a customer's statement into a new payment schedule. The constructor
 * copies the selected total and its interest, the input fields are checked as the focus leaves
 * them, and btProcessarClick computes the lines and stores them in the database under
 * sessao_.estacao. The grid is filled by reading those stored lines back, so it must be reloaded
 * after whatever may change them. Confirmation takes two steps: BitConfirmarClick opens the remark
 * panel, and Button2Click commits the deal, zeroes the statement's totals and closes the form.
 */
#include "credit/screens/T_FrmRenegoc.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "credit/AcoesExtrato.h"
#include "credit/Extrato.h"
#include "credit/Recebimento.h"
#include "credit/Renegociacao.h"
#include "credit/screens/T_frmCobradores.h"
#include "credit/screens/T_frmaltcheques.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Draws the operator's attention before the two warnings of txtValorExit: a value below the
// capital and one above the debt.
void bipes()
{
    for (int i = 0; i < 4; ++i)
        QApplication::beep();
}
} // namespace

// The statement is both the parent widget and the source of the figures. It is kept as a pointer
// and written to again in Button2Click, so it has to outlive this form.
T_FrmRenegoc::T_FrmRenegoc(T_frmcrdextrato* extrato) : ui::Form(extrato), extrato_(extrato), sessao_(sessaoAtual())
{
    setObjectName(QStringLiteral("T_FrmRenegoc"));
    setWindowTitle(QStringLiteral("Renegociação de débitos"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Renegociação de débitos"), this));

    pnlEntrada = new QWidget(this);
    pnlEntrada->setObjectName(QStringLiteral("pnlEntrada"));
    auto* f = new QFormLayout(pnlEntrada);
    txtvrldebito = valorNomeado(pnlEntrada, "txtvrldebito");
    // Display only: the calculations read selecionado_, so this text can be reformatted without
    // changing any figure.
    txtvrldebito->setReadOnly(true);
    txtvrldebito->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Valor do Débito :"), txtvrldebito);
    txtValor = valorNomeado(pnlEntrada, "txtValor");
    f->addRow(QStringLiteral("Valor da Renegociação:"), txtValor);
    Txtparcel = campoNomeado(pnlEntrada, "Txtparcel", 3);
    // The pattern also accepts an empty text. toInt then gives 0, which TxtparcelExit refuses.
    Txtparcel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Txtparcel));
    Txtparcel->setText(QStringLiteral("1"));
    f->addRow(QStringLiteral("Nr. de parcelas:"), Txtparcel);
    txtintervalo = campoNomeado(pnlEntrada, "txtintervalo", 3);
    txtintervalo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtintervalo));
    txtintervalo->setText(QStringLiteral("30"));
    f->addRow(QStringLiteral("Intervalo dias:"), txtintervalo);
    txtData = new QDateEdit(pnlEntrada);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("1º Venc."), txtData);
    txtEntrada = valorNomeado(pnlEntrada, "txtEntrada");
    f->addRow(QStringLiteral("Valor 1º parcela :"), txtEntrada);
    auto* cob = new QHBoxLayout;
    cbocobrador = new QComboBox(pnlEntrada);
    cbocobrador->setObjectName(QStringLiteral("cbocobrador"));
    btProcuraForn = botaoNomeado(pnlEntrada, "btProcuraForn", QStringLiteral("..."));
    btProcuraForn->setFocusPolicy(Qt::NoFocus);
    cob->addWidget(cbocobrador, 1);
    cob->addWidget(btProcuraForn);
    f->addRow(QStringLiteral("Cobrador:"), cob);
    btProcessar = botaoNomeado(pnlEntrada, "btProcessar", QStringLiteral("&Processar"));
    f->addRow(btProcessar);
    raiz->addWidget(pnlEntrada);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new DataSetModel(this);
    model_->setColumns({{QStringLiteral("valor"), QStringLiteral("Valor R$:"), QStringLiteral("#,##0.00"),
                         Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("vencimento"), QStringLiteral("Vencimento")},
                        {QStringLiteral("Nrparcela"), QStringLiteral("Parcela")}});
    DBGrid1->setModel(model_);
    ui::setupGrid(DBGrid1, linhas_);
    raiz->addWidget(DBGrid1, 1);

    Panel1 = new QGroupBox(QStringLiteral("Observação:"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* p1 = new QVBoxLayout(Panel1);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Tab moves on to the OK button instead of typing a tab character into the remark.
    Memo1->setTabChangesFocus(true);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // Keeps the remark within 200 characters, pasted text included: of 250 pasted, the first
        // 200 stay. setPlainText fires textChanged again, but the nested call finds exactly 200
        // and stops there.
        if (Memo1->toPlainText().size() > 200) {
            QString t = Memo1->toPlainText().left(200);
            Memo1->setPlainText(t);
            QTextCursor c = Memo1->textCursor();
            // setPlainText sends the cursor back to the start, so without this the operator's next
            // key would land before the text.
            c.movePosition(QTextCursor::End);
            Memo1->setTextCursor(c);
        }
    });
    p1->addWidget(Memo1);
    Button2 = botaoNomeado(Panel1, "Button2", QStringLiteral("&OK"));
    p1->addWidget(Button2);
    Panel1->hide();
    raiz->addWidget(Panel1);

    auto* botoes = new QHBoxLayout;
    btAlterarValores = botaoNomeado(this, "btAlterarValores", QStringLiteral("&Alterar valores/vencimento"));
    BitConfirmar = botaoNomeado(this, "BitConfirmar", QStringLiteral("&Confirmar"));
    btsair = botaoNomeado(this, "btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btAlterarValores, BitConfirmar, btsair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    // Stays off until btProcessarClick has stored at least one line.
    BitConfirmar->setEnabled(false);

    for (QWidget* w : std::initializer_list<QWidget*>{txtValor, Txtparcel, txtintervalo, txtData, cbocobrador})
        w->installEventFilter(this);
    connect(btProcuraForn, &QPushButton::clicked, this, [this] { btProcuraFornClick(); });
    connect(btProcessar, &QPushButton::clicked, this, [this] { btProcessarClick(); });
    connect(btAlterarValores, &QPushButton::clicked, this, [this] { btAlterarValoresClick(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { btAlterarValoresClick(); });
    connect(BitConfirmar, &QPushButton::clicked, this, [this] { BitConfirmarClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(btsair, &QPushButton::clicked, this, [this] { close(); });

    // Creation: the selection of the statement, today's date, the workstation's lines cleared.
    Juros = extrato->Juros;
    // Reference total for the checks that follow, left untouched by what is typed. txtValor starts
    // with the same amount, so accepting it as it stands means no discount.
    selecionado_ = extrato->VlrPago;
    txtvrldebito->setText(selecionado_.toString(2));
    txtValor->setText(selecionado_.toString(2));
    txtData->setDate(glb_data.isValid() ? glb_data : QDate::currentDate());
    // Lines left by an earlier use of this workstation would otherwise mix with the new schedule.
    // The result is not tested, so after an error the form still opens and recarregar shows what
    // is stored.
    ui::comErroMostrado([&] { credito::limparLinhas(_dm3().ConnecDm3, sessao_.estacao); });
    recarregar();
    resize(520, 620);
}

void T_FrmRenegoc::primeiraExibicao()
{
    setWindowTitle(glb_titulo);
    // Zero means that txtValorExit has not yet worked out the difference.
    diferenca = Currency();
    cbocobradorEnter();
    txtValor->setFocus();
    txtValor->selectAll();
}

// Reads into a local set first, so a failed read leaves the grid and linhas_ as they were.
// btAlterarValoresClick relies on linhas_ to know whether there is something to edit.
void T_FrmRenegoc::recarregar()
{
    DataSet ds;
    if (!ui::comErroMostrado([&] { ds = credito::linhasCronograma(_dm3().ConnecDm3, sessao_.estacao); }))
        return;
    linhas_ = ds;
    model_->setDataSet(linhas_);
}

// Runs the exit check of a field when it loses the focus. A failed check returns true, which keeps
// the event from the field, and has already queued the return of the focus. The test on pnlEntrada
// matters because btProcessarClick disables the panel, which takes the focus away without the
// operator having left a field.
bool T_FrmRenegoc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && pnlEntrada->isEnabled()) {
        QWidget* destino = QApplication::focusWidget();
        // Going to btsair skips the check, so the operator can leave without first typing an
        // acceptable value.
        if (watched == txtValor && destino != btsair && txtValor->isEnabled() && !txtValorExit()) {
            return true;
        }
        if (watched == Txtparcel && !TxtparcelExit())
            return true;
        // txtintervaloExit disables its field, and this test keeps it from running twice. With the
        // interval at 30, each further run would push the first due date another month ahead.
        if (watched == txtintervalo && txtintervalo->isEnabled())
            txtintervaloExit();
        if (watched == txtData && destino != btsair && !txtDataExit())
            return true;
    }
    if (watched == cbocobrador && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        cbocobradorEnter();
    return ui::Form::eventFilter(watched, event);
}

// Returns false only when the focus must come back to this field. An accepted value is locked by
// disabling the field, and btProcessarClick takes a disabled field as already checked.
bool T_FrmRenegoc::txtValorExit()
{
    const Currency R = ui::valorDoCampo(txtValor);
    const Currency E = ui::valorDoCampo(txtEntrada);
    const auto voltar = [this] {
        // Queued because the focus is still changing while this runs; a direct setFocus could be
        // undone by the change in progress. It returns false so that callers can leave with return
        // voltar().
        QMetaObject::invokeMethod(txtValor, [this] { txtValor->setFocus(); txtValor->selectAll(); }, Qt::QueuedConnection);
        return false;
    };
    // Below the capital two consents are needed: the operator's own answer and then a release
    // through acesso. Refusing either one sends the focus back with the value still editable.
    if (credito::abaixoDoCapital(selecionado_, Juros, R)) {
        bipes();
        if (!T_frmMensagens::Mensagem(QStringLiteral("Valor da renegociação está menor que o valor do capital ! \r\n"
                                                     "Tem certeza disso ?"),
                                      QLatin1Char('Q'), {mbSim, mbNao}))
            return voltar();
        // Starts as the current operator, so that name is recorded if the release does not put
        // another in its place. It is copied to operadorLiberacao only after the release is
        // granted.
        glb_operadorLiberacao = glb_operador;
        acesso::PedidoRemoto p;
        p.cliente = true;
        p.codCli = QString::number(extrato_->codigoCliente());
        p.descCli = extrato_->Label1->text();
        if (!acesso::pedirLiberacao(QStringLiteral("clirenegvalor"),
                                    QStringLiteral("Liberar renegociação com valor abaixo do capital."), p))
            return voltar();
        operadorLiberacao = glb_operadorLiberacao;
        // The part of the capital given up. With 100.00 selected, 20.00 of it interest, and 70.00
        // agreed, the capital is 80.00 and the discount 10.00.
        descontocapital = selecionado_ - Juros - R;
    } else if (R > selecionado_) {
        bipes();
        T_frmMensagens::Mensagem(QStringLiteral("Atenção: Valor da renegociação maior que o débito !!"), QLatin1Char('C'),
                                 {mbOk});
    }
    if (E > R) {
        T_frmMensagens::Mensagem(QStringLiteral("O valor da entrada não pode ser maior que o valor da renegociação !"),
                                 QLatin1Char('I'), {mbOk});
        txtEntrada->setText(QStringLiteral("0.00"));
        QMetaObject::invokeMethod(txtEntrada, [this] { txtEntrada->setFocus(); }, Qt::QueuedConnection);
        // True although the value is not locked yet: the focus goes to the down payment, not back
        // here. txtValor stays enabled, so the whole check runs again later.
        return true;
    }
    // Juros is overwritten with the adjusted interest, so a second pass would adjust an already
    // adjusted figure; a non-zero diferenca prevents that. With 100.00 selected and 70.00 agreed,
    // diferenca becomes 30.00.
    if (diferenca == Currency()) {
        diferenca = selecionado_ - R;
        Juros = credito::ajustar(selecionado_, Juros, R).juros;
    }
    txtValor->setEnabled(false);
    valorFixado_ = true;
    return true;
}

bool T_FrmRenegoc::TxtparcelExit()
{
    if (Txtparcel->text().toInt() >= 1)
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Parcelas tem que ser maior ou igual a 1 "), QLatin1Char('C'), {mbOk});
    QMetaObject::invokeMethod(Txtparcel, [this] { Txtparcel->setFocus(); }, Qt::QueuedConnection);
    return false;
}

// An interval of 30 means monthly: the date in the field moves one calendar month, so 31 January
// becomes the last day of February. Other intervals count days from the current date, so 15 on 10
// March gives 25 March.
void T_FrmRenegoc::txtintervaloExit()
{
    const int intervalo = txtintervalo->text().toInt();
    if (intervalo == 30)
        txtData->setDate(txtData->date().addMonths(1));
    else
        txtData->setDate((glb_data.isValid() ? glb_data : QDate::currentDate()).addDays(intervalo));
    // The date must move only once. The text can still be read from the disabled field, and
    // btProcessarClick takes the interval from it.
    txtintervalo->setEnabled(false);
}

// A date equal to glb_data passes. If glb_data is invalid it compares below real dates, so none of
// them is refused.
bool T_FrmRenegoc::txtDataExit()
{
    if (!(txtData->date() < glb_data))
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Data só pode ser igual ou maior que a data do dia !"), QLatin1Char('C'),
                             {mbOk});
    QMetaObject::invokeMethod(txtData, [this] { txtData->setFocus(); }, Qt::QueuedConnection);
    return false;
}

void T_FrmRenegoc::cbocobradorEnter()
{
    T_frmCobradores::preencherEscolha(cbocobrador);
}

void T_FrmRenegoc::btProcuraFornClick()
{
    T_frmCobradores::abrirParaEscolha(this, cbocobrador);
}

void T_FrmRenegoc::btProcessarClick()
{
    // The checks of the fields run again, however the focus left them.
    if (txtValor->isEnabled() && !txtValorExit())
        return;
    if (!TxtparcelExit())
        return;
    // Disabled before the plan is read, so the inputs cannot change while it is stored and the
    // exit checks of eventFilter stay quiet.
    pnlEntrada->setEnabled(false);
    txtDataExit();
    credito::PlanoRenegociacao p;
    p.valor = ui::valorDoCampo(txtValor);
    p.entrada = ui::valorDoCampo(txtEntrada);
    p.parcelas = Txtparcel->text().toInt();
    p.intervalo = txtintervalo->text().toInt();
    p.primeiro = txtData->date();
    // A down payment needs further instalments to follow it. The panel opens again with the down
    // payment cleared and the focus on the number of instalments, ready for another attempt.
    if (credito::entradaSemParcelas(p)) {
        T_frmMensagens::Mensagem(QStringLiteral("Para informar o valor da entrada o parcelamento precisa ter mais de "
                                                "uma parcela !"),
                                 QLatin1Char('C'), {mbOk});
        pnlEntrada->setEnabled(true);
        txtData->setDate(glb_data);
        txtEntrada->setText(QStringLiteral("0.00"));
        Txtparcel->setFocus();
        return;
    }
    const auto linhas = credito::cronograma(p, glb_data.isValid() ? glb_data : QDate::currentDate());
    // Processing is a single step per opening of the form; the same plan cannot be stored a second
    // time by another click.
    btProcessar->setEnabled(false);
    if (!ui::comErroMostrado([&] {
            credito::gravarCronograma(_dm3().ConnecDm3, sessao_, extrato_->codigoCliente(), extrato_->Label1->text(),
                                      linhas, Juros);
        }))
        return;
    recarregar();
    BitConfirmar->setEnabled(!linhas.empty());
    if (!linhas.empty()) {
        // Shows the due date the schedule really gave its first line, which need not be the date
        // typed. The row selection below works only because recarregar has already filled the
        // model.
        txtData->setDate(linhas.front().vencimento);
        DBGrid1->setCurrentIndex(model_->index(0, 0));
        BitConfirmar->setFocus();
    }
}

void T_FrmRenegoc::btAlterarValoresClick()
{
    if (linhas_.recordCount() == 0)
        return;
    BitConfirmar->setEnabled(false);
    {
        T_frmaltcheques f(this);
        f.showModal();
    }
    recarregar();
}

// Writes nothing: it only opens the remark panel, whose OK button does the real confirmation.
void T_FrmRenegoc::BitConfirmarClick()
{
    Panel1->show();
    Memo1->setFocus();
}

void T_FrmRenegoc::Button2Click()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma a renegociação ?"), QLatin1Char('Q'), {mbSim, mbNao})) {
        // Declining keeps the remark and the schedule, so BitConfirmar can bring the panel back as
        // it was.
        Panel1->hide();
        return;
    }
    // Prevents a second confirmation while this one runs. Only the branch that lets the operator
    // try again turns it back on.
    Button2->setEnabled(false);
    Connection& c = _dm2().ConnecDM2;
    credito::DadosRenegociacao d;
    d.cliente = extrato_->codigoCliente();
    d.nome = extrato_->Label1->text();
    d.valor = ui::valorDoCampo(txtValor);
    // selecionado carries the original debt beside the agreed value, while juros is the interest
    // as already adjusted by txtValorExit.
    d.selecionado = selecionado_;
    d.juros = Juros;
    d.descontoCapital = descontocapital;
    d.cobrador = credito::codigoCobrador(cbocobrador->currentText());
    d.observacao = Memo1->toPlainText();
    d.operadorLiberacao = operadorLiberacao;
    int doc = 0;
    try {
        // The new debt inherits class, seller, original collector, user and purchase date from the
        // first marked instalment. The read sits inside the try, so its failure is reported in the
        // same way as one of the confirmation.
        const DataSet primeira = credito::primeiraMarcada(c, d.cliente, sessao_.estacao);
        if (primeira.recordCount() > 0) {
            d.classe = primeira.field(0, QStringLiteral("classe")).asString();
            d.vendedor = primeira.field(0, QStringLiteral("vendedor")).asString();
            d.cobradorOrigem = primeira.field(0, QStringLiteral("cobrador")).asString();
            d.usuario = primeira.field(0, QStringLiteral("usuario")).asString();
            d.datacompra = primeira.field(0, QStringLiteral("datacompra")).asDate();
        }
        doc = credito::confirmarRenegociacao(c, sessao_, d);
    } catch (const DbError& e) {
        // One error is told apart by its text: the instalments are no longer marked. Others keep
        // the form open for a new attempt, while this one goes on to the reset below.
        if (e.message() != credito::textoRenegociacaoDesmarcada()) {
            T_frmMensagens::Mensagem(
                QStringLiteral("Erro ao tentar finalizar a renegociação !\rTente Novamente !\r\r") +
                    db::textoAoOperador(e),
                QLatin1Char('E'), {mbOk});
            // Nothing was written: the operator may try again.
            Button2->setEnabled(true);
            return;
        }
        // Trying again cannot help: back on the statement, which shows no mark, the operator marks the
        // instalments again.
        T_frmMensagens::Mensagem(db::textoAoOperador(e), QLatin1Char('I'), {mbOk});
    }
    (void)doc;
    // Reached after success and also when the marks were lost; in both cases the old selection no
    // longer holds. The totals are zeroed before somar so that the statement does not keep the
    // amounts of that selection.
    extrato_->Juros = extrato_->VlrPago = extrato_->Descontant = Currency();
    extrato_->TxtVlrch->setText(QStringLiteral("0.00"));
    extrato_->TxtVlrca->setText(QStringLiteral("0.00"));
    extrato_->lblValor->setText(QStringLiteral("0.00"));
    extrato_->somar();
    close();
}
