#pragma once
// The printed transfer document: header with both branches, one line per item (costs and totals only
// when they are not hidden), the total quantity and the delivery protocol with the receiver's
// signature line. The transfer form prints it from "&Imprimir" and before posting.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <QDateTime>

namespace estoque {

struct DocumentoTransf {
    QString fantasia; // the logged-in branch's trade name
    QString filial;   // glb_filial
    QString operador; // glb_operador
    QDate data;       // glb_data
    QDateTime agora;
    QString numero;
    QString origem;  // the origin combo's text
    QString destino; // the destination combo's text
    QString observacao;
    bool ocultarCustos = true;
    DataSet itens; // movtransf rows in grid order
};

report::TextReport documentoTransferencia(const DocumentoTransf& d);

} // namespace estoque
