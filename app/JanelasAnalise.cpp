// The windows of the receivables reports.
#include "app/Janelas.h"

#include "analysis/screens/T_RelPosicaoCob.h"
#include "analysis/screens/T_frmAnaliseFinanceira.h"
#include "analysis/screens/T_frmAnaliseGerencial.h"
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

namespace app {

// Appends the receivables, monthly totals and financial analysis windows to the list that
// janelas() builds, where they come last. Nothing is opened here: each entry stores functions, and
// a window is built, shown, acted on, handed to the visit and hidden when its abrir runs. Some
// entries add a step after the show that starts the window's calculation, and the others are
// visited as their first show leaves them. The steps run on the session's data, so the sample shop
// must be prepared before an entry is opened.
void janelasAnalise(std::vector<Janela>& l)
{
    // The calculation is called on the shown window, and janela() then runs the event loop three
    // times, so the layout has settled on the new content before the visit sees it.
    l.push_back(janela<T_RelPosicaoCob>(
        QStringLiteral("T_RelPosicaoCob"), [] { return std::make_unique<T_RelPosicaoCob>(); },
        [](T_RelPosicaoCob& f) { f.btcalcClick(); }));
    l.push_back(janela<T_frmRelContRec2>(
        QStringLiteral("T_frmRelContRec2"), [] { return std::make_unique<T_frmRelContRec2>(); },
        [](T_frmRelContRec2& f) { f.btcalcClick(); }));
    l.push_back(janela<T_frminadimplencia>(
        QStringLiteral("T_frminadimplencia"), [] { return std::make_unique<T_frminadimplencia>(); },
        [](T_frminadimplencia& f) { f.btcalcClick(); }));
    // With no factory and no step, janela() uses the default constructor. The quoted name also
    // names the picture, and the compiler does not check it against the template argument, so
    // change both together.
    l.push_back(janela<T_frmRelContasGeradas>(QStringLiteral("T_frmRelContasGeradas")));
    l.push_back(janela<T_frmRelContRec>(QStringLiteral("T_frmRelContRec")));
    l.push_back(janela<T_frmRecebidas2>(QStringLiteral("T_frmRecebidas2")));
    l.push_back(janela<T_frmRelContasPagas>(QStringLiteral("T_frmRelContasPagas")));
    l.push_back(janela<T_frmRelCliMov>(QStringLiteral("T_frmRelCliMov")));
    l.push_back(janela<T_frmComprasClientesAvista>(QStringLiteral("T_frmComprasClientesAvista")));
    // The class is given explicitly because it cannot be deduced from a lambda passed as a
    // std::function.
    l.push_back(janela<T_frmChequesMen>(
        QStringLiteral("T_frmChequesMen"), [] { return std::make_unique<T_frmChequesMen>(); },
        [](T_frmChequesMen& f) { f.processar(); }));
    l.push_back(janela<T_frmcartoesMen>(
        QStringLiteral("T_frmcartoesMen"), [] { return std::make_unique<T_frmcartoesMen>(); },
        [](T_frmcartoesMen& f) { f.processar(); }));
    l.push_back(janela<T_frmCpMen>(
        QStringLiteral("T_frmCpMen"), [] { return std::make_unique<T_frmCpMen>(); },
        [](T_frmCpMen& f) { f.processar(); }));
    l.push_back(janela<T_frmAnaliseFinanceira>(
        QStringLiteral("T_frmAnaliseFinanceira"), [] { return std::make_unique<T_frmAnaliseFinanceira>(); },
        [](T_frmAnaliseFinanceira& f) { f.processar(); }));
    l.push_back(janela<T_frmAnaliseLucroLiquidoAnual>(
        QStringLiteral("T_frmAnaliseLucroLiquidoAnual"), [] { return std::make_unique<T_frmAnaliseLucroLiquidoAnual>(); },
        [](T_frmAnaliseLucroLiquidoAnual& f) { f.processar(); }));
    l.push_back(janela<T_frmFluxoCaixa>(QStringLiteral("T_frmFluxoCaixa")));
    l.push_back(janela<T_frmAnaliseGerencial>(QStringLiteral("T_frmAnaliseGerencial")));
}

} // namespace app
