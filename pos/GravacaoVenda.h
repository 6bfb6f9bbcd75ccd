#pragma once
// Recording of a sale: the document header in contdocs, then the database procedure FinalizarVenda that
// moves the workstation's work rows (vendas, caixas) into the recorded tables, then the recorded rows
// copied back into the work tables for the receipts. All of it in one transaction on one connection.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

namespace pos {

// The values of the document header the checkout writes.
struct CabecalhoVenda {
    Currency totalBruto, desconto, encargos, total, custos, devolucaoVenda, valorServicos, descontoServicos;
    QString nome;
    QString codigoCliente = QStringLiteral("0");
    QString nrParcelas;
    QString vendedor;
    QString dpfinanceiro = QStringLiteral("Venda");
    QString classe;
    QString obsEntrega, classeDevolucao, responsavelReceber, enderecoEntrega, numeroEntrega, cidadeEntrega,
        estadoEntrega, cepEntrega, bairroEntrega;
    QString horaEntrega = QStringLiteral("00:00:00");
    QDate dataEntrega;
    QString cartaoFidelidade = QStringLiteral("0");
    QString ecfNumero;
    QString tef = QStringLiteral("N");
    QString nCupomFiscal = QStringLiteral("000000");
    QString ecfValorCancelamentos = QStringLiteral("0");
    QString nReducaoZ = QStringLiteral("0");
    QString ecfConsumidor, ecfCpfCnpjConsumidor, ecfEndConsumidor;
    QString prevendaNumero = QStringLiteral("0");
    QString modeloDocFiscal = QStringLiteral("02");
    QString dependente;
};

// The message the operator sees when the recording's consistency check fails.
QString falhaTransacaoVenda();

// Writes the product data of the branch's product table into the workstation's work items, with the
// given document number (AtualizaVendas).
void AtualizaVendas(Connection& c, int documento, const QString& ip, const QString& filial,
                    const QString& operador, const QString& cartaoFidelidade, const QString& ecfNumero,
                    const QString& classe, const QString& tabelaProdutos);

// Inserts the header, reads its number back with LAST_INSERT_ID() on the same connection, calls
// FinalizarVenda and copies the recorded rows back into vendas and caixas, all in one transaction.
// Returns the document number. On any failure nothing is left written and DbError is thrown; a deadlock
// between workstations (the whole transaction rolled back) is tried again a few times. The transaction
// runs at read committed isolation, so that workstations recording at once do not block each other.
int gravarVenda(Connection& c, const CabecalhoVenda& cab, const QString& ip, const QString& filial,
                const QString& operador, const QString& nrDevolucao);

// Step hook for tests: called with the name of each step before it runs; may throw to interrupt.
void definirPassoGravacaoParaTestes(std::function<void(const QString&)> passo);

} // namespace pos
