/*
 * Opens the cash desk modally and gives two menu entries one shared opening routine, gated for
 * Action45 and direct for F10.
 */
#include "pos/screens/MenuPdv.h"

#include "core/Parametros.h"
#include "core/access/screens/MenuPrincipal.h"
#include "core/access/screens/PortoesVenda.h"
#include "pos/screens/T_PDV.h"

#include <utility>

namespace pos {

void abrirPdv(QWidget* janela)
{
    T_PDV f(janela);
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela, std::function<void()> depoisDoPdv)
{
    auto abrir = [janela, depoisDoPdv = std::move(depoisDoPdv)] {
        abrirPdv(janela);
        // The modal call has returned and the screen is destroyed by now; an empty callback is
        // skipped.
        if (depoisDoPdv)
            depoisDoPdv();
    };
    menu.registrar(QStringLiteral("Action45"), [abrir] {
        // Read at each activation, so changed parameters count without registering again.
        const Parametros p = parametrosAtuais();
        const acesso::ParametrosVenda venda{p.cf.texto(QStringLiteral("EmitirNF_e")),
                                            p.cf.texto(QStringLiteral("emissornfe"))};
        if (acesso::podeAbrirCaixaPeloMenu(venda))
            abrir();
    });
    menu.registrar(QStringLiteral("F10"), abrir);
}

} // namespace pos
