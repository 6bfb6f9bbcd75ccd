// The windows of the fuel station: the pump monitor over the simulated controller, its configuration,
// the selected fuellings, the authorisation prompt, and the LMC book's list, sheet and line windows.
#include "app/Janelas.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "devices/ControladorBombas.h"
#include "fuel/Lmc.h"
#include "fuel/screens/T_FrmAutoriza.h"
#include "fuel/screens/T_frmConfiguracaoBicos.h"
#include "fuel/screens/T_frmLMCItem.h"
#include "fuel/screens/T_frmLmcControle.h"
#include "fuel/screens/T_frmLmcRecebido.h"
#include "fuel/screens/T_frmLmcTanques.h"
#include "fuel/screens/T_frmlmcvendas.h"
#include "fuel/screens/T_frmMainBombas.h"
#include "fuel/screens/T_frmVisualizaABselecionados.h"

namespace app {

namespace {

// Gives the configuration and authorisation windows one common simulated controller, created on
// the first call and kept until the program ends. The caller gets a reference and must not delete
// it.
bombas::Controlador& controladorDasJanelas()
{
    static std::unique_ptr<bombas::Controlador> c = bombas::criarControlador(QStringLiteral("simulado"));
    return *c;
}

// Today's LMC day of a fuel, as the first fuelling read makes it.
postos::DiaLmc diaDasJanelas()
{
    // Held in a variable because the same fuel code goes both to VerificaLMC and into the returned
    // day; the two must agree, as must the date.
    const QString codigo = QStringLiteral("1");
    return {postos::VerificaLMC(_dmp().ConnecDmp, codigo, glb_data), codigo, glb_data};
}

} // namespace

// Appends the fuel station windows to the caller's list. Windows that work on one LMC day obtain
// it from diaDasJanelas inside their lambda, so the database connection and glb_data must be ready
// when a window is built. That day is not cached: each build calls VerificaLMC again.
void janelasPostos(std::vector<Janela>& l)
{
    l.push_back(janela<T_frmMainBombas>(QStringLiteral("T_frmMainBombas"), [] {
        // This window takes over a controller of its own through the unique_ptr, so it does not
        // share the one from controladorDasJanelas.
        return std::make_unique<T_frmMainBombas>(nullptr, bombas::criarControlador(QStringLiteral("simulado")));
    }));
    l.push_back(janela<T_frmConfiguracaoBicos>(QStringLiteral("T_frmConfiguracaoBicos"), [] {
        return std::make_unique<T_frmConfiguracaoBicos>(nullptr, controladorDasJanelas());
    }));
    l.push_back(janela<T_frmVisualizaABselecionados>(QStringLiteral("T_frmVisualizaABselecionados")));
    l.push_back(janela<T_FrmAutoriza>(QStringLiteral("T_FrmAutoriza"), [] {
        return std::make_unique<T_FrmAutoriza>(nullptr, controladorDasJanelas(), QStringLiteral("01"), 1);
    }));
    l.push_back(janela<T_frmLmcControle>(QStringLiteral("T_frmLmcControle"), [] {
        // The result is dropped on purpose; the call is made for what VerificaLMC does to today's
        // day, and it comes before carregarTodos so that the list is read afterwards.
        diaDasJanelas();
        auto w = std::make_unique<T_frmLmcControle>();
        w->carregarTodos();
        return w;
    }));
    // This window wants just the id of the day, whereas the three after it take the whole DiaLmc
    // with fuel code and date.
    l.push_back(janela<T_frmLMCItem>(QStringLiteral("T_frmLMCItem"),
                                     [] { return std::make_unique<T_frmLMCItem>(nullptr, diaDasJanelas().id); }));
    l.push_back(janela<T_frmLmcTanques>(QStringLiteral("T_frmLmcTanques"),
                                        [] { return std::make_unique<T_frmLmcTanques>(nullptr, diaDasJanelas()); }));
    l.push_back(janela<T_frmLmcRecebido>(QStringLiteral("T_frmLmcRecebido"),
                                         [] { return std::make_unique<T_frmLmcRecebido>(nullptr, diaDasJanelas()); }));
    l.push_back(janela<T_frmlmcvendas>(QStringLiteral("T_frmlmcvendas"),
                                       [] { return std::make_unique<T_frmlmcvendas>(nullptr, diaDasJanelas()); }));
}

} // namespace app
