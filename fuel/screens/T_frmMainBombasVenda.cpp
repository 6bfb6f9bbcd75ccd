// The pump monitor's sale of the selected fuellings: their work rows, the fiscal coupon's items, the
// payment screen, and the coupon cancelled when the sale is not recorded.
#include "fuel/screens/T_frmMainBombas.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "fuel/Abastecimentos.h"
#include "fuel/Servicos.h"
#include "fuel/Venda.h"
#include "platform/ui/T_frmMensagens.h"

#include <QLineEdit>

// Sells the selection in stages: confirm, write the work rows, open and fill the coupon if a
// printer model is set, then take payment. Once the work rows exist, a failure leaves through
// desistir, which undoes what was done so far.
void T_frmMainBombas::btnFinalizarClick()
{
    if (Currency::fromString(txtTotal->text()) <= Currency())
        return;
    if (!T_frmMensagens::Mensagem(
            QStringLiteral("Atenção, confirme com o cliente ou frentista o total dos abastecimentos selecionados! Caso "
                           "não tenha certeza clique em \"NÃO\"\n\rDeseja finalizar os abastecimentos selecionados?"),
            QLatin1Char('P'), {mbSim, mbNao}))
        return;
    TimerLeitura->stop();
    // Cleared first so that the result of an earlier sale cannot pass for this one; it is tested
    // after the payment.
    postos::AbastecimentoFinalizado() = false;
    Connection& c = _dmp().ConnecDmp;
    postos::VendaAbastecimentos venda = postos::gravarItensVenda(c, glb_ip, QStringLiteral("001"));
    if (venda.itens.empty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Não existem abastecimentos selecionados!"), QLatin1Char('I'), {mbOk});
        txtTotal->setText(QStringLiteral("0.00"));
        TimerLeitura->start(relogio::intervalo(5000));
        return;
    }
    const QString modelo = parametrosAtuais().ecf.texto(QStringLiteral("modelo")).trimmed();
    // An empty model or one beginning with "0" sells without a coupon. A model such as "2-ABC"
    // uses one, and its first character, "2", goes into venda.ecf.
    const bool cupom = !modelo.isEmpty() && !modelo.startsWith(QLatin1Char('0'));
    bool cupomAberto = false;
    // A sale given up leaves no coupon open and no work rows for the next sale of the cash desk.
    auto desistir = [&] {
        // Captured by reference, so the value at the moment of the call counts: before the coupon
        // is open there is nothing to cancel, and just the work rows are erased.
        if (cupomAberto)
            fiscal::mostrar(CancelarCupomFiscal(fiscal::impressora()));
        postos::apagarItensVenda(c, glb_ip);
        TimerLeitura->start(relogio::intervalo(5000));
    };
    if (cupom) {
        const fiscal::Impressora imp = fiscal::impressora();
        // Every fuelling's tax is checked before the coupon is opened: one the printer cannot take wastes
        // no coupon.
        QList<fiscal::ItemTributado> tributos;
        // Filled in the order of venda.itens, because the selling loop below pairs both lists by
        // index.
        for (const postos::ItemAbastecimento& it : venda.itens)
            tributos.push_back({it.codigo, it.descricao, postos::RetornaTributacao(c, it.codigo),
                                postos::RetornaICMS(c, it.codigo), QStringLiteral("ICMS")});
        const QString recusa = fiscal::ConferirAliquotasECF(imp, tributos);
        if (!recusa.isEmpty()) {
            T_frmMensagens::Mensagem(recusa, QLatin1Char('C'), {mbOk});
            desistir();
            return;
        }
        if (!fiscal::mostrar(AbrirCupomFiscal(imp)).ok) {
            desistir();
            return;
        }
        // Set only after the printer has accepted the opening; from here on, desistir also cancels
        // the coupon.
        cupomAberto = true;
        venda.ecf = modelo.left(1);
        relogio::esperar(300);
        for (qsizetype i = 0; i < tributos.size(); ++i) {
            const postos::ItemAbastecimento& it = venda.itens[size_t(i)];
            const fiscal::Retorno r = fiscal::mostrar(VenderItemFiscal(imp, it.codigo, it.descricao, it.litros, it.preco,
                                                                       QStringLiteral("L"), Currency(), tributos[i].cst,
                                                                       tributos[i].aliquota, tributos[i].tipo));
            // One refused item gives up the entire sale, including items already on the coupon.
            if (!r.ok) {
                desistir();
                return;
            }
        }
    }
    const bool gravada = postos::servicos().pagarAbastecimentos(this, venda);
    // Both are required: the payment call must report success and the shared flag must have been
    // raised meanwhile. Otherwise the total stays in the box and the selection can be tried again.
    if (gravada && postos::AbastecimentoFinalizado()) {
        txtTotal->setText(QStringLiteral("0.00"));
    } else {
        if (cupomAberto)
            T_frmMensagens::Mensagem(QStringLiteral("A venda não foi finalizada,\n\ro cupom fiscal será cancelado."),
                                     QLatin1Char('A'), {mbOk});
        desistir();
        return;
    }
    TimerLeitura->start(relogio::intervalo(5000));
}
