#pragma once
// The monthly follow-up of the open receivables ("Acompanhamento Mensal de Contas a receber"): after
// the due-month and interest refresh, the open instalments due in one year summed by due month into
// five amounts, with the year's totals; the markers that record a computation's invested capital per
// month with the last sale document then existing; and the comparison of a new computation, limited
// to the documents up to a marker's, with that marker.
//
//   gerencial::FiltrosAcompanhamento f; f.filial = "00001"; f.ano = 2026;
//   const auto a = gerencial::calcularAcompanhamento(c, f, taxa);
//   const qint64 inc = gerencial::gravarMarcador(c, f, a);
//   const auto m = gerencial::lerMarcador(c, inc);   f = m.filtros; f.ultimoDocumento = m.ultimodocumento;
//   const auto cmp = gerencial::comparar(m, gerencial::calcularAcompanhamento(c, f, taxa));

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <optional>
#include <vector>

class Connection;

namespace gerencial {

struct FiltrosAcompanhamento {
    QString filial = QStringLiteral("Todas");   // code or "Todas"
    QString classe = QStringLiteral("Todas");   // code or "Todas"
    QString vendedor = QStringLiteral("Todos"); // code or "Todos"
    QString operador = QStringLiteral("Todos"); // name or "Todos"
    int ano = 0;
    QString setor = QStringLiteral("Todos");    // dpfinanceiro code or "Todos"
    // During a comparison: only the instalments of documents up to this one.
    std::optional<qint64> ultimoDocumento;
};

struct MesReceber {
    bool temLinha = false; // the month has open instalments
    Currency capitalinvestido, encargos, capital, juros, total;
};

struct Acompanhamento {
    std::array<MesReceber, 12> meses{};
    // Sums over the months: financed value, charges, late interest, total.
    Currency totalcapital, totalencargos, totaljuros, totalgeral;
};

// The refresh (due month, then the interest of instalments due) for the branch at the daily rate,
// then the sums of the year.
Acompanhamento calcularAcompanhamento(Connection& c, const FiltrosAcompanhamento& f, Currency fatjurdia);

// Records a marker of the computation under its filters: each month's invested capital and the
// total, to the cent (halves away from zero), and the highest contdocs document (0 when none).
// Returns the marker's number.
qint64 gravarMarcador(Connection& c, const FiltrosAcompanhamento& f, const Acompanhamento& a);

struct Marcador {
    qint64 inc = 0;
    QDate data;
    QTime hora;
    FiltrosAcompanhamento filtros;
    std::array<Currency, 12> meses{};
    Currency Total;
    qint64 ultimodocumento = 0;
};
// The 100 newest markers, newest first.
std::vector<Marcador> listarMarcadores(Connection& c);
std::optional<Marcador> lerMarcador(Connection& c, qint64 inc);
// The marker combo's entry: inc + " -   " + data + "  H " + hora.
QString entradaMarcador(const Marcador& m);
// The marker number of an entry: its text before the first "-".
qint64 numeroDaEntrada(const QString& entrada);

struct Comparacao {
    // (1 - marker / current) x 100 per month with a current row of non-zero invested capital.
    std::array<std::optional<Currency>, 12> percentual{};
    // The mean of those months; empty when there is none.
    std::optional<Currency> media;
};
Comparacao comparar(const Marcador& m, const Acompanhamento& atual);

} // namespace gerencial
