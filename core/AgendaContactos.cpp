/*
 * Searches, adds, changes and deletes rows of the phone book with bound values. Both writing
 * statements draw their common values from one helper, which normalises name and phones, and each
 * then appends the one value only it needs.
 */
#include "core/AgendaContactos.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Like.h"

namespace contatos {

namespace {

// The keys must match the placeholders of both the insert and the update; a new column has to be
// added in all three places.
Params valores(const Contato& k)
{
    return {{QStringLiteral("nome"), k.nome.toUpper()},   {QStringLiteral("com"), digitos(k.telefoneComercial)},
            {QStringLiteral("tel"), digitos(k.telefone)}, {QStringLiteral("cel"), digitos(k.celular)},
            {QStringLiteral("email"), k.email},           {QStringLiteral("info"), k.informacoes}};
}

} // namespace

DataSet buscar(Connection& c, const QString& texto)
{
    return c.select(QStringLiteral("select * from agendacontactos where nome like :t or informacoes like :t "
                                   "order by nome limit 100"),
                    {{QStringLiteral("t"), db::contemLike(texto)}});
}

QString digitos(const QString& telefone)
{
    // "(011) 4321-0000" becomes "01143210000"; a text without digits gives an empty string.
    QString d;
    for (const QChar ch : telefone)
        if (ch.isDigit())
            d += ch;
    return d;
}

qint64 incluir(Connection& c, const Contato& k, const QDate& hoje)
{
    Params p = valores(k);
    p.push_back({QStringLiteral("hoje"), hoje});
    c.exec(QStringLiteral("insert into agendacontactos (nome,codigofilial,telefonecomercial,telefone,celular,email,"
                          "informacoes,data) values (:nome,'00001',:com,:tel,:cel,:email,:info,:hoje)"),
           p);
    // Read straight after the insert, because another insert on this connection would replace the
    // key.
    return qint64(c.lastInsertId());
}

void alterar(Connection& c, const Contato& k)
{
    Params p = valores(k);
    p.push_back({QStringLiteral("inc"), k.inc});
    // The column `data` is not in the list, so a change keeps the date of inclusion.
    const qint64 n = c.exec(QStringLiteral("update agendacontactos set nome=:nome, codigofilial='00001', "
                                           "telefoneComercial=:com, telefone=:tel, celular=:cel, email=:email, "
                                           "informacoes=:info where inc=:inc"),
                            p);
    if (n == 0)
        throw DbError(0, QStringLiteral("O contato %1 não foi encontrado; nada foi alterado.").arg(k.inc));
}

void excluir(Connection& c, qint64 inc)
{
    c.exec(QStringLiteral("delete from agendacontactos where inc=:inc"), {{QStringLiteral("inc"), inc}});
}

} // namespace contatos
