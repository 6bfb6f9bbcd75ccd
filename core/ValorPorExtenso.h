#pragma once
// A money amount in Portuguese words for printed documents (receipts, promissory notes, booklets,
// bordereaux), from 0 to 999999.99, with the program's own word tables, capitals and punctuation:
// 1500.50 gives "Um Mil, Quinhentos Reais, e Cinquenta Centavos.".

#include "platform/db/Currency.h"

#include <QString>

// Outside 0..999999.99: an empty text (a screen shows MensagemValorForaDoIntervalo, see
// ValorPorExtensoAvisando of the core screens). 0: an empty text. Above 0 but below half a centavo: "zero".
QString ValorPorExtenso(Currency Valor);
QString ValorPorExtenso(double Valor);

// The words of one group of three digits ("123" -> "Cento e Vinte e Tres"); "000" gives an empty text.
QString ExtensoGrupo(const QString& tresDigitos);

// True for 0..999999.99, the amounts that can be written in words.
bool ValorPorExtensoNoIntervalo(Currency Valor);
// The error shown for an amount outside that range.
QString MensagemValorForaDoIntervalo();
