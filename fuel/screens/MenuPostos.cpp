#include "fuel/screens/MenuPostos.h"

#include "core/access/screens/MenuPrincipal.h"
#include "fuel/Controlador.h"
#include "fuel/screens/T_frmMainBombas.h"
#include "platform/ui/T_frmMensagens.h"

namespace postos {

void abrirMonitor(QWidget* janela)
{
    auto ctl = bombas::criarControlador(nomeControlador());
    if (!ctl) {
        T_frmMensagens::Mensagem(QStringLiteral("O concentrador de bombas \"%1\" informado em tolv.ini não é conhecido!")
                                     .arg(nomeControlador()),
                                 QLatin1Char('E'), {mbOk});
        return;
    }
    T_frmMainBombas f(janela, std::move(ctl));
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    // A workstation without pumps keeps the entry disabled.
    if (nomeControlador().isEmpty())
        return;
    menu.registrar(QStringLiteral("PostosdeCombustveis1"), [janela] { abrirMonitor(janela); });
}

} // namespace postos
