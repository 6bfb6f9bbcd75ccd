#pragma once
// The time of day of the simulated devices (the date and time a printer prints, the day a reduction
// closes). The devices keep no clock of their own: whoever drives them gives its clock once; until then
// they read the system time.

#include <QDateTime>
#include <functional>

namespace devices {

void usarRelogio(std::function<QDateTime()> agora);
QDateTime agora();

} // namespace devices
