#pragma once
// The fiscal day of the workstation's printer: opening of the day with the till's float, X reading,
// Z reduction, the printer's counters, the capture of the last reduction into the registers 60M and
// 60A, and the download of the fiscal memory. Same model switch as the coupon operations.

#include "fiscal/Impressora.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// Opens the fiscal day with the opening float; on Bematech it first captures the last reduction when
// 60M does not have it yet. ok when the printer accepted the opening (always without a printer). A
// printer that already made today's Z reduction is sent nothing (it opens no day before tomorrow): not
// ok, with the notice of it; a refusal is told with what to do.
fiscal::Retorno AberturaDiaECF(const fiscal::Impressora& imp, Currency valor);
fiscal::Retorno LeituraXECF(const fiscal::Impressora& imp);

// What the Z reduction needs besides the printer: in PAF mode the day's unfinished pre-sales of the
// branch are printed and cancelled first (from the pre-sale database of configfinanc.bdorigemprevenda
// when one is named); Sweda takes the business day.
namespace fiscal {
struct ReducaoZ {
    QString filial;
    QString bancoPreVendas;
    QDate data;
};
} // namespace fiscal
// ok when the printer made the reduction. One that already made today's is sent nothing (not ok, with
// the notice of it); a refusal is one message saying the reduction was not made and what to do.
fiscal::Retorno ReducaoZECF(const fiscal::Impressora& imp, const fiscal::ReducaoZ& z);
// The current coupon number (COO) in Retorno::texto, or empty.
fiscal::Retorno NumeroCupomECF(const fiscal::Impressora& imp);
// Total of cancellations in Retorno::valor (none when the printer has no such counter).
fiscal::Retorno CancelamentosECF(const fiscal::Impressora& imp);
// Number of Z reductions in Retorno::texto, or empty.
fiscal::Retorno NumeroReducoesECF(const fiscal::Impressora& imp);
// Captures the last reduction (models "1" and "3"). A report file the printer did not write raises
// std::runtime_error; rows already captured are not inserted again. The ECF number of the rows is the
// one the master report read, else the workstation's (ecf.numero of the printer).
void ImportarTipo60Mestre(const fiscal::Impressora& imp, const QString& pasta);
void ImportarTipo60Analitico(const fiscal::Impressora& imp, const QString& pasta);
// tipo "0" whole memory, "1" by dates (dd/mm/yyyy), "2" by coupon numbers.
fiscal::Retorno DownloadMFDECF(const fiscal::Impressora& imp, const QString& arquivo, const QString& tipo,
                               const QString& inicio, const QString& fim);

namespace fiscal {
// When the printer made its last Z reduction, as the printers that tell it answer (Bematech, Elgin,
// Daruma, Sweda); nothing when it made none, cannot tell or does not answer.
std::optional<QDateTime> UltimaReducaoECF(const Impressora& imp);
// The time of today's Z reduction (the printer's clock is the program's), when the printer made it and
// tells it: until tomorrow it takes no coupon, no opening of the day and no second reduction.
std::optional<QDateTime> ReducaoZDeHoje(const Impressora& imp);
// What the operator is told of it (kind 'I').
QString textoReducaoZDeHoje(const QDateTime& quando);
// After a Z reduction on a printer whose library writes no reports of type 60 (Daruma, Sweda, Epson):
// the day's summary map is to be typed before the tax file (kind 'I'). Empty for the printers whose
// reduction the program captures (Bematech, Elgin) and without a printer.
QString avisoMapaResumoADigitar(QChar modelo);
// The folder of the Bematech library's report files (key "Path" of section "Sistema" of bemafi32.ini),
// ending in "\"; "C:\" when the file does not name one.
QString pastaRelatoriosBematech();
// The same folder of the Elgin library (elgin.ini).
QString pastaRelatoriosElgin();
// A number of the printers' reports: "1.234,56" -> 1234.56.
Currency valorRelatorio(const QString& texto);
// The register number of a Bematech printer (the parameters window when that model is picked):
// characters 2 to 4 of the library's four-character answer in texto, its return code in retornoECF;
// ok is false when the printer did not answer it.
Retorno NumeroCaixaBematech();
} // namespace fiscal
