// The application core's tools wired to the other subsystems: the agenda tab of the main window's
// first show and the screens an agenda entry opens.
#include "app/Telas.h"

#include "core/access/Access.h"
#include "core/screens/T_frmAgenda.h"
#include "core/screens/T_frmAgendaAddCompromisso.h"
#include "products/screens/SeletorProduto.h"
#include "session/T_main.h"

#include <QTabWidget>

namespace app {

void instalarAgenda()
{
    T_frmAgendaAddCompromisso::abrirProdutos() = [](QWidget* dono) { produtos::abrirCadastroProdutos(dono); };
}

void abrirAgenda(T_main& m)
{
    if (!acesso::temDireito(QStringLiteral("usaragenda")))
        return;
    T_main* janela = &m;
    m.AbrirAba(
        QStringLiteral("T_frmAgenda"),
        [janela] {
            auto* agenda = new T_frmAgenda(janela->PageControl1);
            agenda->sair = [janela] {
                janela->PageControl1->setCurrentIndex(0);
                janela->setFocus();
            };
            return agenda;
        },
        QStringLiteral("Agenda"));
}

} // namespace app
