#pragma once
// The one clock of the program: the time of day and the pauses the screens make (the start-up's
// 1.5 s status pauses, polling intervals, the fiscal printer's waits between commands). Tests fix the
// time and make the pauses instantaneous, so nothing in a test sleeps.

#include <QDate>
#include <QDateTime>

namespace relogio {

QDateTime agora();
QDate hoje();

// Waits the given milliseconds (0: only lets the screens repaint) while the screens keep painting and
// the timers keep running. What the operator types or clicks meanwhile is held and delivered, in the
// order it came, once the pause is over: a key handler that pauses is never entered again before it
// returns. A window opened during the pause (a message box of a timer) still takes its own input.
void esperar(int ms);

// The interval of a polling timer for a nominal one in milliseconds: the nominal one, or 0 while tests
// have stopped the intervals (a dialog that polls then polls at every turn of the event loop).
int intervalo(int nominalMs);

// Tests: a fixed "now" (an invalid value goes back to the system time) and pauses that return at once.
void fixarAgora(const QDateTime& instante);
void setEsperaInstantanea(bool instantanea);
void setIntervalosParados(bool parados);
// Milliseconds asked of esperar() since the last zerarTotalEsperado(), instantaneous or not: tests
// check the waits without waiting.
qint64 totalEsperado();
void zerarTotalEsperado();

} // namespace relogio
