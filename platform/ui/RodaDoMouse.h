#pragma once
// The mouse wheel changes a drop-down list or a number box only while that box has the focus. Rolling
// the wheel to scroll a long form must not pick another item in a box the pointer happens to cross
// (the parameters screen, the registers): the wheel over a box without the focus does nothing.

class QObject;
class QEvent;

namespace ui {

// Installs the guard on the running application; later calls do nothing.
void instalarRodaSoNoFoco();

// Whether the guard keeps this wheel event from its receiver (used by the guard; tests call it).
bool rodaBarrada(QObject* receptor, QEvent* evento);

} // namespace ui
