#pragma once
// What the transport, observation and referenced-document areas of the invoice entry read and compute:
// the carriers and their vehicles, the legal texts of the items' fiscal classes for the standard
// observation, the tax values of a complementary invoice's referenced document, and the search of the
// branch's authorised NF-e. Values are bound; a typed search text is matched as a prefix only.

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace notas {

// --- carriers and vehicles ---

// The carriers offered by trade name (at most 1000).
DataSet transportadoras(Connection& c);
// The carrier of that trade name; empty when none.
DataSet transportadoraPorNome(Connection& c, const QString& fantasia);
// The vehicles of a carrier.
DataSet veiculos(Connection& c, qint64 transportadora);
// The vehicle of that name among the carrier's; empty when none.
DataSet veiculoPorNome(Connection& c, qint64 transportadora, const QString& veiculo);

// --- observations ---

// The legal texts of the fiscal classes of the workstation's items of a document ("0" for a typed
// invoice), at most two classes, by class code descending: each class's `lei` when the recipient is in
// the branch's state, its `lei2` otherwise.
QStringList leisRodape(Connection& c, const QString& estacao, const QString& documento, bool mesmoEstado);

// --- the referenced document of a complementary invoice ---

struct ValoresReferenciados {
    QString tributacao; // the ICMS situation (its first two characters decide the ST)
    Currency vProd, pICMS, MVAST, pICMSST, vBCIPI, pIPI, vBCPIS, pPis, vBCCOFINS, pCOFINS;
};
struct TributosReferenciadosCalculados {
    Currency vBC, vICMS, vIPI, vPIS, vCOFINS;
    bool comST = false; // situations "10" and "70" only
    Currency vBCST, vICMSST;
};
TributosReferenciadosCalculados calcularReferenciados(const ValoresReferenciados& v);

// --- authorised NF-e of the branch ---

// The branch's NF-e with return code 100, by number and series; with a search text, those whose number
// (porDestinatario false) or recipient name (true) begins with the text as typed.
DataSet localizarNfe(Connection& c, const QString& filial, const QString& texto, bool porDestinatario);
// The text as a LIKE prefix pattern, with '%', '_' and the escape character '!' matched as themselves.
QString padraoPrefixo(const QString& texto);

} // namespace notas
