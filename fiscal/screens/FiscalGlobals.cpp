/*
 * Builds the workstation's current printer from the loaded parameters and carries a printer answer
 * over to the globals, the ecf row and the screen.
 */
#include "fiscal/screens/FiscalGlobals.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "fiscal/Servicos.h"
#include "platform/ui/T_frmMensagens.h"


int glb_retornoECF = 0;
int glb_retornoDaruma = 0;
int glb_ACK = 0;
int glb_ST1 = 0;
int glb_ST2 = 0;
int glb_itemAceito = 1;

namespace fiscal {

Impressora impressoraAtual()
{
    return impressoraDe(parametrosAtuais().ecf, glb_ip, glb_PAF, glb_filial);
}

void mostrarRetorno(const Retorno& r)
{
    // A code the operation did not set leaves the earlier global in place.
    if (r.retornoECF)
        glb_retornoECF = *r.retornoECF;
    if (r.retornoDaruma)
        glb_retornoDaruma = *r.retornoDaruma;
    if (r.ack) {
        glb_ACK = *r.ack;
        glb_ST1 = r.st1.value_or(0);
        glb_ST2 = r.st2.value_or(0);
    }
    // Only clears the flag; nothing here sets it back to 1.
    if (r.itemRecusado)
        glb_itemAceito = 0;
    if (r.linhaEcfAlterada)
        recarregarECF();
    for (const Aviso& a : r.avisos)
        T_frmMensagens::Mensagem(a.texto, a.tipo, {mbOk});
    // Last, so the messages above are read first.
    if (r.encerrar)
        servicos().encerrarPrograma();
}

void recarregarECF()
{
    _dm5().ClientDataSetECF =
        _dm5().ConnecDm5.select(QStringLiteral("select * from ecf where id=:id"), {{QStringLiteral("id"), glb_ip}});
}

} // namespace fiscal
