#pragma once
// Quotations and service orders: their numbers, the per-workstation lock, the header saves, the items
// and the approval that turns a quotation into an order. Numbers are taken by the server
// (AUTO_INCREMENT, read back with LAST_INSERT_ID on the same connection) over every branch, so a number
// names one document. Every value is bound; the tables are the fixed names below.

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace oficina {

enum class Tipo { Orcamento, Servico };

QString tabelaCabecalho(Tipo t); // "orcamentomaster" / "servicomaster"
QString tabelaItens(Tipo t);     // "orcamentodetail" / "servicodetail"
inline const QString tabelaPendencia = QStringLiteral("orcamentopendencia");

// A new open document of the session's branch dated today (an order with the session's operator as
// responsible); returns its number.
int criarDocumento(Connection& c, const Sessao& s, Tipo t, const QDate& hoje);

// The header row of a document of the branch (empty when there is none).
DataSet cabecalho(Connection& c, Tipo t, int numero, const QString& filial);
// The items (or the pending items) of a document of the branch, parts first.
DataSet itens(Connection& c, const QString& tabela, int numero, const QString& filial);
// situacao of the document (any branch); nullopt when it does not exist.
std::optional<int> situacao(Connection& c, Tipo t, int numero);

struct Totais {
    Currency pecas, servicos;
    Currency bruto() const { return pecas + servicos; }
};
// Sum of the subtotals per type of a document's items (TotalPorTipo for "P" and "S").
Totais totais(Connection& c, const QString& tabela, int numero, const QString& filial);
// (parts − parts discount) + (services − services discount).
Currency totalLiquido(const Totais& t, Currency descPecas, Currency descServicos);

// The lock. Taken by one conditional UPDATE (an open document whose lock is free or already this
// workstation's), counted by matched rows: a lock this workstation holds counts as won and keeps its
// operator. usuarioip: the operator holding it afterwards (the other workstation's when refused).
struct Trava {
    bool tomada = false;
    QString usuarioip;
};
Trava travarDocumento(Connection& c, Tipo t, int numero, const QString& operador, const QString& ip);

// "Liberar": frees the lock when this workstation and operator hold it on an open document.
struct Liberacao {
    bool liberada = false;     // the lock was freed
    bool outraEstacao = false; // an open document whose lock is not this workstation's
    QString usuarioip;
};
Liberacao liberarDocumento(Connection& c, Tipo t, int numero, const QString& operador, const QString& ip);
// The supervisor's unlock (any branch, any state), with an audit row in the same transaction.
// False when no such document exists.
bool desbloquearDocumento(Connection& c, const Sessao& s, Tipo t, int numero);

// The header fields the screen saves.
struct Cabecalho {
    QString vendedor; // the seller box's text: its first three characters are stored
    QString codigoCliente, nomeCliente, placa, item, item2, item3, entrega;
    QDate abertura, vencimento; // vencimento: the quotation's validity, the order's finishing date
    QDate dataEntrega;
    Currency descPecas, descServicos, totalReal;
    // The percentages of the two discounts a supervisor released (0: none); an order keeps them.
    Currency liberadoPecas, liberadoServicos;
};

// Saves a quotation header. Not approved: only while it is open in the database; approved (saved again
// after its approval): only once it is approved, without the discounts and net total. False when no
// row was changed.
bool salvarOrcamento(Connection& c, int numero, const QString& filial, const Cabecalho& h, const Totais& t,
                     bool aprovado);
// ValidaServico's fields: customer name, seller and first line of the work description, opening date.
// The ones an order header lacks, in the screen's order (empty: it can be saved).
enum class Campo { Cliente, Vendedor, Especificacao, Abertura };
std::vector<Campo> camposFaltando(const Cabecalho& h);
// "Falta informar: o cliente e o vendedor." for the fields given.
QString textoFaltando(const std::vector<Campo>& campos);
// Saves an order header when its fields are valid and the order is open in the database (a closed
// order is refused even when a screen still shows it open). False: nothing written.
bool salvarServico(Connection& c, int numero, const QString& filial, const Cabecalho& h, const Totais& t);

// One item line (AddItem's values).
struct Item {
    QString codigo, descricao, tipo, tributacao; // tipo "P" or "S"
    Currency quantidade, unitario, aliquota;
    Currency subtotal() const { return (quantidade * unitario).rounded(2); }
};
// The code is already a line of the document.
bool itemExiste(Connection& c, Tipo t, int numero, const QString& codigo);
enum class ResultadoItem { Adicionado, Duplicado, Fechado };
// Adds a line to an open document in one transaction: refused when the code is already on the document
// or the document is closed (or missing). pendente also records it as pending (quotations); reservar
// (an order of a branch that reserves stock) raises the part's qtdprevenda by its quantity.
ResultadoItem adicionarItem(Connection& c, const Sessao& s, Tipo t, int numero, const Item& item, bool pendente,
                            bool reservar);
// Deletes a line (and its pending row) of an open document; reservar gives a part's reservation back.
// False when the document is closed or the line is gone.
bool excluirItem(Connection& c, const Sessao& s, Tipo t, int numero, const QString& codigo, bool reservar);

// The first part of a quotation (in grid order) whose quantity is above the product's available
// quantity (stock less the pre-sale reservation): its description; nullopt when every part has it.
std::optional<QString> parteSemDisponivel(Connection& c, const Sessao& s, int orcamento);

// Approves an open quotation (procedure AprovarOrcamento): the claim, the order with the screen's
// header values (the discounts' releases included), its items and the reservations, in one transaction.
// Returns the new order's number, 0 when the quotation was no longer open (approved elsewhere: nothing
// changed).
int aprovarOrcamento(Connection& c, const Sessao& s, int orcamento, const Cabecalho& h, const Totais& t);

// The branch's warranty text.
QString textoGarantia(Connection& c, const QString& filial);
void gravarTextoGarantia(Connection& c, const QString& filial, const QString& texto);

} // namespace oficina

namespace oficina {

// The search of the search windows over a document kind's headers of the branch, in order of number.
enum class Pesquisa { Nome, Numero, Placa };
DataSet pesquisarDocumentos(Connection& c, Tipo t, Pesquisa por, const QString& texto, const QString& filial);
// By a period of a date column: the opening date, or the validity (quotations) / finishing (orders) date.
DataSet pesquisarPorData(Connection& c, Tipo t, bool abertura, const QDate& inicio, const QDate& fim,
                         const QString& filial);

} // namespace oficina
