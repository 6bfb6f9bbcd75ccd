/*
 * Sends a cheque's bank, amount, payee, city and date to the chosen device and gathers the
 * library's answers in a Retorno. Both routes take success from the printing call alone, so
 * trouble with the port or a status message does not change ok.
 */
#include "fiscal/ImpressoraCheque.h"

#include "devices/Bematech.h"
#include "devices/ChequePrinter.h"
#include "fiscal/RetornoECF.h"

namespace fiscal::cheque {

Retorno preencherNaImpressoraCheque(const DadosCheque& d)
{
    Retorno r;
    MensagemRetornoCheque(r, devices::cheque::Bematech_DP_IniciaPorta(QStringLiteral("COM1")));
    const int codigo = devices::cheque::Bematech_DP_ImprimeCheque(
        d.banco, d.valor.format(u"##0.00"), d.favorecido, d.cidade, d.data.toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral(" "));
    MensagemRetornoCheque(r, codigo);
    // The last call's code is the one the printer's return-code global keeps.
    r.retornoECF = devices::cheque::Bematech_DP_FechaPorta();
    // retornoECF now holds the closing code, so the verdict uses the copy of the printing code.
    r.ok = codigo == 1;
    return r;
}

Retorno preencherNoECF(const Impressora& imp, const DadosCheque& d)
{
    Retorno r;
    // Another model is refused without a message, so telling the operator is left to the caller.
    if (imp.modelo != QLatin1Char('1')) {
        r.ok = false;
        return r;
    }
    const int codigo = Bematech_FI_ImprimeCheque(d.banco, d.valor.toString(2), d.favorecido, d.cidade,
                                                 d.data.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral(" "));
    r.retornoECF = codigo;
    MensagemRetornoBematech(r, codigo);
    VerificaStatusBematech(r);
    r.ok = codigo == 1;
    return r;
}

} // namespace fiscal::cheque
