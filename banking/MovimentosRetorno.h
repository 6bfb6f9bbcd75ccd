#pragma once
// What a bank's return says happened to a title: the movement code of a CNAB 240 segment (positions
// 16-17 of segments T and U, the same list for banks 001 and 104) or the occurrence code of a CNAB 400
// detail (positions 109-110, each bank its own list). Banks send every movement of a title in their
// returns (the entry confirmed after a remittance, a write-off, an instruction received...); only the
// movements that report a payment settle an instalment, and only when something was paid.
//
//   auto m = banking::movimento240("02");            // {"02", "Entrada confirmada", false}
//   auto o = banking::ocorrencia400("104", "21");    // {"21", "Liquidação", true}
//   QString t = banking::textoMovimento(m);          // "02 - Entrada confirmada"

#include <QString>

namespace banking {

struct MovimentoRetorno {
    QString codigo;
    QString descricao; // the bank's name of it; empty for a code the list does not hold
    bool pagamento = false; // a payment of the title: liquidation, in the registry office, after a write-off
};

// A CNAB 240 movement code (banks 001 and 104).
MovimentoRetorno movimento240(const QString& codigo);
// A CNAB 400 occurrence code of bank "001", "104" or "004".
MovimentoRetorno ocorrencia400(const QString& banco, const QString& codigo);
// "02 - Entrada confirmada"; a code the list does not hold: "99 - movimento não identificado".
QString textoMovimento(const MovimentoRetorno& m);

} // namespace banking
