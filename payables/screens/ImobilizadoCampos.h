#pragma once
// Small habits of the fixed-asset boxes: upper-case descriptions, lists that take no typing.

class QComboBox;
class QLineEdit;

namespace imobilizado {

// What is typed into the box becomes upper case.
void maiusculas(QLineEdit* campo);
// The combo box holds only its listed entries: every key but Enter and Tab is swallowed (an item is
// chosen with the mouse).
void somenteLista(QComboBox* combo);

} // namespace imobilizado
