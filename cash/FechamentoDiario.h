#pragma once
// The daily closing of a branch, without a window: the open registers that block it, the day to
// close, and the closing itself. The closing is all or nothing: every statement runs in one
// transaction, and the day is marked closed last, so a failure leaves the day open to run again.

#include "cash/TotaisPeriodo.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace cash {

struct CaixaAberto {
    QString operador, ip;
    QDate data;
};

// The registers of the branch still in caixa, one per operator.
std::vector<CaixaAberto> caixasAbertos(Connection& conexao, const QString& filial);

// The most recent day of the branch whose movimento row is not closed.
std::optional<QDate> diaAberto(Connection& conexao, const QString& filial);

struct OpcoesFechamentoDiario {
    QString filial;
    QString operador;
    QString ip;
    QString tabelaProdutos = QStringLiteral("produtos"); // "produtos" or "produtosfilial"
    QDate dataencerr;
    bool paf = false;
    TotaisPeriodo totais; // the period totals of dataencerr
};

enum class ResultadoFechamentoDiario { Fechado, CaixasAbertos };

// Runs the closing. Throws DbError (after rolling back everything) when a statement fails.
ResultadoFechamentoDiario fecharDia(Connection& conexao, const OpcoesFechamentoDiario& opcoes);

} // namespace cash
