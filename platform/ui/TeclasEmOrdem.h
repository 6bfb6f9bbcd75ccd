#pragma once
// Every key the keyboard or a barcode reader sends reaches the program's windows, in the order it was
// sent, however fast it comes. The display hands each key to the window that has its focus when the key
// is typed; while the program is busy the keys wait in its queue, and the window they were meant for
// may then be gone or covered: the cashier's Enter opened the item screen, and the next code, sent by the
// reader before the window manager gave that screen the focus, was addressed to the idle screen behind
// it. Qt drops a key addressed to a window that a modal window blocks or to one already hidden, silently.
//
// Here a key that would go to such a window is held instead, and so is every key after it; once a window
// that takes keys has the focus (the new screen, or the one below a closed message) the held keys are
// handed to it one at a time, each after the one before has reached its window, through the display
// (sent back to the program itself), so that the program reads them as typed keys and its own keyboard
// translation applies. A key handed over while an earlier one is still on its way waits for it.
//
// Two kinds of window are answered only by what the person typed for them:
// - a question, message or release the program raises (marcarComoPergunta) takes only keys typed after
//   it appeared, and never a barcode reader's code;
// - a menu of commands chosen by keys (marcarComoMenu) takes a person's keys however fast they follow
//   the key that opened it (F7 then 3), but never a reader's code.
// A reader's code is a run of characters closer together than a person types them, ending in Enter
// (RajadasDeTeclas.h); while the run may still become one, its keys wait. The keys such a window does
// not take are kept, in order, for the window the operator was working in below it (the desk under the
// question), and handed to it once it has the focus again; the person's later keys still answer the
// question meanwhile. Kept keys whose window has closed by the time another ordinary window takes the
// keys are refused: a beep, and a line on the program's log naming them.
//
// Only the desktop's X display needs it; offscreen (tests that send keys to a widget) nothing is done.

class QWidget;

namespace ui {

// Installs the keeper on the running application; later calls do nothing.
void instalarTeclasEmOrdem();

// The window (a message box, a question, a release dialog) is answered only by keys typed after it
// appeared, never by a barcode reader's code. Set before it is shown.
void marcarComoPergunta(QWidget* janela);
// The window is a menu of commands chosen by keys: a barcode reader's code never chooses in it.
void marcarComoMenu(QWidget* janela);

} // namespace ui
