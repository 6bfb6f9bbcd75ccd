#pragma once
// The till closing of one operator's register, without a window: the checks that refuse it, and the
// closing itself. The closing is claimed by one workstation at a time and runs in one transaction:
// the summary row (caixassoma, once per register), the sale items to vendaarquivo, the ledger lines
// to caixaarquivo, withdrawals and revenues marked closed, the bank postings of slip and deposit
// receipts and the audit row all happen, or none does.

#include "cash/ResumoCaixa.h"

#include <QString>

class Connection;

namespace cash {

struct OpcoesFechamentoCaixa {
    QString operador; // the register's operator
    QString filial;   // the register's branch
    QString ip;       // the workstation running the closing
    QString grupo;    // the company group, written into the slip-fee expense
    QString ocorrencia;
    QString filtroDepartamento = QStringLiteral("%");
};

enum class RecusaFechamento {
    Nenhuma,
    SemRegistros,            // "Caixa já encerrado ou sem registros !"
    DocumentosNaoConcluidos, // unfinished documents today
    PreRecebimento,          // unprocessed customer pre-receipts
    ProcessoPendente,        // another operation of the operator in progress
    OutroTerminal,           // another workstation is closing this register
    SemAbertura,             // the summary found no opening
    ResumoJaGravado,         // a summary row of this register exists already
};

struct ResultadoFechamentoCaixa {
    RecusaFechamento recusa = RecusaFechamento::Nenhuma;
    QString mensagem;           // the refusal's text as the window shows it
    bool estacaoDoCaixa = true; // the closing runs on the register's own workstation
    ResumoCaixa resumo;
};

// The checks before the operator confirms (steps that change nothing but stale receipt markers).
// Throws DbError.
ResultadoFechamentoCaixa verificarFechamento(Connection& conexao, const OpcoesFechamentoCaixa& opcoes);

// Checks again, claims the closing for this workstation and closes the register. Device and
// local-state steps (Z reduction, till indicator) are left to the caller, and only when
// estacaoDoCaixa is true. Throws DbError after rolling everything back.
ResultadoFechamentoCaixa fecharCaixa(Connection& conexao, const OpcoesFechamentoCaixa& opcoes);

} // namespace cash
