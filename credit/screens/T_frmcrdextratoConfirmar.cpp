// The statement's "OK" of the receipt view: the receipt checked once more, confirmed and recorded in
// one transaction (credit/Recebimento.h: the document, its lines, the settlement, a return used as
// payment, the customer's pre-receipts when the operator agrees), then the print questions.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "credit/PagamentosExtrato.h"
#include "credit/Recebimento.h"
#include "credit/screens/ExtratoCampos.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "platform/db/Connection.h"
#include "platform/ui/BloqueioEntrada.h"
#include "platform/ui/ErroAplicacao.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace ec = extrato_campos;

// Takes the receipt from checking to recording, and may need several presses. A boleto first opens
// its panel and waits for another press, and once the receipt is recorded a press only closes the
// window. The lines are read back from the database before and after the operator's confirmation.
void T_frmcrdextrato::BitConfirmarClick()
{
    TxtDesc1->setEnabled(false);
    txtDesc2->setEnabled(false);
    // Reached when the window stayed open after recording, as when the receipt did not print.
    // Returning here keeps the same payment from being recorded twice.
    if (RecebimentoEfetuado) {
        Descontant = Currency();
        close();
        return;
    }
    if (!TxtDesc2Exit())
        return;
    // Applies only when interest is due: interest of 5.00 with a discount of 6.00 is refused. The
    // two fields are unlocked again so the discount can be corrected.
    if (Juros > Currency() && ec::valorDe(txtDesc2) > Juros) {
        ec::aviso(QStringLiteral("Desconto não pode ser superior aos juros. Dispense juros !"));
        TxtDesc1->setEnabled(true);
        txtDesc2->setEnabled(true);
        txtDesc2->setFocus();
        return;
    }
    txtvlrTotal->setText(ec::v2(ec::valorDe(txtvlrTotal)));
    txtVlrPagar->setText(ec::v2(ec::valorDe(txtVlrPagar)));
    const QString tipo = tipoPagamento();
    // No amount entered: the whole total in the chosen type.
    if (soma4().isZero()) {
        TxtVlrDi->setText(txtvlrTotal->text());
        gravarLinhaTipo(tipo, ec::valorDe(txtvlrTotal));
    }
    const Currency soma = soma4();
    // Card and cheque interest come on top of the total: 100.00 with 2.00 and 3.00 expects 105.00
    // in payments. A difference in either direction stops the receipt, except for type BL.
    const Currency esperado = ec::valorDe(txtvlrTotal) + ec::valorDe(AcrescJurosCA) + acresjurosch;
    if (!soma.isZero() && soma != esperado && tipo != QLatin1String("BL")) {
        ec::aviso(QStringLiteral("Valores de pagamento menor que o total à quitar !"), 'E');
        return;
    }
    recarregarLinhas();
    if (linhas_.isEmpty()) {
        ec::aviso(QStringLiteral("Sem autenticação! Tente novamente !"), 'E');
        BitCancelarClick();
        return;
    }
    // The first press for a boleto only opens its panel, with the interest proposed. With the
    // panel visible the next press goes past this point.
    if (tipo == QLatin1String("BL") && !PnlBoleto->isVisible()) {
        BitConfirmar->setEnabled(false);
        txtjurosbl->setText(ec::v2(Juros));
        abrirPainel(PnlBoleto, txtjurosbl);
        txtjurosbl->selectAll();
        return;
    }
    if (ec::valorDe(txtvlrTotal) < Currency()) {
        ec::aviso(QStringLiteral("Valor de Recebimento não pode ser negativo"), 'E');
        return;
    }
    // Disabled while the question is open and while recording, so a second click cannot start
    // another receipt. The paths that let the operator try again enable it.
    BitConfirmar->setEnabled(false);
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma quitação ?"), QLatin1Char('Q'), {mbSim, mbNao})) {
        BitConfirmar->setEnabled(true);
        PnlBoleto->hide();
        return;
    }
    // Input stays blocked while recording only when usargerenciador is on. That is why liberar()
    // comes before the questions and warnings below, which need an answer.
    ui::BloqueioEntrada bloqueio;
    if (!parametros_.ecf.sim(QStringLiteral("usargerenciador")))
        bloqueio.liberar();
    Connection& c = _dm3().ConnecDm3;
    // Read once more after the question, since the lines may have changed while it was open.
    recarregarLinhas();
    if (linhas_.isEmpty()) {
        bloqueio.liberar();
        ec::aviso(QStringLiteral("Não existe pagamentos para a transação. Por favor escolha a(s) forma(s) de "
                                 "pagamento(s) novamente!"));
        close();
        return;
    }
    bool encerrado = false;
    if (!ui::comErroMostrado([&] { encerrado = credito::movimentoEncerrado(c, sessao_.filial, sessao_.data); })) {
        BitConfirmar->setEnabled(true);
        return;
    }
    if (encerrado) {
        bloqueio.liberar();
        ec::aviso(QStringLiteral("Movimento já foi encerrado !"));
        close();
        return;
    }

    // A pending pre-receipt of the customer: marked with this receipt, in its transaction, when the
    // operator says so.
    bool baixarPre = false;
    bool temPre = false;
    if (!ui::comErroMostrado([&] { temPre = credito::temPreRecebimentoPendente(c, codigo_); })) {
        BitConfirmar->setEnabled(true);
        return;
    }
    if (temPre) {
        bloqueio.liberar();
        baixarPre = T_frmMensagens::Mensagem(
            QStringLiteral("Cliente com pré-Recebimento agendado, confirma baixa também neste agendamento ?"),
            QLatin1Char('Q'), {mbSim, mbNao});
    }

    // Must be taken before the list is cleared on the next line.
    const QList<qint64> outrosDocumentos = credito::documentosSelecionados(DocsSelecionados);
    DocsSelecionados.clear();
    Panel8->setEnabled(false);
    // Lets the disabled panel be painted before the recording occupies the thread.
    QApplication::processEvents();
    // From here the field holds the total with card and cheque interest, 105.00 in the example
    // above. The comparison with the return and d.total both rely on this.
    txtvlrTotal->setText((ec::valorDe(txtvlrTotal) + ec::valorDe(AcrescJurosCA) + acresjurosch).toString());
    aceitadesconto = true;
    // Paid by a return alone: no discount and no interest.
    if (ec::valorDe(txtvlrdv) == ec::valorDe(txtvlrTotal)) {
        txtDesc2->setText(QStringLiteral("0"));
        Juros = Currency();
    }
    if (nrdevolucao->text().trimmed().isEmpty())
        nrdevolucao->setText(QStringLiteral("0"));

    credito::DadosRecebimento d;
    d.cliente = {codigo_, Label1->text()};
    d.totalBruto = ec::valorDe(txtVlrPagar);
    d.desconto = ec::valorDe(txtDesc2);
    d.encargos = Encargos;
    d.total = ec::valorDe(txtvlrTotal);
    d.juros = Juros;
    d.tipo = tipo;
    d.tipoReceb = TipoReceb;
    d.historico = dpfinanceiro;
    d.origemFilial = Origemfilial;
    // Seller and collector come from the current instalment, or from the first one when no row is
    // current. With no instalments both keep their defaults.
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    if (r < parcelas.recordCount()) {
        d.vendedor = parcelas.field(r, QStringLiteral("vendedor")).asString();
        d.cobrador = parcelas.field(r, QStringLiteral("cobrador")).asString();
    }
    d.observacao = Txtobservacao->toPlainText().left(200);
    d.tarifa = ec::valorDe(txttarifa);
    d.jurosDia = parametros_.cf.valor(QStringLiteral("fatjurdia"));
    d.operadorLiberacao = glb_operadorLiberacao;
    d.valorDevolucao = ec::valorDe(txtvlrdv);
    d.numeroDevolucao = nrdevolucao->text().trimmed().toLongLong();
    d.devolucaoLiquida = devolucaoliq;
    d.classeDevolucao = classedevolucao;
    d.documentoDevolucao = Docdevolucao;
    d.outrosDocumentos = outrosDocumentos;
    d.baixarCartao = baixarcartao;
    d.baixarCheque = baixarcheque;
    d.baixarPreRecebimentos = baixarPre;
    try {
        doc = credito::gravarRecebimento(c, sessao_, d);
    } catch (const credito::FalhaRecebimento& f) {
        // Nothing was kept: the operator reads why, and may try again or cancel.
        bloqueio.liberar();
        // Takes off again what was added before recording, so 105.00 returns to 100.00. Otherwise
        // another attempt would add the interest twice.
        txtvlrTotal->setText(ec::v2(d.total - ec::valorDe(AcrescJurosCA) - acresjurosch));
        ec::aviso(f.mensagem, f.semBaixa ? 'I' : 'E');
        // With semBaixa the payment is cancelled and the operator returns to the amounts; other
        // failures unlock the panel for another attempt.
        if (f.semBaixa) {
            BitCancelarClick();
            LblValorClick();
            return;
        }
        Panel8->setEnabled(true);
        BitConfirmar->setEnabled(true);
        return;
    }
    // Set as soon as gravarRecebimento has returned, so nothing that happens while printing can
    // lead to a second recording.
    RecebimentoEfetuado = true;

    QString restricao;
    // Only a warning: the receipt is already recorded, and a failed query does not undo it.
    ui::comErroMostrado([&] { restricao = credito::situacaoRestritiva(c, codigo_); });
    if (!restricao.isEmpty()) {
        bloqueio.liberar();
        QApplication::beep();
        ec::aviso(QStringLiteral("Cliente com restrição: ") + restricao);
    }
    bloqueio.liberar();

    // The ECF question is asked only for models starting with 1; answering no leads on to the
    // ordinary receipt.
    if (parametros_.ecf.texto(QStringLiteral("modelo")).startsWith(QLatin1Char('1')) &&
        T_frmMensagens::Mensagem(QStringLiteral("Imprimir Recibo no ECF ?"), QLatin1Char('Q'), {mbSim, mbNao})) {
        ImprimirReciboECF();
    } else {
        // Interest shown on the receipt, net of the discount: 2.00 + 3.00 + 5.00 - 4.00 gives
        // 6.00. A discount larger than the interest gives zero, not a negative figure.
        JurosRecibo = ec::valorDe(AcrescJurosCA) + acresjurosch + Juros - ec::valorDe(txtDesc2);
        if (JurosRecibo < Currency())
            JurosRecibo = Currency();
        if (T_frmMensagens::Mensagem(QStringLiteral("Imprimir Recibo ?"), QLatin1Char('Q'), {mbSim, mbNao}) &&
            !imprimirRecibo(parametros_.ecf.texto(QStringLiteral("modelorecibo")).trimmed()))
            return;
    }
    // Cleared only after printing, because JurosRecibo is worked out from these values.
    Juros = Currency();
    acresjurosch = Currency();
    AcrescJurosCA->setText(QStringLiteral("0.00"));
    close();
}
