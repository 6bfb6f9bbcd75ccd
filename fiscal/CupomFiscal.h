#pragma once
// The fiscal coupon on the workstation's printer, one brand-independent operation per command. Each
// looks at the printer model of the workstation (fiscal::modeloECF) and calls that vendor's library:
// "0" none, "1" Bematech, "2" none (the consumer is still recorded), "3" Elgin, "4" Daruma, "5" Sweda,
// "6" Epson. Return codes go to glb_retornoECF / glb_retornoDaruma and their texts are shown as the
// return-code routines say; no operation raises a printer failure.
//
// Amount and quantity texts use '.' as decimal point ("10.50", "1.5").

#include <QString>

void AbrirPortaECF();
void FecharPortaECF();
// Records the consumer in the workstation row and opens the coupon. True when the coupon was opened
// (or, without a printer, when there was nothing to open); false when the row could not be written or
// the printer refused.
bool AbrirCupomFiscal(const QString& cpfCnpj = QString(), const QString& nome = QString(),
                      const QString& endereco = QString());
// False: the item was not accepted and must not be recorded. The caller also tests glb_itemAceito.
bool VenderItemFiscal(const QString& codigo, const QString& descricao, const QString& quantidade,
                      const QString& preco, const QString& unidade, const QString& desconto, const QString& cst,
                      int aliquotaICMS, const QString& tipo);
void CancelarItemFiscal(const QString& item);
// tipo "$" amount or "%" percentage; descontoAcrescimo "D" discount or "A" surcharge.
void IniciarFechamentoCupom(const QString& tipo, const QString& descontoAcrescimo, const QString& valor);
void EfetuarPagamentoCupom(const QString& forma, const QString& valor);
void TerminarFechamentoCupom(const QString& mensagem);
void CancelarCupomFiscal();
// The refusal of PAF mode without a printer, or empty.
QString MensagemSemECF();

namespace fiscal {
// The printer slot for a CST and ICMS rate, from the workstation row; empty when the rate or situation
// has no slot programmed there.
QString slotTributario(const QString& cst, int aliquota, const QString& tipo);
// Reads the Bematech status before a payment or the coupon's end: false when the printer did not
// acknowledge (or reported end of paper) and the command must not be sent.
bool statusBematechPermite();
} // namespace fiscal
