#pragma once
// The program's error handler for a failure the operator cannot mend: the message asks to note the
// text and tell support. A database failure inside a handler ends the handler there.
#include "platform/db/DbError.h"
#include "platform/db/TextoDoErro.h"

#include <QString>

namespace ui {

// "Ocorreu um erro. Anote a mensagem abaixo e informe ao suporte:" and the failure's text.
void mostrarErroAplicacao(const QString& detalhe);
QString textoErroAplicacao(const QString& detalhe);
// The same for a database failure: its detail is what the operator reads of it (db::textoAoOperador).
inline void mostrarErroAplicacao(const DbError& e)
{
    mostrarErroAplicacao(db::textoAoOperador(e));
}
inline QString textoErroAplicacao(const DbError& e)
{
    return textoErroAplicacao(db::textoAoOperador(e));
}

// Runs f; a database failure is shown as above. True when f ran to its end.
template <typename F>
bool comErroMostrado(F&& f)
{
    try {
        f();
        return true;
    } catch (const DbError& e) {
        mostrarErroAplicacao(e);
        return false;
    }
}

} // namespace ui
