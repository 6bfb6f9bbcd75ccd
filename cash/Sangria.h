#pragma once
// Cash withdrawals and expense postings, without a window: who may post in which mode, the checks
// of the confirmation, and the posting itself. A posting writes its movdespesas row and the rows tied
// to it (bank account, employee advance, supply of another register) in one transaction; the tie key
// (interpolador) comes from the program's one generator of batch keys (core/Interpolador.h).

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

class Connection;

namespace cash {

struct LancamentoDespesa {
    QString filial, operador, ip, grupo;
    QString sangria = QStringLiteral("S"); // "S" taken from the till, "N" not from the till
    Currency valor;
    QString conta, subconta; // 5-character codes
    QString historico;
    QString contaBancaria;
    bool creditoBancario = false;
    bool debitoBancario = false;
    int cheque = 0;
    QString funcionario;  // employee name for an advance; empty for none
    QString caixaDestino; // operator whose register receives the money; empty for none
    int devolucao = 0;    // finished product return refunded in cash; 0 for none
    QString vendedorDevolucao;
    QString tabelaProdutos = QStringLiteral("produtos");
    qint64 codigocliente = 0;
    Currency valorBonificacao;
    QDate datafiscal;
    QDate data; // working date of a refund's negative sale lines; invalid: the server's date
    // A commission payment marks the seller's commissions paid on the paid instalments of services
    // and of sales.
    QString vendedor;
    bool baixarCRmensalidade = false;
    bool baixarCRVendas = false;
};

// The right a mode needs: "S" and "X" (the counter sale's F5) need outretirada, "N" Despesaslancar.
QString direitoDoModo(const QString& modo);

// The checks of the confirmation; the message of the first that fails, empty when all pass. The
// balance limit applies when the workstation has a fiscal printer.
QString verificarLancamento(Connection& conexao, const LancamentoDespesa& l, bool caixaAberto, bool comImpressoraFiscal,
                            const Currency& saldoCaixa);

// What the branch's expense chart lacks for a posting: empty when it has an account with at least one
// sub-account, otherwise a message naming what to register and where.
QString faltaPlanoDeContas(Connection& conexao, const QString& filial);

// Posts, in its own transaction or in the caller's when one is open on the connection. Returns the
// posting's number (movdespesas.id_inc). Throws DbError after rolling back (its own transaction).
qint64 lancar(Connection& conexao, const LancamentoDespesa& l);

} // namespace cash
