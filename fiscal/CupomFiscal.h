#pragma once
// The fiscal coupon on the workstation's printer, one brand-independent operation per command. Each
// hands the vendor's part to the commands of the printer model (Impressora::modelo, see ModeloECF.h):
// "0" none, "1" Bematech, "2" none (the consumer is still recorded), "3" Elgin, "4" Daruma, "5" Sweda,
// "6" Epson.
// The return codes and the texts the return-code routines give come back in the Retorno; no operation
// raises a printer failure.
//
// Amounts are Currency; quantities carry three decimals. Each vendor's text format is made in its
// family's commands (Comandos<Vendor>.cpp).

#include "fiscal/Impressora.h"

#include <QList>
#include <QString>

fiscal::Retorno AbrirPortaECF(const fiscal::Impressora& imp);
fiscal::Retorno FecharPortaECF(const fiscal::Impressora& imp);
// The workstation's printer model was changed and saved: the former model's port is closed and the new
// one's opened, so that the next operation reaches the new printer without a new login (a printer that
// does not answer is told by that operation). Nothing when the model stayed.
void TrocarImpressoraECF(const fiscal::Impressora& anterior, const fiscal::Impressora& nova);
// Records the consumer in the workstation row and opens the coupon. ok when the coupon was opened
// (or, without a printer, when there was nothing to open); not ok when the row could not be written or
// the printer refused.
fiscal::Retorno AbrirCupomFiscal(const fiscal::Impressora& imp, const QString& cpfCnpj = QString(),
                                 const QString& nome = QString(), const QString& endereco = QString());
// Not ok: the item was not accepted and must not be recorded; itemRecusado: the printer's status
// refused it afterwards.
// The discount is a percentage, or an amount off the item when descontoEmValor (the item's share of a
// sale's discount, so that the printer's totals by rate are the rows').
fiscal::Retorno VenderItemFiscal(const fiscal::Impressora& imp, const QString& codigo, const QString& descricao,
                                 Currency quantidade, Currency preco, const QString& unidade, Currency desconto,
                                 const QString& cst, int aliquotaICMS, const QString& tipo,
                                 bool descontoEmValor = false);
// The description of the next item sold, up to 200 characters (the Bematech family; the others do
// nothing). retornoECF holds the printer's return code.
fiscal::Retorno AumentaDescricaoItem(const fiscal::Impressora& imp, const QString& descricao);
fiscal::Retorno CancelarItemFiscal(const fiscal::Impressora& imp, const QString& item);
// tipo "$" amount or "%" percentage; descontoAcrescimo "D" discount or "A" surcharge.
fiscal::Retorno IniciarFechamentoCupom(const fiscal::Impressora& imp, const QString& tipo,
                                       const QString& descontoAcrescimo, Currency valor);
fiscal::Retorno EfetuarPagamentoCupom(const fiscal::Impressora& imp, const QString& forma, Currency valor);
fiscal::Retorno TerminarFechamentoCupom(const fiscal::Impressora& imp, const QString& mensagem);
fiscal::Retorno CancelarCupomFiscal(const fiscal::Impressora& imp);
// The printer's rate table asked once when item entry opens (Bematech); only its return code counts.
fiscal::Retorno RetornoAliquotasECF(const fiscal::Impressora& imp);
// The refusal of PAF mode without a printer, or empty.
QString MensagemSemECF(const fiscal::Impressora& imp);

namespace fiscal {
// The printer slot for a CST and rate, from the workstation row; empty when the rate or situation has
// no slot programmed there. A taxed service (kind "ISS", CST 00, 02 or 20) takes the slot of the ISS
// rate (aliquotaiss), or of the ISS exemption at no rate.
QString slotTributario(const Impressora& imp, const QString& cst, int aliquota, const QString& tipo);

// An item of a coupon about to be opened, as its tax is checked.
struct ItemTributado {
    QString codigo;
    QString descricao;
    QString cst;
    int aliquota = 0;
    QString tipo; // "ICMS" or "ISS"
};
// Checks every item's tax before the coupon is opened, so that no coupon is opened for an item the
// printer cannot take or would print at another rate: each item needs a slot in the workstation row,
// and the printer's own table (every model reads it) must have that slot: a rate slot with the item's
// rate, of ISS for a service and of ICMS for goods; a slot without a rate among the printer's fixed
// ones. Empty when every item can be sold; otherwise what is wrong with the first one that cannot, and
// what to do. A printer that does not answer leaves only the workstation row checked.
QString ConferirAliquotasECF(const Impressora& imp, const QList<ItemTributado>& itens);
// Whether the printer took the cancellation of an item (CancelarItemFiscal's answer): Bematech and
// Daruma answer 1 when they did; the other models report no refusal. A refused Bematech cancellation
// gets the printer's return text added to the answer's messages.
bool cancelamentoItemAceito(const Impressora& imp, Retorno& r);
// Reads the Bematech status before a payment or the coupon's end: false when the printer did not
// acknowledge (or reported end of paper) and the command must not be sent.
bool statusBematechPermite(Retorno& r);
} // namespace fiscal
