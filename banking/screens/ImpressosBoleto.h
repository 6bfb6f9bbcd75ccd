#pragma once
// The character-printer papers of the boleto issue: the instalment data on pre-printed bank forms
// (32 lines of 80 columns), the envelopes (35 lines) and the address labels on A4 sheets of 2 x 7.

#include "banking/EmissaoBoletos.h"
#include "platform/report/Document.h"
#include "platform/report/TextReport.h"

namespace banking {

// One page per instalment: the place-of-payment text, due date, purchase date and document, the amount
// and the customer's discount, up to four instruction lines, and the payer.
report::TextReport boletosTexto(const QVector<ParcelaBoleto>& parcelas, const QString& localPagamento,
                                const QString& instrucoes);

// The sender of the envelopes: the company's trade name, address and CNPJ.
struct Remetente {
    QString fantasia, endereco, numero, cidade, estado, cnpj;
};
// One envelope per row: the sender at the top left when given, the addressee in the middle.
report::TextReport envelopes(const QVector<ParcelaBoleto>& parcelas, const Remetente* remetente);

// Labels of 2 columns by 7 rows per A4 page ("Etiquetas - modelo 5"): name, street, district,
// city and state, postal code.
report::Document etiquetas(const QVector<ParcelaBoleto>& parcelas);
// Where label n (from 0) stands: page (from 0), column and row, its top-left corner in cm.
struct PosicaoEtiqueta {
    int pagina, coluna, linha;
    double x, y;
};
PosicaoEtiqueta posicaoEtiqueta(int n);

} // namespace banking
