#pragma once
// The cash flow of one month: one row per source of money and one cell per day, then the receipts and
// expenses totals and the running balance from the previous balance. "Realizado" reads what entered
// and left (the closed registers' cash and receipts, card and cheque deposits, other revenues, paid
// expenses); "Previsto" what is due (open instalments, cheques and card receivables in hand, payables
// by expense account). The rows are kept in fluxocaixa under the workstation's key, rebuilt whole in
// one transaction at every run, and read back in the order they were written.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class Connection;

namespace gerencial {

enum class ModoFluxo { Realizado, Previsto };

struct PedidoFluxo {
    ModoFluxo modo = ModoFluxo::Realizado;
    int ano = 0, mes = 1;
    QString filial;   // branch code; empty: every branch
    QString ip;       // the workstation's key
    QString operador; // the logged-in operator (his branch restrictions)
    Currency saldoAnterior;
    QDate inicio() const { return QDate(ano, mes, 1); }
    QDate fim() const { return QDate(ano, mes, 1).addMonths(1).addDays(-1); }
};

struct LinhaFluxo {
    qint64 id = 0;
    QString conta, descricao, tipo;
    std::array<std::optional<Currency>, 31> dias;
    // The sum of the 31 cells, empty ones as zero.
    Currency soma() const;
};

struct ResultadoFluxo {
    // The operator may not see the branch: the registers' cash and receipts were left out.
    bool filialRecusada = false;
    std::vector<LinhaFluxo> linhas;
};

// Why a month cannot be shown in this mode (a realised flow of the future), or empty.
QString recusaPeriodo(ModoFluxo modo, int ano, int mes, const QDate& hoje);

// The balance carried into the month: the opening balance of the earliest register closing of the
// month (in any branch), summed over the chosen branch's closings of that day; zero without closings
// or when the operator may not see the branch.
Currency propostaSaldoAnterior(Connection& c, int ano, int mes, const QString& filial, const QString& operador);

// Deletes the workstation's rows and writes the month's, all in one transaction (a failure leaves
// the previous table), then reads them back. Throws DbError.
ResultadoFluxo montarFluxo(Connection& c, const PedidoFluxo& p);

// The workstation's rows as they stand, in the order they were written.
std::vector<LinhaFluxo> lerFluxo(Connection& c, const QString& ip);

struct Subconta {
    QString descricao;
    Currency valor;
    QDate data;
};

// The postings (realised) or payables (forecast) of one expense account in the period, by date.
std::vector<Subconta> subcontas(Connection& c, ModoFluxo modo, const QString& conta, const QDate& inicio,
                                const QDate& fim);

} // namespace gerencial
