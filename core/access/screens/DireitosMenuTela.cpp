/*
 * Joins the menu's rights rules to the logged-in operator and to Qt. One road sets what the
 * actions look like; the other decides, when an action runs, whether it may go on, showing the
 * refusal or asking for a release. Both ask direitosDe for the rights on each call and keep no
 * state here.
 */
#include "core/access/screens/DireitosMenuTela.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/T_frmMensagens.h"

#include <QAction>

namespace acesso {

std::map<QString, EstadoAcao> estadoDasAcoes(const ContextoMenu& ctx)
{
    return estadoDasAcoes(ctx, direitosDe(_dm().ConnecDm, glb_operador));
}

void aplicarEstado(const QList<QAction*>& acoes, const ContextoMenu& ctx)
{
    const auto estado = estadoDasAcoes(ctx);
    for (QAction* a : acoes) {
        const auto it = estado.find(a->objectName());
        a->setEnabled(it == estado.end() || it->second.habilitada);
        a->setVisible(it == estado.end() || it->second.visivel);
    }
}

bool liberarAcao(const QString& acao, const ContextoMenu& ctx)
{
    const DecisaoAcao d = decidirAcao(acao, ctx, direitosDe(_dm().ConnecDm, glb_operador), glb_operador);
    switch (d.tipo) {
    case DecisaoAcao::Liberada:
        return true;
    case DecisaoAcao::Negada:
        return false;
    case DecisaoAcao::Recusada:
        T_frmMensagens::Mensagem(d.mensagem, d.tipoMensagem, {mbOk});
        return false;
    case DecisaoAcao::PedirLiberacao:
        // The supervisor's answer is the final decision.
        return acesso::pedirLiberacao(d.direito, d.mensagem);
    }
    // A decision of an unknown kind refuses.
    return false;
}

} // namespace acesso
