#pragma once
// The function keys the idle cash-desk screen and the item screen answer alike: F5 withdrawal, F6 the
// operator's cash report, F8 the document list, F11 the price check.
//
//   if (pos::teclaComumPdv(this, key)) return true;

class QWidget;

namespace pos {

// Runs the key's action over `tela` and returns true when the key is one of those above.
bool teclaComumPdv(QWidget* tela, int key);

} // namespace pos
