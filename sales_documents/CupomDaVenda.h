#pragma once
// A recorded sale and its fiscal coupon are undone together: the one rule of the two roads that undo
// them, "3 - Cancelar Ultimo cupom" of the fiscal-printer menu and the document reversal of the
// document list.
//
//  - A coupon the printer cancels takes its recorded sale with it: the sale is reversed as the
//    document reversal reverses it (ExcluirDocumento: goods back, receivables gone, the till's lines
//    negated, the document marked reversed). Without a recorded sale (a sale still being rung up) the
//    workstation's work rows and its coupon marker go. Either way the desk is free afterwards.
//  - A sale reversed from the document list whose coupon is this printer's last is cancelled there
//    too; any other coupon stays valid in its printer, and the operator is told so and told the fiscal
//    road (an entry invoice for the returned goods that cites the coupon).
//  - Everything written to the database is written in one transaction that ends only after the printer
//    answered: a printer that refuses leaves the sale, the coupon and the work rows as they were.
//
//   const documentos::Desfecho d = documentos::cancelarUltimoCupom(c, sessao, imp, liberador);
//   show d.retorno's messages, then d.recusa or d.mensagem.

#include "core/Sessao.h"
#include "fiscal/Impressora.h"
#include "sales_documents/Estorno.h"

#include <QString>

class Connection;

namespace documentos {

// What undoing a coupon or a sale came to.
struct Desfecho {
    // The printer's answer to the cancellation (its messages are shown first); empty when the printer
    // was not asked.
    fiscal::Retorno retorno;
    bool impressoraConsultada = false;
    // Nothing was done: why (the printer refused, the sale cannot be reversed).
    Aviso recusa;
    // The printer cancelled the coupon (cupom: its number, six digits).
    bool cupomCancelado = false;
    QString cupom;
    // The recorded sale reversed (0: none) and its reversal header.
    int documento = 0;
    int estorno = 0;
    // What happened, for the operator (kind 'I'); empty on a refusal.
    QString mensagem;
};

// The recorded, not reversed sale of this branch and workstation whose fiscal coupon has this number
// (six digits); 0 when none.
int vendaDoCupom(Connection& c, const Sessao& sessao, const QString& cupom);

// "3 - Cancelar Ultimo cupom": the printer cancels its last coupon (open or just ended); the recorded
// sale of that coupon is reversed with it, the workstation's work rows and coupon marker go. A sale
// that cannot be reversed (its till closed) keeps its coupon: the refusal says why and which road is
// left. The right was checked by the caller (venexcluir); liberador is the releasing operator.
Desfecho cancelarUltimoCupom(Connection& c, const Sessao& sessao, const fiscal::Impressora& imp,
                             const QString& liberador);

// The document reversal, after its checks, its right and its question: the sale is reversed and, when
// its coupon is this printer's last, the printer cancels it in the same step (a refusal leaves both as
// they were); a coupon of any other printer or not the last one is named in the message with its
// fiscal road.
Desfecho estornarComCupom(Connection& c, const Sessao& sessao, const fiscal::Impressora& imp, int documento,
                          const QString& observacao, const QString& liberador);

} // namespace documentos
