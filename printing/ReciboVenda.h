#pragma once
// The non-fiscal sale receipt, letter layout '02' (80 columns, 66 lines): company and title block,
// items, totals, payment lines and the "SEM VALOR FISCAL" line, built from the recorded sale copied back
// into the workstation's work rows, shown in the preview.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/report/TextReport.h"

#include <QString>

namespace printing {

struct DadosRecibo {
    int documento = 0;
    QString ip, filial, operador;
    Currency totalPago;
    QString dataHora; // the program's date-time text
};

// Builds layout '02' of the sale. Reads contdocs, the workstation's vendas and caixas rows, the branch
// and the seller's name.
report::TextReport Imprimir_g(Connection& c, const DadosRecibo& dados);

// Prints the receipt in the layout modelocupom (only '02' here; any other prints nothing) through the
// preview, then deletes the workstation's payment lines of the document.
void imprimirRecibo(Connection& c, const QString& modeloCupom, const DadosRecibo& dados);

// Installs imprimirRecibo as the payment screen's receipt printer (called once at start-up).
void instalarRecibos();

} // namespace printing
