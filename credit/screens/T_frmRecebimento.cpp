/*
 * Shows a customer's open instalments for receiving payment, lets the operator mark them and
 * change or waive their interest, and keeps the totals in step. Leaving the name box picks a
 * customer, who passes through abrirCliente to btnAbrirClick, where the code, instalments, AV
 * balance and returned cheques are loaded. Marks and amounts are written to the database first;
 * the instalments are then read back into parcelas_ and the sums redone from it. The later actions
 * depend on codigo_ and parcelas_, so a customer has to be opened before they do anything. Marks
 * belong to a workstation and are released on closing.
 */
#include "credit/screens/T_frmRecebimento.h"

#include "core/DataModules.h"
#include "core/access/Access.h"
#include "customers/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Gives two decimals and no thousands separator, so 1234.5 becomes 1234.50. The same text goes
// into labels and into edit boxes that are read back with ui::valorDoCampo.
QString fRec2(Currency v)
{
    return v.format(u"##0.00");
}

// Starts at 0.00 so that a total has a sensible text before a customer is opened. The object name
// is set from the same string as the member that will hold the label.
QLabel* rotuloValorReceb(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(QStringLiteral("0.00"), pai);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

T_frmRecebimento::T_frmRecebimento(QWidget* owner)
    : ui::Form(owner), sessao_(sessaoAtual()), parametros_(parametrosAtuais())
{
    setObjectName(QStringLiteral("T_frmRecebimento"));
    setWindowTitle(QStringLiteral("VO Rudavara"));
    // Closing hides the form without destroying it, so the object stays valid for whoever holds it
    // and its lifetime is left to the owner.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    txtNomeCliente = campoNomeado(this, "txtNomeCliente", 50);
    txtNomeCliente->setToolTip(QStringLiteral("Nome ou código do cliente"));
    topo->addWidget(txtNomeCliente, 1);
    lblCodigo = new QLabel(QStringLiteral("Código do cliente: "), this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    topo->addWidget(lblCodigo);
    btnAbrir = botaoNomeado(this, "btnAbrir", QStringLiteral("Abrir"));
    // The button stays hidden, yet its handler is the real opening routine: abrirCliente calls
    // btnAbrirClick directly.
    btnAbrir->hide();
    topo->addWidget(new QLabel(QStringLiteral("Total Receber R$:"), this));
    lblValorRecebimento = rotuloValorReceb(this, "lblValorRecebimento");
    QFont negrito = lblValorRecebimento->font();
    negrito.setBold(true);
    lblValorRecebimento->setFont(negrito);
    topo->addWidget(lblValorRecebimento);
    raiz->addLayout(topo);

    raiz->addWidget(new QLabel(QStringLiteral("Tecle um número sobre a parcela para alterar valores."), this));
    dbParcelas = new QTableView(this);
    dbParcelas->setObjectName(QStringLiteral("dbParcelas"));
    dbParcelas->setToolTip(QStringLiteral("Para marcar a parcela dê duplo click sobre a mesma  ou pressione Enter !"));
    dbParcelas->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells must not open an editor on typing, because a digit typed on the grid is taken by
    // eventFilter to open the interest panel.
    dbParcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modelParcelas_ = new DataSetModel(this);
    const QString m = QStringLiteral("#,##0.00");
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    // The field names must match those of the instalment query. The untitled second column is the
    // mark: SomarParcelasMarcadas counts a row when it holds S and the row's ip is this
    // workstation. Columns given the format m are money, right aligned with a thousands separator,
    // unlike the fRec2 texts.
    modelParcelas_->setColumns({{QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                                {QStringLiteral("quitado"), QString()},
                                {QStringLiteral("documento"), QStringLiteral("Doc.")},
                                {QStringLiteral("nrparcela"), QStringLiteral("Parcela")},
                                {QStringLiteral("datacompra"), QStringLiteral("Data")},
                                {QStringLiteral("vencimento"), QStringLiteral("Vencimento")},
                                {QStringLiteral("valor"), QStringLiteral("Valor R$"), m, dir},
                                {QStringLiteral("valoratual"), QStringLiteral("Bas C/Jur R$"), m, dir},
                                {QStringLiteral("diasdecorrido"), QStringLiteral("Dias")},
                                {QStringLiteral("vrjuros"), QStringLiteral("Juros"), m, dir},
                                {QStringLiteral("desconto"), QStringLiteral("Desc."), m, dir},
                                {QStringLiteral("valorcorrigido"), QStringLiteral("Vlr.atual"), m, dir},
                                {QStringLiteral("valorpago"), QStringLiteral("Á pagar"), m, dir},
                                {QStringLiteral("jurosacumulado"), QStringLiteral("Juros/Acum"), m, dir},
                                {QStringLiteral("datapagamento"), QStringLiteral("Ult.pgt.")},
                                {QStringLiteral("vrultpagamento"), QStringLiteral("Últ. vlr pago"), m, dir},
                                {QStringLiteral("porconta"), QStringLiteral("Por conta"), m, dir},
                                {QStringLiteral("observacao"), QStringLiteral("Obs")},
                                {QStringLiteral("bloquete"), QStringLiteral("bloquete")},
                                {QStringLiteral("usuario"), QStringLiteral("Oper.")},
                                {QStringLiteral("dependente"), QStringLiteral("Dependente")},
                                {QStringLiteral("tipopagamento"), QStringLiteral("TP")},
                                {QStringLiteral("dpfinanceiro"), QStringLiteral("Dp.Financeiro")},
                                {QStringLiteral("cobrador"), QStringLiteral("Cobrador")}});
    dbParcelas->setModel(modelParcelas_);
    ui::setupGrid(dbParcelas, parcelas_);
    // The filter sees key presses before the table does, which lets a digit open the panel instead
    // of starting the table's own keyboard search.
    dbParcelas->installEventFilter(this);
    raiz->addWidget(dbParcelas, 1);

    abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("abas"));
    auto* extrato = new QWidget(abas);
    auto* pagamentos = new QWidget(abas);
    abas->addTab(extrato, QStringLiteral("Extrato"));
    abas->addTab(pagamentos, QStringLiteral("Pagamentos"));
    // The builders assign the button members used by the connects further down, so they have to
    // run before them. A connect made earlier would use an unset pointer.
    criarExtrato(extrato);
    criarPagamentos(pagamentos);
    raiz->addWidget(abas);
    // Has to come before the next line, since it creates the pnlAlteraJuros that is added to the
    // layout there.
    criarPainelJuros();
    raiz->addWidget(pnlAlteraJuros);

    new ui::SaidaDoCampo(txtNomeCliente, [this] { txtNomeClienteExit(); });
    connect(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    connect(dbParcelas, &QAbstractItemView::doubleClicked, this, [this] { dbParcelasDblClick(); });
    connect(btnAlteraJuros, &QPushButton::clicked, this, [this] { AbrirPainelJuros(); });
    connect(btnDispensaJuros, &QPushButton::clicked, this, [this] { btnDispensaJurosClick(); });
    connect(btnVerPagamentos, &QPushButton::clicked, this, [this] { btnVerPagamentosClick(); });
    connect(btnVerCheques, &QPushButton::clicked, this, [this] { btnVerChequesClick(); });
    // Leaving by this button goes through close(), and so through closeEvent, which releases the
    // marks.
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

// Lays out the totals, the action buttons and the manual receipt on one grid. The row counter r
// drives the whole layout, so adding a total moves the cheque count and stretches the button and
// receipt areas without further changes.
void T_frmRecebimento::criarExtrato(QWidget* aba)
{
    auto* l = new QGridLayout(aba);
    auto* aviso = new QLabel(QStringLiteral("Função nova: qualquer inconsistência nas transações desta tela deve ser "
                                            "informada ao suporte."),
                             aba);
    aviso->setWordWrap(true);
    l->addWidget(aviso, 0, 0, 1, 4);
    int r = 1;
    // Captures r by reference and advances it after placing the value, so the order of the calls
    // is the order on screen. Starting from 1, the seven calls below leave r at 8.
    auto total = [&](const QString& legenda, const char* nome) {
        l->addWidget(new QLabel(legenda, aba), r, 0);
        QLabel* v = rotuloValorReceb(aba, nome);
        l->addWidget(v, r++, 1);
        return v;
    };
    LblVlrDebito = total(QStringLiteral("Total Débito"), "LblVlrDebito");
    LblVlratraso = total(QStringLiteral("Total em atraso"), "LblVlratraso");
    LblVlrJuros = total(QStringLiteral("Total dos Juros"), "LblVlrJuros");
    LblVlratrasoJur = total(QStringLiteral("Total Atrasado + Juros"), "LblVlratrasoJur");
    lblVlrTotal = total(QStringLiteral("Débito Total Corrigído"), "lblVlrTotal");
    lblAV = total(QStringLiteral("TOTAL AV :"), "lblAV");
    txtChDev = total(QStringLiteral("Cheques Devolvidos:"), "txtChDev");
    lblQtdChDev = new QLabel(QStringLiteral("Qtd.: 0"), aba);
    lblQtdChDev->setObjectName(QStringLiteral("lblQtdChDev"));
    // r already points past the last total, so r - 1 is the row of the returned cheques: with
    // seven totals, row 7. Another total added after txtChDev would pull this count away from its
    // amount.
    l->addWidget(lblQtdChDev, r - 1, 2);

    auto* botoes = new QVBoxLayout;
    btnDispensaJuros = botaoNomeado(aba, "btnDispensaJuros", QStringLiteral("Dispensar Juros"));
    btnAlteraJuros = botaoNomeado(aba, "btnAlteraJuros", QStringLiteral("Alterar Valor dos Juros"));
    btnVerPagamentos = botaoNomeado(aba, "btnVerPagamentos", QStringLiteral("&Ver Pagamentos"));
    btnVerCheques = botaoNomeado(aba, "btnVerCheques", QStringLiteral("&Ver Cheques"));
    btnSair = botaoNomeado(aba, "btnSair", QStringLiteral("Sair"));
    for (QPushButton* b : {btnDispensaJuros, btnAlteraJuros, btnVerPagamentos, btnVerCheques, btnSair})
        botoes->addWidget(b);
    // Here r - 1 is a row span, not a row: starting at row 1 and spanning 7 rows, the buttons run
    // beside the totals from first to last. The receipt box below uses the same span.
    l->addLayout(botoes, 1, 3, r - 1, 1);

    auto* recibo = new QGroupBox(QStringLiteral("Recibo manual"), aba);
    auto* f = new QFormLayout(recibo);
    txtTotalDinheiro = valorNomeado(recibo, "txtTotalDinheiro");
    txtTotalCheque = valorNomeado(recibo, "txtTotalCheque");
    txtTotalDeposito = valorNomeado(recibo, "txtTotalDeposito");
    txtTotalRecebido = valorNomeado(recibo, "txtTotalRecebido");
    txtTotalRecebido->setReadOnly(true);
    // The total is derived from the other three boxes, so it is read-only and is skipped by Tab
    // and mouse focus.
    txtTotalRecebido->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("PAG. Dinheiro"), txtTotalDinheiro);
    f->addRow(QStringLiteral("PAG. Cheque:"), txtTotalCheque);
    f->addRow(QStringLiteral("PAG. Depósito:"), txtTotalDeposito);
    f->addRow(QStringLiteral("Total Recebido"), txtTotalRecebido);
    memObsRecibo = new QPlainTextEdit(recibo);
    memObsRecibo->setObjectName(QStringLiteral("memObsRecibo"));
    // Tab moves on to the print button instead of inserting a tab character in the note.
    memObsRecibo->setTabChangesFocus(true);
    memObsRecibo->setMaximumHeight(60);
    f->addRow(QStringLiteral("obs:"), memObsRecibo);
    BitBtn1 = botaoNomeado(recibo, "BitBtn1", QStringLiteral("Imprimir"));
    f->addRow(BitBtn1);
    l->addWidget(recibo, 1, 4, r - 1, 1);
    // Leaving one of the three amounts adds them all up again, so the order of filling does not
    // matter. With 10.00 in cash, 5.50 in cheques and 0.00 deposited the total shows 15.50.
    for (QLineEdit* e : {txtTotalDinheiro, txtTotalCheque, txtTotalDeposito})
        new ui::SaidaDoCampo(e, [this] {
            txtTotalRecebido->setText(fRec2(ui::valorDoCampo(txtTotalDinheiro) + ui::valorDoCampo(txtTotalCheque) +
                                         ui::valorDoCampo(txtTotalDeposito)));
        });
}

// Builds the panel once and leaves it hidden; AbrirPainelJuros fills it from the current
// instalment before showing it. The exit handlers correct what was typed, while nothing is stored
// until btnJurosOKClick.
void T_frmRecebimento::criarPainelJuros()
{
    pnlAlteraJuros = new QGroupBox(QStringLiteral("Alteração de Juros"), this);
    pnlAlteraJuros->setObjectName(QStringLiteral("pnlAlteraJuros"));
    auto* f = new QFormLayout(pnlAlteraJuros);
    lblDocumento = new QLabel(QStringLiteral("Documento: "), pnlAlteraJuros);
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    lblVencimentoParcela = new QLabel(QStringLiteral("Vencimento: "), pnlAlteraJuros);
    lblVencimentoParcela->setObjectName(QStringLiteral("lblVencimentoParcela"));
    f->addRow(lblDocumento, lblVencimentoParcela);
    txtValorParcela = valorNomeado(pnlAlteraJuros, "txtValorParcela");
    txtValorJurosNovo = valorNomeado(pnlAlteraJuros, "txtValorJurosNovo");
    txtDesconto = valorNomeado(pnlAlteraJuros, "txtDesconto");
    f->addRow(QStringLiteral("Valor á pagar:"), txtValorParcela);
    f->addRow(QStringLiteral("Valor dos juros "), txtValorJurosNovo);
    f->addRow(QStringLiteral("Desconto:"), txtDesconto);
    auto* b = new QHBoxLayout;
    btnJurosOK = botaoNomeado(pnlAlteraJuros, "btnJurosOK", QStringLiteral("OK"));
    btnJurosCancel = botaoNomeado(pnlAlteraJuros, "btnJurosCancel", QStringLiteral("Cancelar"));
    b->addWidget(btnJurosOK);
    b->addWidget(btnJurosCancel);
    f->addRow(b);
    pnlAlteraJuros->hide();
    new ui::SaidaDoCampo(txtValorParcela, [this] { txtValorParcelaExit(); });
    // A negative new interest goes back to the instalment's own.
    new ui::SaidaDoCampo(txtValorJurosNovo, [this] {
        // Zero is accepted as a new interest. The record count is tested because there is no row
        // to read the old interest from when the list is empty.
        if (ui::valorDoCampo(txtValorJurosNovo) < Currency() && parcelas_.recordCount() > 0)
            txtValorJurosNovo->setText(fRec2(parcelas_.field(QStringLiteral("vrjuros")).asCurrency()));
    });
    connect(btnJurosOK, &QPushButton::clicked, this, [this] { btnJurosOKClick(); });
    connect(btnJurosCancel, &QPushButton::clicked, this, [this] {
        // Focus moves to the grid before the panel is hidden; hiding the widget that has the focus
        // would make Qt pass it on to the next one in the tab order.
        dbParcelas->setFocus();
        pnlAlteraJuros->hide();
    });
}

void T_frmRecebimento::primeiraExibicao()
{
    LimparRecebimento();
    txtNomeCliente->setFocus();
}

// A key whose text begins with a digit opens the panel and is consumed, so that digit is not
// carried into the amount box. Other keys go on to the base form and the grid. The type test must
// come before the cast to QKeyEvent.
bool T_frmRecebimento::eventFilter(QObject* o, QEvent* e)
{
    if (o == dbParcelas && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!k->text().isEmpty() && k->text().at(0).isDigit()) {
            AbrirPainelJuros();
            return true;
        }
    }
    return ui::Form::eventFilter(o, e);
}

// F6 opens the same panel as a digit does, also when the focus is outside the grid, provided the
// focused widget lets the key through.
void T_frmRecebimento::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F6) {
        AbrirPainelJuros();
        return;
    }
    ui::Form::keyPressEvent(e);
}

void T_frmRecebimento::closeEvent(QCloseEvent* e)
{
    // This workstation's marks go with the screen; another workstation's stay.
    if (codigo_ > 0)
        ui::comErroMostrado([&] { credito::desmarcarTodas(_dm2().ConnecDM2, codigo_, sessao_.estacao); });
    ui::Form::closeEvent(e);
}

credito::ClienteRecebimento T_frmRecebimento::cliente() const
{
    return {codigo_, nome_};
}

// Turns the text of the box into a customer. The early returns cover leaving towards the exit
// button, an empty box and the customer already open. An empty choice puts the focus back here, so
// the operator can try again.
void T_frmRecebimento::txtNomeClienteExit()
{
    if (btnSair->hasFocus())
        return;
    const QString t = txtNomeCliente->text().trimmed();
    // Leaving the box with the open customer's name unchanged opens nothing again (his marks stay).
    if (t.isEmpty() || (codigo_ > 0 && t == nome_.trimmed()))
        return;
    bool numero = false;
    // Text that reads wholly as an integer is searched as a code, anything else as a name: 1520 is
    // a code, while Maria or 15 Maria is a name. The converted number itself is not used, just the
    // success flag.
    t.toLongLong(&numero);
    clientes::PreCarga p;
    p.tipo = numero ? clientes::PreCarga::Codigo : clientes::PreCarga::Nome;
    p.valor = t;
    p.limite = numero ? 10 : 20;
    const clientes::ClienteEscolhido r = clientes::servicos().escolherCliente(this, p);
    if (r.vazio()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum cliente selecionado!"), u'E', {mbOk});
        txtNomeCliente->setFocus();
        return;
    }
    abrirCliente(r.cliente);
}

// Keeps the chosen record in cliente_, where btnAbrirClick reads it, so the assignment must come
// first. Row 0 is read, so the set passed in must not be empty. Writing the full name in the box
// is what lets txtNomeClienteExit recognise an unchanged customer.
void T_frmRecebimento::abrirCliente(const DataSet& cliente)
{
    cliente_ = cliente;
    txtNomeCliente->setText(cliente.field(0, QStringLiteral("nome")).asString());
    lblCodigo->setText(QStringLiteral("Código do cliente: ") + cliente.field(0, QStringLiteral("codigo")).asString());
    btnAbrirClick();
}

// Loads everything the screen shows for the customer in cliente_. Without a chosen customer, or
// without the right to see his movement, it stops before codigo_ and nome_ change.
void T_frmRecebimento::btnAbrirClick()
{
    if (cliente_.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum cliente selecionado!"), u'E', {mbOk});
        return;
    }
    if (!acesso::temDireito(QStringLiteral("clivermovimento"))) {
        T_frmMensagens::Mensagem(QStringLiteral(" Acesso negado ao débito do cliente !"), u'E', {mbOk});
        return;
    }
    codigo_ = cliente_.field(0, QStringLiteral("codigo")).asInteger();
    nome_ = cliente_.field(0, QStringLiteral("nome")).asString();
    Connection& c = _dm2().ConnecDM2;
    // The interest rate and the number of days come from the parameters copied when the form was
    // built, so a later change to them is not seen by this instance.
    const credito::Juros juros{parametros_.cf.valor(QStringLiteral("fatjurdia")),
                               int(parametros_.cf.inteiro(QStringLiteral("fatnrdias")))};
    credito::ChequesDevolvidos ch;
    // The three reads share one guarded block: if one fails, the error is shown and the code
    // below, which fills the grid and the labels, does not run.
    const bool ok = ui::comErroMostrado([&] {
        parcelas_ = credito::abrirClienteRecebimento(c, sessao_, codigo_, juros);
        saldoAV_ = credito::saldoAV(c, codigo_);
        ch = credito::chequesDevolvidos(c, codigo_);
    });
    if (!ok)
        return;
    modelParcelas_->setDataSet(parcelas_);
    // Must be set before atualizarTotaisExtrato(true), which subtracts it from the corrected
    // total.
    totalAV = saldoAV_.total;
    lblAV->setText(fRec2(totalAV));
    txtChDev->setText(fRec2(ch.valor));
    lblQtdChDev->setText(QStringLiteral("Qtd.: ") + QString::number(ch.quantidade));
    atualizarTotaisExtrato(true);
    SomarParcelasMarcadas();
    dbParcelas->setFocus();
    // The first row is selected so that marking and the interest panel have an instalment to act
    // on at once; an empty list has no row 0.
    if (parcelas_.recordCount() > 0)
        dbParcelas->selectRow(0);
}

// Recalculates the statement labels from parcelas_ as it stands, so it has to follow a reload.
// descontarAV decides whether totalAV comes off the corrected total: with 500.00 corrected and
// 80.00 of AV, true shows 420.00 and false shows 500.00.
void T_frmRecebimento::atualizarTotaisExtrato(bool descontarAV)
{
    const credito::Totais t = credito::totalizar(parcelas_, sessao_.data, {}, sessao_.estacao);
    LblVlrDebito->setText(fRec2(t.debitos));
    LblVlrJuros->setText(fRec2(t.juros));
    LblVlratraso->setText(fRec2(t.atraso));
    LblVlratrasoJur->setText(fRec2(t.atrasoJuros()));
    lblVlrTotal->setText(fRec2(t.corrigido() - (descontarAV ? totalAV : Currency())));
}

// Gives the inc of the current instalment, the key used for updates and for finding the row again.
// Zero means the list is empty, and the handlers take it as nothing to do.
qint64 T_frmRecebimento::incAtual() const
{
    if (parcelas_.recordCount() == 0)
        return 0;
    return parcelas_.field(QStringLiteral("inc")).asInteger();
}

// Reads the instalments again after a change and selects the one with the given inc. The search
// goes by key because a row's position may differ after the reload. If the read fails, the
// assignment does not happen and the old rows stay on screen. If the inc is gone, no row is
// selected here.
void T_frmRecebimento::recarregarParcelas(qint64 manterInc)
{
    ui::comErroMostrado([&] { parcelas_ = credito::parcelas(_dm2().ConnecDM2, codigo_, {}); });
    modelParcelas_->setDataSet(parcelas_);
    for (int i = 0; i < parcelas_.recordCount(); ++i)
        if (parcelas_.field(i, QStringLiteral("inc")).asInteger() == manterInc) {
            dbParcelas->selectRow(i);
            return;
        }
}

void T_frmRecebimento::dbParcelasDblClick()
{
    const qint64 inc = incAtual();
    if (inc == 0)
        return;
    bool ok = false;
    // A database error ends the handler with the list untouched. That differs from ok being false,
    // which means another workstation holds the mark.
    if (!ui::comErroMostrado([&] { ok = credito::alternarMarca(_dm2().ConnecDM2, inc, sessao_.estacao); }))
        return;
    if (!ok)
        T_frmMensagens::Mensagem(QStringLiteral("Parcela marcada por outra estação !"), u'I', {mbOk});
    // Runs after a refusal too, so that the grid shows the other workstation's mark.
    recarregarParcelas(inc);
    SomarParcelasMarcadas();
}

void T_frmRecebimento::SomarParcelasMarcadas()
{
    totalReceber = Currency();
    totalDesconto = Currency();
    for (int i = 0; i < parcelas_.recordCount(); ++i)
        if (parcelas_.field(i, QStringLiteral("quitado")).asString() == QLatin1String("S") &&
            parcelas_.field(i, QStringLiteral("ip")).asString() == sessao_.estacao) {
            totalReceber += parcelas_.field(i, QStringLiteral("valorpago")).asCurrency();
            totalDesconto += parcelas_.field(i, QStringLiteral("desconto")).asCurrency();
        }
    lblValorRecebimento->setText(fRec2(totalReceber));
    lblDescontos->setText(fRec2(totalDesconto));
}

// Fills the panel from the current instalment, splitting its corrected value into amount and
// interest.
void T_frmRecebimento::AbrirPainelJuros()
{
    if (incAtual() == 0)
        return;
    const Currency corrigido = parcelas_.field(QStringLiteral("valorcorrigido")).asCurrency();
    const Currency juros = parcelas_.field(QStringLiteral("vrjuros")).asCurrency();
    lblDocumento->setText(QStringLiteral("Documento: ") + parcelas_.field(QStringLiteral("documento")).asString());
    lblVencimentoParcela->setText(QStringLiteral("Vencimento: ") +
                                  parcelas_.field(QStringLiteral("vencimento")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The corrected value already includes the interest, so it is taken out here and shown in its
    // own box: 110.00 corrected with 10.00 of interest gives 100.00 and 10.00.
    txtValorParcela->setText(fRec2(corrigido - juros));
    txtValorJurosNovo->setText(fRec2(juros));
    // The discount starts at zero, whatever the row already carries in its desconto field.
    txtDesconto->setText(QStringLiteral("0.00"));
    pnlAlteraJuros->show();
    txtValorParcela->setFocus();
    // With the whole amount selected, the next digit typed replaces it.
    txtValorParcela->selectAll();
}

// Caps the amount at the corrected value. Since that value includes the interest, the interest box
// is zeroed as well, or it would be charged twice: for 110.00 corrected, typing 150.00 leaves
// 110.00 and 0.00. An amount equal to the corrected value is left alone, with its interest.
void T_frmRecebimento::txtValorParcelaExit()
{
    if (incAtual() == 0)
        return;
    const Currency corrigido = parcelas_.field(QStringLiteral("valorcorrigido")).asCurrency();
    if (ui::valorDoCampo(txtValorParcela) > corrigido) {
        txtValorParcela->setText(fRec2(corrigido));
        txtValorJurosNovo->setText(QStringLiteral("0.00"));
    }
}

// Validates the panel, writes the change for this workstation and refreshes the list and totals.
// The inc is taken at the start, because the reload replaces parcelas_ and needs the key to find
// the row again.
void T_frmRecebimento::btnJurosOKClick()
{
    const qint64 inc = incAtual();
    if (inc == 0)
        return;
    txtValorParcelaExit(); // the cap runs however the amount was left
    // The boxes are read after the cap, which may have rewritten both the amount and the interest.
    const Currency valor = ui::valorDoCampo(txtValorParcela);
    const Currency juros = ui::valorDoCampo(txtValorJurosNovo);
    const Currency desconto = ui::valorDoCampo(txtDesconto);
    const Currency corrigido = parcelas_.field(QStringLiteral("valorcorrigido")).asCurrency();
    // An empty text means the values were accepted; otherwise it is the message to show.
    const QString recusa = credito::validarAlteracao(valor, corrigido, juros, desconto);
    if (!recusa.isEmpty()) {
        T_frmMensagens::Mensagem(recusa, u'I', {mbOk});
        // A zero or negative amount closes the panel, while other refusals leave it open with the
        // typed values for correction.
        if (valor <= Currency())
            pnlAlteraJuros->hide();
        return;
    }
    bool ok = false;
    if (!ui::comErroMostrado(
            [&] { ok = credito::alterarParcela(_dm2().ConnecDM2, inc, sessao_.estacao, valor, juros, desconto); }))
        return;
    if (!ok)
        T_frmMensagens::Mensagem(QStringLiteral("Parcela marcada por outra estação !"), u'I', {mbOk});
    // Also runs when the instalment belongs to another workstation, so the row shows its present
    // state.
    recarregarParcelas(inc);
    SomarParcelasMarcadas();
    dbParcelas->setFocus();
    pnlAlteraJuros->hide();
    atualizarTotaisExtrato(false);
}

// Needs an open customer, because the waiver covers all his documents and not just the selected
// row.
void T_frmRecebimento::btnDispensaJurosClick()
{
    if (codigo_ == 0)
        return;
    if (T_frmMensagens::Pergunta(QStringLiteral("Deseja dispensar juros de todos os documento?")))
        DispensarJuros(true);
}

// Returns true once the waiver has been written, and false when the release is refused or the
// database fails. The unnamed argument has no effect.
bool T_frmRecebimento::DispensarJuros(bool)
{
    // An operator without the right can still go on if a release is granted. The request carries
    // the customer's code and name, so whoever answers knows whom it concerns.
    if (!acesso::temDireito(QStringLiteral("clidispensa"))) {
        acesso::PedidoRemoto p;
        p.cliente = true;
        p.codCli = QString::number(codigo_);
        p.descCli = nome_;
        if (!acesso::pedirLiberacao(QStringLiteral("clidispensa"), QStringLiteral("Dispensa de Juros pela taxa de mora "),
                                    p))
            return false;
    }
    if (!ui::comErroMostrado([&] { credito::dispensarJuros(_dm2().ConnecDM2, codigo_, sessao_.estacao); }))
        return false;
    // The argument is evaluated before the reload, so the inc is that of the row current until now
    // and the selection is kept.
    recarregarParcelas(incAtual());
    SomarParcelasMarcadas();
    // The panel's boxes would still hold the interest from before the waiver, so it is closed.
    pnlAlteraJuros->hide();
    atualizarTotaisExtrato(false);
    return true;
}
