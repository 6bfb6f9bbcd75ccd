#pragma once
// Finishing a service order at the cash desk: the checks before it, the workstation's sale work rows
// made from the order's lines, and the closing of the order and of its board row that the recording of
// its sale runs inside its own transaction.

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace oficina {

// The services of an order without a producer (funcionario empty).
bool servicoSemProdutor(Connection& c, int numero);

// The producers a service line may name: the branch's employees (funcionarios) by their first name, the
// name up to and including its first blank, or its first 20 characters when it has none; by name.
QStringList produtores(Connection& c, const QString& filial);
// Names the producer of every line of the order with that code (the services' producer assignment).
// False when the order has no such line.
bool atribuirProdutor(Connection& c, int numero, const QString& codigo, const QString& funcionario);

// Replaces the workstation's work rows (vendas, keyed by its key) by one row per order line, parts
// first: code, description, quantity, unit price as price and original price, subtotal, nrcontrole 1,
// the seller's three characters, type "0 - Produto" or "1 - Servico", and the line's tax as its coupon
// prints it (tributacao, the rate as a whole number). One transaction.
void gravarItensVenda(Connection& c, const Sessao& s, int numero, const QString& vendedor);
// Deletes the workstation's work rows (an abandoned finishing: the cash desk never resumes them).
void apagarItensVenda(Connection& c, const QString& ip);

// The order lines as the coupon sells them, parts first (with their subtotal).
DataSet linhasDaOrdem(Connection& c, int numero);
// Each line's share of the order's discounts, in the order of linhasDaOrdem, as the recording of the
// sale shares them over its items (FinalizarVenda): with a services discount, and parts beside the
// services when there is a parts discount too, the services discount over the service lines and the
// parts discount over the part lines; otherwise both over every line. Each share rounded once, the
// cents left one at a time (ratearAoCentavo). The coupon sends them on the lines, so that the
// printer's totals by rate are the rows'.
std::vector<Currency> descontosDasLinhas(const DataSet& linhas, Currency descontoPecas, Currency descontoServicos);

// The message of a sale whose order is no longer open: the sale is not recorded.
QString ordemJaEncerrada(int numero);

// Run by the recording of a sale of dpfinanceiro "Servicos" right after FinalizarVenda, in its
// transaction: closes the open order (fechadopor, the server's date, the document) and its board row
// (the workstation's date and time). An order that is not open (closed by another sale meanwhile)
// throws DbError with ordemJaEncerrada: the sale is rolled back.
void fecharOrdemPelaVenda(Connection& c, int numero, int documento, const QString& filial, const QString& operador,
                          const QDateTime& agora);

} // namespace oficina
