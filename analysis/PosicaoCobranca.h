#pragma once
// The position of the open store-credit instalments ("Análise de Contas à Receber"): after the
// refresh of their interest and days past due, seven sums of the five amounts (all open, overdue, up
// to 30 days overdue, over 90, due in the next 30 days, due today, with a bank slip) and two counts,
// under the screen's filters; the texts of its 13-row table and of its chart.
//
//   gerencial::FiltrosPosicao f; f.filial = "00001";
//   const gerencial::PosicaoCobranca p = gerencial::calcularPosicao(c, f, taxa, passo);
//   const auto t = gerencial::tabelaPosicao(p, hoje);   // t[linha][coluna], as the grid shows it

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

class Connection;

namespace gerencial {

struct FiltrosPosicao {
    QString filial = QStringLiteral("Todas");   // code or "Todas"
    QString classe = QStringLiteral("Todas");   // code or "Todas"
    QString vendedor = QStringLiteral("Todos"); // code or "Todos"
    QString operador;                           // empty: every operator
    QDate inicio = QDate(1990, 1, 1);
    QDate fim = QDate(2040, 12, 31);
    bool porVencimento = false; // the period on vencimento ("Vencimento") or datacompra ("Compra")
    QString setor = QStringLiteral("Todos");    // dpfinanceiro code or "Todos"
};

// The five amounts of a row: capital = valoratual - jurosacumulado, charges, late interest =
// vrjuros + jurosacumulado, total = vrjuros + valoratual; invested capital = capital - charges.
struct Montantes {
    Currency capital, encargos, juros, total;
    Currency capitalInvestido() const { return capital - encargos; }
};

struct PosicaoCobranca {
    Montantes abertas, vencidas, ate30, mais90, proximos30, doDia, boletos;
    qint64 Totalparcelas = 0;
    qint64 Parcelasvencidas = 0;
};

// The refresh (interest of the analysis criterion, then the days past due) for the branch at the
// daily rate, then the sums and counts, read in one pass. `passo` (may be empty) is called ten times:
// twice after the refresh, eight times after the reading.
PosicaoCobranca calcularPosicao(Connection& c, const FiltrosPosicao& f, Currency fatjurdia,
                                const std::function<void()>& passo = {});

// The table as the screen shows it: 13 rows of 6 columns, row 0 the headings (each amount's heading
// followed by the currency symbol), column 0 the labels; amounts "##,##0.00", counts "#####0".
using TabelaPosicao = std::array<std::array<QString, 6>, 13>;
TabelaPosicao tabelaPosicao(const PosicaoCobranca& p, const QDate& hoje, const QString& simbolo = QStringLiteral("R$"));

// Overdue over open instalments, in per cent (0 without open instalments).
Currency percentualInadimplencia(const PosicaoCobranca& p);

// The chart's bars: per series, the value of "Atrasados" and of "À Receber".
struct BarrasPosicao {
    std::array<Currency, 2> capitalInvestido, encargos, financiado, juros;
};
BarrasPosicao barrasPosicao(const PosicaoCobranca& p);

} // namespace gerencial
