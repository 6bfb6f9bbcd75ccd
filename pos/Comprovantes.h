#pragma once
// The customer's acknowledgements of debt that the payment screen prints as linked non-fiscal vouchers
// on the fiscal printer after the coupon's end.

#include "platform/db/Currency.h"

#include <QString>
#include <vector>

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

// One card of a recorded sale, as its acknowledgement names it: the card chosen, its masked number, the
// count of instalments as typed and the amount on that card.
struct CartaoDaVenda {
    QString cartao, numero, parcelas;
    Currency valor;
};
// The cards of the document's recorded card lines ("CA", "FI", "FN"), in the order they were written;
// each card's first instalment starts it. A sale split over two cards has two, each with its own amount.
std::vector<CartaoDaVenda> cartoesDaVenda(Connection& c, const QString& ip, int documento);

} // namespace pos
