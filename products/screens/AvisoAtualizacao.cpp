/*
 * Loads the update text for one screen into the global glb_mensagemAtualizacao, shows it in a
 * dialog, and repeats the lookup with true as its last argument only when the dialog returns true.
 */
#include "products/screens/AvisoAtualizacao.h"

#include "core/Globals.h"
#include "core/Servidor.h"
#include "core/screens/T_frmMensagemAtualizacao.h"

namespace produtos {

void avisoAtualizacao(const QString& formulario)
{
    glb_mensagemAtualizacao = VerificaMensagemAtualizacao(glb_versao, formulario, glb_operador, glb_filial, false);
    // An empty text skips both the dialog and the second call.
    if (glb_mensagemAtualizacao.isEmpty())
        return;
    if (T_frmMensagemAtualizacao::Mensagem(
            glb_mensagemAtualizacao, QStringLiteral("Produtos"),
            QStringLiteral("Olá ") + glb_operador + QStringLiteral("!") +
                QStringLiteral(" Esta mensagem é sobre novas implementações na versão ") + glb_versao +
                QStringLiteral(" do TOLV.net")))
        VerificaMensagemAtualizacao(glb_versao, formulario, glb_operador, glb_filial, true);
}

} // namespace produtos
