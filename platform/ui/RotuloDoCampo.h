#pragma once
// A click on a field's caption puts the cursor in its field, as on the desktop's own forms: the caption
// "Responsável:" beside (or over) its box is a separate label, and a person clicks the words as often as
// the box. The field of a caption is its buddy when it has one; otherwise the one the layout places
// after it: the field of its form row, the cell at its right in a grid (or, with none, the one under
// it), the next item of its row or column; a caption placed by hand takes the field that starts beside
// it on its line or just under it. Every window of the program (ui::Form) does this for its labels.
//
//   if (ui::cliqueNoRotulo(watched, event)) ... // in a window's event filter

class QEvent;
class QLabel;
class QObject;
class QWidget;

namespace ui {

// The field a caption names; null when it names none (a heading, a text that is only shown).
QWidget* campoDoRotulo(const QLabel* rotulo);

// For a left-button press on a caption: puts the focus in its field (as a click on the field would) and
// answers true; false for any other event, or a label that names no field or takes clicks itself (a
// label with a pointer of its own is one the window made clickable).
bool cliqueNoRotulo(QObject* alvo, QEvent* evento);

} // namespace ui
