#pragma once
// The mouse wheel changes a drop-down list or a number box only while that box has the focus. Rolling
// the wheel to scroll a long form must not pick another item in a box the pointer happens to cross
// (the parameters screen, the invoice's header, the registers): the wheel over a box without the focus
// leaves the box as it is and scrolls the form (or whatever holds the box) instead. Such a box is not
// given the focus by the wheel either (Qt's "wheel focus" would hand it the focus first and let the
// turn change it): it takes the focus by a click or by Tab, as a field does.

class QObject;
class QEvent;

namespace ui {

// Installs the guard on the running application; later calls do nothing.
void instalarRodaSoNoFoco();

// Whether the guard keeps this wheel event from its receiver (used by the guard; tests call it). A
// kept event is marked ignored, so that it goes on to the box's parent (the scrolled form).
bool rodaBarrada(QObject* receptor, QEvent* evento);

} // namespace ui
