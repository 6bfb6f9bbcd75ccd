#include "core/screens/ValorPorExtensoAviso.h"

#include "platform/ui/T_frmMensagens.h"

QString ValorPorExtensoAvisando(Currency Valor)
{
    if (!ValorPorExtensoNoIntervalo(Valor)) {
        T_frmMensagens::Mensagem(MensagemValorForaDoIntervalo(), u'E', {mbOk});
        return {};
    }
    return ValorPorExtenso(Valor);
}

QString ValorPorExtensoAvisando(double Valor)
{
    // Amounts far outside the range are refused before they reach the fixed-point type.
    if (Valor > 1e12 || Valor < -1e12)
        return ValorPorExtensoAvisando(Valor < 0 ? Currency::fromUnits(-1) : Currency::fromUnits(1000000));
    return ValorPorExtensoAvisando(Currency::fromDouble(Valor));
}
