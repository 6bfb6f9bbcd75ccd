/*
 * Drives a modal window in which a radio button opens one of five number panels and a confirm
 * button runs the matching import into the invoice. `tipo` decides which group of radio buttons
 * shows and which direction is written on the invoice, so it must be right before the window
 * appears. Leaving a number field, except on the customer return panel, runs a look-up, and the
 * loss look-up also leaves a CFOP behind for the later import. A successful import marks the
 * invoice through `nota_` and accepts; a failed one leaves the window open for another try.
 * Closing by whatever button goes through `done`.
 */
#include "invoices/screens/T_frmImportarItemNF.h"

#include "core/DataModules.h"
#include "core/Sessao.h"
#include "invoices/ImportacaoNota.h"
#include "invoices/Servicos.h"
#include "invoices/screens/T_FrmLivEnt.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/CliqueNaSaida.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

Connection& conexaoImportacao()
{
    return _dm6().ConnecDm6;
}

// Empty or non-numeric text gives 0, because toLongLong returns 0 when it cannot convert; callers
// treat 0 as nothing typed. " 0123 " gives 123.
qint64 numeroDe(const QLineEdit* e)
{
    return e->text().trimmed().toLongLong();
}

QGroupBox* painelImportacao(const QString& titulo, const char* nome)
{
    auto* p = new QGroupBox(titulo);
    p->setObjectName(QLatin1String(nome));
    // Starts hidden; mostrarPainel reveals the panel once its radio button is chosen.
    p->setVisible(false);
    return p;
}

QLineEdit* numeroImportacao(const char* nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(nome));
    ui::campoNumerico(e, ui::TipoNumero::Inteiro);
    // Ten digits allow up to 9999999999, which is beyond a 32-bit int, hence the qint64 in
    // numeroDe.
    e->setMaxLength(10);
    e->setMinimumWidth(100);
    return e;
}

QPushButton* botaoImportacao(const QString& legenda, const char* nome)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(QLatin1String(nome));
    // Set explicitly because the button is created before it has a dialog as parent. It lets Enter
    // press the button that has the focus.
    b->setAutoDefault(true);
    return b;
}

QRadioButton* opcaoImportacao(const QString& texto, const char* nome)
{
    auto* r = new QRadioButton(texto);
    r->setObjectName(QLatin1String(nome));
    return r;
}

} // namespace

// Keeps `nota` without owning it: the click handlers read and write its controls unchecked, so it
// must be a valid invoice window that outlives this one. The widgets are all created before the
// connections at the end, which need the finished pointers.
T_frmImportarItemNF::T_frmImportarItemNF(T_frmNotaFiscal* nota, QWidget* parent) : ui::Form(parent), nota_(nota)
{
    setObjectName(QStringLiteral("T_frmImportarItemNF"));
    setWindowTitle(QStringLiteral("Importação para Nota Fiscal"));
    setMinimumWidth(480);
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);

    rdEntrada = new QGroupBox(QStringLiteral("Opções da Importação"));
    rdEntrada->setObjectName(QStringLiteral("rdEntrada"));
    auto* le = new QVBoxLayout(rdEntrada);
    rdEntradas = opcaoImportacao(QStringLiteral("Entradas"), "rdEntradas");
    rdDevolucoesCliente = opcaoImportacao(QStringLiteral("Devoluções Cliente para Empresa"), "rdDevolucoesCliente");
    rdTransfEntradas = opcaoImportacao(QStringLiteral("Transferências Entradas"), "rdTransfEntradas");
    // Radio buttons under one parent exclude each other, so the group box alone keeps a single
    // choice; the exit group below works independently of this one.
    for (QRadioButton* r : {rdEntradas, rdDevolucoesCliente, rdTransfEntradas})
        le->addWidget(r);
    raiz->addWidget(rdEntrada);

    rdSaida = new QGroupBox(QStringLiteral("Opções da Importação de Saída"));
    rdSaida->setObjectName(QStringLiteral("rdSaida"));
    auto* ls = new QVBoxLayout(rdSaida);
    rdDevolucoesFornecedor = opcaoImportacao(QStringLiteral("Devoluções Empresa Fornecedor"), "rdDevolucoesFornecedor");
    rdTransfSaidas = opcaoImportacao(QStringLiteral("Transferências Saídas"), "rdTransfSaidas");
    rdPerdas = opcaoImportacao(QStringLiteral("Perdas, Avarias ou Doações"), "rdPerdas");
    for (QRadioButton* r : {rdDevolucoesFornecedor, rdTransfSaidas, rdPerdas})
        ls->addWidget(r);
    raiz->addWidget(rdSaida);

    // Goods receipt.
    pnlEntrada = painelImportacao(QStringLiteral("Importar entrada de mercadoria"), "pnlEntrada");
    {
        auto* l = new QHBoxLayout(pnlEntrada);
        txtnumero = numeroImportacao("txtnumero");
        lblFor = new QLabel;
        lblFor->setObjectName(QStringLiteral("lblFor"));
        btConfirmar = botaoImportacao(QStringLiteral("&Confirmar"), "btConfirmar");
        btCancelar = botaoImportacao(QStringLiteral("&Cancelar"), "btCancelar");
        btVer = botaoImportacao(QStringLiteral("&Ver Entradas"), "btVer");
        l->addWidget(new QLabel(QStringLiteral("Entrada Nr.:")));
        l->addWidget(txtnumero);
        l->addWidget(lblFor, 1);
        l->addWidget(btConfirmar);
        l->addWidget(btCancelar);
        l->addWidget(btVer);
    }
    raiz->addWidget(pnlEntrada);

    // Customer return.
    pnlDev = painelImportacao(QStringLiteral("Importar devolução - Cliente>Empresa"), "pnlDev");
    {
        auto* l = new QHBoxLayout(pnlDev);
        txtNumeroDevolucao = numeroImportacao("txtNumeroDevolucao");
        btConfirmaDev = botaoImportacao(QStringLiteral("&Confirmar"), "btConfirmaDev");
        btCancelaDev = botaoImportacao(QStringLiteral("&Cancelar"), "btCancelaDev");
        l->addWidget(new QLabel(QStringLiteral("Número :")));
        l->addWidget(txtNumeroDevolucao);
        l->addWidget(new QLabel(QStringLiteral("OBS: Somente serão importadas\r\nnotas devoluções finalizadas.")));
        l->addWidget(btConfirmaDev);
        l->addWidget(btCancelaDev);
    }
    raiz->addWidget(pnlDev);

    // Transfer.
    pnlTransf = painelImportacao(QStringLiteral("Importar Transferência"), "pnlTransf");
    {
        auto* l = new QHBoxLayout(pnlTransf);
        txttransf = numeroImportacao("txttransf");
        btConfirmaTransf = botaoImportacao(QStringLiteral("&Confirmar"), "btConfirmaTransf");
        btCancelaTrnasf = botaoImportacao(QStringLiteral("&Cancelar"), "btCancelaTrnasf");
        btVerTransf = botaoImportacao(QStringLiteral("&Ver Transf"), "btVerTransf");
        l->addWidget(new QLabel(QStringLiteral("Transferência Nr.:")));
        l->addWidget(txttransf);
        l->addWidget(btConfirmaTransf);
        l->addWidget(btCancelaTrnasf);
        l->addWidget(btVerTransf);
    }
    raiz->addWidget(pnlTransf);

    // Return to a supplier.
    pnlDevFor = painelImportacao(QStringLiteral("Importar devolução - Empresa>Fornecedor"), "pnlDevFor");
    {
        auto* l = new QHBoxLayout(pnlDevFor);
        txtDevNumero = numeroImportacao("txtDevNumero");
        BitBtn2 = botaoImportacao(QStringLiteral("&Confirmar"), "BitBtn2");
        BitBtn1 = botaoImportacao(QStringLiteral("&Cancelar"), "BitBtn1");
        l->addWidget(new QLabel(QStringLiteral("Devolução Nr.:")));
        l->addWidget(txtDevNumero);
        l->addWidget(BitBtn2);
        l->addWidget(BitBtn1);
    }
    raiz->addWidget(pnlDevFor);

    // Loss note.
    pnlPerda = painelImportacao(QStringLiteral("Importar perda ou avaria de mercadoria"), "pnlPerda");
    {
        auto* l = new QHBoxLayout(pnlPerda);
        txtPerdaNumero = numeroImportacao("txtPerdaNumero");
        BitBtn4 = botaoImportacao(QStringLiteral("&Confirmar"), "BitBtn4");
        BitBtn3 = botaoImportacao(QStringLiteral("&Cancelar"), "BitBtn3");
        l->addWidget(new QLabel(QStringLiteral("Número:")));
        l->addWidget(txtPerdaNumero);
        l->addWidget(BitBtn4);
        l->addWidget(BitBtn3);
    }
    raiz->addWidget(pnlPerda);

    btSair = botaoImportacao(QStringLiteral("&Sair"), "btSair");
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btSair);
    raiz->addLayout(rodape);

    // The position in this array is the `item` that rdEntradaClick switches on: 0 receipt, 1
    // customer return, 2 transfer. Reordering one without the other would open the wrong panel.
    const QRadioButton* entradas[] = {rdEntradas, rdDevolucoesCliente, rdTransfEntradas};
    for (int i = 0; i < 3; ++i)
        connect(entradas[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of choice emits toggled twice, once for the button switched off and once
            // for the one switched on; only the latter may open a panel.
            if (on)
                rdEntradaClick(i);
        });
    // Same pairing with rdSaidaClick: 0 supplier return, 1 transfer, 2 loss.
    const QRadioButton* saidas[] = {rdDevolucoesFornecedor, rdTransfSaidas, rdPerdas};
    for (int i = 0; i < 3; ++i)
        connect(saidas[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                rdSaidaClick(i);
        });

    // The listed buttons are those that leave the field without asking for a look-up: exit, cancel
    // and view. The confirm buttons are absent on purpose of the flow, as their click comes after
    // the look-up. The customer return number has no look-up here; btConfirmaDevClick checks it
    // instead.
    aoSair(txtnumero, {btSair, btCancelar, btVer}, &T_frmImportarItemNF::txtnumeroExit);
    aoSair(txttransf, {btSair, btCancelaTrnasf, btVerTransf}, &T_frmImportarItemNF::txttransfExit);
    aoSair(txtDevNumero, {btSair, BitBtn1}, &T_frmImportarItemNF::txtDevNumeroExit);
    aoSair(txtPerdaNumero, {btSair, BitBtn3}, &T_frmImportarItemNF::txtPerdaNumeroExit);

    connect(btConfirmar, &QPushButton::clicked, this, &T_frmImportarItemNF::btConfirmarClick);
    connect(btConfirmaDev, &QPushButton::clicked, this, &T_frmImportarItemNF::btConfirmaDevClick);
    connect(btConfirmaTransf, &QPushButton::clicked, this, &T_frmImportarItemNF::btConfirmaTransfClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmImportarItemNF::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &T_frmImportarItemNF::BitBtn4Click);
    connect(btVer, &QPushButton::clicked, this, &T_frmImportarItemNF::btVerClick);
    connect(btVerTransf, &QPushButton::clicked, this, &T_frmImportarItemNF::btVerTransfClick);
    // The transfers window is an optional callable, tested once here, so it has to be registered
    // before this window is built for the button to be enabled.
    btVerTransf->setEnabled(bool(notas::telasExternas().transferenciasFinalizadas));
    // Cancel closes just its own panel; the window stays open and the typed number stays in the
    // hidden field.
    const std::pair<QPushButton*, QGroupBox*> cancelar[] = {{btCancelar, pnlEntrada},
                                                            {btCancelaDev, pnlDev},
                                                            {btCancelaTrnasf, pnlTransf},
                                                            {BitBtn1, pnlDevFor},
                                                            {BitBtn3, pnlPerda}};
    for (const auto& [b, p] : cancelar)
        connect(b, &QPushButton::clicked, p, &QWidget::hide);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmImportarItemNF::primeiraExibicao()
{
    FormShow();
}

// Any `tipo` other than "E" shows the exit side. The focus goes to the first option of the visible
// group without checking it, so no panel opens until the operator chooses.
void T_frmImportarItemNF::FormShow()
{
    const bool entrada = tipo == QLatin1String("E");
    rdEntrada->setVisible(entrada);
    rdSaida->setVisible(!entrada);
    (entrada ? rdEntradas : rdDevolucoesFornecedor)->setFocus();
}

// Accept and reject both end here, so the reminder about the tax codes also appears when the
// window is closed without an import. `fechando_` limits it to one showing.
void T_frmImportarItemNF::done(int r)
{
    if (!fechando_) {
        // Must be set before the message box opens: the box takes the focus from a number field,
        // and aoSair would otherwise start a look-up while the window is closing.
        fechando_ = true;
        aviso(QStringLiteral("Após importação veja os CST e aliquotas tributárias dos itens !"));
    }
    ui::Form::done(r);
}

// Besides showing the text, leaves it in `mensagem`, where the last notice can still be read after
// the box has closed.
void T_frmImportarItemNF::aviso(const QString& t, QChar tipoMsg)
{
    mensagem = t;
    T_frmMensagens::Mensagem(t, tipoMsg, {mbOk});
}

void T_frmImportarItemNF::aoSair(QLineEdit* campo, std::initializer_list<QWidget*> semConsulta,
                                 void (T_frmImportarItemNF::*consulta)())
{
    // Copied because the filter below runs long after this call, when the storage behind the
    // initializer list is gone.
    QList<QWidget*> lista(semConsulta);
    // A number not found is told, and a click on Confirmar that left the box still goes on (the import
    // says what it finds).
    new ui::SaidaComClique(campo, [this, lista, consulta] {
        // The focus has already moved when this runs, so focusWidget names the control that
        // received it. A click on "&Cancelar" therefore skips the query, while a Tab to
        // "&Confirmar" runs it.
        if (!fechando_ && !lista.contains(QApplication::focusWidget()))
            (this->*consulta)();
        return true;
    });
}

void T_frmImportarItemNF::falhaConsulta(const QString& texto, QLineEdit* campo, QChar tipoMsg)
{
    aviso(texto, tipoMsg);
    campo->setFocus();
    campo->selectAll();
    // The box deselects its text when its own focus-out ends, after this check, and the message box
    // gives the focus back when it closes: the focus and the selection are set again once that is done.
    QTimer::singleShot(0, campo, [campo] {
        // The panel may have been hidden between the request and the timer, and a hidden field
        // should not claim the focus. Passing `campo` as the timer's context also drops the call
        // if the field is destroyed first.
        if (!campo->isVisible())
            return;
        campo->setFocus();
        campo->selectAll();
    });
}

// Keeps at most one panel visible. The others are hidden first, so the window does not have to
// make room for two at once.
void T_frmImportarItemNF::mostrarPainel(QGroupBox* p)
{
    for (QGroupBox* g : {pnlEntrada, pnlDev, pnlTransf, pnlDevFor, pnlPerda})
        if (g != p)
            g->setVisible(false);
    p->setVisible(true);
}

void T_frmImportarItemNF::rdEntradaClick(int item)
{
    switch (item) {
    case 0:
        mostrarPainel(pnlEntrada);
        txtnumero->setFocus();
        break;
    case 1:
        // The CFOP typed on the invoice is handed to the customer return import through
        // opcoesDaNota, so it is demanded before a number can be typed. Blank text closes the
        // window, which takes the operator back to the invoice to fill it in.
        if (nota_->cbocfop->text().trimmed().isEmpty()) {
            aviso(QStringLiteral("Para devoluções é necessário escolher o CFOP primeiro."));
            reject();
            return;
        }
        mostrarPainel(pnlDev);
        txtNumeroDevolucao->setFocus();
        break;
    case 2:
        // One transfer panel serves both directions, so the title is set at each opening;
        // rdSaidaClick does the same with the exit wording.
        pnlTransf->setTitle(QStringLiteral("Importar entrada por transferência"));
        mostrarPainel(pnlTransf);
        txttransf->setFocus();
        break;
    }
}

// Counterpart of rdEntradaClick for the exit group. An `item` outside 0 to 2 changes nothing.
void T_frmImportarItemNF::rdSaidaClick(int item)
{
    switch (item) {
    case 0:
        mostrarPainel(pnlDevFor);
        txtDevNumero->setFocus();
        break;
    case 1:
        pnlTransf->setTitle(QStringLiteral("Importar saída por transferência"));
        mostrarPainel(pnlTransf);
        txttransf->setFocus();
        break;
    case 2:
        mostrarPainel(pnlPerda);
        txtPerdaNumero->setFocus();
        break;
    }
}

void T_frmImportarItemNF::txtnumeroExit()
{
    const qint64 n = numeroDe(txtnumero);
    // An empty box is left in peace: passing through it without typing causes neither a query nor
    // a message.
    if (n == 0)
        return;
    ui::comErroMostrado([&] {
        const auto fornecedor = notas::fornecedorDaEntrada(conexaoImportacao(), sessaoAtual(), n);
        // A receipt that is not found clears the label, so the supplier of a previously typed
        // number does not remain beside the new one.
        lblFor->setText(fornecedor.value_or(QString()));
        if (!fornecedor)
            falhaConsulta(notas::msgEntradaNaoEncontrada, txtnumero);
    });
}

// The direction goes along with the number, true for the entry side, so the same panel searches
// according to the side the window was opened for.
void T_frmImportarItemNF::txttransfExit()
{
    ui::comErroMostrado([&] {
        if (!notas::transferenciaDaFilial(conexaoImportacao(), sessaoAtual(), numeroDe(txttransf),
                                          tipo == QLatin1String("E")))
            falhaConsulta(notas::msgTransferenciaNaoEncontrada, txttransf);
    });
}

void T_frmImportarItemNF::txtDevNumeroExit()
{
    ui::comErroMostrado([&] {
        if (!notas::devolucaoFornecedorDaFilial(conexaoImportacao(), sessaoAtual(), numeroDe(txtDevNumero)))
            falhaConsulta(notas::msgDevolucaoFornecedorNaoEncontrada, txtDevNumero);
    });
}

// Unlike the other look-ups, this one yields a value the import needs: the CFOP of the loss note,
// which BitBtn4Click passes on. Leaving the field must therefore come before the confirm click.
void T_frmImportarItemNF::txtPerdaNumeroExit()
{
    ui::comErroMostrado([&] {
        const auto cfop = notas::cfopDaPerda(conexaoImportacao(), sessaoAtual(), numeroDe(txtPerdaNumero));
        // Replaced on each completed look-up and emptied when the note is not found, so the CFOP
        // of an earlier number is not carried into the next import.
        CFOPPerdas = cfop.value_or(QString());
        if (!cfop)
            falhaConsulta(notas::msgPerdaNaoEncontrada, txtPerdaNumero);
    });
}

// The invoice's direction after an import, locked.
void T_frmImportarItemNF::marcarTipo()
{
    const QString texto = tipo == QLatin1String("E") ? QStringLiteral("0-Entrada") : QStringLiteral("1-Saida");
    const int i = nota_->cboTipo->findText(texto);
    // findText gives -1 when the list lacks the text; the current choice is then left alone
    // instead of being cleared.
    if (i >= 0)
        nota_->cboTipo->setCurrentIndex(i);
    // Called directly so the invoice reacts to its type even when the index was already the right
    // one and the combo box had no change to signal.
    nota_->cboTipoChange();
    nota_->cboTipo->setEnabled(false);
}

namespace {

notas::OpcoesImportacao opcoesDaNota(const T_frmNotaFiscal& n)
{
    notas::OpcoesImportacao o;
    // The code is the first five characters of the field, so the trim has to come first: " 1.202
    // Devolução" gives "1.202", but untrimmed it would give " 1.20".
    o.cfop = n.cbocfop->text().trimmed().left(5);
    o.tributacaoCFOP = n.TributacaoCFOP;
    o.geraIcms = n.chkGeraIcms->isChecked();
    return o;
}

} // namespace

// comErroMostrado returns false when the import threw, after the error was shown. The window then
// stays open with its number, and the invoice's type is not touched.
void T_frmImportarItemNF::btConfirmarClick()
{
    if (!ui::comErroMostrado([&] { notas::importarEntrada(conexaoImportacao(), sessaoAtual(), numeroDe(txtnumero)); }))
        return;
    // A goods receipt is an entry by nature, so `tipo` is fixed here before marcarTipo reads it.
    tipo = QStringLiteral("E");
    marcarTipo();
    accept();
}

void T_frmImportarItemNF::btConfirmaDevClick()
{
    const qint64 n = numeroDe(txtNumeroDevolucao);
    if (n == 0) {
        aviso(notas::msgDigiteDevolucao);
        return;
    }
    // The lambda also returns early, without an exception, when the return does not exist or the
    // operator declines. The result of comErroMostrado cannot tell those cases from success, so
    // this flag is raised only after the import call.
    bool importada = false;
    ui::comErroMostrado([&] {
        Connection& c = conexaoImportacao();
        const notas::SituacaoDevolucao sit = notas::situacaoDevolucao(c, n);
        if (sit == notas::SituacaoDevolucao::NaoExiste) {
            falhaConsulta(notas::msgDevolucaoNaoExiste, txtNumeroDevolucao, u'E');
            return;
        }
        // A return that already has an invoice is not refused: the operator may import it again
        // after answering yes. A no puts the focus back on the number and leaves the invoice as it
        // was.
        if (sit == notas::SituacaoDevolucao::ComNota) {
            mensagem = notas::msgDevolucaoComNota;
            if (!T_frmMensagens::Mensagem(mensagem, u'Q', {mbSim, mbNao})) {
                txtNumeroDevolucao->setFocus();
                return;
            }
        }
        notas::importarDevolucaoCliente(c, sessaoAtual(), n, opcoesDaNota(*nota_));
        importada = true;
    });
    if (!importada)
        return;
    tipo = QStringLiteral("E");
    marcarTipo();
    // The invoice's own fields are filled after the import has succeeded, so a failure leaves no
    // return number behind.
    nota_->nrDevolucao = n;
    // Matches on the first two characters, so an entry whose wording differs after them is still
    // found. With no match, the full text is written into the edit part of the combo box.
    const int i = nota_->cboSituacaoNF->findText(notas::situacaoNFDevolucao.left(2), Qt::MatchStartsWith);
    if (i >= 0)
        nota_->cboSituacaoNF->setCurrentIndex(i);
    else
        nota_->cboSituacaoNF->setEditText(notas::situacaoNFDevolucao);
    accept();
}

// `tipo` is not changed here, since a transfer may go either way; marcarTipo uses the side chosen
// by whoever opened the window.
void T_frmImportarItemNF::btConfirmaTransfClick()
{
    if (!ui::comErroMostrado([&] {
            notas::importarTransferencia(conexaoImportacao(), sessaoAtual(), numeroDe(txttransf), opcoesDaNota(*nota_));
        }))
        return;
    marcarTipo();
    accept();
}

// Confirms the supplier return. It takes no options from the invoice, unlike the transfer and the
// customer return, and relies on `tipo` already naming the exit side.
void T_frmImportarItemNF::BitBtn2Click()
{
    if (!ui::comErroMostrado(
            [&] { notas::importarDevolucaoFornecedor(conexaoImportacao(), sessaoAtual(), numeroDe(txtDevNumero)); }))
        return;
    marcarTipo();
    accept();
}

// Confirms the loss note, using the number in the box together with the CFOP kept by
// txtPerdaNumeroExit.
void T_frmImportarItemNF::BitBtn4Click()
{
    if (!ui::comErroMostrado(
            [&] { notas::importarPerda(conexaoImportacao(), sessaoAtual(), numeroDe(txtPerdaNumero), CFOPPerdas); }))
        return;
    marcarTipo();
    accept();
}

// The receipts window hands nothing back; the operator reads the number there and types it, which
// is why the focus returns to the field.
void T_frmImportarItemNF::btVerClick()
{
    T_FrmLivEnt f(this);
    f.showModal();
    txtnumero->setFocus();
}

void T_frmImportarItemNF::btVerTransfClick()
{
    // Tested again although the constructor disables the button, because this method is public and
    // calling an empty callable would fail.
    if (notas::telasExternas().transferenciasFinalizadas)
        notas::telasExternas().transferenciasFinalizadas(this);
    txttransf->setFocus();
}
