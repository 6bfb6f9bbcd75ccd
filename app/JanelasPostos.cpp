// The windows of the fuel station: the pump monitor over the simulated controller, its configuration,
// the selected fuellings and the authorisation prompt.
#include "app/Janelas.h"

#include "devices/ControladorBombas.h"
#include "fuel/screens/T_FrmAutoriza.h"
#include "fuel/screens/T_frmConfiguracaoBicos.h"
#include "fuel/screens/T_frmMainBombas.h"
#include "fuel/screens/T_frmVisualizaABselecionados.h"

namespace app {

namespace {

bombas::Controlador& controladorDasJanelas()
{
    static std::unique_ptr<bombas::Controlador> c = bombas::criarControlador(QStringLiteral("simulado"));
    return *c;
}

} // namespace

void janelasPostos(std::vector<Janela>& l)
{
    l.push_back(janela<T_frmMainBombas>(QStringLiteral("T_frmMainBombas"), [] {
        return std::make_unique<T_frmMainBombas>(nullptr, bombas::criarControlador(QStringLiteral("simulado")));
    }));
    l.push_back(janela<T_frmConfiguracaoBicos>(QStringLiteral("T_frmConfiguracaoBicos"), [] {
        return std::make_unique<T_frmConfiguracaoBicos>(nullptr, controladorDasJanelas());
    }));
    l.push_back(janela<T_frmVisualizaABselecionados>(QStringLiteral("T_frmVisualizaABselecionados")));
    l.push_back(janela<T_FrmAutoriza>(QStringLiteral("T_FrmAutoriza"), [] {
        return std::make_unique<T_FrmAutoriza>(nullptr, controladorDasJanelas(), QStringLiteral("01"), 1);
    }));
}

} // namespace app
