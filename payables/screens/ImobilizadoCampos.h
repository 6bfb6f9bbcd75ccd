#pragma once
// Small habits of the fixed-asset boxes: lists that take no typing.

class QComboBox;
class QLineEdit;

namespace imobilizado {
// The combo box holds only its listed entries: every key but Enter and Tab is swallowed (an item is
// chosen with the mouse).
void somenteLista(QComboBox* combo);

} // namespace imobilizado
