#pragma once
// Cheque filling after a sale is recorded: the sale's cheques (the recorded lines of caixa of the
// workstation and the document, in due-date order, each with the code of the bank its line names) and the filling of one
// cheque on the device ecf.impressoracheque chooses ("1" cheque printer, "2" fiscal printer).

#include "fiscal/ImpressoraCheque.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace printing {

struct ChequeVenda {
    QString banco;       // the bank's description on the line
    QString codigoBanco; // its bancos.codigo, trimmed, left-padded with "0" to 3 characters
    Currency valor;      // valorcheque
    QDate vencimento;
};

// The cheques of document `documento` recorded at workstation `estacao`, by due date.
std::vector<ChequeVenda> chequesDaVenda(Connection& c, const QString& estacao, int documento);

// Whether the workstation fills cheques for this sale: cheques paid, a device chosen ("1" or "2"), and
// not a TEF workstation.
bool preencheCheques(Currency valorCheque, const QString& impressoraCheque, const QString& tef);

// Fills one cheque on the device of `dispositivo` ('1' or '2'); payee and city are the branch's.
fiscal::Retorno preencherCheque(QChar dispositivo, const fiscal::Impressora& imp, const ChequeVenda& cheque,
                                const QString& favorecido, const QString& cidade);

} // namespace printing
