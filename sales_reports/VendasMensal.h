#pragma once
// Monthly sales of one year: the sale value (charges included) and the cost of each month, from the
// closed days' sale items or from a statement handed over by the sales-by-product report, and the
// texts of the grid and of the listing.
//
//   const auto q = vendasmensal::consulta(2026, "Todas", "");
//   const vendasmensal::Meses m = vendasmensal::somar(conexao, q.sql, q.valores);

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vendasmensal {

struct Consulta {
    QString sql;
    Params valores;
};

// The year's statement over `vendaarquivo`: live items, the branch unless "Todas" (first five
// characters), the product when a code is given; one row per month.
Consulta consulta(int ano, const QString& filial, const QString& codigo);

struct Meses {
    std::array<Currency, 12> venda{};
    std::array<Currency, 12> custo{};
    Currency totalVenda() const;
    Currency totalCusto() const;
};

// Runs the statement; rows of the same month (one per branch) add up.
Meses somar(Connection& c, const QString& sql, const Params& valores);

// The margin (sale / cost - 1) x 100; zero when the cost is zero.
Currency margem(Currency venda, Currency custo);

// Which sales the months hold, as the screens say it: the archived sales, which a till's closing ("Fechar
// caixa") archives (a till still open counts once it is closed), or the tills still open when a caller's
// statement reads those.
QString vendasLidas(bool diasEncerrados = true);

// Month names of the grid ("Janeiro   :") and of the chart ("Janeiro"), and of the listing ("JANEIRO.....:").
const QStringList& mesesGrade();
const QStringList& mesesGrafico();
const QStringList& mesesListagem();

} // namespace vendasmensal
