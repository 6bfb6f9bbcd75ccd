#pragma once
// Payment means that are not cash or cheque (table cartoes): the fixed lists of the card register, the
// TEF folders as stored and as shown, and what the payment screen takes from a row.
//
//   for (const config::FormaCartao& f : config::cartoesOferecidos(_dm3().ConnecDm3)) combo->addItem(f.descricao);

#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Connection;
class DataSet;

namespace config {

// "Tipo cartão:" entries; stored as their first 2 characters.
const QStringList& tiposCartao();
// "Rede:" entries; stored as the network digit.
const QStringList& redesCartao();
// "Tipo Pagamento :" entries; stored as their first 2 characters ("CR" or "DB").
const QStringList& tiposPagamentoCartao();
// "Transações" entries: the code padded with blanks (a tab after "ACSP"), the description and a tab.
const QStringList& transacoesCartao();
// The stored transaction type of an entry: its first 8 characters.
QString transacaoDoItem(const QString& item);
// The entry of a stored transaction type (the first when none matches).
int indiceTransacao(const QString& transacao);

// The network of a "Rede:" entry ("3 - HiperCard" gives 3); nothing when it does not start with a number.
std::optional<int> redeDoItem(const QString& item);
// The entry of a stored network (-1 when none).
int indiceRede(int rede);

// A TEF folder as stored: every "/" and "\" becomes "\" ("c:/tef_dial/req" gives c:\tef_dial\req).
QString caminhoTefGravado(const QString& digitado);
// A stored TEF folder as the box shows it: every "\" shown as "/".
QString caminhoTefMostrado(const QString& gravado);

// The administration fee typed in a box ("2,5", "2.5", "02.50"); nothing when it is not a number.
// Kept with 2 decimals, as the column.
std::optional<Currency> taxaDigitada(const QString& texto);

// One row of cartoes as the payment screen uses it.
struct FormaCartao {
    int id = 0;
    QString descricao;      // offered by name
    QString descricaoCupom; // DescricaoPgtCupom trimmed: the payment-form name sent to the fiscal printer
    bool debito = false;    // tipoPagamento "DB": a debit in one instalment; anything else a credit
    QString tipoLinha;      // payment-type code of the payment line: "CA", "FN", "FI" or "TI"
    int rede = 0;           // TEF network
    Currency taxa;          // administration fee, %
};
FormaCartao formaCartao(const DataSet& linhas, int linha);
// Rows offered for card payments (tipo not "TI") and for vouchers (tipo "TI"), by name.
std::vector<FormaCartao> cartoesOferecidos(Connection& conexao);
std::vector<FormaCartao> ticketsOferecidos(Connection& conexao);

} // namespace config
