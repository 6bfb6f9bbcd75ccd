#pragma once
// Product returns: a numbered header in contdevolucao and one devolucao row per returned product. A
// return is typed (rows with encerrado 'N'), closed by its finish (encerrado 'S': a credit the
// checkout, the customer statement or a cash refund may use) and used (finalizada 'S', read-only).
// Every change to a return checks, in its own statement or under the lock of its rows, that nobody
// has used it yet: a credit already spent never changes.
//
//   const qint64 n = documentos::criarDevolucao(c, sessao);
//   if (auto r = documentos::Soma(c, n)) txtTotal->setText(r->bruto.format(u"##0.00"));

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <optional>

namespace documentos {

// The return summary the screens using returns share: one row per return number.
struct ResumoDevolucao {
    QString finalizada, classe, vendedor;
    qint64 documento = 0;
    Currency entrada, descontoclasse;
    Currency bruto;   // sum(quantidade*preco): "Total  Dev:"
    Currency valor;   // bruto - entrada
    Currency liquido; // sum(entrada+descontoclasse)
    Currency custodevolucao, devolucaofechamento, quantidadedevolvida;
};
// Nothing when the return has no rows.
std::optional<ResumoDevolucao> Soma(Connection& c, qint64 numero);

// The newest return header of the workstation (0 when none).
qint64 ultimaDevolucao(Connection& c, const QString& estacao);
// A new header for the session's operator and workstation, dated today; its number, read back on
// the same connection.
qint64 criarDevolucao(Connection& c, const Sessao& s);
// The header (empty when the number does not exist) and the rows of a return (by key, or by product).
DataSet cabecalhoDevolucao(Connection& c, qint64 numero);
DataSet itensDevolucao(Connection& c, qint64 numero, bool porProduto = false);
bool codigoNaDevolucao(Connection& c, qint64 numero, const QString& codigo);
// Whether a screen that takes returns has used it (a row with finalizada 'S').
bool devolucaoUtilizada(Connection& c, qint64 numero);

// The product of a typed code or barcode in the branch's table (empty when none), with the derived
// deposit column; and whether it has grades in the branch.
DataSet produtoDevolucao(Connection& c, const Sessao& s, const QString& codigo);
bool produtoTemGrade(Connection& c, const QString& codigo, const QString& filial);
// The price credited for a free return: the list price lowered by the product's promotion percent.
Currency precoFinanciado(Currency precovenda, Currency descontopromocao);

// How the returned quantity re-enters stock: deposit and shelves always add up to the quantity; a
// part typed above the quantity is capped.
struct Destino {
    Currency deposito, prateleiras;
};
Destino destinoPeloDeposito(Currency quantidade, Currency deposito);
Destino destinoPelasPrateleiras(Currency quantidade, Currency prateleiras);

struct ItemDevolucao {
    qint64 numero = 0;
    QString codigo, produto, vendedor, cliente, classe, grade = QStringLiteral("nenhuma");
    Currency quantidade, preco, precooriginal, custo, customedio, deposito, prateleiras;
    qint64 documento = 0;
};
// One row in typing state. False (nothing written) when the return does not exist or was used. A row
// of a sale document of the branch is charged to that document's seller, whatever item.vendedor says
// (so are the rows of devolverTodos and of the finish).
bool incluirItemDevolucao(Connection& c, const Sessao& s, const ItemDevolucao& item);
// Deletes the row. False (nothing deleted) when the return was used.
bool excluirItemDevolucao(Connection& c, qint64 numero, qint64 idinc);

// Every line of a sale document into the return at once, deposit or shelves, each credited as the
// single item is, at the price net of the line's share of the document discount; a product already in
// the return is not credited twice. The average cost comes from the branch's product table. One
// transaction; false (nothing written) when the return was used.
struct LinhaDocumento {
    QString codigo, produto, vendedor;
    Currency quantidade, preco, precooriginal, ratdesc, custo;
    QString grade; // the line's grade ("" or "Nenhuma" when the product has none)
};
// The unit price a returned line credits: its price less its share of the document discount per unit.
Currency precoLiquidoLinha(Currency preco, Currency ratdesc, Currency quantidade);
bool devolverTodos(Connection& c, const Sessao& s, qint64 numero, const QList<LinhaDocumento>& linhas,
                   bool paraDeposito, const QString& cliente, const QString& classe, qint64 documento);

// The finish of the rows typed at this workstation: seller, customer, class, document, remark,
// deduction, the authorising operator and the product's cost, commission, group and subgroup; the
// down payment and the class discount on the newest row only. One transaction. False (nothing
// written) when the return was used.
struct FinalizacaoDevolucao {
    qint64 numero = 0;
    QString vendedor, cliente, classe, observacao, usuario;
    qint64 documento = 0;
    Currency abatimento, entrada, descontoclasse;
};
bool finalizarDevolucao(Connection& c, const Sessao& s, const FinalizacaoDevolucao& f);
// The seller code of the return's newest row ("" when it has none).
QString vendedorUltimoItem(Connection& c, qint64 numero);

// The list window: open returns and those of the last ten days, newest first; or only the open ones.
DataSet listaDevolucoes(Connection& c, const QDate& hoje, bool somenteAbertas);

} // namespace documentos
