#pragma once
// Which pump controller this workstation uses: tolv.ini [Bombas] Controlador ("simulado" for the
// simulated one). Empty: the workstation has no pumps, and the fuel station's entry stays disabled.

#include "devices/ControladorBombas.h"

#include <QString>

namespace postos {

QString nomeControlador();
void definirNomeControlador(const QString& nome);

} // namespace postos
