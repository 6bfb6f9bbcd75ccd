#pragma once
// Check digits of the federal taxpayer numbers: CPF (9 digits + 2 check digits) and CNPJ (12 + 2),
// both modulus 11, and the display mask of either number.

#include <QString>

// Check digit of a base by the CNPJ rule: weights 2..9 from the right, starting again at 2 after 9.
int DigitoCNPJ(const QString& base);
// Check digit of a base by the CPF rule: weights growing from 2 at the right without wrapping.
int DigitoCPF(const QString& base);

// True when the text is 11 digits whose last two are the CPF check digits of the first nine.
// Callers remove the punctuation first; a text holding anything but digits in its first 11
// characters is refused outright. Characters after the 11th are not looked at.
bool ValidaCPF(const QString& cpf);
// True when the text is 14 digits whose last two are the CNPJ check digits of the first twelve.
// Same conventions as ValidaCPF, for the first 14 characters.
bool ValidaCNPJ(const QString& cnpj);

// Removes ".", "-" and "/"; 11 characters left are masked 999.999.999-99, 14 are masked
// 99.999.999/9999-99, any other length comes back as it is after the removal.
QString FormataCPFCNPJ(const QString& texto);

// Only the digits of a text (what the masked edits store: CNPJ, CPF, CEP, telephone).
QString SomenteDigitos(const QString& texto);
