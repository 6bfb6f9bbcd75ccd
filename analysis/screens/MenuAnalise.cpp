/*
 * Ties the main menu's action names to the analysis screens and runs the monthly follow-up at the
 * start of the day. registrarMenu only stores one callback per name; a screen is built when its
 * callback runs, shown modally and destroyed when the callback returns, so it keeps no state
 * between two openings. acompanhamentoInicioDia opens no screen: it fills the filters from the
 * session globals, calculates, and records the result on the same connection.
 */
#include "analysis/screens/MenuAnalise.h"

#include "analysis/AcompanhamentoMensal.h"
#include "analysis/screens/T_RelPosicaoCob.h"
#include "analysis/screens/T_frmAnaliseFinanceira.h"
#include "analysis/screens/T_frmAnaliseLucroLiquidoAnual.h"
#include "analysis/screens/T_frmFluxoCaixa.h"
#include "analysis/screens/T_frmRecebidas2.h"
#include "analysis/screens/T_frmRelCliMov.h"
#include "analysis/screens/T_frmRelContRec.h"
#include "analysis/screens/T_frmRelContRec2.h"
#include "analysis/screens/T_frmRelContasPagas.h"
#include "analysis/screens/T_frmRelContasGeradas.h"
#include "analysis/screens/T_frmTotaisMensais.h"
#include "analysis/screens/T_frminadimplencia.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/db/DbError.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

namespace gerencial {

// The callbacks keep the bare janela pointer as the parent of each screen, so the window must live
// as long as the menu can call them.
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("Action25"), [janela] {
        T_RelPosicaoCob f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action46"), [janela] {
        T_frmRelContRec f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action73"), [janela] {
        T_frmRelContRec2 f(janela);
        f.showModal();
    });
    // One callback serves two entries, so both names open the same screen in the same way.
    const auto inadimplencia = [janela] {
        T_frminadimplencia f(janela);
        f.showModal();
    };
    menu.registrar(QStringLiteral("Action106"), inadimplencia);
    menu.registrar(QStringLiteral("popupT_frminadimplencia"), inadimplencia);
    menu.registrar(QStringLiteral("Action101"), [janela] {
        T_frmRelContasGeradas f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action75"), [janela] {
        T_frmRelContasPagas f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action100"), [janela] {
        T_frmRelCliMov f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action85"), [janela] {
        T_frmRecebidas2 f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action117"), [janela] {
        T_frmChequesMen f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action118"), [janela] {
        T_frmcartoesMen f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("contasapagarmensal"), [janela] {
        T_frmCpMen f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("LucroLiquidoMensal"), [janela] {
        T_frmAnaliseFinanceira f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("LucroLiquidoSinteticoAnual"), [janela] {
        T_frmAnaliseLucroLiquidoAnual f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("FluxoCaixa"), [janela] {
        T_frmFluxoCaixa f(janela);
        f.showModal();
    });
}

void acompanhamentoInicioDia()
{
    // Only branch and year are set; the remaining filters keep the defaults of
    // FiltrosAcompanhamento. The year is that of the working date, not of the computer's clock.
    FiltrosAcompanhamento f;
    f.filial = glb_filial;
    f.ano = glb_data.year();
    // Calculation and recording share one handler: if the calculation throws, nothing is recorded,
    // and either failure gives the same message. Only DbError stops here; another exception would
    // pass on to the caller.
    try {
        Connection& c = _dm().ConnecDm;
        const Acompanhamento a =
            calcularAcompanhamento(c, f, parametrosAtuais().cf.valor(QStringLiteral("fatjurdia")));
        gravarMarcador(c, f, a);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível gravar o acompanhamento mensal de contas a "
                                                "receber: ") +
                                     db::textoAoOperador(e),
                                 u'E', {mbOk});
    }
}

} // namespace gerencial
