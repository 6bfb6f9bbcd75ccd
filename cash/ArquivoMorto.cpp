#include "cash/ArquivoMorto.h"

#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"

namespace cash {

void arquivarAnosAnteriores(Connection& conexao, const Sessao& sessao)
{
    acesso::RegistroAuditoria r;
    r.tabela = QStringLiteral("caixa");
    r.acao = QStringLiteral("Arquivo morto");
    r.usuario = sessao.operador;
    r.codigofilial = sessao.filial;
    acesso::registrarAuditoria(conexao, sessao, r);
    // The family of tables is fixed text: the procedure knows no other.
    db::repetirSeConflito(conexao, [&] { conexao.exec(QStringLiteral("call arquivomorto('caixa')")); });
}

} // namespace cash
