#pragma once
// "Cotação de Preços": quotations of supplier prices for a list of products. A quotation (header
// contpesquisapreco, numbered by the database) holds products (itenspesquisapreco, each product once)
// and, per product, the suppliers' quotes (pesquisapreco), always listed cheapest first. A quotation
// is open until it is concluded; every change below is conditional on it being open in the database,
// so a quotation concluded at another workstation refuses it (the function returns false and nothing
// changes).

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

namespace pesquisa_preco {

// The highest quotation number of all branches (0 when there is none).
qint64 ultimaCotacao(Connection& c);
// A new open quotation of the session; its number is read back from the insert on this connection.
qint64 criar(Connection& c, const Sessao& s);
// The header row (empty when the number does not exist).
DataSet abrir(Connection& c, qint64 numero);
bool concluida(const DataSet& cabecalho);

// The quotation's products in the order they were added.
DataSet produtos(Connection& c, qint64 numero);
// The quotes of one product, cheapest final cost first.
DataSet cotacoes(Connection& c, qint64 numero, const QString& codigo);
bool produtoLancado(Connection& c, qint64 numero, const QString& codigo);

// The product read from the branch's product table (empty when it does not exist there).
DataSet lerProduto(Connection& c, const Sessao& s, const QString& codigo);
// Adds the product read by lerProduto with its figures of today; false when the quotation is concluded
// or already holds the product.
bool incluirProduto(Connection& c, qint64 numero, const Sessao& s, const DataSet& produto);
// Deletes the product row and every quote of it in this quotation, in one transaction.
bool excluirProduto(Connection& c, qint64 numero, qint64 idProduto);

struct Cotacao {
    QString codigo, descricao;     // the product
    QString codigoFornecedor = QStringLiteral("0");
    QString fornecedor;
    Currency custoFinal, quantidade;
    int diasEntrega = 0;
    QString contato, observacao;
};
// A quote's total: cost x quantity in currency arithmetic, rounded to four places (the column keeps two).
Currency totalCotacao(Currency custoFinal, Currency quantidade);
bool inserirCotacao(Connection& c, qint64 numero, const Sessao& s, const Cotacao& q);
bool alterarCotacao(Connection& c, qint64 numero, qint64 idCotacao, const Cotacao& q);
bool excluirCotacao(Connection& c, qint64 numero, qint64 idCotacao);

// Concludes an open quotation with the server's date and the operator; false when it was not open.
bool concluir(Connection& c, qint64 numero, const QString& operador);

} // namespace pesquisa_preco
