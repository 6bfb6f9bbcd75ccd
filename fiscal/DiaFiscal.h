#pragma once
// The fiscal day of the workstation's printer: opening of the day with the till's float, X reading,
// Z reduction, the printer's counters, the capture of the last reduction into the registers 60M and
// 60A, and the download of the fiscal memory. Same model switch as the coupon operations.

#include "platform/db/Currency.h"

#include <QString>

// Opens the fiscal day with the opening float; on Bematech it first captures the last reduction when
// 60M does not have it yet. True when the printer accepted the opening (always true without a printer).
bool AberturaDiaECF(Currency valor);
void LeituraXECF();
// In PAF mode the day's unfinished pre-sales are printed and cancelled first.
void ReducaoZECF();
// The current coupon number (COO), or empty.
QString NumeroCupomECF();
// Total of cancellations with three decimals, or empty.
QString CancelamentosECF();
// Number of Z reductions, or empty.
QString NumeroReducoesECF();
// Captures the last reduction (models "1" and "3"). A report file the printer did not write raises
// std::runtime_error; rows already captured are not inserted again.
void ImportarTipo60Mestre(const QString& modelo, const QString& pasta);
void ImportarTipo60Analitico(const QString& modelo, const QString& pasta);
// tipo "0" whole memory, "1" by dates (dd/mm/yyyy), "2" by coupon numbers.
void DownloadMFDECF(const QString& arquivo, const QString& tipo, const QString& inicio, const QString& fim);

namespace fiscal {
// The folder of the Bematech library's report files (key "Path" of section "Sistema" of bemafi32.ini),
// ending in "\"; "C:\" when the file does not name one.
QString pastaRelatoriosBematech();
// The same folder of the Elgin library (elgin.ini).
QString pastaRelatoriosElgin();
// A number of the printers' reports: "1.234,56" -> 1234.56.
Currency valorRelatorio(const QString& texto);
} // namespace fiscal
