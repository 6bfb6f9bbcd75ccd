// The management assistant's tab of the main window's first show, and the screens of other
// subsystems its detail buttons open (those not installed here leave their buttons disabled).
#include "app/Telas.h"

#include "analysis/screens/T_frmAnaliseGerencial.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "payables/Servicos.h"
#include "session/T_main.h"

namespace app {

void instalarAssistenteGerencial()
{
    T_frmAnaliseGerencial::abrirContasPagar() = [](QWidget* dono) { payables::servicos().abrirContasPagar(dono, 0); };
}

void abrirAssistenteGerencial(T_main& m)
{
    const LinhaParametros& cf = parametrosAtuais().cf;
    if (!acesso::temDireito(QStringLiteral("analisegerencial")) ||
        !cf.temColuna(QStringLiteral("ativarassistentegerencial")) ||
        cf.texto(QStringLiteral("ativarassistentegerencial")) != QLatin1String("S"))
        return;
    m.AbrirAba(
        QStringLiteral("T_frmAnaliseGerencial"), [] { return new T_frmAnaliseGerencial(); },
        QStringLiteral("Análise Gerencial"));
}

} // namespace app
