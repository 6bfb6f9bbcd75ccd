#pragma once
// Cheque filling after a sale is recorded, over the payment screen: "Preencher cheque ?", then each
// cheque of the sale in due-date order after "Coloque o cheque e confirme ?" (answering no passes to
// the next one); each device code is shown and the next cheque is offered. The status label shows
// "Aguarde... Imprimindo cheque " while a cheque prints.

#include "platform/db/Currency.h"

class QLabel;
class QWidget;

namespace printing {

void preencherChequesDaVenda(QWidget* pai, Currency valorCheque, int documento, QLabel* status);

} // namespace printing
