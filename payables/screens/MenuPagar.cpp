/*
 * Ties the names of the main window's actions to handlers that open the payables screens. The menu
 * keeps the handlers and runs them later, so nothing opens during registration. Except for the
 * bills window, which goes through its own abrir, a screen is built on the stack when its action
 * fires, shown modally and destroyed when showModal returns.
 */
#include "payables/screens/MenuPagar.h"

#include "core/access/screens/MenuPrincipal.h"
#include "payables/screens/T_frmBordero.h"
#include "payables/screens/T_frmCaixaAdm.h"
#include "payables/screens/T_FrmContFinanc.h"
#include "payables/screens/T_frmCadFin.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "payables/screens/T_frmfecfinanc.h"
#include "payables/screens/T_frmDespesa.h"
#include "payables/screens/T_frmRecCons.h"
#include "payables/screens/T_frmRecLanca.h"
#include "payables/screens/T_frmReceitas.h"
#include "payables/screens/T_frmRelDesp.h"

#include <QPointer>

namespace payables {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    // A QPointer turns null when the window is destroyed, so a handler run after that passes a
    // null parent and not a dangling one. The lambdas copy it because this local is gone by the
    // time they run.
    QPointer<QWidget> pai = janela;
    // One handler serves both names, so the menu action and Scroll Lock cannot drift apart.
    const auto contas = [pai] { T_frmContasaPagar::abrir(pai); };
    menu.registrar(QStringLiteral("Action16"), contas);
    menu.registrar(QStringLiteral("ScrollLock"), contas);
    menu.registrar(QStringLiteral("Action68"), [pai] {
        T_frmCaixaAdm f(pai);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action55"), [pai] {
        T_frmDespesa f(pai);
        f.showModal();
    });
    // The "&7 - Receitas" sub-menu and the expense report (its right is checked by the menu).
    menu.registrar(QStringLiteral("Action77"), [pai] {
        T_frmReceitas f(pai);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action78"), [pai] {
        T_frmRecLanca f(pai);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action79"), [pai] {
        T_frmRecCons f(pai);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action80"), [pai] {
        T_frmRelRec f(pai);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action57"), [pai] {
        T_frmRelDesp f(pai);
        f.showModal();
    });
    // The "&B - Factoring" sub-menu.
    menu.registrar(QStringLiteral("Action66"), [pai] {
        T_frmCadFin f(pai);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action63"), [pai] {
        T_frmfecfinanc f(pai);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action64"), [pai] {
        T_FrmContFinanc f(pai);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action65"), [pai] {
        T_frmBordero f(pai);
        f.showModal();
    });
}

} // namespace payables
