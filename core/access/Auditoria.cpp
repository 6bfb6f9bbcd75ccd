/*
 * Fills an audit record's empty operator and branch from the session, inserts it as one row with
 * bound values, and returns the key the insert produced.
 */
#include "core/access/Access.h"

#include "core/DataModules.h"
#include "core/Sessao.h"

quint64 acesso::registrarAuditoria(Connection& conexao, const Sessao& sessao, const RegistroAuditoria& r)
{
    const QString usuario = r.usuario.isEmpty() ? sessao.operador : r.usuario;
    const QString filial = r.codigofilial.isEmpty() ? sessao.filial : r.codigofilial;
    // Six texts are cut before binding: branch to 5 characters, both operators to 10, department
    // to 15, product to 20 and place to 100; acao and observacao go in whole.
    conexao.exec(
        QStringLiteral("insert into auditoria (codigofilial, usuario, usuariosolicitante, hora, data, tabela, acao, "
                       "documento, codigoproduto, local, observacao) "
                       "values (:filial, :usuario, :solicitante, current_time, current_date, :tabela, :acao, "
                       ":documento, :produto, :local, :observacao)"),
        {{QStringLiteral("filial"), filial.left(5)},
         {QStringLiteral("usuario"), usuario.left(10)},
         {QStringLiteral("solicitante"), r.usuariosolicitante.left(10)},
         {QStringLiteral("tabela"), r.tabela.left(15)},
         {QStringLiteral("acao"), r.acao},
         {QStringLiteral("documento"), r.documento},
         {QStringLiteral("produto"), r.codigoproduto.left(20)},
         {QStringLiteral("local"), r.local.left(100)},
         {QStringLiteral("observacao"), r.observacao}});
    // Must be read before another insert on this connection, since the last id belongs to the
    // connection.
    return conexao.lastInsertId();
}
