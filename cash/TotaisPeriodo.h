#pragma once
// Totals of the registers closed in a period: the sums of their summary rows (caixassoma), with the
// derived credits, debits and balance. Plain computation, no window; the period window, the daily
// closing and other subsystems read these fields.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

class Connection;

namespace cash {

struct FiltroPeriodo {
    QDate dataInicial, dataFinal;
    QString filial;   // "Todas" or empty: every branch
    QString operador; // "Todos" or empty: every operator
};

struct TotaisPeriodo {
    Currency saldoInicial, suprimento, Dinheiro, Cheque, Chequepre, ChequeFi, ChequepreFi, cartao, agentefi,
        financiamento, ticket, recebimento, RecebimentoBl, Recebimentodc, Receitas, sangria, diferenca,
        CrediarioVenda, crediario, CrediarioServicos, EmprestimoCH, TrocaCH, JurosRenegoc, ReceitaJuros,
        JurosRecCh, JurosRecCA, DescontoReceb, Perdao, Jurosperdao;
    int qtdcupons = 0;
    bool caixasencerrados = true; // false when a register of the period is still open
    Currency creditos, Debitos, saldoCaixa, creditoscr, Debitoscr;
};

// Sums the summary rows of the period. Throws DbError.
TotaisPeriodo somarPeriodo(Connection& conexao, const FiltroPeriodo& filtro);

} // namespace cash
