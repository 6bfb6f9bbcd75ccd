#pragma once
// The quick look-up of a customer by card, code, CPF or CNPJ: who the customer is, the customers that
// name the searched number as spouse's or guarantor's CPF, open store credit (after the interest of
// the overdue instalments is brought up to date), cheques to receive and returned, purchases counted
// by the customer's code or by his loyalty card, the last purchase, the loyalty points and the photo.
//
//   const auto r = clientes::consultarRegistro(c, sessao.filial, "12345678909", ModoConsulta::Codigo,
//                                              juros, regra);
//   if (!r.encontrado) ...   // nothing found: the screen beeps

#include "credit/Extrato.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

namespace clientes {

// How the purchases are counted and summed: by the documents' customer, or by the documents sold
// with the customer's loyalty card (whoever the documents' customer is).
enum class ModoConsulta { Codigo, Cartao };

// The column a searched text is matched against: "cpf" for 11 characters, "cnpj" for 14, otherwise
// "codigo" (a swiped card's number is a customer code).
QString colunaDeBusca(const QString& texto);

// The branch's points rule (configfinanc).
struct RegraFidelidade {
    Currency valorPorPasso;  // valorbonificaocartaofidelidade
    Currency pontosPorPasso; // pontuacaobonificacaocartaofidelidade
};

struct ConsultaRegistro {
    // Rows were found for the text (the customer or a customer naming it as spouse's or guarantor's
    // CPF): the related list is filled.
    bool algumEncontrado = false;
    // The customer itself was found: every field below is filled.
    bool encontrado = false;
    QStringList relacionados; // "code - name" of each row whose code differs from the text
    DataSet cliente;          // the customer's full row
    qint64 codigo = 0;
    QString nome, telefone, cidade;
    QDate datacadastro;
    Currency saldo;                     // credito - debito
    std::optional<Currency> pontos;     // none while the rule is not set
    Currency crediario;                 // open store credit (valoratual, without interest)
    Currency cheques;                   // cheques of the branch not yet due
    qint64 chequesDevolvidos = 0;       // cheques of the branch returned unpaid
    qint64 frequencia = 0;              // documents counted by the mode
    std::optional<Currency> valorMedio; // none without documents
    // The latest document by customer code; when there is none the value is 0, the date the
    // customer's last purchase and the branch empty.
    Currency valorUltimaCompra;
    QDate dataUltimaCompra;
    QString filialUltimaCompra;
    QByteArray foto; // the photo's bytes, empty when none
};

// Looks a customer up (every value bound). Rewrites the interest columns of the customer's overdue
// instalments (credit's one refresh routine) before summing the open store credit.
ConsultaRegistro consultarRegistro(Connection& c, const QString& filial, const QString& texto, ModoConsulta modo,
                                   const credito::Juros& juros, const RegraFidelidade& regra);

} // namespace clientes
