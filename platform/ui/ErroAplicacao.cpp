/*
 * Wraps a failure's text, in single quotes, in the notice to the operator, and shows it as an mbOk
 * message through T_frmMensagens.
 */
#include "platform/ui/ErroAplicacao.h"

#include "platform/ui/T_frmMensagens.h"

namespace ui {

QString textoErroAplicacao(const QString& detalhe)
{
    return QStringLiteral("Ocorreu um erro. Anote a mensagem abaixo e informe ao suporte:\r\r'") + detalhe +
           QLatin1Char('\'');
}

void mostrarErroAplicacao(const QString& detalhe)
{
    T_frmMensagens::Mensagem(textoErroAplicacao(detalhe), u'E', {mbOk});
}

} // namespace ui
