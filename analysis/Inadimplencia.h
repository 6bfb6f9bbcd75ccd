#pragma once
// The delinquency of the store-credit sales of a purchase period ("Relatório de Inadimplência"):
// credit generated (till lines "CR" of the closed days and of the archived years), received on the
// period's instalments, overdue and still receivable capital, renegotiations ("RN") and their
// interest, and the overdue capital over the credit generated in per cent.
//
// The branch of the credit, receipt and instalment statements is a prefix (a shorter typed text
// matches every branch beginning with it, its % and _ taken literally); that of the renegotiation
// statements is exact. Every value is bound.
//
//   const gerencial::Inadimplencia r = gerencial::calcularInadimplencia(c, filtros, passo);

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

class Connection;

namespace gerencial {

struct FiltrosInadimplencia {
    QDate inicio, fim;                          // purchase period
    QString filial = QStringLiteral("Todas");   // first 5 characters of the branch text, or "Todas"
    QString operador = QStringLiteral("Todos"); // name or "Todos"
    QString classe = QStringLiteral("Todas");   // code or "Todas"
    QString vendedor = QStringLiteral("Todos"); // code or "Todos"
};

struct Inadimplencia {
    Currency contasgeradas, ContasRecebidas, Juros, contasatrasadas, Contasareceber, renegociacao, jurosrenegoc;
    Currency inadimplencia; // contasatrasadas / contasgeradas x 100; 0 when nothing was generated
};

// Runs the statements in order, the due-month refresh of the branch before the open instalments
// are read; `passo` (may be empty) gets the progress from 0 to 100.
Inadimplencia calcularInadimplencia(Connection& c, const FiltrosInadimplencia& f,
                                    const std::function<void(int)>& passo = {});

// The percentage as the print writes it: mask "00.00##%" (two to four decimals).
QString percentualImpresso(Currency p);

} // namespace gerencial
