#pragma once
// Cash withdrawals and expense postings, without a window: who may post in which mode, the checks
// of the confirmation, and the posting itself. A posting writes its movdespesas row and the rows tied
// to it (bank account, employee advance, supply of another register) in one transaction; the tie key
// (interpolador) comes from the program's one generator of batch keys (core/Interpolador.h).

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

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
    qint64 funcionario = 0; // the employee an advance is debited to (funcionarios.inc); 0 for none
    QString caixaDestino; // operator whose register receives the money; empty for none
    int devolucao = 0;    // finished product return refunded in cash; 0 for none
    QString vendedorDevolucao;
    QString tabelaProdutos = QStringLiteral("produtos");
    qint64 codigocliente = 0;
    Currency valorBonificacao;
    QDate datafiscal;
    QDate data; // working date of a refund's negative sale lines; invalid: the server's date
    // A commission payment on receivables: the paid instalments (crmovclientespagas.inc) whose
    // seller commission this withdrawal pays. The posting marks exactly these, each still unpaid;
    // when another workstation paid one of them first nothing is posted (ComissaoJaPaga).
    std::vector<qint64> parcelasComissao;
};

// The message of a commission posting refused because part of its instalments were paid meanwhile.
QString ComissaoJaPaga();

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
