#include "core/access/Access.h"

#include "core/DataModules.h"
#include "core/Globals.h"


quint64 access::registrarAuditoria(Connection& conexao, const RegistroAuditoria& r)
{
    const QString usuario = r.usuario.isEmpty() ? glb_operador : r.usuario;
    const QString filial = r.codigofilial.isEmpty() ? glb_filial : r.codigofilial;
    conexao.exec(QStringLiteral("insert into auditoria (codigofilial, usuario, usuariosolicitante, hora, data, tabela, acao, "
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
    return conexao.lastInsertId();
}

quint64 access::registrarAuditoria(const RegistroAuditoria& registro)
{
    return registrarAuditoria(_dm3().ConnecDm3, registro);
}

quint64 access::registrarAuditoria(const QString& tabela, const QString& acao, qint64 documento, const QString& local,
                           const QString& observacao)
{
    RegistroAuditoria r;
    r.tabela = tabela;
    r.acao = acao;
    r.documento = documento;
    r.local = local;
    r.observacao = observacao;
    return registrarAuditoria(r);
}

