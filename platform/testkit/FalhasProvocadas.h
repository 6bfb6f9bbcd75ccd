#pragma once
// The three ways the server stops a posting, provoked for real from another workstation's connection:
// a conflict (every row and gap of a table the posting writes held past the posting's lock wait), a
// lost connection (the posting's session killed while it waits for that table), and a statement the
// server refuses (a CHECK constraint the posting's row breaks). Each is undone by its `liberar`.

#include "platform/db/Connection.h"
#include "platform/db/TextoDoErro.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace testkit {

struct FalhaProvocada {
    const char* nome;
    db::TipoFalha tipo;
    std::function<void()> provocar;
    std::function<void()> liberar;
};

// The three failures of a posting made on `postagem` that writes `tabela` (a name of the test's own,
// never typed text); `regra` is a condition the rows already in the table meet and the posting's row
// does not, e.g. "valor < 0".
std::vector<FalhaProvocada> falhasProvocadas(Connection& postagem, const QString& tabela, const QString& regra);

// The operator's sentence of a kind of failure, as the messages start with it after the Part's text.
inline QString fraseDaFalha(db::TipoFalha tipo)
{
    return db::frasePara(tipo);
}

} // namespace testkit
