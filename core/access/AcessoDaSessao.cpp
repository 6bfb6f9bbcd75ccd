// The access functions that act for the logged-in operator, for the screens and for callers that do not
// pass a session yet: they take the logged-in session (sessaoAtual) and call the functions that receive it.
#include "core/DataModules.h"
#include "core/Sessao.h"
#include "core/access/Access.h"

bool acesso::temDireito(const QString& coluna)
{
    return temDireito(sessaoAtual().operador, coluna);
}

quint64 acesso::registrarAuditoria(Connection& conexao, const RegistroAuditoria& registro)
{
    return registrarAuditoria(conexao, sessaoAtual(), registro);
}

quint64 acesso::registrarAuditoria(const RegistroAuditoria& registro)
{
    return registrarAuditoria(_dm3().ConnecDm3, registro);
}

quint64 acesso::registrarAuditoria(const QString& tabela, const QString& acao, qint64 documento, const QString& local,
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
