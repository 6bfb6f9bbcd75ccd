#pragma once
// Workstation marks on the receivables (cheques, movcartoes): a row is marked for a workstation when
// its marcado is "X" and its ip is that workstation's key. The deposit, the pass-on and the discount
// act on exactly the rows a workstation marked. A workstation changes only its own marks: a mark is
// one conditional UPDATE whose count says whether it won, and a row another workstation holds is taken
// over only when the operator, asked, agrees. The totals of the marks are read from the database.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QList>
#include <QString>

namespace banking {

enum class Recebiveis { Cheques, Cartoes };

struct ResultadoMarca {
    bool feito = false;
    bool marcado = false; // the row's mark for this workstation afterwards
    QString outraEstacao; // when not done: the workstation that holds the row
};

// Toggles the mark of one row for the workstation: an unmarked row becomes its own, its own mark is
// removed. A row marked by another workstation is left as it is (outraEstacao names it). Throws
// DbError when the row no longer exists.
ResultadoMarca alternarMarca(Connection& c, Recebiveis r, const QString& ip, qint64 id);
// Takes over the mark of a row that the other workstation still holds; false when it changed meanwhile.
bool tomarMarca(Connection& c, Recebiveis r, const QString& ip, qint64 id, const QString& outraEstacao);
// The question asked before taking over a row another workstation marked.
QString perguntaTomarMarca(Recebiveis r, const QString& outraEstacao);
// How many of the rows are marked by other workstations.
int marcadosPorOutras(Connection& c, Recebiveis r, const QString& ip, const QList<qint64>& ids);
// Marks the rows for the workstation in one transaction (chunks of ids), leaving those of other
// workstations unless tomarDeOutras. Returns the rows now marked by this workstation among them.
int marcarTodos(Connection& c, Recebiveis r, const QString& ip, const QList<qint64>& ids, bool tomarDeOutras);
// Removes the workstation's own marks from the rows, in one transaction.
void desmarcarTodos(Connection& c, Recebiveis r, const QString& ip, const QList<qint64>& ids);
// Removes every mark of the workstation.
void limparMarcas(Connection& c, Recebiveis r, const QString& ip);

struct TotaisMarcados {
    Currency valor;   // cheques: valorcheque; cards: valor
    Currency segundo; // cheques: valordesconto; cards: the administrator's fee by each row's brand
    qint64 quantidade = 0;
};
TotaisMarcados totaisMarcados(Connection& c, Recebiveis r, const QString& ip);

} // namespace banking
