// The workstation's fingerprint reader: the session's reader through the fingerprint library, which the
// login's check and the supervisor release use, and the operators register's enrolment through it.
#include "app/Telas.h"

#include "core/access/screens/T_FrmLogon.h"
#include "core/access/screens/T_frmUsuarios.h"
#include "session/LeitorBiometrico.h"
#include "session/leitor/LeitorFprint.h"

namespace app {

void instalarBiometria()
{
    instalarLeitorBiometrico(std::make_unique<LeitorFprint>());
    T_frmUsuarios::capturarDigital() = [](const QString& operador) { return capturarDigitalOperador(operador); };
    T_FrmLogon::digital().presente = [] { return leitorBiometrico().presente(); };
    T_FrmLogon::digital().confere = [](const QString& operador, const QString& modelo) {
        return verificarDigitalOperador(operador, modelo);
    };
}

} // namespace app
