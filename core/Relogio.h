#pragma once
// The one clock of the program: the time of day and the pauses the screens make (the start-up's
// 1.5 s status pauses, polling intervals). Tests fix the time and make the pauses instantaneous, so
// nothing in a test sleeps.

#include <QDate>
#include <QDateTime>

namespace relogio {

QDateTime agora();
QDate hoje();

// Waits the given milliseconds while the window messages keep being processed (the screens repaint).
void esperar(int ms);

// Tests: a fixed "now" (an invalid value goes back to the system time) and pauses that return at once.
void fixarAgora(const QDateTime& instante);
void setEsperaInstantanea(bool instantanea);

} // namespace relogio
