#pragma once
// The customer of a cheque or store-credit payment: the row read by name (only a unique name selects),
// the credit left to the customer, the checks the payment panels make (deactivated, restrictive
// situation, credit exceeded) and their messages, and the first due date a customer gets.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace pos {

struct ClienteCredito {
    qint64 codigo = 0;
    QString nome, endereco, numero, bairro, cidade, telefone, cpf, cnpj, situacao, ativo;
    Currency credito, creditoprovisorio, debito, debitoch, saldo;
    int diasprimeirovencimento = 0;
};

// The customer of a full clientes row (row 0); nothing when the set is empty.
std::optional<ClienteCredito> clienteDaLinha(const DataSet& linhas);

// The customer whose name is exactly `nome`, only when no other customer has that name.
std::optional<ClienteCredito> clientePorNome(Connection& c, const QString& nome);

// Credit left: provisional credit + credit - store-credit debt, and - cheque debt unless
// configfinanc.abatercreditocompraCH is "N" (`abaterCheques` false).
Currency creditoDisponivel(const ClienteCredito& cli, bool abaterCheques);

// The message when the payment exceeds the credit left; `crediario` picks the store-credit wording.
QString mensagemCreditoInsuficiente(const QString& operador, const QString& nome, Currency credito, Currency valor,
                                    bool crediario);

// The customer's situation in situacaocli: nothing when not registered, else whether it is restrictive.
std::optional<bool> situacaoRestritiva(Connection& c, const QString& situacao);

// Whether the customer has dependants (the question "Escolher dependente ? " is asked only then).
bool temDependentes(Connection& c, qint64 codigo);

// The first due date: the working date plus one month (running days: plus 30 days), and the customer's
// own days on top when above 0.
QDate primeiroVencimento(QDate dataTrabalho, bool diasCorridos, int diasCliente);

// The message when the first due date passes the days allowed (configfinanc.diasvencimento).
QString mensagemVencimentoExcedido(const QString& operador, int diasPermitidos);

// Whether a text is a valid holder document: 11 characters a valid CPF, 14 a valid CNPJ; the message
// for a wrong one ("" when valid; a text of another length is refused without a message).
bool documentoChequeValido(const QString& texto, QString* mensagem);

} // namespace pos
