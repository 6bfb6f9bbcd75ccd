/*
 * Keeps the chat's users in usuariochat: lists, checks, inserts, deletes and marks them offline,
 * and fills the branch choices for a new one. The path of a new user is filiaisUsuarioChat for the
 * box, conferirUsuarioChat for the messages, then incluirUsuarioChat. The insert repeats none of
 * the checks, so it must follow an empty list of messages.
 */
#include "core/access/UsuariosChat.h"

#include "core/access/Access.h"
#include "platform/db/Connection.h"

namespace acesso {

DataSet listarUsuariosChat(Connection& c)
{
    return c.select(QStringLiteral("select * from usuariochat order by apelido,codigofilial"));
}

QStringList conferirUsuarioChat(Connection& c, const NovoUsuarioChat& u)
{
    // The checks do not stop at the first failure: a form left wholly blank gets the three "em
    // branco" messages together.
    QStringList msgs;
    if (!c.select(QStringLiteral("select id from usuariochat where apelido=:a"), {{QStringLiteral("a"), u.apelido}})
             .isEmpty())
        msgs << QStringLiteral("Já existe um usuário com esse apelido!");
    if (u.senha != u.confirmacao)
        msgs << QStringLiteral("Senha e confirmação devem ser iguais!");
    if (u.apelido.isEmpty())
        msgs << QStringLiteral("Apelido em branco!");
    if (u.senha.isEmpty())
        msgs << QStringLiteral("Senha em branco!");
    if (u.filial.isEmpty())
        msgs << QStringLiteral("Filial em branco!");
    return msgs;
}

void incluirUsuarioChat(Connection& c, const NovoUsuarioChat& u)
{
    c.exec(QStringLiteral("INSERT INTO usuariochat (apelido, codigofilial, senha) values (:a, :f, :s)"),
           {{QStringLiteral("a"), u.apelido},
            {QStringLiteral("f"), u.filial.left(5)},
            {QStringLiteral("s"), hashSenha(u.senha)}});
}

bool excluirUsuarioChat(Connection& c, qint64 id)
{
    return c.exec(QStringLiteral("delete from usuariochat where id=:id"), {{QStringLiteral("id"), id}}) > 0;
}

bool definirUsuarioChatOffline(Connection& c, qint64 id)
{
    // A row already "Offline" counts as found: MariaDB reports rows matched here only as changed.
    const bool existe =
        !c.select(QStringLiteral("select id from usuariochat where id=:id"), {{QStringLiteral("id"), id}}).isEmpty();
    // Runs even when no row was found; it then changes nothing.
    c.exec(QStringLiteral("update usuariochat set status='Offline' where id=:id"), {{QStringLiteral("id"), id}});
    return existe;
}

QStringList filiaisUsuarioChat(Connection& c, const QString& operador, const QString& filial)
{
    // Only the exact text "Todas" opens the whole list; any other value leaves the single branch
    // passed in.
    const QString acesso =
        c.scalar(QStringLiteral("select filialacesso from senhas where operador=:o"), {{QStringLiteral("o"), operador}})
            .toString();
    const DataSet ds =
        acesso == QLatin1String("Todas")
            ? c.select(QStringLiteral("SELECT codigofilial, descricao from filiais order by codigofilial"))
            : c.select(QStringLiteral("SELECT codigofilial, descricao from filiais where codigofilial=:f"),
                       {{QStringLiteral("f"), filial}});
    QStringList itens;
    // The code comes first because incluirUsuarioChat cuts it back out: "00001 Centro" is stored
    // as "00001".
    for (int i = 0; i < ds.recordCount(); ++i)
        itens << ds.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                     ds.field(i, QStringLiteral("descricao")).asString();
    return itens;
}

} // namespace acesso
