#pragma once
// Totals of the registers closed in a period: the sums of their summary rows (caixassoma), the sales
// of the period from the archived sale items (vendaarquivo), and the derived credits, debits and
// balance. Plain computation, no window; the period window, the daily closing and other subsystems
// read these fields.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <cstdint>

class Connection;

namespace cash {

struct FiltroPeriodo {
    QDate dataInicial, dataFinal;
    QString filial;   // "Todas" or empty: every branch (only the first five characters count)
    QString operador; // "Todos" or empty: every operator; otherwise a prefix of the operator's name
    bool somarVendas = true; // false: ReceitaVenda left at zero (a caller that reads only the closings)
};

struct TotaisPeriodo {
    // Sums of caixassoma columns; the float and supplies of the first day's closings only.
    Currency saldoInicial, suprimento, Dinheiro, EntradaDh, EntradaCh, EntradaCa, EntradaFI, entradati, Cheque,
        Chequepre, ChequeFi, ChequepreFi, cartao, agentefi, financiamento, ticket, recebimento, RecebimentoDH,
        RecebimentoCh, RecebimentoCa, RecebimentoBl, Recebimentodc, recebimentoAV, encargosrecebidos, CrediarioVenda,
        crediario, CrediarioServicos, EmprestimoDH, EmprestimoCH, TrocaCH, CompraTI, encargos, sangria, diferenca,
        Receitas, CustosVenda, ReceitaJuros, JurosRecCh, JurosRecCA, Devolucao, Devolucaocr, Devolucaoprd, Renegociacao,
        JurosRenegoc, DescontoCapRN, Perdao, Jurosperdao, DescontoVenda, DescontoReceb, DescontoRecebJuros;
    int qtdcupons = 0;
    // Sales of the period: items not cancelled, total less apportioned discount plus charges.
    Currency ReceitaVenda;
    bool caixasencerrados = true; // false when a register of the period is still open
    // Opening and closing time of the first summary row (by date), when an operator is named.
    QString abertura, fechamento;
    Currency creditos, Debitos, saldoCaixa, creditoscr, Debitoscr;

    // What the value boxes show beside the plain sums.
    Currency chequesTotal() const { return Cheque + Chequepre + ChequeFi + ChequepreFi + EmprestimoCH + TrocaCH; }
    Currency cartoesTotal() const { return cartao + agentefi + financiamento; }
    Currency crediarioTotal() const { return CrediarioVenda + crediario + EmprestimoDH + CompraTI + CrediarioServicos; }
    Currency saldoLiquido() const
    {
        return saldoInicial + Dinheiro + Cheque + RecebimentoDH + RecebimentoCh + Receitas - sangria;
    }
    Currency descontosRecebimento() const { return DescontoReceb + DescontoRecebJuros; }
    Currency mediaCupons() const
    {
        return ReceitaVenda > Currency() && qtdcupons > 0 ? ReceitaVenda / std::int64_t(qtdcupons) : Currency();
    }
};

// Sums the summary rows of the period. Throws DbError.
TotaisPeriodo somarPeriodo(Connection& conexao, const FiltroPeriodo& filtro);

} // namespace cash
