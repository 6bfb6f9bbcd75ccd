#pragma once
// The cash summary of open registers: the totals of the till ledger (caixa) by payment type and
// department, the withdrawals and other revenues, the receipts, returns and renegotiations, the sales
// totals, the coupon count and the balance. Plain computation over the database, no window; the cash
// report window, the till closing, the printouts and the withdrawal check read these fields.
//
// A register is summed whole: every ledger row of the scope counts, whatever its date, so a register
// left open over several days is one register. Withdrawals and other revenues count while their
// register is open (encerrado not "S") and dated from the register's first day on.

#include "cash/Caixa.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

class Connection;

namespace cash {

struct ResumoCaixa {
    // Ledger totals by payment type and department.
    Currency saldo, suprimento, diferenca, Dinheiro, Cheque, Chequepre, cartao, recebimento, crediario, CrediarioVenda,
        CrediarioServicos, EmprestimoDH, EmprestimoCH, CompraTI, TrocaCH;
    // Withdrawals and other revenues of the register.
    Currency sangria, Receitas;
    // Sales, interest, returns, renegotiations, debts forgiven.
    Currency ReceitaVenda, CustosVenda, ReceitaJuros, JurosRecCh, JurosRecCA, JurosRenegoc, Devolucao, Devolucaoprd,
        Devolucaocr, Renegociacao, Perdao, Jurosperdao;
    Currency saldoCaixa, DescontoVenda, DescontoReceb, DescontoRecebJuros;
    // Down payments and receipts by payment type.
    Currency EntradaDh, EntradaCh, EntradaCa, EntradaFI, RecebimentoDH, RecebimentoCh, RecebimentoCa, RecebimentoBL,
        RecebimentoDC, tarifabl, encargos, encargosrecebidos, creditos, Debitos;
    Currency Chequefi, Chequeprefi, agentefi, financiamento;
    int QtdCupons = 0;
    Currency ticket, entradaTI, ValorServicos, DescontoServicos, DescontoCapRN, recebimentoAV;

    QDate data;                           // the register date: the date of the newest ledger row of the scope
    QDate dataInicial;                    // the date of the oldest ledger row of the scope (the register's first day)
    QString abertura;                     // opening time "hh:mm:ss" of the register's float line; empty when none
    bool documentosNaoConcluidos = false; // the operator has unfinished documents today
    bool semMovimento() const { return !data.isValid(); }

    // Sums shown beside the values and printed.
    Currency chequesTotal() const { return Cheque + Chequepre + Chequefi + Chequeprefi + EmprestimoCH + TrocaCH; }
    Currency chequesAVista() const { return Cheque + Chequefi; }
    Currency chequesPre() const { return Chequepre + Chequeprefi + EmprestimoCH + TrocaCH; }
    Currency cartoesTotal() const { return cartao + agentefi + financiamento; }
    Currency crediarioTotal() const { return CrediarioVenda + crediario + EmprestimoDH + CompraTI + CrediarioServicos; }
    Currency descontosRecebimento() const { return DescontoReceb + DescontoRecebJuros; }
    // Cash only: float and supplies, cash, cheques, receipts in cash and cheque, other revenues, less
    // the withdrawals.
    Currency saldoLiquido() const
    {
        return saldo + Dinheiro + Cheque + RecebimentoDH + RecebimentoCh + Receitas - sangria;
    }
    // The balance with the receipts paid by bank slip or deposit.
    Currency totalComBoletos() const { return saldoCaixa + RecebimentoBL + RecebimentoDC; }
    bool temBoletosOuDepositos() const { return (RecebimentoBL + RecebimentoDC) > Currency(); }
    // Net sales per coupon, only when both are positive.
    bool temMediaCupons() const { return ReceitaVenda > Currency() && QtdCupons > 0; }
    Currency mediaCupons() const { return temMediaCupons() ? ReceitaVenda / std::int64_t(QtdCupons) : Currency(); }
};

// Computes the summary of the scope, for the ledger lines of the departments matching the pattern
// (LIKE on caixa.dpfinanceiro; "%": every department).
// Throws DbError when a statement fails.
ResumoCaixa calcularResumo(Connection& conexao, const EscopoCaixa& escopo);
ResumoCaixa calcularResumo(Connection& conexao, const EscopoCaixa& escopo, const QString& filtroDepartamento);

// The balance from the ledger totals: credits (float with supplies, cash, cheques, cards without the
// finance company, vouchers, receipts not paid by slip or deposit, other revenues) less withdrawals,
// plus the over/short amount. Also fills creditos and Debitos.
void calcularSaldo(ResumoCaixa& r);

} // namespace cash
