#pragma once
// A pre-sale taken at a sales counter, brought to the cash desk: its header is read from the origin
// database, claimed by this workstation and its payment and item lines copied into the workstation's
// work tables (caixas, vendas), in one transaction; then tallied by kind of payment, changed by a
// manager's discount or turned into cash, and marked finalised once the sale was recorded.
//
//   const auto f = documentos::prevenda::fonte(c, cf);
//   if (documentos::prevenda::trazer(c, f, sessao, 42, true) == documentos::prevenda::Trazida::Ocupada) ...
//   const auto a = documentos::prevenda::apurar(c, sessao.estacao);

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QList>
#include <QString>

namespace documentos::prevenda {

// Where the pre-sales are kept: the origin database (empty: the one logged into) and the three tables,
// the DAV ones when the branch imports DAVs for NF-e.
struct Fonte {
    QString banco;
    bool dav = false;
    QString cabecalho = QStringLiteral("contprevendas");
    QString itens = QStringLiteral("vendaprevenda");
    QString pagamentos = QStringLiteral("caixaprevenda");
    // "banco.tabela" (quoted names) or the table alone.
    QString tabela(const QString& t) const;
};
// The branch's origin (configfinanc row cf). The origin database must be a plain name of a database of
// the server: anything else throws DbError with a message for the operator.
Fonte fonte(Connection& c, const DataSet& cf);

// The header of a pre-sale of the branch with sum(valor) and the days since its date (empty when it
// does not exist).
DataSet cabecalho(Connection& c, const Fonte& f, const QString& filial, qint64 numero);
// Whether a fiscal coupon was already printed for any of these pre-sales (its ncupomfiscal names a
// coupon: not empty and not all zeros), as the counter does when it saves a pre-sale with the printer.
// Such a pre-sale is finished at the cash desk without a second coupon for the same goods.
bool cupomJaImpresso(Connection& c, const Fonte& f, const QList<qint64>& numeros);
// That coupon: its number (six digits) and the number of the printer of the workstation that saved the
// pre-sale (its ecf row); both empty when none of the pre-sales has one. The sale recorded from the
// pre-sale carries them, as a sale carries the coupon the cash desk printed for it.
struct CupomPreVenda {
    QString numero;
    QString ecfNumero;
    bool vazio() const { return numero.isEmpty(); }
};
CupomPreVenda cupomDaPreVenda(Connection& c, const Fonte& f, const QList<qint64>& numeros);
// Item lines whose product has no fiscal classification (tributacao ending in "N").
bool semClassificacaoFiscal(Connection& c, const Fonte& f, qint64 numero);
// Item lines whose product's stock in the branch is already negative.
bool temEstoqueNegativo(Connection& c, const Fonte& f, const Sessao& s, qint64 numero);

enum class Trazida { Trazida, Ocupada };
// One transaction: the header is claimed for this workstation (a conditional update: free, already
// ours, or its holder has no work rows of it left) and no other workstation may hold its payment lines;
// then, for the first pre-sale, the workstation's work rows are emptied, and the pre-sale's payment and
// item lines copied keyed to the workstation (date today, the session's operator).
Trazida trazer(Connection& c, const Fonte& f, const Sessao& s, qint64 numero, bool primeira);

// "Somente itens com estoque": the stock before and after the sale on each work item, the price
// refreshed from the product when refrescarPreco, and the items whose stock would go negative dropped.
void atualizarPrecos(Connection& c, const Sessao& s, bool refrescarPreco);

// The payment work lines tallied by kind, in order of due date.
struct Apuracao {
    Currency dinheiro, cheque, cartao, crediario, desconto, total, devolucao;
    int parcel = 0;          // cheque and store-credit lines
    qint64 codCliente = 0;   // customer of the cheque and store-credit lines
    QString classe, vendedor; // of the first line
};
Apuracao apurar(Connection& c, const QString& estacao);
// Total of the items not cancelled (before the payment lines' discount).
Currency totalItens(Connection& c, const QString& estacao);

// The manager's discount: all of it on the earliest-due payment line, the others' discount cleared; one
// transaction.
void descontoGerencial(Connection& c, const QString& estacao, Currency valor);
// The payment turned into one cash line of total.
void aVista(Connection& c, const Sessao& s, Currency total);
// "&Sair": the work rows emptied and the claims of this workstation given up.
void desistir(Connection& c, const Fonte& f, const Sessao& s);
// The pre-sales marked finalised (header table of the logged database), those still open only; the
// number marked.
int marcarFinalizadas(Connection& c, const Fonte& f, const QList<qint64>& numeros);

} // namespace documentos::prevenda
