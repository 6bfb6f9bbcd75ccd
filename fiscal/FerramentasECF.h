#pragma once
// The printer tools of the parameters screen: programming a tax rate into the printer, listing the
// programmed rates and printing the printer's configuration, for the models whose library offers
// them. Each takes the model code picked on the screen (saved or not) and returns the printer's codes
// and the messages to show, in order.

#include "fiscal/Impressora.h"

#include <QChar>
#include <QMap>
#include <QString>

namespace fiscal {

// Which tools a model offers: the group is shown for Bematech ('1'), Elgin ('3') and Epson ('6').
struct FerramentasModelo {
    bool grupo = false;
    bool cadastrarAliquotas = false;
    bool exibirAliquotas = false;
    bool imprimirConfiguracao = false;
};
FerramentasModelo ferramentasDoModelo(QChar modelo);

// Programs a rate typed as "17,00" (ISS or ICMS). Bematech: the code's text and the status check;
// Elgin: the printer's error, or "Alíquota cadastrada !" (information). Other models: nothing.
Retorno ProgramarAliquotaECF(QChar modelo, const QString& taxa, bool iss);
// "Alíquotas Programadas:\r\r" and the printer's answer (information). Bematech: after the code's
// text; Elgin: only when the call succeeded (else the printer's error); Epson: whatever the code.
Retorno ExibirAliquotasECF(QChar modelo);
// Bematech only: prints the configuration on the paper, then the code's text and the status check.
Retorno ImprimirConfiguracaoECF(QChar modelo);

// The workstation's slots for the printer of a model, as the parameters window fills them when the
// model is picked: the slots without a rate are the family's fixed ones, and each rate of the window
// (7, 12, 17, 25 and 27 % of ICMS, the ISS rate) takes the first slot of the printer's own table that
// holds it.
struct PosicoesImpressora {
    // ecf column -> slot code; a rate the printer lacks gets "" (only when its table was read).
    QMap<QString, QString> posicoes;
    // What the operator is told (kind 'C'): the rates the printer lacks, or that its table could not
    // be read and what to set before the first sale; empty when every slot was found.
    QString aviso;
};
PosicoesImpressora PosicoesDaImpressora(QChar modelo);

// Whether a typed rate has the form of the rate box's mask: two digits, a comma, two digits.
bool taxaValida(const QString& taxa);

} // namespace fiscal
