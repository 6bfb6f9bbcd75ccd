// The workshop's links to the other subsystems: the checkout's payment screen for a service order
// (a hidden item screen carries the amount, the payment screen takes the order's fields), and the
// step the recording of a sale of "Servicos" runs to close the order.
#include "app/Telas.h"

#include "core/Relogio.h"
#include "pos/GravacaoVenda.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"
#include "services/Finalizacao.h"
#include "services/Servicos.h"
#include "services/screens/MenuServicos.h"
#include "session/T_main.h"

#include <QLabel>
#include <QLineEdit>

namespace app {

bool pagarOrdemServico(QWidget* pai, const oficina::VendaServico& v)
{
    T_PDV2 itens(pai);
    itens.hide();
    itens.txtsoma->setText(v.liquido.format(u"######0.00"));
    // The payment screen belongs to its hidden item screen: on recording it closes the item screen it
    // belongs to, which must not be the workshop form the operator goes on working in.
    T_PDV3 f(itens.txtsoma, &itens);
    if (!f.criadoComSucesso())
        return false;
    f.txtdesconto->setText(v.descontos.format(u"######0.00"));
    f.txtdesconto->setEnabled(v.descontoHabilitado);
    f.total->setText(v.bruto.format(u"######0.00"));
    f.dinheiro->setText(v.liquido.format(u"######0.00"));
    f.vendedor = v.vendedor.left(3);
    f.dpfinanceiro = QStringLiteral("Servicos");
    f.Ordemservico = QString::number(v.ordem);
    f.txtnomecliente->setText(v.nomeCliente);
    f.DescontoServicos = v.descontoServicos;
    f.ValorServicos = v.valorServicos;
    f.Ecf = v.ecf.isEmpty() ? QStringLiteral("0") : v.ecf;
    f.descontoNosItens = v.descontoNosItens;
    f.FormShow();
    f.showModal();
    return f.gravada;
}

void instalarServicosOficina()
{
    oficina::servicos().pagarOrdemServico = &pagarOrdemServico;
    pos::definirPassoAposGravacao(
        QStringLiteral("Servicos"), [](Connection& c, const pos::CabecalhoVenda& cab, int documento,
                                       const QString& filial, const QString& operador) {
            oficina::fecharOrdemPelaVenda(c, cab.ordemServico.toInt(), documento, filial, operador, relogio::agora());
        });
}

void registrarOficina(T_main& m)
{
    oficina::registrarMenu(*m.menu, &m);
}

} // namespace app
