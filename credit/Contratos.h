#pragma once
// Contract templates (contratosclientes) and what a sale contract prints: the template, the company,
// the customer and, in document mode, the transaction of a recorded sale (value, down payment,
// instalments, first due date). Templates are shared by every branch. Every value is bound.
//
//   DataSet l = credito::contratos::modelos(c);
//   auto t = credito::contratos::transacao(c, documento, dataTrabalho);   // none: no such document

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace credito::contratos {

struct Modelo {
    qint64 inc = 0;
    QString descricao;
    QString texto; // the clauses, printed line by line
    QString cabecalho; // the title
    QString denominacaocliente, denominacaoempresa;
    QString clausulacabecalho; // the closing text printed after the clauses
};

DataSet modelos(Connection& c);
bool existeModelo(Connection& c);
std::optional<Modelo> modelo(Connection& c, qint64 inc);
Modelo daLinha(const DataSet& ds, int linha);
// A new template of the branch (the server's date); its number.
qint64 incluir(Connection& c, const QString& filial, const Modelo& m);
// The template rewritten (the server's date); a template gone meanwhile is an error.
void alterar(Connection& c, const Modelo& m);
void excluir(Connection& c, qint64 inc);
// The default purchase-and-sale contract of "&Preencher".
Modelo modeloPadrao();

// The transaction data of a recorded sale. The payment lines are the day's (caixa) when the document
// is of the working date, else the closed days' (caixaarquivo).
struct Transacao {
    qint64 documento = 0;
    QDate data;
    qint64 codigoCliente = 0;
    Currency totalBruto;
    Currency entrada;        // down payment
    int nrParcelas = 0;
    Currency valorPrestacao; // of the first instalment line
    QDate primeiroVencimento;
};
std::optional<Transacao> transacao(Connection& c, qint64 documento, QDate dataTrabalho);
// The down payment and instalments from the header's count and the payment lines (ordered by due
// date and type): "Entrada" lines summed; a renegotiation ("RN" on the first line marked "*", or the
// first line) takes that line as the down payment unless the next line has the same value.
void calcularEntrada(Transacao& t, const DataSet& linhas);

// The company that prints the contract (empresa, cnpj, inscricao, cidade, estado, endereco).
DataSet empresa(Connection& c, const QString& filial);
DataSet cliente(Connection& c, qint64 codigo);

} // namespace credito::contratos
