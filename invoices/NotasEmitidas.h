#pragma once
// The branch's issued invoices (contnfsaida) and their items (vendanf): the filtered list, the items
// of one invoice, the corrections of the fiscal data the tax files read later (an item's CFOP, PIS and
// COFINS; the items' CFOP set to the header's; the header's CFOP and export flag; the cancelled
// situation), and the two printouts: the list (136 columns) and the invoice mirror (80 columns).

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace notas {

struct FiltroNotasEmitidas {
    QDate inicio, fim;
    QString numero;    // a number ignores the dates
    QString documento; // digits
    QString cliente;   // part of the name
    QString situacao = QStringLiteral("Todas");
    QString cfop = QStringLiteral("Todos");
    QString serie = QStringLiteral("Todas");
    QString filial; // the logged-in branch, always
};

struct ConsultaNotas {
    QString sql;
    Params params;
};
ConsultaNotas consultaNotasEmitidas(const FiltroNotasEmitidas& f);
DataSet listarNotasEmitidas(Connection& c, const FiltroNotasEmitidas& f);
// The sum of the listed invoices' net totals.
Currency valorTotalEmitidas(const DataSet& lista);

DataSet itensNotaEmitida(Connection& c, const QString& numero, const QString& serie, const QString& filial);

// The PIS/COFINS codes offered for an item by the first digit of its CFOP: entries ("1", "2") or
// outputs ("5", "6"); any other digit none.
QStringList codigosPisCofinsPorCfop(const QString& cfop, const QStringList& saidas, const QStringList& entradas);

// One item's CFOP (first five characters), PIS and COFINS codes (first two) and rates (percent).
void alterarItemNota(Connection& c, qint64 inc, const QString& cfop, const QString& cstpis, const QString& cstcofins,
                     Currency pis, Currency cofins);
// The CFOP of the items given (the current one and those after it) set to the header's, in one
// transaction.
void alterarItensConformeCabecalho(Connection& c, const std::vector<qint64>& incs, const QString& cfop);
// The header's export flag ("S" or "N", the first letter of the choice) and CFOP.
void alterarDadosContabeis(Connection& c, qint64 inc, const QString& exportar, const QString& cfop);
// The register's situation "02" (cancelled). The NF-e queue is not touched.
void cancelarNotaRegistro(Connection& c, qint64 inc);

} // namespace notas
