#pragma once
// A customer's settled receipts (receipts of instalments, renegotiations and their reversals), their
// totals, and the reversal of the latest one: the checks that decide whether the selected document may
// be reversed by this operator on this workstation, and the reversal itself, done by the stored routine
// EstornarQuitacao in one transaction that claims the document (a document is reversed once, whatever
// the number of workstations trying).
//
//   DataSet docs = credito::documentosRecebidos(c, cliente);
//   auto v = credito::verificarEstorno(c, s, docs, linha, ultimo);
//   if (v.prosseguir) credito::estornarQuitacao(c, s, v.documento, cliente, liberou, obs);

#include "core/Sessao.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>

class Connection;

namespace credito {

// The customer's receipt-type documents (dpfinanceiro beginning "Rec") by date then number, with
// liquido = totalbruto - encargos.
DataSet documentosRecebidos(Connection& c, qint64 cliente);

struct TotaisRecebidos {
    Currency bruto, desconto, liquido; // receipts other than renegotiations, returns and forgiveness
    Currency estorno, devolucoes, renegociado, perdao;
};
TotaisRecebidos totaisRecebidos(Connection& c, qint64 cliente);

// What the checks of a reversal decided for one row of the list.
struct VerificacaoEstorno {
    bool prosseguir = false; // go on to the release and the remark
    QString mensagem;        // a refusal or notice to show (empty: none)
    QChar tipo;              // its kind for the message dialog
    qint64 documento = 0;    // the document to reverse
    QString operador;        // its operator
    QString controle;        // its payment type ("RN": a renegotiation)
    bool devolucao = false;  // its lines of this operator include a return used as payment
};

// The checks, in order, on row `linha` of `lista` (documentosRecebidos): the working date, the
// operator, the branch; the workstation's pending lines are cleared; a reversal row takes the
// repeated-reversal road; a receipt whose lines went to a closed till is refused; only the latest
// document (`ultimo`) may be reversed.
VerificacaoEstorno verificarEstorno(Connection& c, const Sessao& s, const DataSet& lista, int linha, qint64 ultimo);

// Reverses document `documento` of customer `cliente` (EstornarQuitacao). `liberou` is the operator who
// released it (the operator when no release was needed), `observacao` the remark: both go to the audit
// row. A document already reversed (by another workstation meanwhile) throws DbError with nothing
// written.
void estornarQuitacao(Connection& c, const Sessao& s, qint64 documento, qint64 cliente, const QString& liberou,
                      const QString& observacao);

} // namespace credito
