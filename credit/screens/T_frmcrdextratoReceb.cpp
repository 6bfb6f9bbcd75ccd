// The statement's receipt view ("Recebimento de crediário"): the discount, the payment types (cash,
// card, deposit, forgiveness, bank slip) written as the workstation's payment lines, the change, the
// cancel, and "OK", which records the receipt (credit/Recebimento.h) and asks the print questions.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "credit/Recebimento.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "platform/db/Connection.h"
#include "platform/ui/BloqueioEntrada.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/Servicos.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The entries are also the view's working state: amounts written with this are read back with
// valor(), so from then on they carry two decimals.
QString v2(Currency v)
{
    return v.format(u"##0.00");
}

Currency valor(const QLineEdit* e)
{
    return ui::valorDoCampo(e);
}

void aviso(const QString& texto, char tipo = 'I')
{
    T_frmMensagens::Mensagem(texto, QLatin1Char(tipo), {mbOk});
}

// The limits are filled by position, so their order here must stay that of the members of
// LimitesDesconto.
credito::LimitesDesconto limitesDe(const Parametros& p)
{
    return {p.cf.valor(QStringLiteral("fatmaiordescrec")), p.cf.valor(QStringLiteral("fatmaiordescrecjur"))};
}

} // namespace

// Only builds the widgets; ligarRecebimento connects them and so must run after this. The view
// stays hidden until BitReceberClick swaps it with PnlExtrato.
void T_frmcrdextrato::montarRecebimento()
{
    Precebimento = new QGroupBox(QStringLiteral("Recebimento de crediário"), this);
    Precebimento->setObjectName(QStringLiteral("Precebimento"));
    auto* raiz = new QVBoxLayout(Precebimento);
    auto edit = [](const char* nome, QWidget* pai) { return ui::Form::campoNomeado(pai, nome); };
    auto botao = [](const char* nome, const QString& legenda, QWidget* pai) {
        return ui::Form::botaoNomeado(pai, nome, legenda);
    };

    Panel8 = new QWidget(Precebimento);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    auto* g = new QGridLayout(Panel8);
    txtVlrPagar = edit("txtVlrPagar", Panel8);
    // This amount and the total are worked out by code, so they can't be edited and Tab passes
    // over them.
    txtVlrPagar->setReadOnly(true);
    txtVlrPagar->setFocusPolicy(Qt::NoFocus);
    TxtDesc1 = edit("TxtDesc1", Panel8);
    txtDesc2 = edit("txtDesc2", Panel8);
    txtvlrTotal = edit("txtvlrTotal", Panel8);
    txtvlrTotal->setReadOnly(true);
    txtvlrTotal->setFocusPolicy(Qt::NoFocus);
    cboTipoPagamento = new QComboBox(Panel8);
    cboTipoPagamento->setObjectName(QStringLiteral("cboTipoPagamento"));
    // The first two letters of each item are the code that tipoPagamento() returns and the
    // handlers compare, so a changed text must keep them. Cash has to stay first, because index 0
    // is used as the default and after a refusal.
    cboTipoPagamento->addItems({QStringLiteral("DH - Dinheiro"), QStringLiteral("CH - Cheque"),
                                QStringLiteral("CA - Cartão"), QStringLiteral("DC - Dep. Conta Corrente"),
                                QStringLiteral("DV - Devolução"), QStringLiteral("PD - Perdoar débito"),
                                QStringLiteral("BL - Boleto Bancário")});
    totaldh = edit("totaldh", Panel8);
    int r = 0;
    // Each call takes the next grid row. After the last one, r is one past the rows used, and the
    // stretch given to that empty row keeps the entries at the top.
    auto linha = [&](const QString& rotulo, QWidget* w) {
        g->addWidget(new QLabel(rotulo, Panel8), r, 0);
        g->addWidget(w, r++, 1);
    };
    linha(QStringLiteral("Valor à pagar :"), txtVlrPagar);
    linha(QStringLiteral("Desconto (%):"), TxtDesc1);
    linha(QStringLiteral("R$:"), txtDesc2);
    linha(QStringLiteral("Total R$:"), txtvlrTotal);
    linha(QStringLiteral("Tipo pgto.:"), cboTipoPagamento);
    linha(QStringLiteral("   Total   em \r\nDinheiro R$:"), totaldh);
    g->setRowStretch(r, 1);
    // The panel of the payment type opens beside the amounts, so the window keeps its height on a
    // 800-pixel screen with the payment lines and the buttons in view.
    auto* topo = new QHBoxLayout;
    auto* lado = new QVBoxLayout;
    topo->addWidget(Panel8, 1);
    topo->addLayout(lado, 1);
    raiz->addLayout(topo);

    // One panel per payment type, over the view; while one is open the entries are disabled.
    auto painel = [&](const char* nome, const QString& titulo) {
        auto* p = new QGroupBox(titulo, Precebimento);
        p->setObjectName(QString::fromLatin1(nome));
        p->hide();
        lado->addWidget(p);
        return p;
    };
    Panel11 = painel("Panel11", QStringLiteral("Dinheiro"));
    auto* l11 = new QHBoxLayout(Panel11);
    TxtVlrDi = edit("TxtVlrDi", Panel11);
    BitBtn2 = botao("BitBtn2", QStringLiteral("OK"), Panel11);
    btcancelapc = botao("btcancelapc", QStringLiteral("Cancelar"), Panel11);
    l11->addWidget(new QLabel(QStringLiteral("Dinheiro R$: "), Panel11));
    for (QWidget* w : std::initializer_list<QWidget*>{TxtVlrDi, BitBtn2, btcancelapc})
        l11->addWidget(w);

    Panel10 = painel("Panel10", QStringLiteral("Cartão de crédito"));
    auto* l10 = new QGridLayout(Panel10);
    ComboCartao = new QComboBox(Panel10);
    ComboCartao->setObjectName(QStringLiteral("ComboCartao"));
    SpeedButton2 = botao("SpeedButton2", QStringLiteral("+"), Panel10);
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    txtnumero = edit("txtnumero", Panel10);
    TxtParcelCA = edit("TxtParcelCA", Panel10);
    TxtVlrca = edit("TxtVlrca", Panel10);
    AcrescJurosCA = edit("AcrescJurosCA", Panel10);
    BitBtn1 = botao("BitBtn1", QStringLiteral("OK"), Panel10);
    BitBtn8 = botao("BitBtn8", QStringLiteral("Cancelar"), Panel10);
    l10->addWidget(new QLabel(QStringLiteral("Cartão:"), Panel10), 0, 0);
    l10->addWidget(ComboCartao, 0, 1);
    l10->addWidget(SpeedButton2, 0, 2);
    l10->addWidget(new QLabel(QStringLiteral("Número:"), Panel10), 1, 0);
    l10->addWidget(txtnumero, 1, 1);
    l10->addWidget(new QLabel(QStringLiteral("Parcelamento:"), Panel10), 2, 0);
    l10->addWidget(TxtParcelCA, 2, 1);
    l10->addWidget(new QLabel(QStringLiteral("Valor R$:"), Panel10), 3, 0);
    l10->addWidget(TxtVlrca, 3, 1);
    l10->addWidget(new QLabel(QStringLiteral("Juros R$:"), Panel10), 4, 0);
    l10->addWidget(AcrescJurosCA, 4, 1);
    l10->addWidget(BitBtn1, 5, 1);
    l10->addWidget(BitBtn8, 5, 2);

    PnlBoleto = painel("PnlBoleto", QStringLiteral("Juros e tarifas do Banco"));
    auto* lb = new QGridLayout(PnlBoleto);
    txtjurosbl = edit("txtjurosbl", PnlBoleto);
    txttarifa = edit("txttarifa", PnlBoleto);
    BitBtn3 = botao("BitBtn3", QStringLiteral("OK"), PnlBoleto);
    bticancelatarifa = botao("bticancelatarifa", QStringLiteral("Cancelar"), PnlBoleto);
    lb->addWidget(new QLabel(QStringLiteral("Juros/Multa/Comissão:"), PnlBoleto), 0, 0);
    lb->addWidget(txtjurosbl, 0, 1);
    lb->addWidget(new QLabel(QStringLiteral("Tarifa cobrada R$:"), PnlBoleto), 1, 0);
    lb->addWidget(txttarifa, 1, 1);
    lb->addWidget(BitBtn3, 2, 0);
    lb->addWidget(bticancelatarifa, 2, 1);

    montarCheque(lado);

    PnlObs = painel("PnlObs", QStringLiteral("Obs./justificação:"));
    auto* lo = new QVBoxLayout(PnlObs);
    Txtobservacao = new QPlainTextEdit(PnlObs);
    Txtobservacao->setObjectName(QStringLiteral("Txtobservacao"));
    // Without this, Tab would be typed into the text and the keyboard couldn't reach the ok button
    // with it.
    Txtobservacao->setTabChangesFocus(true);
    btObsOk = botao("btObsOk", QStringLiteral("&ok"), PnlObs);
    lo->addWidget(Txtobservacao);
    lo->addWidget(btObsOk);

    DBGrid2 = new QTableView(Precebimento);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setToolTip(QStringLiteral("Para alterar vencimentos click duplo !"));
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The payment lines stay out of the Tab order, but a double click still reaches them.
    DBGrid2->setFocusPolicy(Qt::NoFocus);
    DBGrid2->verticalHeader()->hide();
    linhasModel_ = new DataSetModel(this);
    linhasModel_->setColumns({{QStringLiteral("valor"), QStringLiteral("Valor R$"), QStringLiteral("##0.00"),
                               Qt::AlignRight | Qt::AlignVCenter},
                              {QStringLiteral("vencimento"), QStringLiteral("Venc.")},
                              {QStringLiteral("tipopagamento"), QStringLiteral("Pgt.")}});
    DBGrid2->setModel(linhasModel_);
    raiz->addWidget(DBGrid2, 1);

    auto* troco = new QHBoxLayout;
    txtTroco = edit("txtTroco", Precebimento);
    txtRestante = edit("txtRestante", Precebimento);
    for (QLineEdit* e : {txtTroco, txtRestante}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    troco->addWidget(new QLabel(QStringLiteral("Troco :"), Precebimento));
    troco->addWidget(txtTroco);
    troco->addWidget(new QLabel(QStringLiteral("Saldo restante :"), Precebimento));
    troco->addWidget(txtRestante);
    raiz->addLayout(troco);

    auto* botoes = new QHBoxLayout;
    spObs = botao("spObs", QStringLiteral("Observação"), Precebimento);
    BitConfirmar = botao("BitConfirmar", QStringLiteral("OK"), Precebimento);
    BitCancelar = botao("BitCancelar", QStringLiteral("&Cancelar"), Precebimento);
    for (QPushButton* b : {spObs, BitConfirmar, BitCancelar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    // Enter on the cash handed over goes on to "OK"; the observation stays a click away.
    QWidget::setTabOrder(totaldh, BitConfirmar);
    Precebimento->hide();

    for (QLineEdit* e : {TxtVlrDi, TxtVlrca, TxtDesc1, txtDesc2, AcrescJurosCA, totaldh, txtjurosbl, txttarifa})
        ui::campoNumerico(e, ui::TipoNumero::Decimal);

    // BitBtn1Click reads this with toInt(), so only whole numbers make sense here.
    ui::campoNumerico(TxtParcelCA, ui::TipoNumero::Inteiro);
}

// Call it once: a second call would connect every button again, and one click would then run its
// handler twice.
void T_frmcrdextrato::ligarRecebimento()
{
    connect(BitCancelar, &QPushButton::clicked, this, [this] { BitCancelarClick(); });
    connect(BitConfirmar, &QPushButton::clicked, this, [this] { BitConfirmarClick(); });
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { DBGrid2DblClick(); });
    // activated comes only from a choice by the user, even of the item already selected. The
    // setCurrentIndex calls in this view therefore don't open a panel.
    connect(cboTipoPagamento, &QComboBox::activated, this, [this] { cboTipoPagamentoSelect(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(btcancelapc, &QPushButton::clicked, this, [this] { btcancelapcClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(bticancelatarifa, &QPushButton::clicked, this, [this] { bticancelatarifaClick(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { pos::servicos().cartoes(this); });
    connect(spObs, &QPushButton::clicked, this, [this] { abrirPainel(PnlObs, Txtobservacao); });
    connect(btObsOk, &QPushButton::clicked, this, [this] {
        // The observation is cut to its first 200 characters, and the shortened text is put back
        // so the user sees what is kept.
        Txtobservacao->setPlainText(Txtobservacao->toPlainText().left(200));
        fecharPainel(PnlObs);
        BitConfirmar->isEnabled() ? BitConfirmar->setFocus() : cboTipoPagamento->setFocus();
    });
    // eventoRecebimento gets focus events only from these widgets, so a new branch there also
    // needs its widget in this list.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtDesc1, txtDesc2, cboTipoPagamento, TxtVlrDi, ComboCartao,
                                                      TxtVlrca, AcrescJurosCA, txtjurosbl, totaldh})
        w->installEventFilter(this);
}

// Runs the enter and exit checks of the entries. It returns false in every case, so the focus
// change itself goes ahead; a check that refuses a value sets the focus back itself.
bool T_frmcrdextrato::eventoRecebimento(QObject* watched, QEvent* event)
{
    if ((event->type() != QEvent::FocusOut && event->type() != QEvent::FocusIn) || verificando_ ||
        !ui::Form::focoEntreCampos(event) || !Precebimento->isVisible())
        return false;
    // The checks show messages and move the focus, which brings new focus events here. While the
    // flag is set those are ignored, so one check never starts inside another.
    verificando_ = true;
    if (event->type() == QEvent::FocusIn) {
        if (watched == cboTipoPagamento)
            cboTipoPagamentoEnter();
        else if (watched == ComboCartao)
            ComboCartaoEnter();
        else if (watched == txtDesc2)
            vlrDescontoEntrada_ = txtDesc2->text();
    } else if (QApplication::focusWidget() != BitCancelar) {
        // None of these checks run when the focus is going to BitCancelar, so a refused value
        // can't hold the user in the view.
        if (watched == TxtDesc1)
            TxtDesc1Exit();
        else if (watched == txtDesc2)
            TxtDesc2Exit();
        else if (watched == cboTipoPagamento)
            cboTipoPagamentoExit();
        else if (watched == TxtVlrDi)
            TxtVlrDiExit();
        else if (watched == TxtVlrca)
            TxtVlrcaExit();
        else if (watched == AcrescJurosCA)
            AcrescJurosCAExit();
        else if (watched == txtjurosbl)
            txtjurosblExit();
        else if (watched == totaldh)
            totaldhExit();
    }
    verificando_ = false;
    return false;
}

// abrirPainel, cboTipoPagamentoEnter and BitCancelarClick close panels through this list. A panel
// left out of it would stay open beside the next one.
QList<QWidget*> T_frmcrdextrato::paineis() const
{
    return {Panel11, Panel10, PnlBoleto, PnlObs, PnlCh, PnlDV};
}

// What is still to be paid, leaving out the entry given, so that its own old amount doesn't reduce
// its limit. With a total of 300.00, 100.00 in cash and 50.00 on the card, the cheque entry gets
// 150.00.
Currency T_frmcrdextrato::pendente(const QLineEdit* proprio) const
{
    Currency v = valor(txtvlrTotal);
    for (const QLineEdit* e : {TxtVlrDi, TxtVlrch, TxtVlrca, txtvlrdv})
        if (e != proprio)
            v -= valor(e);
    return v;
}

QString T_frmcrdextrato::tipoPagamento() const
{
    return cboTipoPagamento->currentText().left(2);
}

// Adds up the four types that have an amount entry of their own. Deposit, forgiveness and bank
// slip have none, so they don't show up in this sum.
Currency T_frmcrdextrato::soma4() const
{
    return valor(TxtVlrDi) + valor(TxtVlrch) + valor(TxtVlrca) + valor(txtvlrdv);
}

// If the read fails, the error is shown and linhas_ keeps its previous rows, which the grid then
// shows again.
void T_frmcrdextrato::recarregarLinhas()
{
    ui::comErroMostrado([&] { linhas_ = credito::linhas(_dm3().ConnecDm3, sessao_.estacao); });
    linhasModel_->setDataSet(linhas_);
}

// While a panel is open, Panel8 is disabled, so the total and the discount can't change under the
// amount being entered. The focus is set last, because disabling Panel8 takes it from the entry
// that had it and a hidden widget can't hold it.
void T_frmcrdextrato::abrirPainel(QWidget* painel, QWidget* foco)
{
    for (QWidget* p : paineis())
        if (p != painel)
            p->hide();
    Panel8->setEnabled(false);
    painel->show();
    if (foco)
        foco->setFocus();
}

void T_frmcrdextrato::fecharPainel(QWidget* painel)
{
    painel->hide();
    // Once the receipt has been recorded, closing a panel no longer gives the entries back.
    Panel8->setEnabled(!RecebimentoEfetuado);
}

void T_frmcrdextrato::gravarLinhaTipo(const QString& tipo, Currency v)
{
    credito::LinhaPagamento l;
    l.tipo = tipo;
    l.valor = v;
    // Interest, discount and charges belong to the receipt as a whole, yet every line carries
    // them. This flag tells gravarLinha which line is the first: true until one has been stored,
    // false for the rest.
    l.primeira = !RepasseJur;
    l.juros = Juros;
    l.desconto = valor(txtDesc2);
    l.encargos = Encargos;
    if (ui::comErroMostrado([&] {
            credito::gravarLinha(_dm3().ConnecDm3, sessao_, {codigo_, Label1->text()}, TipoReceb, l);
        }))
        RepasseJur = true;
    // RepasseJur is set only after a successful write, so if the first line fails, the next one
    // still counts as the first.
    recarregarLinhas();
}

// Opens the receipt for the selected rows. The checks come first and leave the statement on screen
// or close it; then the workstation's old lines are removed, the fields reset and the two views
// swapped.
void T_frmcrdextrato::BitReceberClick()
{
    Connection& c = _dm().ConnecDm;
    // This local hides the method pendente() inside this function.
    std::optional<QString> pendente;
    if (!ui::comErroMostrado([&] { pendente = credito::verificarRecebimentoPendente(c, sessao_.operador); }))
        return;
    // A receipt still pending for this operator ends the whole statement, not just this step.
    if (pendente) {
        aviso(*pendente, 'E');
        close();
        return;
    }
    if (VlrPago <= Currency()) {
        aviso(QStringLiteral("Selecione primeiro um valor ! "));
        DBGrid1->setFocus();
        return;
    }
    TxtDesc1->setText(QStringLiteral("0.00"));
    txtDesc2->setText(QStringLiteral("0.00"));
    RepasseJur = false;
    devolucaoliq = Currency();
    // Kept because txtjurosblExit replaces Juros with the interest typed for the bank slip;
    // BitCancelarClick puts this value back.
    JurosRet = Juros;
    TipoReceb = QStringLiteral("Recebimento");
    // Lines are kept per workstation, so those of a receipt given up earlier would otherwise be
    // counted in this one. If they can't be removed, the view doesn't open.
    if (!ui::comErroMostrado([&] { credito::limparLinhas(_dm3().ConnecDm3, sessao_.estacao); }))
        return;
    recarregarLinhas();
    // pendente() and soma4() add these four up, so they start as zero amounts rather than being
    // cleared like the entries below.
    for (QLineEdit* e : {TxtVlrDi, TxtVlrch, TxtVlrca, txtvlrdv})
        e->setText(QStringLiteral("0.00"));
    for (QLineEdit* e : {totaldh, txtTroco, txttarifa, txtnumero})
        e->clear();
    Txtobservacao->clear();
    TxtDesc1->setEnabled(true);
    txtDesc2->setEnabled(true);
    Panel8->setEnabled(true);
    BitConfirmar->setEnabled(true);

    PnlExtrato->hide();
    Precebimento->show();
    txtVlrPagar->setText(lblValor->text());
    // With boleto set, the payment type chosen beforehand stays as it is and can't be changed.
    cboTipoPagamento->setEnabled(!boleto);
    if (!boleto)
        cboTipoPagamento->setCurrentIndex(0);
    // What the customer still owes after this receipt: with debts of 500.00, interest of 20.00 and
    // 120.00 to pay, 400.00 remains.
    txtRestante->setText(v2(totais.debitos + totais.juros - valor(txtVlrPagar)));
    // A negative Descontant is taken as no discount. Otherwise it becomes the proposed discount:
    // 120.00 to pay less 5.00 gives a total of 115.00.
    if (Descontant < Currency())
        Descontant = Currency();
    txtDesc2->setText(v2(Descontant));
    txtvlrTotal->setText(v2(valor(txtVlrPagar) - Descontant));
    TxtDesc1->setFocus();
}

// Turns the percentage into an amount and refreshes the discount and the total. A refusal from the
// limits shows its reason and returns to this entry with the other fields unchanged.
bool T_frmcrdextrato::TxtDesc1Exit()
{
    if (TxtDesc1->text().trimmed().isEmpty())
        TxtDesc1->setText(QStringLiteral("0.00"));
    const Currency pct = valor(TxtDesc1);
    const auto r = credito::descontoPercentual(pct, Juros, valor(txtVlrPagar), aceitadesconto, limitesDe(parametros_));
    if (!r.aceito()) {
        aviso(r.recusa);
        TxtDesc1->setEnabled(true);
        TxtDesc1->setFocus();
        return false;
    }
    TxtDesc1->setText(v2(pct));
    txtDesc2->setText(v2(r.valor));
    txtvlrTotal->setText(v2(valor(txtVlrPagar) - r.valor));
    // With no discount from the percentage, the one in Descontant is proposed again. The total
    // above doesn't contain it yet; TxtDesc2Exit takes it off when it runs next.
    if (r.valor.isZero())
        txtDesc2->setText(v2(Descontant));
    return true;
}

// Checks the discount in reais against the configured limits first, then against the percentage
// or, if that is zero, against Descontant. It runs on leaving the entry and again from
// cboTipoPagamentoEnter.
bool T_frmcrdextrato::TxtDesc2Exit()
{
    Currency d = valor(txtDesc2);
    // Typing zero gives up the discount proposed in Descontant, so a later zero percentage no
    // longer brings it back.
    if (d.isZero())
        Descontant = Currency();
    if (d < Currency())
        d = Currency();
    txtDesc2->setText(v2(d));
    const auto r = credito::validarDescontoValor(d, Juros, valor(txtVlrPagar), aceitadesconto, limitesDe(parametros_));
    // A refused discount gives the entries back for a correction.
    auto voltar = [&](QLineEdit* campo) {
        TxtDesc1->setEnabled(true);
        txtDesc2->setEnabled(true);
        Panel8->setEnabled(true);
        campo->setFocus();
        return false;
    };
    if (!r.recusa.isEmpty()) {
        aviso(r.recusa);
        return voltar(r.focoPercentual ? TxtDesc1 : txtDesc2);
    }
    // TipoReceb goes with each payment line, so this has to be settled before the first line is
    // written.
    if (r.semJuros)
        TipoReceb = QStringLiteral("Recebimento s/j");
    txtvlrTotal->setText(v2(valor(txtVlrPagar) - d));
    const Currency pct = valor(TxtDesc1);
    if (!pct.isZero()) {
        // Works out the amount of the typed percentage again. The limits passed are the percentage
        // itself, so this call only calculates and the configured limits play no part in it.
        const Currency doPercentual =
            credito::descontoPercentual(pct, Juros, valor(txtVlrPagar), true, {pct, pct}).valor;
        // An equal amount is accepted. If the percentage gives 10.00, then 10.00 passes, while
        // 10.01 is put back to 10.00 and the focus returns to the percentage.
        if (d > doPercentual) {
            aviso(QStringLiteral("Desconto tem que ser < que o desconto do percentual ! "));
            txtDesc2->setText(v2(doPercentual));
            txtvlrTotal->setText(v2(valor(txtVlrPagar) - doPercentual));
            BitConfirmar->setEnabled(true);
            return voltar(TxtDesc1);
        }
    } else if (Descontant > Currency() && d.rounded(2) > Descontant.rounded(2)) {
        // Both sides were compared at two decimals because the entry holds no more. A Descontant
        // of 12.346 is shown as 12.35, and comparing that with the unrounded value would refuse
        // the discount the view itself proposed.
        aviso(QStringLiteral("Desconto tem que ser < que o desconto antecipado ! "));
        txtDesc2->setText(v2(Descontant));
        txtvlrTotal->setText(v2(valor(txtVlrPagar) - Descontant));
        return voltar(TxtDesc1);
    }
    return true;
}

void T_frmcrdextrato::cboTipoPagamentoEnter()
{
    // When the four amounts already make up the total exactly, there is nothing left to choose and
    // the focus goes on to "OK". The test for more than zero keeps a total of zero from ending
    // here.
    if (soma4() > Currency() && valor(txtvlrTotal) == soma4()) {
        aviso(QStringLiteral("Valores já completados !"));
        BitConfirmar->setFocus();
        return;
    }
    TxtDesc1->setEnabled(false);
    txtDesc2->setEnabled(false);
    for (QWidget* p : paineis())
        p->hide();
    // The combo can be reached without passing through txtDesc2, for example by mouse, so the
    // discount is checked here again. This comes after the entries are disabled, because a refusal
    // enables them again for the correction.
    TxtDesc2Exit();
}

// Most types follow one pattern: stop if the type already has an amount, set Vrmax to what is
// still open, propose it in the entry and open the panel. Vrmax is the shared limit that the exit
// handlers of the open panel check against. A deposit opens no panel.
void T_frmcrdextrato::cboTipoPagamentoSelect()
{
    // The list closes before a panel disables the entries: a list left open would keep the keyboard.
    cboTipoPagamento->hidePopup();
    const QString t = tipoPagamento();
    if ((t == QLatin1String("BL") || t == QLatin1String("DC")) &&
        !acesso::temDireito(QStringLiteral("cliRecBoletoDeposito"))) {
        // Back to cash. Setting the index in code doesn't send activated, so the cash panel
        // doesn't open by itself.
        cboTipoPagamento->setCurrentIndex(0);
        aviso(QStringLiteral("Usuário não tem permissão para Receber com esta forma de pagamento !"));
        return;
    }
    const Currency total = valor(txtvlrTotal);
    if (t == QLatin1String("CA")) {
        if (valor(TxtVlrca) > Currency())
            return;
        AcrescJurosCA->setText(QStringLiteral("0.00"));
        // AcrescJurosCAExit disables this entry after adding the interest once, so each new card
        // entry has to enable it.
        AcrescJurosCA->setEnabled(true);
        // What the other three types leave open: with a total of 300.00 and 100.00 in cash, the
        // card is offered 200.00.
        Vrmax = total - valor(TxtVlrch) - valor(TxtVlrDi) - valor(txtvlrdv);
        TxtVlrca->setText(v2(Vrmax));
        TxtParcelCA->setText(QStringLiteral("1"));
        abrirPainel(Panel10, ComboCartao);
    } else if (t == QLatin1String("DH")) {
        if (valor(TxtVlrDi) > Currency())
            return;
        Vrmax = total - valor(TxtVlrch) - valor(TxtVlrca) - valor(txtvlrdv);
        TxtVlrDi->setText(v2(Vrmax));
        abrirPainel(Panel11, TxtVlrDi);
        TxtVlrDi->selectAll();
    } else if (t == QLatin1String("CH")) {
        TxtVlrch->setEnabled(true);
        acresjurosch = Currency();
        // "OK" stays off while a cheque is being entered; cboTipoPagamentoExit doesn't turn it on
        // for this type.
        BitConfirmar->setEnabled(false);
        if (valor(TxtVlrch) > Currency())
            return;
        Vrmax = pendente(TxtVlrch);
        TxtVlrch->setText(v2(Vrmax));
        Edit4->setText(QStringLiteral("1"));
        Edit4->setEnabled(true);
        BitOkCheque->hide();
        abrirPainel(PnlCh, TxtBanco);
    } else if (t == QLatin1String("DV")) {
        // A return can't settle interest, so the type is refused before any amount is proposed.
        if (Juros > Currency()) {
            aviso(QStringLiteral("Não pode haver juros numa devolução. Escolha parcela sem juros !"));
            BitConfirmar->setEnabled(false);
            return;
        }
        if (valor(txtvlrdv) > Currency())
            return;
        Vrmax = pendente(txtvlrdv);
        txtvlrdv->setText(v2(Vrmax));
        nrdevolucao->setText(QStringLiteral("0"));
        txtvlrliq->clear();
        BitOkDV->setEnabled(false);
        abrirPainel(PnlDV, nrdevolucao);
        // Selected once the combo's list has given the focus back: the first digit replaces the "0".
        QTimer::singleShot(0, nrdevolucao, &QLineEdit::selectAll);
    } else if (t == QLatin1String("PD")) {
        // Forgiving can't be combined with payments, so one amount in any of the four entries is
        // enough to refuse it.
        if (!soma4().isZero() || !valor(TxtVlrDi).isZero() || !valor(TxtVlrca).isZero()) {
            aviso(QStringLiteral("Para perdoar um débito não pode haver pagamentos !"));
            return;
        }
        // Starts as the session's own operator, which stands when that operator holds the right
        // and no release has to be requested.
        glb_operadorLiberacao = sessao_.operador;
        if (!acesso::temDireito(QStringLiteral("cliperdoar"))) {
            acesso::PedidoRemoto p;
            p.cliente = true;
            p.codCli = QString::number(codigo_);
            p.descCli = Label1->text();
            if (!acesso::pedirLiberacao(QStringLiteral("cliperdoar"), QStringLiteral("Perdoar débito do cliente"), p)) {
                cboTipoPagamento->setCurrentIndex(0);
                totaldh->setFocus();
                return;
            }
        }
        // Forgiveness has no amount to enter; the panel asks for the justification instead.
        abrirPainel(PnlObs, Txtobservacao);
    } else if (t == QLatin1String("BL")) {
        // A bank slip isn't finished with the view's "OK": BitBtn3Click checks the interest and
        // the fee and then calls BitConfirmarClick itself.
        BitConfirmar->setEnabled(false);
        txtjurosbl->setText(v2(Juros));
        abrirPainel(PnlBoleto, txtjurosbl);
    }
}

// Bank slip and deposit need a bank account set for the branch; without one the focus goes back to
// the combo. Only cash, card, deposit and forgiveness turn "OK" on here. The other types leave it
// as it was.
bool T_frmcrdextrato::cboTipoPagamentoExit()
{
    const QString t = tipoPagamento();
    if (t == QLatin1String("BL") || t == QLatin1String("DC")) {
        credito::ContasFilial contas;
        if (!ui::comErroMostrado([&] { contas = credito::contasFilial(_dm().ConnecDm, sessao_.filial); }))
            return false;
        if (contas.conta.isEmpty()) {
            aviso(QStringLiteral("Não existe uma conta bancária para recebimento. Por favor vá no cadastro das "
                                 "filiais aba cobrança e defina uma conta !"));
            fecharPainel(PnlBoleto);
            cboTipoPagamento->setFocus();
            return false;
        }
    }
    if (t == QLatin1String("DH") || t == QLatin1String("CA") || t == QLatin1String("DC") || t == QLatin1String("PD"))
        BitConfirmar->setEnabled(true);
    return true;
}

// Brings the cash amount to two decimals and cuts it to Vrmax: with 200.00 open, 250 becomes
// 200.00. Running it twice gives the same result, so BitBtn2Click can call it again.
void T_frmcrdextrato::TxtVlrDiExit()
{
    if (TxtVlrDi->text().trimmed().isEmpty())
        TxtVlrDi->setText(QStringLiteral("0.00"));
    TxtVlrDi->setText(v2(valor(TxtVlrDi)));
    if (valor(TxtVlrDi) > Vrmax) {
        aviso(QStringLiteral("Valor superior ao total da quitação !!"), 'C');
        TxtVlrDi->setText(v2(Vrmax));
    }
}

void T_frmcrdextrato::BitBtn2Click()
{
    // Checked here as well, so the line gets a valid amount even if no focus event ran before the
    // click. A zero amount writes no line.
    TxtVlrDiExit();
    const Currency v = valor(TxtVlrDi);
    if (v.isZero()) {
        TxtVlrDi->setText(QStringLiteral("0"));
    } else {
        gravarLinhaTipo(tipoPagamento(), v);
    }
    fecharPainel(Panel11);
    if (BitConfirmar->isEnabled())
        BitConfirmar->setFocus();
    else
        cboTipoPagamento->setFocus();
}

void T_frmcrdextrato::btcancelapcClick()
{
    fecharPainel(Panel11);
    // A zero amount takes cash out of pendente() and soma4(), and lets the cash type open its
    // panel again.
    TxtVlrDi->setText(QStringLiteral("0"));
    cboTipoPagamento->setFocus();
}

void T_frmcrdextrato::ComboCartaoEnter()
{
    QStringList nomes;
    if (!ui::comErroMostrado([&] { nomes = credito::nomesCartoes(_dm3().ConnecDm3); }))
        return;
    // Filling the list again would set the choice back to the first card. When the number of names
    // is unchanged, the list and the selected card are left alone.
    if (nomes == QStringList{ComboCartao->itemText(0)} || ComboCartao->count() == nomes.size())
        return;
    ComboCartao->clear();
    ComboCartao->addItems(nomes);
    ComboCartao->setCurrentIndex(nomes.isEmpty() ? -1 : 0);
}

void T_frmcrdextrato::TxtVlrcaExit()
{
    TxtVlrca->setText(v2(valor(TxtVlrca)));
    if (valor(TxtVlrca) > Vrmax) {
        aviso(QStringLiteral("Valor tem que ser menor ou igual !"), 'C');
        TxtVlrca->setText(v2(Vrmax));
    }
}

// Adds the interest on top of the card amount: 200.00 with 10.00 becomes 210.00. The entry is
// disabled first, so passing through it again can't add the interest a second time.
void T_frmcrdextrato::AcrescJurosCAExit()
{
    AcrescJurosCA->setEnabled(false);
    TxtVlrca->setText(v2(valor(TxtVlrca) + valor(AcrescJurosCA)));
}

// Writes one payment line per card instalment. An empty or zero count is taken as 1, and
// dividirCartao must return at least n amounts because the loop indexes them.
void T_frmcrdextrato::BitBtn1Click()
{
    const int n = std::max(1, TxtParcelCA->text().toInt());
    const auto valores = credito::dividirCartao(valor(TxtVlrca), n);
    for (int i = 0; i < n; ++i) {
        credito::LinhaPagamento l;
        l.tipo = QStringLiteral("CA");
        l.valor = valores[size_t(i)];
        // Each due date is counted from the session date, not from the one before. From 31 January
        // the first falls on the last day of February and the second on 31 March again.
        l.vencimento = sessao_.data.addMonths(i + 1);
        l.cartao = ComboCartao->currentText();
        l.numeroCartao = txtnumero->text();
        l.jurosCA = valor(AcrescJurosCA);
        // With three instalments this gives "1/3", "2/3" and "3/3".
        l.nrParcela = QStringLiteral("%1/%2").arg(i + 1).arg(n);
        // Only the first line written is marked as such; RepasseJur is shared with
        // gravarLinhaTipo, so a cash line stored earlier already counts as the first.
        l.primeira = !RepasseJur;
        l.juros = Juros;
        l.desconto = valor(txtDesc2);
        l.encargos = Encargos;
        if (!ui::comErroMostrado([&] {
                credito::gravarLinha(_dm3().ConnecDm3, sessao_, {codigo_, Label1->text()}, TipoReceb, l);
            }))
            break;
        RepasseJur = true;
    }
    recarregarLinhas();
    fecharPainel(Panel10);
    BitConfirmar->setFocus();
}

void T_frmcrdextrato::BitBtn8Click()
{
    fecharPainel(Panel10);
    // As with cash, the zero frees the amount for the other types and lets the card panel open
    // again.
    TxtVlrca->setText(QStringLiteral("0"));
    cboTipoPagamento->setFocus();
}

void T_frmcrdextrato::txtjurosblExit()
{
    const Currency novo = valor(txtjurosbl);
    txtVlrPagar->setText(v2(valor(txtVlrPagar) - Juros + novo));
    txtvlrTotal->setText(txtVlrPagar->text());
    Juros = novo;
}

// Finishes a bank slip receipt. The interest is applied first, because the fee is compared with
// the total that results from it, and BitConfirmarClick runs only after all the checks have
// passed.
void T_frmcrdextrato::BitBtn3Click()
{
    txtjurosblExit();
    const Currency tarifa = valor(txttarifa);
    // A missing fee is allowed, but only after a confirmation; "no" returns to the entry.
    if (tarifa.isZero() && !T_frmMensagens::Mensagem(QStringLiteral("Tarifa não informada, continuar ?"),
                                                     QLatin1Char('Q'), {mbSim, mbNao})) {
        txttarifa->setFocus();
        return;
    }
    credito::ContasFilial contas;
    if (!ui::comErroMostrado([&] { contas = credito::contasFilial(_dm().ConnecDm, sessao_.filial); }))
        return;
    // The fee is booked to the branch's expense account. Without that account the whole receipt is
    // cancelled, even when the fee is zero.
    if (contas.contaDespesa.isEmpty()) {
        aviso(QStringLiteral("Não existe uma conta de despesas para lançamento do valor da tarifa.\r\n No cadastro da "
                             "filial selecione um conta e subconta !"));
        fecharPainel(PnlBoleto);
        BitCancelarClick();
        return;
    }
    // A fee equal to the total is still accepted. On refusal the panel stays open for a
    // correction.
    if (tarifa > valor(txtvlrTotal)) {
        aviso(QStringLiteral("Valor da tarifa não pode ser maior que o recebimento !!"), 'C');
        return;
    }
    BitConfirmarClick();
}

void T_frmcrdextrato::bticancelatarifaClick()
{
    fecharPainel(PnlBoleto);
    BitConfirmar->setEnabled(true);
}

void T_frmcrdextrato::totaldhExit()
{
    const Currency dado = valor(totaldh), total = valor(txtvlrTotal);
    if (!dado.isZero() && dado >= total)
        txtTroco->setText(v2(dado - total));
}

// Puts the statement back as it was before BitReceberClick. It relies on that method having saved
// JurosRet, so it belongs only to an open receipt. The stored payment lines aren't removed here;
// the next BitReceberClick clears them.
void T_frmcrdextrato::BitCancelarClick()
{
    for (QWidget* p : paineis())
        p->hide();
    // Hidden before the entries are emptied, because eventoRecebimento ignores focus events while
    // the view isn't visible and so no check runs on the cleared fields.
    Precebimento->hide();
    PnlExtrato->show();
    Vrmax = Currency();
    Juros = JurosRet;
    for (QLineEdit* e : {txtVlrPagar, TxtDesc1, txtDesc2, txtvlrTotal, totaldh, txtTroco, txtRestante, txtnumero,
                         TxtParcelCA, AcrescJurosCA, txtjurosbl, txttarifa})
        e->clear();
    Txtobservacao->clear();
    for (QLineEdit* e : {TxtVlrDi, TxtVlrch, TxtVlrca, txtvlrdv})
        e->setText(QStringLiteral("0.00"));
    acresjurosch = Currency();
    TxtDesc1->setEnabled(true);
    txtDesc2->setEnabled(true);
    Panel8->setEnabled(true);
    // With boleto set there is no statement to go back to, so cancelling closes the form.
    if (boleto) {
        close();
        return;
    }
    DBGrid1->setFocus();
}
