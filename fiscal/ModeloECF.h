#pragma once
// What differs between the printer models in how the workstation reaches them, one description per
// model, chosen once from the model code: the serial port some libraries open before their first
// command and close at the end, and the reports of type 60 the capture of the last Z reduction reads.
// The commands themselves still follow the model code in each operation.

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
};

// The description of a model code ('0' and unknown codes: no printer).
const ModeloECF& modeloECF(QChar codigo);

} // namespace fiscal
