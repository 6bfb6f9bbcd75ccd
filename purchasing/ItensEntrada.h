#pragma once
// The items of a goods receipt (entradas): finding the product of an item (by the supplier's code
// through the dictionary, by own code or barcode), the checks of a product, the grade distribution
// check, writing an item (a new one together with its dictionary row; the alteration of an open
// entry's item; the fiscal correction of a posted entry's item), and importing the items of a purchase
// order with the recomputation of their costs and prices. Each write is one transaction.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

struct Sessao;

namespace itens_entrada {

// The 80 ICMS situations of the item dialog, "000 - Tributada Integralmente" ...
const QStringList& cstsIcms();
// The 23 PIS / COFINS situations of entry, "50|Operação com Direito a Crédito ..." (the two lists
// differ in a few words).
const QStringList& cstsPis();
const QStringList& cstsCofins();

// The own code the dictionary holds for a supplier's code of a supplier (by name): the first row by id.
QString codigoDoDicionario(Connection& c, const QString& codfornecedor, const QString& fornecedor);

// The known product's data copied into the entry's items that carry its code, from the table of the
// entry's branch: margins, ICMS, other expenses, unit, previous price (the product's sale price),
// description, PIS and COFINS. Every item of the entry, or only the item `inc` when it is above 0: an
// item mapped by hand takes exactly what an item matched by the NF-e import takes.
void copiarDadosDoProduto(Connection& c, qint64 numero, const QString& filial, qint64 inc = 0);

// The product of the branch with that code (or barcode): SelectProdutos over the branch's table.
DataSet produto(Connection& c, const QString& filial, const QString& texto, bool porBarras);

// Why a found product cannot be received: a linked code, an inactive product. Empty when it can.
struct Recusa {
    QString texto;
    QChar tipo;
    explicit operator bool() const { return !texto.isEmpty(); }
};
Recusa recusaProduto(const DataSet& produto);
// Whether the entry already holds an item of this product.
bool jaDigitado(Connection& c, qint64 numero, const QString& codigo);

// The CFOPs of entry, "1.102 - COMPRA ...", in code order.
QStringList cfopsEntrada(Connection& c);

// Whether the product has grade rows at the branch.
bool temGrade(Connection& c, const QString& codigo, const QString& filial);
// The sum of the grade rows of the item in this entry; nothing when it has none.
std::optional<Currency> somaGrade(Connection& c, qint64 numero, const QString& codigo, const QString& filial);
// Discards the grade rows of an item that was not written.
void descartarGrade(Connection& c, qint64 numero, const QString& codigo, const QString& filial);

// One item as the dialog writes it.
struct Linha {
    QString filial, codigo, descricao, fornecedor, codfornecedor, nf, unidade, grupo, subgrupo;
    Currency quantidade, qtdprateleiras, qtddeposito, custo, custocalculado, ultcusto, precovenda, precoanterior,
        precoatacado, icmsentrada, ipi, margemlucro, frete, customedio, margemsemfinanciamento, icms,
        percentualRedBaseCalcICMS, valorunitario, totaldesconto, totalitem, bcicms, bcicmsST, valoricmsST, valorICMS,
        pis, cofins, outrasdespesas, icmsst, mva;
    QString lote, tributacao, cfopentrada, cstpis, cstcofins;
    QDate vencimento, fabricacao; // an empty date is stored as NULL
    int embalagem = 1;
};

// A new item of the entry, with the dictionary row of its supplier code when `registrarCodigo`
// (supplier name and CNPJ of the header), in one transaction. Returns the item's inc.
qint64 incluir(Connection& c, const Sessao& s, qint64 numero, const Linha& l, bool registrarCodigo,
               const QString& cnpj);
// The full alteration of an item of an open entry; false when the item is gone or the entry posted.
bool alterar(Connection& c, qint64 inc, const Linha& l);
// The fiscal columns of an item of a posted entry; false when the item is gone.
bool corrigirFiscal(Connection& c, qint64 inc, const Linha& l);

// The rows of a purchase order, one per product (empty when none).
DataSet pedido(Connection& c, qint64 numeroPedido);
// Imports the order's items into an entry without items, with the products' data and the recomputed
// costs and prices, in one transaction. `icmsPedido`: the ICMS rate the order's costs contain.
// Returns the items written; 0 and nothing written when the entry already has items.
struct ImportacaoPedido {
    qint64 numero = 0, pedido = 0;
    QString filial, fornecedor, codfornecedor, nf;
    Currency icmsPedido, PercFrete, PercDespesas, PercSubst;
};
int importarPedido(Connection& c, const Sessao& s, const ImportacaoPedido& p);

} // namespace itens_entrada
