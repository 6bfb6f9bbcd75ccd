#pragma once
// Tender proposals ("licitações"): a priced list of products offered to a customer, with a header and a
// footer text of at most five lines each, printed with every price also in words. They create no sale,
// reserve no stock and post nothing. Every statement is limited to the session's branch.
//
//   const int n = documentos::licitacao::criar(c, s);            // the number the database gave it
//   documentos::licitacao::incluirItem(c, s, n, {"0001", "100", "CANETA", "ACME", qtd, preco});
//   const auto itens = documentos::licitacao::itens(c, s.filial, n);

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <optional>
#include <vector>

namespace documentos::licitacao {

// The number a new proposal of the branch is expected to take: the branch's last one plus 1, 1 when it
// has none. Only a preview: the real number is the one criar returns.
int numeroPrevisto(Connection& c, const QString& filial);
// Inserts a new proposal (today, this branch, operator and workstation) and returns its number, the key
// the database gave its row.
int criar(Connection& c, const Sessao& s);

struct Cabecalho {
    int numero = 0;
    qint64 codigoCliente = 0;
    QString cliente, cabecalho, rodape;
    bool encerrada = false;
};
// The proposal of that number of the branch; none when the branch has no such proposal.
std::optional<Cabecalho> abrir(Connection& c, const QString& filial, int numero);
// Saves customer, header and footer; with encerrar the proposal is closed for good (a save without it
// never reopens one). Throws DbError when the branch has no such proposal.
void salvar(Connection& c, const QString& filial, const Cabecalho& cab, bool encerrar);
// The branch's open proposals, the newest first.
DataSet abertas(Connection& c, const QString& filial);

// The proposal's items, one row per code, in item order, with total = quantity x price; and the sum.
struct Itens {
    DataSet linhas;
    Currency total;
};
Itens itens(Connection& c, const QString& filial, int numero);

// The product a typed code names in the branch's product table: a code shorter than seven characters
// is a product code, longer a barcode; one of exactly seven is tried as a product code first, then as
// a barcode.
struct Produto {
    QString codigo, descricao, fabricante;
    Currency precovenda;
};
std::optional<Produto> buscarProduto(Connection& c, const Sessao& s, const QString& codigo);

// The item number as stored: padded with zeros to four digits.
QString itemPadrao(const QString& item);

struct Item {
    QString item, codigo, produto, fabricante;
    Currency quantidade, precovenda;
};
enum class Recusa { Nenhuma, CodigoRepetido, ItemRepetido };
// Why an item cannot join the listed items: its code is already there, or its item number (compared
// padded to four digits).
Recusa verificar(const DataSet& linhas, const QString& codigo, const QString& item);
QString mensagem(Recusa r);

void incluirItem(Connection& c, const Sessao& s, int numero, const Item& i);
// Changes the row of that key (description, quantity, price, item number).
void alterarItem(Connection& c, const QString& filial, int numero, qint64 inc, const Item& i);
// Deletes every line of that code in the proposal.
void excluirItem(Connection& c, const QString& filial, int numero, const QString& codigo);

// The lines of a memo past the fifth removed (the sixth and on); nullopt when it holds five or fewer.
std::optional<QString> semLinhasExcedentes(const QString& texto);

// The proposal printout's pages: the item rows of each page (ten at most: the body starts on line 17,
// each item takes four lines, and a new page starts before an item when the line passed 55) and the
// page's total. The closing lines follow the last page's items, or a page of their own when that page
// was full.
struct PaginaProposta {
    std::vector<int> linhas;
    Currency total;
};
std::vector<PaginaProposta> paginar(const DataSet& itens);

} // namespace documentos::licitacao
