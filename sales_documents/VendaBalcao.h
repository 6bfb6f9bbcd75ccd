#pragma once
// The counter sale without windows: the item total of an item keyed with a discount, the work row of an
// item with its pre-sale reservation, the totals the screen shows, the sellers, the instalment tables
// and the sales classes of the branch, and the rules of finishing (interest increase, instalment label,
// down payment, manager discount, the kind of buyer of a differentiated ICMS rate). The screen
// (sales_documents/screens/T_FrmPedido1) shows what these return.

#include "core/Sessao.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <optional>

class Connection;

namespace balcao {

// ---- Item ----

// The total of an item (gross and discount each cut to the cent): gross = quantity x fiscal price,
// discount = gross x percent / 100, total = gross - discount. 3 x 9.99 at 10 % gives 29.97, 2.99, 26.98.
struct TotalItem {
    Currency bruto, desconto, total;
};
TotalItem totalItem(Currency quantidade, Currency precoFiscal, Currency descontoPerc);

// The price shown after a discount percent: price x (1 - percent / 100), to the cent.
Currency precoComDesconto(Currency preco, Currency descontoPerc);

// The work row of one item, as the counter sale writes it.
struct ItemBalcao {
    QString codigo, produto, grade = QStringLiteral("Nenhuma"), unidade, codigofiscal, codigobarras, classe, tributacao,
                             lote, vendedor;
    Currency quantidade; // for an item in packages: the number of packages
    int embalagem = 1;   // units per package (1 for an item sold by unit)
    Currency preco;      // the unit price recorded (also precooriginal)
    Currency custo, total, descontoperc, descontovalor;
    Currency reducao, reducaoST, mvast;
    int icms = 0, icmsst = 0;
    int nrcontrole = 0;
    bool cupomAberto = false; // the item went to the fiscal printer (its coupon is open)
};

// The description recorded for an item with a grade: the first (49 - length of the grade) characters
// of the description, a blank and the grade; the plain description without one ("Nenhuma").
QString descricaoComGrade(const QString& descricao, const QString& grade);

// Writes the work row (id = the session's workstation) and, with reservar, raises the product's
// qtdprevenda by quantity x embalagem, in one transaction; the workstation's next item number moves
// past this one. Throws DbError with nothing written.
void gravarItem(Connection& c, const Sessao& s, const ItemBalcao& item, bool reservar);

// Whether one of the work rows (rows of pos::itensVenda) already has this product code.
bool itemJaIncluido(const DataSet& itens, const QString& codigo);

// ---- Totals (soma) ----

struct Resumo {
    Currency totalcupom;       // sum of total - ratdesc + rateioencargos of the live rows
    Currency totalsemencargos; // sum of total - ratdesc
    Currency encargos;         // totalcupom - totalsemencargos, never below zero
    Currency desconto;         // sum of preco x quantidade of the rows without an item discount
    bool descontoitem = false; // some row has an item discount
    int nitens = 1;            // number of the next item
};
// The totals of the work rows (rows of pos::itensVenda); proximoItem keeps the number from going down.
Resumo resumir(const DataSet& itens, int proximoItem = 1);

// ---- Finishing ----

// The branch's active sellers, "codigo nome" each.
QStringList vendedores(Connection& c, const QString& filial);
// "Escolha um vendedor!"; when the branch has no seller at all, it also says where sellers are kept.
QString textoEscolhaVendedor(bool semVendedores);
// Writes the seller (first 3 characters) into every work row of the workstation.
void gravarVendedor(Connection& c, const QString& estacao, const QString& vendedor);

// The branch's sales classes, "codigo descricao" each.
QStringList classes(Connection& c, const QString& filial);

// An instalment table of the branch (table juros).
struct TabelaJuros {
    QString numero, descricao, classe;
    Currency juros, coeficiente, percentualentrada;
    int parcelas = 1;
    QString entradaobrigatoria, entradamaiorigualparcela, aceitadescontos;
};
std::vector<TabelaJuros> tabelasJuros(Connection& c, const QString& filial);
// The table of one row of a juros select.
TabelaJuros tabelaDaLinha(const DataSet& d, int linha);

// The payment lines an earlier attempt left for the workstation go (caixas).
void limparPagamentos(Connection& c, const QString& estacao);

// Whether a work row's class keeps the sale out of the chosen class (not the class, "0000" or empty).
bool classeImpede(Connection& c, const QString& estacao, const QString& classe);

// The seller code of an operator (senhas.codigovendedor), trimmed.
QString vendedorDoOperador(Connection& c, const QString& operador);

// The increase in percent the chosen table gives the prices. S the running total, T the total without
// charges, E the down payment; diminuir: the down payment counts as one of the instalments. A rate
// table: ((T + (T - E) x j / 100) / S - 1) x 100 with a down payment, j without; a coefficient table
// (replacing the rate): H = (S - E) x k x n, or S x k x (n - 1) with diminuir and no down payment, and
// ((E + H) / S - 1) x 100. Four decimals.
Currency percentualJuros(Currency S, Currency T, Currency E, const TabelaJuros& t, bool diminuir);

// Every work row's price becomes its precooriginal raised by p percent, rounded to the cent, and its
// total quantity x price cut to the cent (the item-entry rule). p = 0 undoes the interest.
void aplicarJuros(Connection& c, const QString& estacao, Currency p);

// A refusal: the text and the message kind.
struct Recusa {
    QString texto;
    QChar tipo = QLatin1Char('I');
};

// "n x valor" of the instalments: with diminuir (parcelas - 1) instalments of (S - E); a refusal when
// there would be no instalment to divide by.
struct RotuloParcelas {
    QString texto;
    std::optional<Recusa> recusa;
};
RotuloParcelas rotuloParcelas(int parcelas, Currency S, Currency E, bool diminuir);

// The table's down-payment rules, with their tolerance of R$ 0.18: required down payment, minimum
// percent of S, not below one instalment (vrParcela).
std::optional<Recusa> conferirEntrada(const TabelaJuros& t, Currency S, Currency E, Currency vrParcela);

// The manager discount D on the total S: not S or above, and not above maximo percent (0: no limit).
std::optional<Recusa> conferirDescontoGerencial(Currency D, Currency S, Currency maximo);

// The table refuses item discounts: "Tabela de juros não aceita desconto nos produtos !".
std::optional<Recusa> conferirDescontoTabela(const TabelaJuros& t, bool descontoitem);

// The kind of buyer of a differentiated rate for a chosen customer (same state "PJE"/"PFE", another
// "PJF"/"PFF", the CPF winning); a customer with neither keeps the kind given.
QString tipoAliquotaCliente(const DataSet& cliente, const QString& estadoFilial, const QString& anterior);

// The audit row of a released manager discount (department "Produtos", "Desconto Gerencial").
void auditarDescontoGerencial(Connection& c, const Sessao& s, const QString& liberador, const QString& texto);

} // namespace balcao
