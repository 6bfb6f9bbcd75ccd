#pragma once
// The carrier register: the transport companies (transportadoras) and each one's vehicles (veiculos).
// Texts are stored as the forms give them (upper case names, digits only in the tax numbers, phones and
// postcode); deleting a carrier leaves its vehicles. The checks of the edit forms live here too: the
// tax numbers, the plate without hyphens and the web address handed to the desktop.
//
//   const qint64 inc = documentos::incluirTransportadora(c, sessao.filial, t);

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>

namespace documentos {

struct Transportadora {
    QString razaosocial, fantasia, endereco, numero, bairro, cidade, cep, estado, inscricao, cnpj, cpf, telefone, fax,
        email, site, obs;
};
// Every carrier, in the order of its code.
DataSet transportadoras(Connection& c);
// The new carrier's code.
qint64 incluirTransportadora(Connection& c, const QString& filial, const Transportadora& t);
// The branch that registered it is kept. A code that names no carrier throws.
void alterarTransportadora(Connection& c, qint64 inc, const Transportadora& t);
void excluirTransportadora(Connection& c, qint64 inc);

struct Veiculo {
    QString veiculo, placa, motorista;
    Currency capacidadekg, capacidadem3;
    QString combustivel;
    int consumokm = 0;
    QString ANTT, marca, estadoplaca;
};
DataSet veiculos(Connection& c, qint64 idTransportadora);
qint64 incluirVeiculo(Connection& c, const QString& filial, qint64 idTransportadora, const Veiculo& v);
void alterarVeiculo(Connection& c, qint64 inc, const Veiculo& v);
void excluirVeiculo(Connection& c, qint64 inc);

// The plate as stored: every "-" removed.
QString placaSemHifen(const QString& placa);

// A CNPJ or CPF typed in the carrier form (punctuation ignored): Vazio (nothing typed), Certo, Repetido
// (its first five digits one digit repeated: the focus simply stays), Errado (wrong check digits).
enum class NumeroFiscal { Vazio, Certo, Repetido, Errado };
NumeroFiscal conferirCnpj(const QString& texto);
NumeroFiscal conferirCpf(const QString& texto);

// Whether a site may be handed to the desktop: only an http or https address (a bare "www.x.com"
// counts as http). Anything else (a file, a program) is refused.
bool enderecoWebAceito(const QString& site);
// The address handed to the desktop ("www.x.com" -> "http://www.x.com").
QString enderecoWeb(const QString& site);

} // namespace documentos
