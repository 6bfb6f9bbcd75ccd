#pragma once
// A small shop on its first day, for the pictures of the windows (tolv-telas) and the window-size test:
// a company group with two branches, the head office's parameters and this workstation's simulated
// fiscal printer, the operator ANA with every right, a few products with groups, sections and a grade,
// sales classes, kits, the expense chart, yesterday closed, today's till open with a float, one cash
// sale recorded and one withdrawal, and a release request waiting.
//
//   definirConexao(settings);   // the data modules on an empty database made from schema/
//   app::amostra::preparar();   // the rows above, and the globals of ANA logged in at the head office

#include <QString>
#include <QStringList>

namespace app::amostra {

inline const QString operador = QStringLiteral("ANA");
inline const QString senha = QStringLiteral("1234");
inline const QString filial = QStringLiteral("00001");
inline const QString estacao = QStringLiteral("192.168.0.15");

// Empties the tables the sample writes, writes the rows through the data modules' connection and sets
// the globals of the session (operator, branch, workstation, date; parameters and device row loaded).
// Throws DbError when a statement fails.
void preparar();

// The globals of ANA logged in at the head office on this workstation, the parameters and the device
// row loaded (the state preparar() leaves; windows that change the globals are followed by it).
void entrar();

// The tables preparar() writes (a test empties them again when it is done).
const QStringList& tabelas();

} // namespace app::amostra
