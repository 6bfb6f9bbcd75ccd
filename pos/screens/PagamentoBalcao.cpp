// The payment screen of a counter sale: a hidden item screen carries the amount to collect in its
// txtsoma, and the payment screen takes the fields the counter sale hands it.

#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"

#include "core/Globals.h"
#include "pos/screens/GlobaisVenda.h"

#include <QLabel>
#include <QLineEdit>

namespace pos {

namespace {

// A plan of fixed instalments: every payment panel proposes that count and none may exceed it.
void travarParcelas(T_PDV3& f, int parcelas)
{
    const QString n = QString::number(parcelas);
    f.txtParcCA->setText(n);
    f.txtparcel->setText(n);
    f.Edit14->setText(n);
    f.Travarparcelas = true;
    f.MaxParcelas = parcelas;
}

} // namespace

bool pagarVendaBalcao(QWidget* pai, const VendaBalcao& v)
{
    if (v.entrega) {
        glb_entrega = 1;
        glb_observacaoEntrega = v.observacaoEntrega;
        glb_responsavelEntrega = v.responsavelEntrega;
        glb_enderecoEntrega = v.enderecoEntrega;
        glb_numeroEntrega = v.numeroEntrega;
        glb_bairroEntrega = v.bairroEntrega;
        glb_cepEntrega = v.cepEntrega;
        glb_cidadeEntrega = v.cidadeEntrega;
        glb_horaEntrega = v.horaEntrega;
        glb_dataEntrega = v.dataEntrega;
        glb_ufEntrega = v.ufEntrega;
    }
    // The delivery globals hold this sale's data only while its payment screen is shown: recorded, the
    // recording cleared them; left unrecorded, the counter sale keeps the data in its own fields.
    struct Limpeza {
        int preVenda = glb_preVenda;
        ~Limpeza()
        {
            limparEntrega();
            glb_preVenda = preVenda;
        }
    } limpeza;
    glb_preVenda = v.preVenda ? 1 : 0;
    T_PDV2 itens(pai);
    itens.hide();
    itens.txtsoma->setText((v.soma - v.descontoGerencial).format(u"##0.00"));
    T_PDV3 f(itens.txtsoma, pai);
    if (!f.criadoComSucesso())
        return false;
    f.lblDesconto->show();
    f.txtdesconto->show();
    f.txtnomecliente->setText(v.nomeCliente);
    f.classe = v.classe.left(4);
    f.pagamento.baseDesconto = v.valorParaDesconto;
    f.vendedor = v.vendedor.left(3);
    if (v.parcelas > 0) {
        if (v.descontoBloqueado)
            f.txtdesconto->setEnabled(false);
        travarParcelas(f, v.parcelas);
        f.tabelaJuros = true;
    }
    f.ValorMaxCR = v.valorMaxCR;
    f.entradaBalcao = v.entrada;
    f.avisarTroco = true;
    if (v.descontoGerencial > Currency()) {
        f.txtdesconto->setText(v.descontoGerencial.format(u"##0.00"));
        f.txtdesconto->setEnabled(false);
        f.descontogerencial = true;
    }
    if (v.vendaVista) {
        for (QLineEdit* e : {f.crediario, f.ticket, f.cheque, f.cartao})
            e->setEnabled(false);
        f.ValorMaxCR = Currency();
    }
    f.Ecf = v.ecf.isEmpty() ? QStringLiteral("0") : v.ecf;
    f.FormShow();
    f.showModal();
    return f.gravada;
}

bool finalizarPreVenda(QWidget* pai, const PreVendaPaga& p)
{
    glb_preVendaInalterada = 1;
    if (p.entrega) {
        glb_entrega = 1;
        glb_observacaoEntrega = p.observacaoEntrega;
        glb_responsavelEntrega = p.responsavelEntrega;
        glb_enderecoEntrega = p.enderecoEntrega;
        glb_numeroEntrega = p.numeroEntrega;
        glb_bairroEntrega = p.bairroEntrega;
        glb_cepEntrega = p.cepEntrega;
        glb_cidadeEntrega = p.cidadeEntrega;
        glb_horaEntrega = p.horaEntrega;
        glb_dataEntrega = p.dataEntrega;
    }
    // The delivery globals hold the pre-sale's data only while it is recorded.
    struct Limpeza {
        ~Limpeza() { limparEntrega(); }
    } limpeza;
    T_PDV2 itens(pai);
    itens.hide();
    itens.txtsoma->setText(p.soma.format(u"##0.00"));
    T_PDV3 f(itens.txtsoma, pai);
    if (!f.criadoComSucesso())
        return false;
    f.lblDesconto->show();
    f.txtdesconto->show();
    f.txtdesconto->setText(p.desconto.format(u"##0.00"));
    f.pagamento.baseDesconto = p.desconto;
    f.classe = p.classe.left(4);
    f.vendedor = p.vendedor.left(3);
    f.PrevendaOrigem = p.prevendaOrigem;
    glb_cartaoFidelidade = p.cartaoFidelidade;
    f.nrdevolucao = p.nrdevolucao;
    const auto valor = [](QLineEdit* e, Currency v) { e->setText(v.format(u"##0.00")); };
    valor(f.dinheiro, p.dinheiro);
    valor(f.cheque, p.cheque);
    valor(f.cartao, p.cartao);
    valor(f.crediario, p.crediario);
    valor(f.devolucao, p.devolucao);
    f.pagamento.totalPago = p.totalPago;
    if (p.parcelas > 0)
        travarParcelas(f, p.parcelas);
    f.descontogerencial = p.descontoGerencial;
    f.restricao = p.restricao;
    f.ultrapassado = p.ultrapassado;
    f.inadimplente = p.inadimplente;
    f.Ecf = p.ecf.isEmpty() ? QStringLiteral("0") : p.ecf;
    if (f.Ecf == QLatin1String("0"))
        f.ecfNumero = p.cupomFiscal.isEmpty() ? QStringLiteral("000") : p.ecfNumero;
    f.cupomEmitido = f.Ecf == QLatin1String("0") ? p.cupomFiscal : QString();
    f.finalizar();
    return f.gravada;
}

void retomarPreVenda(int numero)
{
    glb_numeroPreVenda = numero;
    glb_preVendaInalterada = numero > 0 ? 0 : 1;
}

} // namespace pos
