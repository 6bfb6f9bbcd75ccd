#pragma once
// The codes of a boleto (bank slip) after the FEBRABAN bank-slip standard: the check digits, the
// due-date factor, the 44-digit barcode of banks 001, 104 and 004, the typeable line read from it,
// the nosso-número forms of banks 104 and 004, and an amount in whole cents. Plain computations:
// no database, no screen, no state.
//
//   QString b = banking::CodigoBarras(nn, "104", "1234", "00001234", "870", "SR", venc, valor);
//   if (b.isEmpty()) ...                       // a barcode is 44 digits or nothing
//   QString linha = banking::LinhaDigitavel(b); // 58 characters
//
// A character that is not a decimal digit where digits are read throws std::invalid_argument, as
// does an amount that does not fit in 32-bit cents: the caller's operation stops and shows it.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

namespace banking {

// The amount in whole cents, half a cent rounded away from zero (10.29 gives 1029, -1.5 gives -150).
// Throws std::invalid_argument above 21,474,836.47 (or below its negative).
qint32 CentavosDoValor(Currency valor);

// The first due date with a factor (1000): 03/07/2000. The factor counts days from 07/10/1997 and
// restarts at 1000 every 9000 days (the first time on 22/02/2025): always four digits.
QDate primeiroVencimentoComFator();
// The factor as four digits; empty for a due date before 03/07/2000 (or an invalid date).
QString FatorVencimento(const QDate& vencimento);

// Whether every character is an ASCII digit (true for the empty text).
bool soDigitos(const QString& t);

// Check digits over a text of digits, weights from the rightmost digit.
// Weights 2, 1, 2, 1...; a product of two digits counts as their sum; "0".."9".
QString DigitoModulo10(const QString& digitos);
// Weights 2..9 repeated; 11 - (sum mod 11), a remainder of 0 or 1 gives "1": always "1".."9".
QString DigitoModulo11(const QString& digitos);
// Weights 9..2 repeated; the remainder itself, 10 gives "X".
QString DigitoNossoNumero(const QString& digitos);
// The bank code's digit: weights 9..2 repeated; the remainder itself, 10 gives "0" (001-9, 104-0, 004-3).
QString DigitoBanco(const QString& codigoBanco);

// The 44-digit barcode: bank, "9", general digit, factor, amount in cents (10 digits), and the bank's
// 25-digit free field:
//   001, nosso número of 11: nosso número, agency (4), account code (8), portfolio (2);
//   001, nosso número of 17: "000000", nosso número, portfolio (2);
//   104, nosso número of 10: nosso número, agency (4), operation (3), account code (8);
//   004: agency (4), account code (8 digits), nosso número (7 digits), its DigitoModulo11, portfolio (2), "000".
// Empty when no valid code can be made: another bank, widths that do not add up to 44 digits, a due
// date without a factor, an amount of more than ten digits of cents or below zero.
QString CodigoBarras(const QString& nossoNumero, const QString& banco, const QString& agencia,
                     const QString& codigoConta, const QString& operacao, const QString& carteira,
                     const QDate& vencimento, Currency valor);

// The typeable line of a 44-digit barcode: three fields with their DigitoModulo10 and a point after the
// fifth character, the general digit, factor and amount; two blanks between fields (58 characters).
// Empty when the text is not 44 digits.
QString LinhaDigitavel(const QString& codigoBarras);

// Bank 104: portfolio "SR" gives "82" + the sequence in 8 digits, "CR" gives "9" + 9 digits; any other
// portfolio (the comparison is exact) gives an empty text.
QString NossoNumeroCarteira(qint64 sequencial, const QString& carteira);
// Bank 004: the sequence in 7 digits.
QString NossoNumeroSequencial(qint64 sequencial);

} // namespace banking
