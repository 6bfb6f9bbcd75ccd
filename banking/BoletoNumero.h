#pragma once
// Settling an instalment by the number of the boleto the customer paid: the number as typed becomes the
// stored boleto number (crmovclientes.bloquete, 5 characters zero-padded), and the customer of the
// instalment that carries it is looked up; the credit statement then receives it.
//
//   const QString nr = banking::numeroBoletoDigitado(txt);   // "12" -> "00012"
//   auto a = banking::procurarBoleto(c, nr);                 // nullopt: "Número de boleto não encontrado !"

#include "platform/db/Connection.h"

#include <QString>
#include <optional>

namespace banking {

// A number of 5 characters or fewer is padded with zeros on the left to 5; a longer one stays as typed.
QString numeroBoletoDigitado(const QString& texto);

struct BoletoAchado {
    int codigo = 0;   // the customer
    QString bloquete; // as stored
};
// The customer of an instalment carrying the number: an open one first, then by the instalment's key.
std::optional<BoletoAchado> procurarBoleto(Connection& c, const QString& numero);

QString boletoNaoEncontrado();

} // namespace banking
