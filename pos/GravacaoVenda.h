#pragma once
// Recording of a sale: the document header in contdocs, then the database procedure FinalizarVenda that
// moves the workstation's work rows (vendas, caixas) into the recorded tables and empties them. All of
// it in one transaction on one connection, once per sale: the sale's own key goes with the header.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

namespace pos {

// The values of the document header the checkout writes.
struct CabecalhoVenda {
    Currency totalBruto, desconto, encargos, total, custos, devolucaoVenda, valorServicos, descontoServicos;
    Currency totalPago; // the cash handed over, change included (0: no cash)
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
    // The service order a sale of dpfinanceiro "Servicos" closes (the payment screen's Ordemservico).
    QString ordemServico;
    // The sale's own key (chaveDaVenda); empty: the workstation's sale in progress.
    QString chaveVenda;
    // The caller's own work on the new document (audit rows of the releases, say), run after
    // FinalizarVenda inside the recording's transaction: recorded with the sale or not at all, and run
    // once (not again when the key finds the sale already recorded).
    std::function<void(Connection& c, int documento)> passosNaTransacao;
};

// The key of the workstation's sale in progress, made when its coupon opened (or now, for a sale that
// opened none) and kept in its coupon row until the sale is recorded.
QString chaveDaVenda(Connection& c, const QString& ip);

// The printer number a sale's document and items carry: three characters, "000" meaning no printer. The
// workstation's setting holds four digits ("0001"): its last three are kept ("001"), as the tax file
// writes them, so that printer 0001 is not recorded as "000". A number of three characters or fewer is
// kept as it is.
QString numeroEcfDaVenda(const QString& numeroDoEcf);

// The seller of a sale the operator makes without naming one: the seller associated with the operator
// in the operators' register (senhas.codigovendedor), "000" when none.
QString vendedorDoOperador(Connection& c, const QString& operador);

// The message the operator sees when the recording's consistency check fails.
QString falhaTransacaoVenda();
// The message of a return credit whose return is not closed or was already used (by another sale or a
// cash refund): the sale is not recorded.
QString devolucaoJaUtilizada(const QString& numero);

// Writes the product data of the branch's product table into the workstation's work items, with the
// given document number (AtualizaVendas).
void AtualizaVendas(Connection& c, int documento, const QString& ip, const QString& filial, const QString& operador,
                    const QString& cartaoFidelidade, const QString& ecfNumero, const QString& classe,
                    const QString& tabelaProdutos);

// Records the sale whose key is cab.chaveVenda: inserts the header with the key (unique: when that key is
// already recorded the insert is refused, and the sale's document is returned with nothing written), reads
// its number back with LAST_INSERT_ID() on the same connection and calls FinalizarVenda, which claims the
// workstation (its coupon row, locked until the end), all in one transaction. Returns the document number. On any failure nothing is left
// written and DbError is thrown. A conflict between workstations (the whole transaction rolled back) is
// tried again; so is a connection lost on the way, whose outcome is unknown: the next try finds the sale
// recorded or records it. Once a COMMIT of the sale has gone out, any failure after it (the COMMIT
// refused by a cluster's certification or answered with an error, its reply lost, a later try refused)
// is first settled by the sale's key, read after the server has caught up with the cluster: a sale
// that was kept gives its document and no error. The transaction runs at read committed isolation, so that workstations
// recording at once lock only the rows they touch. A caller that may call again after a failure keeps
// the key it recorded with: the commit that recorded the sale also cleared the workstation's key.
// Called inside a transaction the caller opened on c, the recording joins it: nothing is committed or
// tried again here, the caller's own steps before and after go with the sale, and a conflict reaches
// the caller (which rolls back and may repeat the whole).
int gravarVenda(Connection& c, const CabecalhoVenda& cab, const QString& ip, const QString& filial,
                const QString& operador, const QString& nrDevolucao);

// Work a later subsystem adds to the recording of its own kind of sale, keyed by the financial marker
// (dpfinanceiro, compared in lower case): run right after FinalizarVenda inside the recording's
// transaction, on its connection, with the new document number. A step that throws rolls the whole
// sale back and its message reaches the operator. Installed from app/ (the checkout knows no later
// subsystem); an empty function removes it.
using PassoAposGravacao = std::function<void(Connection& c, const CabecalhoVenda& cab, int documento,
                                             const QString& filial, const QString& operador)>;
void definirPassoAposGravacao(const QString& dpfinanceiro, PassoAposGravacao passo);

// Step hook for tests: called with "cabecalho", "procedimento" and "confirmacao" before each step of the
// transaction, and "gravada" once it is committed; may throw to interrupt.
void definirPassoGravacaoParaTestes(std::function<void(const QString&)> passo);

} // namespace pos
