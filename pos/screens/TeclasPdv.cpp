/*
 * Turns a key code into one of four shared desk actions, checking a setting before the price check
 * and an access right before the cash report.
 */
#include "pos/screens/TeclasPdv.h"

#include "cash/Servicos.h"
#include "core/access/Access.h"
#include "core/Parametros.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/Servicos.h"
#include "pos/screens/T_FrmConsultaPrecos.h"

#include <Qt>

namespace pos {

bool teclaComumPdv(QWidget* tela, int key)
{
    switch (key) {
    case Qt::Key_F11:
        // Only an exact "S" opens the price check; an empty value or a lowercase "s" gets the
        // message.
        if (parametrosAtuais().ecf.texto(QStringLiteral("consultapreco")) != QLatin1String("S"))
            T_frmMensagens::Mensagem(QStringLiteral("Terminal não permite consulta de preço !"), QLatin1Char('I'),
                                     {mbOk});
        else {
            T_FrmConsultaPrecos f(tela);
            f.showModal();
        }
        return true;
    case Qt::Key_F5:
        cash::servicos().abrirSangria(tela, QStringLiteral("S"));
        return true;
    case Qt::Key_F6:
        // The release is requested only when the operator lacks the right; if refused, F6 still
        // counts as handled and no report opens.
        if (!acesso::temDireito(QStringLiteral("relcaixa")) &&
            !acesso::pedirLiberacao(QStringLiteral("relcaixa"), QStringLiteral("Relatório de caixa")))
            return true;
        cash::servicos().relatorioCaixa(tela, QStringLiteral("O"));
        return true;
    case Qt::Key_F8:
        pos::servicos().documentos(tela);
        return true;
    default:
        return false;
    }
}

} // namespace pos
