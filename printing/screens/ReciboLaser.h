#pragma once
// Receipt layout '11' (Imprimir_cupom_laser): the sale on A4 pages in centimetres for a laser printer,
// every text in "Arial" 8 (drawn as Helvetica). Each page has the header (logo, company, title and
// document, the customer, the column heading) and the footer with "Página n de total"; the items break
// to a new page past 24 cm after "Continua na próxima página...", and so do the blocks after them, so
// that no line falls on the footer or off the sheet.

#include "platform/report/Document.h"
#include "printing/DadosCupom.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace printing {

struct RodapeLaser {
    QString versao;     // the program's version text
    QDateTime agora;    // the date and time of the footers
    QByteArray logo;    // the main window's logo picture (empty: none)
};

report::Document Imprimir_cupom_laser(const DadosCupom& d, const RodapeLaser& extra);

} // namespace printing
