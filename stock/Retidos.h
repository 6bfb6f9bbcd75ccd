#pragma once
// Retained products after the retention (Retencao.h): the consultation of produtosretidos with the
// customer and the manufacturer, the return of units (back to the stock of the row's branch when they
// had been taken from it), the resolution of a fully returned retention, and the repair of a product
// whose retained quantity has no open retention behind it.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace retencao {

// The consultation's filters; an empty text adds no filter ("Todas", "Todos").
struct FiltroRetidos {
    QDate inicio;
    QDate fim;
    QString filial; // branch code (5 characters)
    QString destino;
    QString codigo;
    QString tipo;
    QString cliente;
    QString fabricante;
    bool resolvidos = false; // "Apenas Resolvidos": resolved rows only, else unresolved ones only
    QString ordem;           // a column of the list (colunasOrdem); empty: the product
};

// The columns the list may be ordered by (a click on a column title).
const QStringList& colunasOrdem();

// The retentions of the filters, in product order: every produtosretidos column, then the customer's
// nome, endereco, bairro, numero, cidade, estado and telefone, and the product's fabricante.
DataSet retidos(Connection& c, const FiltroRetidos& f);

enum class Retorno {
    Feito,
    SemPendencia, // the row has fewer units pending than asked (another workstation returned them)
};

// Returns units of retention `inc` in one transaction: the row claims them (qtdretorno up, dataretorno
// today) only while they are pending, then, for a retention taken from stock, the stock of the row's
// branch takes them back (quantidade up, qtdretida down). A product row missing from the branch's table
// is an error and nothing is written.
Retorno retornar(Connection& c, qint64 inc, Currency quantidade);

// Sets resolvido of retention `inc` to "S" or "N" while every unit has come back. The units still
// pending when it has not (nothing changed), nothing when done.
std::optional<Currency> marcarResolvido(Connection& c, qint64 inc, bool resolvido);

// The pending quantity as the resolution's message shows it ("##.00": "1.00", ".50").
QString textoPendente(Currency pendente);

// The product's qtdretida at a branch (0 when the product has no row there).
Currency quantidadeRetida(Connection& c, const QString& filial, const QString& codigo);
// Whether the product has an unresolved retention taken from stock at the branch.
bool temRetencaoAberta(Connection& c, const QString& filial, const QString& codigo);
// The repair: the retained quantity back into stock and zeroed, only while no unresolved retention
// from stock stands behind it. The rows changed (0 or 1).
qint64 zerarRetida(Connection& c, const QString& filial, const QString& codigo);

} // namespace retencao
