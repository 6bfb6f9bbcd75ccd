#pragma once
// The goods-receipt header (moventradas): what the purchase entry form keys, its required fields,
// the duplicate-invoice check, the insert of a new header, the alteration of an open one, the
// correction of a posted one and the removal of an item. Each write is one transaction.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

struct Sessao;

namespace entrada {

struct Cabecalho {
    qint64 numero = 0;
    QString filial; // branch code (5)
    QString nf, serie = QStringLiteral("1"), especie = QStringLiteral("NF");
    QString modeloNF = QStringLiteral("01"), situacaoNF = QStringLiteral("00");
    qint64 codigoFornecedor = 0;
    QString fornecedor, ufEmitente;
    QDate emissao;
    QString horaEmissao = QStringLiteral("00:00:01");
    QDate dataEntrada;
    QString operacao, cfopEntrada, tipoFrete = QStringLiteral("0"), chaveNFe;
    Currency baseIcms, icms, baseIcmsSubst, icmsSubst, ipi, baseIpi, frete, despesas, seguro, descontos, valorProdutos,
        valorNota;
    qint64 pedidoCompra = 0, transferencia = 0;
    // Read from the row only.
    QString lancada, importada, sefvalidado;
    bool lancadaX() const { return lancada == QLatin1String("X"); }
};

// The refusal of a CFOP that is not in the shop's list; when the list holds no entry CFOP at all (a new
// shop), the text also says where the list is kept.
QString textoCfopNaoEncontrado(bool listaVazia);

// The header of a row of a moventradas query.
Cabecalho deLinha(const DataSet& d, int linha = 0);

// Where a refused header sends the operator.
enum class Campo { Nenhum, ChaveNFe, Fornecedor, Cfop, TotalProdutos, TotalNota, Filial, NotaFiscal };
struct Recusa {
    Campo campo = Campo::Nenhum;
    QString texto;
    QChar tipo;
    explicit operator bool() const { return campo != Campo::Nenhum; }
};
// Required fields, the first missing one: access key of 44 digits, supplier, CFOP, products total,
// invoice total, branch.
Recusa ValidarCabecalho(const Cabecalho& c);

// The entry that already holds this invoice (same nf, serie, modeloNF and fornecedor), other than
// `proprio`; 0 when none. An empty invoice number is never a duplicate. `atual`: read the latest committed
// rows inside a transaction (a locking read) rather than the transaction's snapshot.
qint64 notaLancada(Connection& c, const Cabecalho& h, qint64 proprio = 0, bool atual = false);
// The refusal of a duplicate invoice (focus to the invoice number).
Recusa recusaDuplicada(bool alterando);

// The header with the highest number (the number field's proposal); empty when there is none.
qint64 ultimaEntrada(Connection& c);

// Loads a header with the shared head: by entry number, or by invoice number and supplier name.
DataSet abrirPorNumero(Connection& c, qint64 numero);
DataSet abrirPorNF(Connection& c, const QString& nf, const QString& fornecedor);
// The items with the shared head, in keying order.
DataSet itens(Connection& c, qint64 numero);
// Sum of the items' totals of the entry at the branch.
Currency somaItens(Connection& c, const QString& filial, qint64 numero);

// A new header: in one transaction holding the supplier's row, the duplicate check and the insert.
// Returns the new number (LAST_INSERT_ID), or 0 and writes nothing when the invoice is a duplicate.
// pedidocompra starts at 0; the session gives branch-independent operator and workstation.
qint64 confirmarNovo(Connection& c, const Sessao& s, const Cabecalho& h);

// What the alteration of an open header recomputes.
struct Recalculo {
    bool lucroReal = false;       // filiais.tipoempresa begins with "3"
    Currency taxaFinanciamento;   // configfinanc.taxafinanciamento, percent
    bool margemPorDentro = false; // configfinanc.calculamargempordentro = "S"
};
// Rewrites an open header and its items' copies of it, and (not Lucro Real) recomputes the items'
// costs and prices, in one transaction. Throws DbError when the header no longer exists or is posted.
void alterar(Connection& c, const Cabecalho& h, const Recalculo& r);

// Corrects the invoice data of a posted header, its items' copies and writes the audit row, in one
// transaction. Throws DbError when the header no longer exists.
void corrigir(Connection& c, const Sessao& s, const Cabecalho& h);

// Removes an open item and the grade rows of its product in this entry. False when the item is gone.
bool excluirItem(Connection& c, qint64 inc, qint64 numero);

// The posted header that already holds this access key: its supplier name, empty when none.
QString chaveLancada(Connection& c, const QString& chave);

} // namespace entrada
