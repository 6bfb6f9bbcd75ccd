#pragma once
// The nosso número of a slip is its account's and its sequence's: the instalment keeps the sequence
// (crmovclientes.bloquete) and the account that numbered it (crmovclientes.contaboleto, at the bank
// crmovclientes.bancoboleto: one number at two banks is two accounts), and the whole
// number is made from them as the slip prints it. A bank's return names a slip by its whole number;
// it matches only the instalment numbered by an account of that bank whose whole number it is.
//
//   QString nn = banking::nossoNumeroDaConta(conta, 12);        // "12345670000000012"
//   auto seq = banking::sequenciaDoNossoNumero(conta, nn);      // 12, or nullopt: not this account's
//   banking::marcarBoleto(c, inc, conta, 12);                   // the instalment's slip
//   auto k = banking::casarBoleto(c, "001", nn);                // the one open instalment, or why not

#include "banking/Contas.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace banking {

// The whole nosso número of sequence `sequencia` (digits, no check digit) for a bank ("001", "104",
// "004"): 001 by the agreement's length (6: the agreement and 5 digits; 7 or 8: and 10 digits), 104 by
// the wallet ("SR": "82" and 8 digits, "CR": "9" and 9 digits), 004 the sequence in 7 digits; empty
// when the bank or the account's settings give none.
QString nossoNumero(const QString& banco, const QString& convenio, const QString& carteira, qint64 sequencia);
QString nossoNumeroDaConta(const ContaBancaria& conta, qint64 sequencia);

// The sequence of the account's slip whose whole nosso número is `numero` (digits as a return file
// gives them, the check digit after them or not); nullopt when no slip of this account carries it.
std::optional<qint64> sequenciaDoNossoNumero(const ContaBancaria& conta, const QString& numero);

// The accounts of bank `codigobanco` in the register's order, each account number once: a number the
// register holds twice (current and savings) is one account to the slips.
QVector<ContaBancaria> contasDoBanco(Connection& c, int codigobanco);

// The instalment's boleto number (bloquete) of a sequence: at least 5 digits, zero-padded.
QString textoBloquete(qint64 sequencia);

// The instalment `inc` numbered `sequencia` by the account: its bloquete, contaboleto and bancoboleto.
void marcarBoleto(Connection& c, qint64 inc, const ContaBancaria& conta, qint64 sequencia);

// The instalment a paid slip names.
struct ParcelaDoBoleto {
    qint64 inc = 0;
    qint64 documento = 0;
    int parcela = 0;
    QDate vencimento;
    int codigo = 0; // the customer
    QString nome;
    Currency valor, valoratual;
    QString conta; // the account that numbered its slip, and its bank
    int banco = 0;
    qint64 sequencia = 0;
};
struct CasamentoBoleto {
    std::optional<ParcelaDoBoleto> parcela; // the one open instalment
    int abertas = 0;                        // the open instalments that carry it
    QVector<ParcelaDoBoleto> pagas;         // the paid instalments of the open receivables that carry it
    QString nome;                           // the customer of the first instalment found, open or paid
    QString porque;                         // empty when matched: why it matched none
};
// The one open instalment whose slip, numbered by an account of bank `banco` ("001", "104", "004"),
// carries the whole nosso número `numero`. None: no instalment has it, or the one that has it is paid;
// more than one open: none of them (each case told in porque with the number). travar: the instalments
// found are locked until the transaction ends.
CasamentoBoleto casarBoleto(Connection& c, const QString& banco, const QString& numero, bool travar = false);

} // namespace banking
