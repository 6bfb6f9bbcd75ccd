// The till closing, open registers, period totals and daily closing entries of the main window.
#include "app/Telas.h"

#include "cash/T_FrmCaixAber.h"
#include "cash/T_FrmCaixaPer.h"
#include "cash/T_FrmFecdiario.h"
#include "cash/T_FrmRelCaixa.h"
#include "core/access/screens/MenuPrincipal.h"
#include "session/T_main.h"

#include <QLabel>
#include <QPointer>

namespace app {

void registrarFechamento(T_main& m)
{
    QPointer<T_main> janela = &m;
    // A till closed on its own workstation: the status line and the actions of a closed till.
    T_FrmRelCaixa::aoFecharCaixaDaEstacao = [janela] {
        if (!janela)
            return;
        janela->msgcx = QStringLiteral("CAIXA FECHADO");
        janela->lblStatus3->setText(janela->msgcx);
        janela->aplicarMenu();
    };
    auto terminar = [] {
        if (T_main::terminarAplicacao)
            T_main::terminarAplicacao();
    };
    T_FrmRelCaixa::encerrarPrograma = terminar;
    T_FrmFecdiario::encerrarPrograma = terminar;
    T_FrmCaixAber::definirTiporel = [janela](const QString& tipo) {
        if (janela)
            janela->Tiporel = tipo;
    };

    m.menu->registrar(QStringLiteral("Action28"), [janela] {
        T_FrmCaixAber f(janela);
        f.showModal();
    });
    m.menu->registrar(QStringLiteral("Action44"), [janela] {
        T_FrmCaixaPer f(janela);
        f.showModal();
    });
    m.menu->registrar(QStringLiteral("Action43"), [janela] {
        T_FrmFecdiario f(janela);
        f.showModal();
    });
}

} // namespace app
