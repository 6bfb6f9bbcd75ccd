#pragma once
// The daily closing of a branch, without a window: the open registers that block it, the day to
// close, and the closing itself. The closing is all or nothing: every statement runs in one
// transaction, and the day is marked closed last, so a failure leaves the day open to run again.

#include "cash/TotaisPeriodo.h"

#include <QDate>
#include <QString>
#include <QTime>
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
    // Sum the day's totals inside the closing, after the open-register check, instead of taking
    // totais: a register closed after the totals were shown is then counted.
    bool somarNoFechamento = false;
};

enum class ResultadoFechamentoDiario {
    Fechado,
    CaixasAbertos, // a register of the branch is still open: nothing was done
    JaFechado,     // the day was closed meanwhile (another workstation): nothing was done
};

// Closing today's movement before 17:30:00 asks the operator first; an earlier day never does.
bool avisarHorario(const QDate& dataencerr, const QDate& dataTrabalho, const QTime& agora);

// The period totals of the single day to close, for the movimento row.
TotaisPeriodo totaisDoDia(Connection& conexao, const QString& filial, const QDate& dia);

// Runs the closing in one transaction, tried again whole after a conflict with another workstation.
// Throws DbError (after rolling back everything) when a statement fails.
ResultadoFechamentoDiario fecharDia(Connection& conexao, const OpcoesFechamentoDiario& opcoes);

} // namespace cash
