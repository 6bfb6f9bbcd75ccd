#pragma once
// The register of the chat's users (table usuariochat): nickname, branch, password and status. The
// chat server may check the nicknames against it; within this program only the register's screen
// (T_frmZKChatCadastro) reads and writes it. Passwords are stored as Argon2id strings.

#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>

class Connection;

namespace acesso {

// Every chat user, by nickname and branch.
DataSet listarUsuariosChat(Connection& c);

struct NovoUsuarioChat {
    QString apelido;
    QString filial; // the branch box's text: code, blank, name (its first five characters are stored)
    QString senha;
    QString confirmacao;
};

// The messages of the checks of a new user, in order, every check run: a taken nickname, password
// and confirmation differing, empty nickname, empty password, empty branch. Empty: all passed.
QStringList conferirUsuarioChat(Connection& c, const NovoUsuarioChat& u);
// Inserts the user (nickname as typed, branch code, Argon2id of the password). Throws DbError.
void incluirUsuarioChat(Connection& c, const NovoUsuarioChat& u);
// Deletes the user / sets his status to "Offline"; false when no row has that id.
bool excluirUsuarioChat(Connection& c, qint64 id);
bool definirUsuarioChatOffline(Connection& c, qint64 id);
// The branch box's items, "code description": the operator's own branch, or every branch when his
// filialacesso is "Todas".
QStringList filiaisUsuarioChat(Connection& c, const QString& operador, const QString& filial);

} // namespace acesso
