#pragma once
// What the receivables screens share: the sector choices and the instalment codes they filter on, the
// code taken from a list entry, and the conditions of a statement built with bound values (a typed
// text never becomes SQL; a prefix match escapes its own % and _).
//
//   gerencial::Condicoes w;
//   w.igual("c.codigofilial", "filial", "00001");     // " and c.codigofilial = :filial"
//   w.prefixo("codigofilial", "filial", "0000");       // " and codigofilial like :filial" ("0000%")

#include "platform/db/SqlText.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace gerencial {

struct Setor {
    QString texto;  // the list entry ("Crediário Venda")
    QString codigo; // the instalments' dpfinanceiro ("Venda"); "Todos" adds no condition
};
// "Todos" first, then the seven sectors in the screens' order.
const std::vector<Setor>& setores();
QStringList textosSetores();
// The code of a sector entry; a text that is no entry is taken as typed (an empty one as "Todos").
QString codigoSetor(const QString& texto);
// The entry of a sector code ("Todos" for an unknown or empty one).
QString textoSetor(const QString& codigo);

// The first n characters of a list entry, blanks at its end removed; empty stays empty.
QString codigoDaEntrada(const QString& entrada, int n);

// The conditions of a statement, each appended as " and <coluna> <op> :<nome>", the values bound.
struct Condicoes {
    QString sql;
    Params valores;
    void igual(const QString& coluna, const QString& nome, const QVariant& valor);
    // Begins with the text: LIKE with the text escaped and "%" after it.
    void prefixo(const QString& coluna, const QString& nome, const QString& texto);
    void livre(const QString& condicao) { sql += QStringLiteral(" and ") + condicao; }
};

} // namespace gerencial
