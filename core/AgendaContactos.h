#pragma once
// The shared phone book (table agendacontactos): searched by a text found in the name or the notes,
// names kept in capitals and phones as their digits alone. Every value is bound; a typed "%" or "_"
// matches itself.
//
//   DataSet d = contatos::buscar(c, texto);
//   contatos::incluir(c, contato, relogio::hoje());

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;

namespace contatos {

struct Contato {
    qint64 inc = 0;
    QString nome;
    QString telefoneComercial;
    QString telefone;
    QString celular;
    QString email;
    QString informacoes;
};

// The first 100 contacts by name whose name or notes hold the text.
DataSet buscar(Connection& c, const QString& texto);
// The digits of a phone typed through the mask "(999) 9999-9999".
QString digitos(const QString& telefone);
// A new contact of the head office, dated `hoje`; returns its key.
qint64 incluir(Connection& c, const Contato& k, const QDate& hoje);
// Rewrites the contact k.inc (no row changed is an error).
void alterar(Connection& c, const Contato& k);
void excluir(Connection& c, qint64 inc);

} // namespace contatos
