/*
 * Connects the main window's fuel station entry to the pump monitor. registrarMenu decides once,
 * from the controller setting, whether the entry gets an action or a hint; abrirMonitor reads the
 * setting again at each opening and creates the controller.
 */
#include "fuel/screens/MenuPostos.h"

#include "core/access/screens/MenuPrincipal.h"
#include "fuel/Controlador.h"
#include "fuel/screens/T_frmMainBombas.h"
#include "platform/ui/T_frmMensagens.h"

#include <QAction>
#include <QMenu>

namespace postos {

void abrirMonitor(QWidget* janela)
{
    // A name that is filled in but yields no controller passes the test in registrarMenu, so it is
    // reported here, when the operator opens the monitor.
    auto ctl = bombas::criarControlador(nomeControlador());
    if (!ctl) {
        T_frmMensagens::Mensagem(QStringLiteral("O concentrador de bombas \"%1\" informado em tolv.ini não é conhecido!")
                                     .arg(nomeControlador()),
                                 QLatin1Char('E'), {mbOk});
        return;
    }
    // The controller is moved into the window, so ctl must not be used after this line.
    T_frmMainBombas f(janela, std::move(ctl));
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    // A workstation without pumps keeps the entry disabled, and its hint says which setting enables it.
    if (nomeControlador().isEmpty()) {
        for (QAction* a : menu.acoes(QStringLiteral("PostosdeCombustveis1"))) {
            a->setToolTip(dicaSemControlador());
            a->setStatusTip(dicaSemControlador());
        }
        // Qt menus do not show the tool tips of their actions unless this is switched on.
        if (QMenu* m = menu.PopupMenu2())
            m->setToolTipsVisible(true);
        return;
    }
    // The action keeps the window's pointer, so the window must live as long as the entry can be
    // clicked.
    menu.registrar(QStringLiteral("PostosdeCombustveis1"), [janela] { abrirMonitor(janela); });
}

QString dicaSemControlador()
{
    return QStringLiteral("Desabilitado: esta estação não tem concentrador de bombas. Informe-o no arquivo "
                          "tolv.ini da pasta do programa, seção [Bombas], linha Controlador= (por exemplo "
                          "Controlador=simulado), e abra o programa de novo.");
}

} // namespace postos
