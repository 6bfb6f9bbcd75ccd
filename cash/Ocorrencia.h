#pragma once
// The occurrence of a register: the operator's note with the counted overage or shortage, kept on
// the register's float line ("SI") and its difference line ("Diferenca").

#include "platform/db/Currency.h"

#include <QString>

class Connection;

namespace cash {

// The note stored on the operator's float line in the branch (empty when none).
QString ocorrenciaDoCaixa(Connection& c, const QString& operador, const QString& filial);

// Writes the note on the operator's float line and the amount with the note on his difference line,
// both in the branch, in one transaction. Returns the difference lines changed.
qint64 gravarOcorrencia(Connection& c, const QString& operador, const QString& filial, const QString& nota,
                        Currency diferenca);

// The over/short amount of the two boxes: the overage, plus the shortage as a negative amount.
Currency diferencaDasCaixas(Currency sobra, Currency falta);

} // namespace cash
