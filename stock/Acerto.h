#pragma once
// Stock adjustments ("acerto"): a contacerto header and its items, which are rows of the trail table
// acerto carrying the header's numero (always above 0). Each item states a product's new quantity and
// its split between deposit and shelves; closing the document sets those products' stock to the sums
// of their items (total, shelves, each grade). Items are written, altered and deleted only while the
// document is open and only on a document of the session's branch: the items of a closed adjustment
// are the trail the adjustment invoice and the product history read.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "stock/Balanco.h"

#include <QDate>
#include <QString>

struct Sessao;

namespace estoque {

// Highest adjustment number of all branches (1 when there is none): the number the screen starts with.
qint64 ultimoAcerto(Connection& c);

// The header; empty when there is no adjustment of that number.
DataSet lerAcerto(Connection& c, qint64 numero);
// Its items, in the order they were typed.
DataSet lerItensAcerto(Connection& c, qint64 numero);

// Whether the branch has an open adjustment.
bool temAcertoAberto(Connection& c, const QString& filial);

// A new adjustment of the session's branch, unless the branch has an open one (checked and inserted
// in one transaction holding the branch's stock claim). Its number, or 0 when refused.
qint64 criarAcerto(Connection& c, const Sessao& s);

struct ItemAcerto {
    QString codigo;
    QString descricao;
    QString grade = QStringLiteral("nenhuma");
    Currency qtdnova;        // the new quantity
    Currency qtdanterior;    // the product's stock when entered
    Currency qtdprateleiras; // shelf part of qtdnova
    Currency qtddeposito;    // deposit part of qtdnova
};

// How many open items of the product the adjustment holds (the duplicate question).
qint64 vezesNoAcerto(Connection& c, qint64 numero, const QString& codigo);

Gravacao incluirItemAcerto(Connection& c, const Sessao& s, qint64 numero, const ItemAcerto& item);
// The item's new quantity and split, with the stock of the item's own product as it stands now; code,
// description and grade stay.
Gravacao alterarItemAcerto(Connection& c, const Sessao& s, qint64 numero, qint64 id, const ItemAcerto& item);
Gravacao excluirItemAcerto(Connection& c, const Sessao& s, qint64 numero, qint64 id);
// Every item of the adjustment; the header stays, open.
Gravacao excluirItensAcerto(Connection& c, const Sessao& s, qint64 numero);

// Closes the adjustment in one transaction (branch lock, claim of the header with the closing date
// and operator, then the stock of its branch): the branch's marks cleared and set on the adjusted
// products, the products' cost and price copied into the items, the stock before kept in qtdanterior,
// the new totals, shelves and grades summed per product (per product and grade), the items closed.
// JaEncerrado when another workstation closed it first or it is gone: nothing changed.
Encerramento encerrarAcerto(Connection& c, qint64 numero, const QString& operadorEncerramento);

// The adjustment report: the trail rows of a period whose origin is "produtos" (any case), of one
// branch or (empty branch) of every branch, by description or by date.
enum class OrdemAcerto { Produtos, Data };
DataSet linhasRelatorioAcerto(Connection& c, const QString& filial, const QDate& inicial, const QDate& final,
                              OrdemAcerto ordem);

// The branch the report reads: an operator without access to every branch gets the session's branch
// whatever the choice holds; with it, "Todas" (trimmed) means every branch (empty), anything else its
// first five characters.
QString filialDoRelatorio(const QString& escolha, bool todasFiliais, const QString& filialSessao);
// The branch choice's items: with access to every branch "Todas" then every branch, else the
// session's branch alone; each item the code, a blank and the description.
QStringList itensFilialAcerto(Connection& c, bool todasFiliais, const QString& filialSessao);

} // namespace estoque
