// F10 on the payment screen: the loyalty card. A supervisor releases it for an operator without the
// right lancarbonusvenda; the quick customer look-up names the card's customer, whom the sale records;
// with a loyalty percentage configured and no discount given yet, that percentage of the amount due
// comes off as the sale's discount.

#include "pos/screens/T_PDV3.h"

#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "pos/Pagamento.h"
#include "pos/Servicos.h"

#include <QLabel>
#include <QLineEdit>

void T_PDV3::descontoFidelidade()
{
    if (!acesso::temDireito(QStringLiteral("lancarbonusvenda")) &&
        !acesso::pedirLiberacao(QStringLiteral("lancarbonusvenda"), QStringLiteral("Lançar bônus para o cliente venda !"),
                                acesso::PedidoRemoto{.cliente = true}))
        return;
    const auto [codigo, nome] = pos::servicos().cartaoFidelidade(this);
    if (codigo.trimmed().isEmpty() || codigo == QLatin1String("0"))
        return;
    cartaofidelidade = codigo;
    nomecartaofidelidade = nome;
    const Currency percentual = parametrosAtuais().cf.valor(QStringLiteral("descontocartaofidelidade"));
    if (percentual <= Currency() || valorCampo(txtdesconto) != Currency())
        return;
    const Currency desconto = pos::descontoPorPercentual(percentual, valorDevido());
    txtdesconto->setText(desconto.format(u"##0.00"));
    txtdesconto->setEnabled(false);
    LoopDesconto = 2;
    lblDesconto->setText(QStringLiteral("Desconto R$:"));
    pagamento.devido -= desconto;
    mostrarDevido(pagamento.devido);
    dinheiro->setText(pagamento.devido.format(u"##0.00"));
    dinheiro->setFocus();
    dinheiro->selectAll();
}
