/*
 * Holds one replaceable clock function for the whole process; agora calls it when set, and giving
 * usarRelogio an empty function brings back the system time.
 */
#include "devices/Tempo.h"

namespace devices {

namespace {
std::function<QDateTime()>& relogioDosDispositivos()
{
    static std::function<QDateTime()> f;
    return f;
}
} // namespace

void usarRelogio(std::function<QDateTime()> agora)
{
    relogioDosDispositivos() = std::move(agora);
}

QDateTime agora()
{
    return relogioDosDispositivos() ? relogioDosDispositivos()() : QDateTime::currentDateTime();
}

} // namespace devices
