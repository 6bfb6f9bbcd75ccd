#pragma once
// The pauses and beeps of the device layer. The fiscal-printer operations wait fixed times around some
// printer commands (100 ms after a coupon opening, 200 ms around the closing ...); they all go through
// pausa(), which test executables run at zero: a process whose name ends in "_tests" starts with
// instantaneous pauses, and setInstantaneo() switches them either way. The total asked for is kept so a
// test can check the waits without waiting. Beeps are recorded the same way.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <functional>

namespace devices::clock {

void pausa(int ms);
// The program's own wait (its one clock, which holds the operator's input until the pause is over); the
// fiscal layer installs it. Without one the pause waits here, repainting without taking keys or clicks.
void setEspera(std::function<void(int)> espera);
// The program's time of day, used unless a test fixed the time here.
void setRelogio(std::function<QDateTime()> relogio);
void setInstantaneo(bool instantaneo);
bool instantaneo();
// Milliseconds asked of pausa() since the last zerarContagem().
qint64 totalPausado();
void zerarContagem();

// The printers' date and time; tests may fix it (an invalid value returns to the system time).
QDateTime agora();
void fixarAgora(const QDateTime& instante);

// A beep of the workstation (frequency in Hz, duration in ms).
void beep(int frequencia, int duracao);
QList<QPair<int, int>> beeps();
void limparBeeps();

} // namespace devices::clock
