#pragma once
// A sale contract on the text report (80 columns, 66 lines, accents removed): the company and title,
// the customer's data, the transaction (a recorded sale, or a blank line to fill by hand), the opening
// sentence, the template's clauses and closing text, the signature block and the approval line.

#include "credit/Contratos.h"
#include "platform/db/DataSet.h"

#include <QChar>
#include <QDate>
#include <optional>

namespace report {
class TextReport;
}

namespace credito {

struct DadosContrato {
    DataSet empresa; // empresa, cnpj, inscricao, cidade, estado, endereco
    DataSet cliente; // the customer's clientes row
    std::optional<contratos::Transacao> transacao; // none: customer mode
    contratos::Modelo modelo;
    QChar estilo = QLatin1Char('1'); // '1' normal, '2' condensed
    QDate data;                      // working date
};

// Prints on an unopened report, which it opens and closes.
void imprimirContrato(report::TextReport& r, const DadosContrato& d);

} // namespace credito
