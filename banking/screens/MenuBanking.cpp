/*
 * Ties menu action names to the banking forms. Registration only stores the functions; a form is
 * built when its entry is chosen.
 */
#include "banking/screens/MenuBanking.h"

#include "banking/screens/T_frmChequeAvulso.h"
#include "banking/screens/T_frmChequeCons.h"
#include "banking/screens/T_frmContasBanco.h"
#include "banking/screens/T_frmImpBol.h"
#include "banking/screens/T_frmMovCartoes.h"
#include "core/access/screens/MenuPrincipal.h"

namespace banking {

// The functions keep janela by value as the forms' owner, so the window must live as long as the
// entries can be used. A form lives on the stack for one showModal call, so no state passes from
// one opening to the next.
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("actContasBanco"), [janela] {
        T_frmContasBanco f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action49"), [janela] {
        T_frmChequeCons f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action82"), [janela] {
        T_frmImpBol f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action60"), [janela] {
        T_frmMovCartoes f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action37"), [janela] {
        T_frmChequeAvulso f(janela);
        f.showModal();
    });
}

} // namespace banking
