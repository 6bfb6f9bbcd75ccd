// The TEF payment of the payment screen (chama_tef): the transaction sent to the network's manager, the
// response kept in a backup until it is confirmed or undone, the payment registered on the coupon and
// the coupon ended, the manager's receipt printed twice in a linked voucher (the management report after
// a printer stop), then CNF and the sale recorded, or NCN and back to the payment fields. Also the
// manager's check when a card is chosen (VerificaTef) and the dedicated client's (InicializaTefDedicado).

#include "pos/screens/T_PDV3.h"

#include "core/Globals.h"
#include "core/Parametros.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/RetornoECF.h"
#include "fiscal/Servicos.h"
#include "fiscal/tef/FluxoTef.h"
#include "platform/db/DataSet.h"
#include "platform/files/Paths.h"
#include "platform/ui/BloqueioEntrada.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/Cartoes.h"
#include "pos/VendaAtual.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tef = fiscal::tef;

// Creates the panel once and leaves it hidden. The methods below use PnlTEF and its three labels
// without testing for null, so this must have run before any of them. The labels start empty:
// chama_tef and the painel callback of operadorTef write them.
void T_PDV3::criarPainelTef()
{
    PnlTEF = new QWidget(this);
    PnlTEF->setObjectName(QStringLiteral("PnlTEF"));
    auto* l = new QVBoxLayout(PnlTEF);
    lblTitulo = new QLabel(PnlTEF);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblMensagem = new QLabel(PnlTEF);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMsg = new QLabel(PnlTEF);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    Btsair = new QPushButton(QStringLiteral("&Sair"), PnlTEF);
    Btsair->setObjectName(QStringLiteral("Btsair"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblTitulo, lblMensagem, lblMsg, Btsair})
        l->addWidget(w);
    connect(Btsair, &QPushButton::clicked, this, [this] { BtsairClick(); });
    PnlTEF->hide();
}

bool T_PDV3::comTef() const
{
    // The one test of the terminal's "Usar TEF": only "S" takes the TEF road; blank (a new terminal),
    // "N" or anything else sends each payment straight to the printer.
    return parametrosAtuais().ecf.texto(QStringLiteral("tef")) == QLatin1String("S");
}

// Same exact comparison as comTef, on its own parameter: blank or a lowercase "s" counts as no.
bool T_PDV3::tefDedicado() const
{
    return parametrosAtuais().ecf.texto(QStringLiteral("tefdedicado")) == QLatin1String("S");
}

// Packs this screen's dialogs, panel and input block into callbacks, so the functions of
// fiscal::tef can speak to the operator without knowing the form. The painel and mostrarPainel
// callbacks hold this pointer, so the returned object must not outlive the screen.
tef::Operador T_PDV3::operadorTef()
{
    tef::Operador op;
    op.mensagem = [](const QString& texto, QChar tipo) { T_frmMensagens::Mensagem(texto, tipo, {mbOk}); };
    // True means the operator answered Sim; falhaImpressoraTef relies on that to choose between
    // printing again and undoing.
    op.pergunta = [](const QString& texto) {
        return T_frmMensagens::Mensagem(texto, QLatin1Char('Q'), {mbSim, mbNao});
    };
    op.painel = [this](const QString& titulo, const QString& texto, const QString& linha) {
        lblTitulo->setText(titulo);
        lblMensagem->setText(texto);
        lblMsg->setText(linha);
    };
    op.mostrarPainel = [this](bool v) { PnlTEF->setVisible(v); };
    op.bloquearEntrada = [](bool b) { ui::bloquearEntrada(b); };
    op.processar = [] { QCoreApplication::processEvents(); };
    return op;
}

// Reached while chama_tef is in its wait loop, through processEvents. The flag ends that loop, and
// at the end of chama_tef it also keeps the response and the backup from being deleted.
void T_PDV3::BtsairClick()
{
    // While a response is awaited the operator may give it up: a late response is undone later.
    desistirTef_ = true;
    PnlTEF->hide();
    lerPagamentos();
    cartao->setText(pos::restoParaForma(pagamento, pos::FormaPagamento::Cartao).format(u"##0.00"));
    cartao->setFocus();
}

// Clears what an interrupted payment left on the network chosen in redecartao. It does so only if
// the manager answers and a response is there; otherwise the files stay and tef::haPendencia in
// chama_tef is asked again.
void T_PDV3::VerificaTef()
{
    if (!comTef())
        return;
    const tef::Operador op = operadorTef();
    TEF1->Rede = redecartao;
    // A backup of an interrupted payment goes back to the manager's response folder to be undone.
    tef::copiarSemSobrescrever(paths::resolve(TEF1->redeAtual().backup), paths::resolve(TEF1->redeAtual().resposta));
    tef::garantirGerenciador(*TEF1, op);
    if (TEF1->CheckGerenciador() && TEF1->TemResposta()) {
        QString erro;
        tef::desfazerResposta(*TEF1, &erro);
        if (!erro.isEmpty())
            op.mensagem(erro, QLatin1Char('E'));
        // The NCN goes out before the response and the backup are deleted. If the program stops in
        // between, the backup is still there and the next call starts the undoing again.
        TEF1->NaoConfirmacao();
        op.mensagem(QStringLiteral("CANCELADA A TRANSAÇÃO:\r\r") + QStringLiteral("\r") + QStringLiteral("\r") +
                        QStringLiteral("PRESSIONE A TECLA [ENTER] PARA FINALIZAR..."),
                    QLatin1Char('I'));
        TEF1->ApagaResposta();
        tef::apagarBackup(*TEF1);
    }
}

// Does for the dedicated client what VerificaTef does for the manager, with a local object instead
// of TEF1. It has three ends: the client does not answer and the payment fields come back; a
// leftover response is dealt with and the method returns without the OK message; or nothing is
// pending and the OK message is shown.
void T_PDV3::InicializaTefDedicado()
{
    tef::T_TefDedicado dedicado;
    const tef::Operador op = operadorTef();
    if (!dedicado.CheckGerenciador()) {
        op.mensagem(QStringLiteral("Erro de Comunicação – Client SiTef. Favor Ativa-ló ...! ") + QString::number(c),
                    QLatin1Char('E'));
        Plnpag->setEnabled(true);
        pnlCA->hide();
        cartao->setFocus();
        return;
    }
    tef::copiarSemSobrescrever(paths::resolve(dedicado.redeAtual().backup),
                               paths::resolve(dedicado.redeAtual().resposta));
    if (dedicado.TemResposta()) {
        QString erro;
        const QString status = tef::desfazerResposta(dedicado, &erro);
        // With status "FF" no error is shown and no NCN is sent. The response and its backup are
        // deleted in either case, so the same leftover is not found at the next start.
        if (status != QLatin1String("FF")) {
            if (!erro.isEmpty())
                op.mensagem(erro, QLatin1Char('E'));
            dedicado.NaoConfirmacao();
            op.mensagem(QStringLiteral("Transação não efetuada. Favor reter o cupom ."), QLatin1Char('I'));
        }
        dedicado.ApagaResposta();
        tef::apagarBackup(dedicado);
        return;
    }
    op.mensagem(QStringLiteral("INICIALIZAÇÃO DEDICADO OK !"), QLatin1Char('I'));
}

// A receipt line the printer did not take: the panel hidden (except at question 3), input released,
// the manager made to answer, and the question. Sim: the receipt is printed again through the
// management report (retry); Não: the transaction is undone when the manager answers (c := 0).
bool T_PDV3::falhaImpressoraTef(int pergunta, bool& retry)
{
    const tef::Operador op = operadorTef();
    EstadoECF = false;
    if (pergunta != 3)
        PnlTEF->hide();
    ui::bloquearEntrada(false);
    tef::garantirGerenciador(*TEF1, op);
    // The number of exclamation marks tells which printing stage stopped: question 3, the second
    // copy in the voucher, reads "Tentar novamente !!!?".
    const QString texto = QStringLiteral("Impressora não responde. Tentar novamente ") +
                          QString(pergunta, QLatin1Char('!')) + QStringLiteral("?");
    if (op.pergunta(texto)) {
        ui::bloquearEntrada(true);
        PnlTEF->show();
        QCoreApplication::processEvents();
        tef::esperar(100);
        tef::esperar(100);
        retry = true;
    } else {
        tef::garantirGerenciador(*TEF1, op);
        if (TEF1->CheckGerenciador())
            c = 0;
    }
    // The result is false for both answers, because the line was not printed either way. The
    // operator's decision travels in retry and in c, which the caller has to test.
    return false;
}

// Prints the receipt once from its first line and asks the printer's status after each line; an
// empty status text means the line was taken. The first failure stops the copy, and a retry starts
// from the top, not from the failed line. It can set retry but never clears it, so the caller must
// start it at false. A receipt without lines returns true.
bool T_PDV3::imprimirLinhasTef(int pergunta, bool gerencial, bool& retry)
{
    const fiscal::Impressora imp = fiscal::impressora();
    const QString fim = quebralinhaimpTEF ? QStringLiteral("\r\n") : QStringLiteral("\r");
    for (const QString& linha : TEF1->MAT_CUPOM) {
        if (gerencial)
            ImprimirRelatorioGerencial(imp, linha + fim, QStringLiteral("Imprimir"));
        else
            ImprimirComprovanteVinculado(imp, QStringLiteral("Imprimir"), QString(), Currency(), linha + fim);
        EstadoECF = StatusECF(imp).texto.isEmpty();
        if (!EstadoECF)
            return falhaImpressoraTef(pergunta, retry);
    }
    return true;
}

// Three values steer the whole method. stCartao "0" means approved with a receipt to print; c goes
// to 1 once the payment is registered and back to 0 when the operator refuses to retry printing;
// desistirTef_ says the wait was given up. At the end c decides between finalizar and a return to
// the payment fields.
void T_PDV3::chama_tef()
{
    // Must come before valor is taken, because it refreshes pagamento from the fields. With tTRA 1
    // the transaction is for the cheque amount, otherwise for the card amount.
    lerPagamentos();
    const Currency valor = tTRA == 1 ? pagamento.cheque : pagamento.cartao;
    TEF1->Rede = redecartao;
    stCartao.clear();
    c = 0;
    desistirTef_ = false;
    const tef::Operador op = operadorTef();
    const fiscal::Impressora imp = fiscal::impressora();
    const pos::FormaPagamento formaDoCartao =
        tipocartao == QLatin1String("TI") ? pos::FormaPagamento::Ticket : pos::FormaPagamento::Cartao;
    ui::BloqueioEntrada entrada;
    // Input stays free during the wait so that Btsair can be clicked; it is blocked only when an
    // approved receipt is about to be printed.
    entrada.liberar();

    // No new payment while a transaction of the network waits to be undone.
    if (tef::haPendencia(*TEF1)) {
        VerificaTef();
        // Asked a second time because VerificaTef leaves the files alone when the manager does not
        // answer. The payment is then refused and the amount due is offered in cash.
        if (tef::haPendencia(*TEF1)) {
            op.mensagem(QStringLiteral("Existe uma transação TEF pendente nesta rede. Tente novamente."),
                        QLatin1Char('E'));
            cartao->setText(QStringLiteral("0.00"));
            dinheiro->setText(valorDevido().format(u"##0.00"));
            dinheiro->setFocus();
            return;
        }
    }
    // Only for network 4 are the product code and quantity refreshed before the request. They come
    // from the last item of this terminal's sale, the row with the highest nrcontrole, not from
    // the whole sale.
    if (TEF1->Rede == 4) {
        const DataSet item = pos::conexaoVendas().select(
            QStringLiteral("select codigobarras, quantidade from vendas where id=:ip order by nrcontrole desc limit 1"),
            {{QStringLiteral("ip"), glb_ip}});
        if (!item.isEmpty()) {
            petrocardProd = item.field(0, QStringLiteral("codigobarras")).asString();
            petrocardQtd = item.field(0, QStringLiteral("quantidade")).asCurrency();
        }
    }

    QString erroResposta;
    if (!TEF1->TEF(tTRA, petrocardProd, petrocardQtd, valor)) {
        op.mensagem(QStringLiteral("TEF não está ativo"), QLatin1Char('I'));
    } else {
        // Kept to recognise the answer to this very request, since a response left by another one
        // can turn up in the same place.
        const QString id = TEF1->linhaIdentificacao();
        QCoreApplication::processEvents();
        TEF1->Mostra(1);
        lblTitulo->setText(QStringLiteral("MENSAGEM TEF"));
        lblMensagem->setText(QStringLiteral("AGUARDE A RESPOSTA DO GERENCIADOR..."));
        PnlTEF->show();
        // The wait has no time limit. It ends when a response is read, when one does not convert,
        // or when BtsairClick sets the flag.
        while (!desistirTef_) {
            if (TEF1->TemResposta()) {
                // A response of another request is deleted and the wait goes on.
                if (TEF1->linhaIdentificacaoResposta() != id) {
                    QFile::remove(paths::resolve(TEF1->redeAtual().resposta));
                    tef::esperar(100);
                    continue;
                }
                // The response is not read until its backup is on disk, so a payment interrupted
                // from here on can still be undone. A failed copy is accepted when a backup is
                // already there; otherwise the copy is tried again after a pause.
                if (!tef::guardarBackup(*TEF1) && !QFile::exists(paths::resolve(TEF1->redeAtual().backup))) {
                    tef::esperar(100);
                    continue;
                }
                try {
                    stCartao = TEF1->LeCampos();
                } catch (const tef::ErroRespostaTef& e) {
                    // This error ends the wait and is reported below. Any other standard exception
                    // only causes a pause and another reading of the same response.
                    erroResposta = e.texto;
                } catch (const std::exception&) {
                    tef::esperar(100);
                    continue;
                }
                break;
            }
            QCoreApplication::processEvents();
        }
    }
    if (!erroResposta.isEmpty()) {
        // A response that does not convert is reported once and undone.
        op.mensagem(erroResposta, QLatin1Char('E'));
        // Emptying stCartao keeps the printing branch below from running, so nothing is registered
        // and c stays 0.
        stCartao.clear();
        TEF1->NaoConfirmacao();
    }

    QCoreApplication::processEvents();
    raise();
    if (erroResposta.isEmpty() && !desistirTef_ && !TEF1->Mensagem_Tef.isEmpty()) {
        TEF1->Mostra(0);
        lblMsg->setText(TEF1->Mensagem_Tef);
        // A refusal, or an answer with nothing to print, is shown in a dialog that waits for the
        // operator. An approval with receipt lines keeps its message on the panel while the
        // printer works.
        if (stCartao != QLatin1String("0") || TEF1->Linhas_Tef == 0) {
            op.mensagem(TEF1->Mensagem_Tef + QStringLiteral("\r") +
                            QStringLiteral("Pressione a tecla [Enter] para continua... ."),
                        QLatin1Char('I'));
            PnlTEF->hide();
            const bool aprovado = stCartao == QLatin1String("0");
            // The approval is saved in aprovado first, since the emptied stCartao is what makes
            // the receipt branch below be skipped.
            stCartao.clear();
            if (aprovado && TEF1->Mensagem_Tef.startsWith(QLatin1String("AUT"))) {
                // Approved without receipt lines: the coupon ends and the sale is recorded.
                if (tTRA == 1)
                    registrarPagamento(pos::FormaPagamento::Cheque, QStringLiteral("Cheque"), valorCampo(cheque));
                else
                    registrarPagamento(formaDoCartao, descPgtCartao, TEF1->Valor_Tef);
                c = 1;
                fiscal::mostrar(TerminarFechamentoCupom(imp, rodapeCupom()));
                // CNF goes out only after the coupon has ended, and the files are deleted only
                // after CNF. Turning this order round would leave a stopped sale with no backup to
                // undo it from.
                TEF1->Confirmacao();
                TEF1->ApagaResposta();
                tef::apagarBackup(*TEF1);
                finalizar();
                return;
            }
        } else {
            lblTitulo->setText(QStringLiteral("MENSAGEM TEF"));
            entrada.bloquear();
            lblMensagem->setText(QStringLiteral("AGUARDE A IMPRESSÃO DO CUPOM..."));
            PnlTEF->show();
            PnlTEF->raise();
        }
        QCoreApplication::processEvents();
        tef::esperar(1000);
    }

    bool confirmado = false;
    if (stCartao == QLatin1String("0")) {
        QCoreApplication::processEvents();
        tef::esperar(1000);
        if (tTRA == 1)
            registrarPagamento(pos::FormaPagamento::Cheque, QStringLiteral("Cheque"), valorCampo(cheque));
        else
            registrarPagamento(formaDoCartao, descPgtCartao, TEF1->Valor_Tef);
        // From here the payment is on the coupon. A printer failure answered with Não puts c back
        // to 0, which every later printing step tests before it goes on.
        c = 1;
        fiscal::mostrar(TerminarFechamentoCupom(imp, rodapeCupom()));
        bool retry = false;
        tef::esperar(1000);
        QCoreApplication::processEvents();
        // The voucher is linked to a payment, so it is opened with the same form name and value
        // that were just registered.
        if (tTRA == 1)
            ImprimirComprovanteVinculado(imp, QStringLiteral("Abrir"), QStringLiteral("Cheque"), valorCampo(cheque));
        else
            ImprimirComprovanteVinculado(imp, QStringLiteral("Abrir"), descPgtCartao, TEF1->Valor_Tef);
        tef::esperar(500);
        const QString fim = quebralinhaimpTEF ? QStringLiteral("\r\n") : QStringLiteral("\r");
        imprimirLinhasTef(1, false, retry);
        if (c == 1 && !retry) {
            // Eight line ends feed the paper between the two copies. Each is checked like a
            // receipt line, and a failure here asks question 2.
            for (int i = 0; i < 8 && c == 1 && !retry; ++i) {
                ImprimirComprovanteVinculado(imp, QStringLiteral("Imprimir"), QString(), Currency(), fim);
                EstadoECF = StatusECF(imp).texto.isEmpty();
                if (!EstadoECF)
                    falhaImpressoraTef(2, retry);
            }
        }
        if (c == 1 && !retry) {
            // The pauses give the operator time to tear off the first copy before the second is
            // printed; then the manager's message returns to the panel.
            lblMsg->setText(QStringLiteral("RETIRE A VIA CLIENTE"));
            QCoreApplication::processEvents();
            tef::esperar(2000);
            QCoreApplication::processEvents();
            tef::esperar(1000);
            lblMsg->setText(TEF1->Mensagem_Tef);
            QCoreApplication::processEvents();
            tef::esperar(500);
        }
        // The second copy is left out for network 4 and when the response brought no lines.
        if (c == 1 && !retry && TEF1->Rede != 4 && TEF1->Linhas_Tef > 0)
            imprimirLinhasTef(3, false, retry);
        if (c == 1 && retry) {
            // The voucher could not be finished: the receipt goes again through the management report.
            ImprimirComprovanteVinculado(imp, QStringLiteral("Fechar"));
            // Each round prints both copies afresh. If question 4 is answered Sim, retry becomes
            // true, the second copy is skipped, the report is closed and a new round begins.
            // Answered Não, retry stays false and the loop ends, with c at 0 if the manager
            // answered.
            do {
                retry = false;
                c = 1;
                ImprimirRelatorioGerencial(imp, QString(), QStringLiteral("Abrir"));
                if (imprimirLinhasTef(4, true, retry) && c == 1 && !retry) {
                    for (int i = 0; i < 5; ++i)
                        ImprimirRelatorioGerencial(imp, fim, QStringLiteral("Imprimir"));
                    imprimirLinhasTef(5, true, retry);
                }
                ImprimirRelatorioGerencial(imp, QString(), QStringLiteral("Fechar"));
                if (retry)
                    ImprimirComprovanteVinculado(imp, QStringLiteral("Fechar"));
            } while (retry);
        }
        if (c == 1)
            ImprimirComprovanteVinculado(imp, QStringLiteral("Fechar"));
        if (c == 1) {
            if (TEF1->CheckGerenciador()) {
                TEF1->Confirmacao();
                confirmado = true;
            }
            QCoreApplication::processEvents();
            tef::esperar(500);
            PnlTEF->hide();
        } else {
            dinheiro->setEnabled(true);
            // The operator is told which transaction to regard as cancelled, by document, network
            // and value, before the NCN is sent.
            op.mensagem(QStringLiteral("ÚLTIMA TRANSAÇÃO TEF CANCELADA !\rDoc.:") + TEF1->NSU_Tef +
                            QStringLiteral("\r") + QStringLiteral("Rede: ") + TEF1->Rede_Tef + QStringLiteral("\r") +
                            QStringLiteral("Valor: R$ ") + TEF1->Valor_Tef.format(u"#,###,##0.00"),
                        QLatin1Char('I'));
            TEF1->NaoConfirmacao();
        }
    }

    // The end: the manager must answer; a payment registered and printed is confirmed after a restart.
    entrada.liberar();
    confirmaTrn = 0;
    tef::esperar(2000);
    // The screen does not go on until the manager answers; each failed check shows the message
    // again. confirmaTrn remembers that it was found stopped at least once.
    while (!TEF1->CheckGerenciador()) {
        op.mensagem(tef::mensagemGerenciadorInativo(), QLatin1Char('I'));
        TEF1->AutoGP = 1;
        confirmaTrn = 1;
    }
    // confirmado prevents a second CNF. If CNF went out after printing and the manager stopped
    // during the pause, confirmaTrn is 1 but nothing more is sent; if the check after printing
    // failed too, CNF goes out now.
    if (confirmaTrn == 1 && c == 1 && !confirmado)
        TEF1->Confirmacao();
    // After the operator gave up, the files are kept, so that a late response is found and undone
    // before the next payment.
    if (!desistirTef_) {
        TEF1->ApagaResposta();
        tef::apagarBackup(*TEF1);
    }
    if (c == 1) {
        // The receipt lines are handed over before finalizar, and the return skips the reset
        // below, which is for payments that did not go through.
        linhasTefVenda = TEF1->MAT_CUPOM;
        finalizar();
        return;
    }
    PnlTEF->hide();
    cartao->setText(QStringLiteral("0.00"));
    cheque->setText(QStringLiteral("0.00"));
    // The card lines of this terminal are removed from the sales database along with the zeroed
    // fields, so the amount due can be paid in another form.
    pos::apagarLinhasCartao(pos::conexaoVendas(), glb_ip, false);
    dinheiro->setText(valorDevido().format(u"##0.00"));
    dinheiro->selectAll();
    Plnpag->setEnabled(true);
    campoAtual_ = nullptr;
    dinheiro->setFocus();
}
