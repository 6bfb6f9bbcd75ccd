#pragma once
// A date typed in a date box as people write it. The box moves to the next part by itself once a part
// is full ("01" moves on to the month), so the slash typed next would skip the month: "01/11/2026"
// gave 01/12/2026 and "31/01/2026" 31/12/2026, silently. And a click left the cursor inside a part,
// where every typed digit was refused, as they were when a screen selected the whole date. Here a
// separator typed right after such a move is taken as the move already made, a click into the box that
// has the focus selects the part under the pointer (the click that enters the box selects the whole date,
// ui::cliqueDeEntrada), and a digit typed over the whole date selected starts the date from its first part.
// Every window (ui::Form) applies it to its date boxes.

class QObject;
class QEvent;

namespace ui {

// True when the event was consumed (a separator already stood for by the box's own move).
bool dataDigitada(QObject* receptor, QEvent* evento);

} // namespace ui
