#pragma once
// The bordereau's term: the addendum to the factoring contract listing the documents with their totals
// and, when asked, the taxes; the receipt of the documents; the receipt of payment with the amount in
// words. 80 x 66, no page foot.

#include "payables/Bordero.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace payables_telas {

struct CabecalhoBordero {
    QDate dataTrabalho; // glb_data
    QDateTime agora;
    QDate inicio, fim;
    QString filial; // the branch code: the contract number
    // The ticked class items as the list shows them, in list order (printed from the last).
    QStringList itensClasses;
    bool renegociacao = false;
    bool impostos = false; // relacessorelmatriz and "Imprimir impostos"
    QString simbolo = QStringLiteral("R$ ");
};

void imprimirBordero(report::TextReport& rel, const payables::Bordero& b, const CabecalhoBordero& cab);

} // namespace payables_telas
