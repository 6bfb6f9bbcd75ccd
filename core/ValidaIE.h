#pragma once
// Check of a state registration (inscrição estadual) against the rules of its state: the number of
// digits and the check digits. A pure function: no database, no screen.

#include <QString>

// True when the registration is acceptable for the state (two upper-case letters, "EX" for foreign).
// "ISENTO" and "EM ANDAMENTO" (any case, blanks around) are acceptable for every state; for "EX" only
// an empty text or fourteen zeros is. Only the digits of the registration are judged, so punctuation
// typed by the operator never raises an error. semTestePrefixo = true (what every screen passes)
// skips the test of the leading digits that some states prescribe.
bool ValidaIE(const QString& inscricao, const QString& uf, bool semTestePrefixo = true);
