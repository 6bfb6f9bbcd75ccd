#pragma once
// The statement's side actions on the customer's instalments: the collector of every open instalment,
// the bank-slip number and the credit-protection (SPC) flag of one instalment; the collectors register
// (one list per branch) and the paid instalments and payment breakdown of a document.
//
//   credito::atribuirCobrador(c, cliente, credito::codigoCobrador("3-JOAO"));
//   credito::alterarBloquete(c, inc, "123");   // stored "00123"

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

namespace credito {

// The collector code of a chooser entry: the text before the first "-" ("0" for "0-Nenhum").
QString codigoCobrador(const QString& entrada);
// "0-Nenhum" then code + "-" + name of every collector, by code.
QStringList entradasCobradores(Connection& c);
// Writes the collector on every open instalment of the customer, in every branch; the rows changed.
qint64 atribuirCobrador(Connection& c, qint64 cliente, const QString& codigo);
// The bank-slip number, left-padded with zeros to 5 characters, written on the instalment.
// Returns the number stored.
QString alterarBloquete(Connection& c, qint64 inc, const QString& numero);
// Flags ("S") or unflags ("N") an instalment whose flag is the other value; the flag date is set only when
// flagging. An instalment holding any other value is left alone (false).
bool alternarSpc(Connection& c, qint64 inc, const QString& atual);

// ---- Collectors ----
struct Cobrador {
    qint64 codigo = 0; // 0: a new one
    QString nome;
    Currency taxacapital, taxajuros, taxarenegociacao, taxaencargos;
    QString filial;
};
DataSet cobradoresDaFilial(Connection& c, const QString& filial);
// Inserts (codigo 0, numbered by the server) or updates (the branch is kept); returns the code.
qint64 gravarCobrador(Connection& c, const Cobrador& cob);
// Deletes the collector of that branch; whether a row went.
bool excluirCobrador(Connection& c, qint64 codigo, const QString& filial);

// ---- Paid instalments ----
enum class OpcaoPagos { Todos, Perdoados, Renegociados };
struct ResumoPagos {
    DataSet parcelas; // crmovclientespagas rows with valorrecebido
    Currency pago;    // sum of valor + jurospago - desconto
    int quantidade = 0;
    Currency media;
    int mediaDias = 0;
    Currency renegociado, perdoado;
};
ResumoPagos documentosPagos(Connection& c, qint64 cliente, QDate inicio, QDate fim, OpcaoPagos opcao);

// A document's payment lines (open cash day) summed by payment type, plus its header.
struct FormaPagamento {
    DataSet documento;
    Currency dh, ch, ca, cr, dc, dv, av;
};
FormaPagamento formaPagamento(Connection& c, qint64 documento);

} // namespace credito
