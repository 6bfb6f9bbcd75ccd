#pragma once
// What a branch must have before its customers' boletos are numbered, all checked at once so that the
// operator reads every missing step in one message and no instalment takes a number for a batch that
// cannot print: the collection account chosen on the branch's financial page (and, to save the branch
// with it, the expense account and sub-account of the collection fee), that account registered in
// "Contas Bancárias", and, for the laser road, the account data the bank's slip needs (check digits of
// the assignor's code and agency, the agreement, a barcode the bank can read).
//
//   const auto p = banking::verificarBoletos(c, sessao.filial, true, hoje);
//   if (!p.ok()) { mostrar(p.mensagem()); return; }   // nothing was numbered
//   ... p.conta ...

#include "banking/Contas.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace banking {

struct PendenciasBoleto {
    std::optional<ContaBancaria> conta; // the branch's collection account, when it has one
    QStringList itens;                  // each missing step, in the order they are done
    bool ok() const { return itens.isEmpty(); }
    // The one message listing every missing step.
    QString mensagem() const;
};

// `laser`: the road that prints the bank's slip with its barcode (the account's data are checked too);
// the text road needs the account only. `vencimento` is a due date the barcode is tried with.
PendenciasBoleto verificarBoletos(Connection& c, const QString& filial, bool laser, const QDate& vencimento);

} // namespace banking
