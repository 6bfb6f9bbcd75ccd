#pragma once
// The two listings of returned goods:
// - the returned products: the closed days' sale items with a negative quantity, not cancelled, in a
//   period and the filters of the screen, summed per product (and document), or per group;
// - the returned items: the finished returns of a period item by item, each joined to the header of
//   its own return (same number and branch) for the operator who took it back.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

namespace devolucoes {

enum class Agrupamento { Produtos, ProdutosPorDocumento, Grupos };

struct FiltroProdutos {
    QDate inicio, fim;
    // Texts of the boxes: "Todas"/"Todos" means no filter.
    QString filial = QStringLiteral("Todas");   // first five characters
    QString vendedor = QStringLiteral("Todos"); // first three characters
    QString fornecedor = QStringLiteral("Todos");
    QString fabricante = QStringLiteral("Todos");
    QString situacao = QStringLiteral("Todas");
    QString codigo = QStringLiteral("Todos"); // empty: no filter either
    QString grupo = QStringLiteral("Todos");
    QString subgrupo = QStringLiteral("Todos");
    Agrupamento agrupamento = Agrupamento::Produtos;
    bool diaAberto = false; // the open day's items (venda) instead of the closed days' (vendaarquivo)
};

// One row per product (per product and document, per group) with the item columns of one of its rows
// and the sums of the shared head (sum(quantidade*embalagem), Valorcustos, totalcupom, totalcustomedio).
// Throws DbError.
DataSet produtosDevolvidos(Connection& c, const FiltroProdutos& f);

// The returned units of a row of produtosDevolvidos (negative).
Currency unidades(const DataSet& d, int linha);

// The finished returns of the period (every branch for "Todas") item by item, in order of return number:
// numero, data, codigofilial, cliente, vendedor, codigo, produto, quantidade, preco, total, operador.
DataSet itensDevolucao(Connection& c, const QDate& inicio, const QDate& fim, const QString& filial);

} // namespace devolucoes
