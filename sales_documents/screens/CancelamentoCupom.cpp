/*
 * Has the last coupon cancelled and turns the outcome into messages, the printer's reply coming
 * before the refusal or success text.
 */
#include "sales_documents/screens/CancelamentoCupom.h"

#include "core/DataModules.h"
#include "core/Sessao.h"
#include "fiscal/Servicos.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/CupomDaVenda.h"

namespace documentos {

bool cancelarUltimoCupomDaEstacao(QWidget*, const QString& liberador)
{
    Desfecho d;
    try {
        d = cancelarUltimoCupom(_dm3().ConnecDm3, sessaoAtual(), fiscal::impressora(), liberador);
    } catch (const DbError& e) {
        // A database error is shown and counts as not cancelled; other exceptions pass to the
        // caller.
        ui::mostrarErroAplicacao(e);
        return false;
    }
    if (d.impressoraConsultada)
        fiscal::mostrar(d.retorno);
    if (!d.recusa.vazio()) {
        T_frmMensagens::Mensagem(d.recusa.texto, d.recusa.tipo, {mbOk});
        // A refusal can come with the coupon already cancelled, so the flag decides the result.
        return d.cupomCancelado;
    }
    T_frmMensagens::Mensagem(d.mensagem, QLatin1Char('I'), {mbOk});
    return true;
}

} // namespace documentos
