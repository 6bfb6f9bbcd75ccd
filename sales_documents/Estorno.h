#pragma once
// The reversal of a recorded document ("estorno"): the checks the list makes before asking for the
// remark and before the release, and the posting, which the database procedure ExcluirDocumento does
// in one transaction (goods back to the branch's stock, receivables gone, the payment lines negated in
// the till under a reversal header, the customer's debt put back). Of two workstations reversing the
// same document one wins; the other is told it is already reversed.
//
//   const auto v = documentos::verificarEstorno(c, doc);
//   if (!v.recusa.isEmpty()) show v.recusa ...
//   const int estorno = documentos::estornarDocumento(c, sessao, numero, obs, liberador);

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QChar>
#include <QString>

namespace documentos {

// A message for the operator: its text and kind letter ('I', 'C', 'E').
struct Aviso {
    QString texto;
    QChar tipo;
    bool vazio() const { return texto.isEmpty(); }
};

// The button's checks, in order, on the list's current document (doc: the list's rows, linha the
// current one; empty rows: no document): a coupon of model "2D" in PAF mode, an empty list, a document
// of another branch (read again first), a sale in progress at this workstation. Empty: go on to the
// remark.
Aviso preVerificarEstorno(Connection& c, const DataSet& docs, int linha, bool paf, const QString& filial,
                          const QString& estacao);

struct VerificacaoEstorno {
    Aviso recusa; // the refusal that ends the reversal (empty: it goes on)
    Aviso aviso;  // shown before going on (an interrupted reversal to complete)
};
// The reversal's checks on the document read again: a receipt, a reversal itself, a document already
// reversed (completed or interrupted), a document whose till is closed.
VerificacaoEstorno verificarEstorno(Connection& c, int documento);

// The refusal while this workstation holds a sale in progress (reversal and reprint).
QString mensagemVendaEmAndamento();
// The question before the posting, naming the document: its number, the operator who recorded it and
// its total.
QString perguntaEstorno(int documento, const QString& operador, Currency total);
// The remark as the procedure takes it: its first 150 characters.
QString observacaoEstorno(const QString& texto);

// Runs ExcluirDocumento for the document; returns the reversal header's number. Throws DbError with the
// procedure's message when it refuses (already reversed by another workstation, failed verification)
// and leaves nothing written. A conflict with another workstation is tried again.
int estornarDocumento(Connection& c, const Sessao& sessao, int documento, const QString& observacao,
                      const QString& operadorLiberacao);

} // namespace documentos
