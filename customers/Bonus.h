#pragma once
// The loyalty value outside the prizes: moving a recorded document's total from one customer's card to
// another's (the bonus posting of the document list), the branch's points rule, and the bonus list of
// the 50 customers with most points.
//
//   const auto doc = clientes::documentoBonus(c, 1234);
//   if (clientes::lancarBonus(c, doc, 12) == clientes::ResultadoBonus::DocumentoMudou) ...

#include "customers/Registro.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>

class Connection;

namespace clientes {

// A document as the bonus window read it: its total and its card customer's code (text, "0" when it
// was sold without a card, empty when never marked).
struct DocumentoBonus {
    qint64 documento = 0;
    Currency total;
    QString cartaofidelidade;
    bool existe = false;
};
DocumentoBonus documentoBonus(Connection& c, qint64 documento);

// The label of the bonus window: "Doc. Não bonificado " or "Cod. Cliente bonificado: " + code.
QString situacaoBonus(const DocumentoBonus& d);

enum class ResultadoBonus { Lancado, MesmoCliente, DocumentoMudou };

// Marks the document with the chosen customer's card and, when the document had a card code, moves
// its total from that customer (a "0" matches none) to the chosen one; all in one transaction. The
// document is taken only while it still holds the card code read: otherwise nothing moves
// (DocumentoMudou), so a document is never credited twice.
ResultadoBonus lancarBonus(Connection& c, const DocumentoBonus& lido, qint64 cliente);

// The branch's points rule.
RegraFidelidade regraDaFilial(Connection& c, const QString& filial);
// Saves the rule; throws DbError when the branch has no parameters row.
void gravarRegra(Connection& c, const QString& filial, const RegraFidelidade& regra);

// The 50 customers of the branch with a positive loyalty value and most points (codigo, nome,
// situacao, ultcompra, pontos by the shared rule; pontos NULL while the rule is not set).
DataSet listaBonus(Connection& c, const QString& filial, const RegraFidelidade& regra);
// Clears every mark of the branch, then marks the customers listed; one transaction.
void marcarListados(Connection& c, const QString& filial, const DataSet& lista);

} // namespace clientes
