#pragma once
// Cheque filling on the workstation's devices (ecf.impressoracheque): "1" the cheque printer on COM1,
// "2" the Bematech fiscal printer's cheque station. Each code the library answers is told through the
// Retorno's messages; a port that does not open is told and the cheque is still sent.

#include "fiscal/Impressora.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

namespace fiscal::cheque {

struct DadosCheque {
    QString banco; // bank code, 3 digits
    Currency valor;
    QString favorecido; // the payee: the company's legal name
    QString cidade;
    QDate data;
};

// The cheque printer: opens COM1, fills the cheque, closes the port.
Retorno preencherNaImpressoraCheque(const DadosCheque& d);
// The fiscal printer's cheque station, then its status.
Retorno preencherNoECF(const Impressora& imp, const DadosCheque& d);

} // namespace fiscal::cheque
