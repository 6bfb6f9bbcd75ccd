#pragma once
// The customer's acknowledgements of debt that the payment screen prints as linked non-fiscal vouchers
// on the fiscal printer after the coupon's end.

#include "platform/db/Currency.h"

#include <QString>

class Connection;

namespace pos {

// The store-credit acknowledgement printed as a linked voucher: the debt, its last due date, the entry
// and instalment lines of the document's recorded payment lines and the customer's signature block. Lines
// are separated by "\r\n". The signature line names the customer's CPF, or for a company without one its
// CNPJ.
QString textoComprovanteCrediario(Connection& c, const QString& ip, int documento, Currency valor,
                                  const QString& codigoCliente, const QString& nomeCliente, const QString& cpf,
                                  const QString& cnpj = QString());
// The card acknowledgement of a workstation without TEF.
QString textoComprovanteCartao(const QString& cartao, const QString& numero, const QString& parcelas);

} // namespace pos
