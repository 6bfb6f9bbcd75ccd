#pragma once
// What the operator reads of a database failure, from one place for the whole program: a sentence in
// Portuguese saying what happened and what to do, then the server's own text (kept for support).
// Texts the program wrote itself (a refusal of a posting, a routine's SIGNAL) pass unchanged.

#include "platform/db/DbError.h"

#include <QString>

namespace db {

enum class TipoFalha {
    Propria,        // a text written for the operator: shown as it is
    Conflito,       // another session's work undid this one (deadlock, lock wait, cluster certification)
    ConexaoPerdida, // the connection went away, or could not be made
    Recusa,         // the server refused the statement (a key, a constraint, a value out of range ...)
};

TipoFalha tipoDaFalha(const DbError& e);

// The sentence of a kind of failure, without the server's text.
QString frasePara(TipoFalha tipo);

// The operator's text of a failure: its own text when the program wrote it; otherwise the sentence of
// its kind, two line breaks and "Mensagem do servidor (code): text". A server failure is also written
// to the program's log.
QString textoAoOperador(const DbError& e);

// Writes the server's code and text to the program's log (never the statement: it may hold data).
void registrarFalha(const DbError& e);

} // namespace db
