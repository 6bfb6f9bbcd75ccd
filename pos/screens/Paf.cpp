/*
 * Turns a cash-desk screen away under glb_PAF; the reject is queued, so it runs only after the
 * calling show handler has returned.
 */
#include "pos/screens/Paf.h"

#include "core/Globals.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDialog>
#include <QTimer>

namespace pos {

bool recusarSobPaf(QDialog& tela, QWidget* txtcodigo)
{
    if (!glb_PAF)
        return false;
    T_frmMensagens::Mensagem(QStringLiteral("USE o DERAzuz.net PAF-ECF para vender com impressora fiscal !"),
                             QLatin1Char('I'), {mbOk});
    txtcodigo->setEnabled(false);
    QTimer::singleShot(0, &tela, &QDialog::reject);
    return true;
}

} // namespace pos
