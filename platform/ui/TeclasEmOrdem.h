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
// Only the desktop's X display needs it; offscreen (tests that send keys to a widget) nothing is done.

namespace ui {

// Installs the keeper on the running application; later calls do nothing.
void instalarTeclasEmOrdem();

} // namespace ui
