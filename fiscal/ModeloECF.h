#pragma once
// What differs between the printer models in how the workstation reaches them, one description per
// model, chosen once from the model code: the serial port some libraries open before their first
// command and close at the end, the reports of type 60 the capture of the last Z reduction reads, what
// the coupon does without a printer, and the family's commands every operation calls.

#include "fiscal/ComandosECF.h"

#include <QChar>
#include <QString>

namespace fiscal {

struct ModeloECF {
    QChar codigo = QLatin1Char('0');
    QString nome;
    // Opens and closes the library's serial port (nothing for libraries that need no port); the code
    // the library answered, when it keeps one.
    int (*abrirPorta)() = nullptr;
    int (*fecharPorta)() = nullptr;
    bool portaGuardaRetorno = false;
    // The library writes the reports of type 60 (the capture of the last reduction reads them).
    bool relatoriosTipo60 = false;
    // The folder of those reports: the library's INI file ("" when the model has none).
    QString (*pastaRelatorios)() = nullptr;
    // The coupon's consumer is recorded in the workstation row and the coupon's end is awaited (every
    // model but "no printer").
    bool registraConsumidor = true;
    // The coupon's items go to a printer.
    bool vendeItens = true;
    // The codes of the printer's fixed slots without a rate, in the order of colunasNaoTributadas()
    // (empty without a printer).
    QStringList naoTributados;
    // The family's commands.
    const ComandosECF* comandos = nullptr;
    // The drawer a drawer model code of this value opens, when it is not the family's own.
    const ComandosECF* gaveta = nullptr;
};

// The ecf columns of the slots without a rate: ICMS substitution, exemption and not levied, then the
// same three of ISS.
const QStringList& colunasNaoTributadas();

// The description of a model code ('0' and unknown codes: no printer).
const ModeloECF& modeloECF(QChar codigo);
// The commands of a model code, and the drawer of a drawer model code.
const ComandosECF& comandosECF(QChar codigo);
const ComandosECF& comandosGaveta(QChar codigo);

} // namespace fiscal
