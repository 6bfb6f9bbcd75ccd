#pragma once
// A combo box whose list is built from the database when it is entered also builds it right before the
// list opens (a click on the box, Alt+Down, Alt+Up or F4), whatever way the focus reached the box: on a
// desktop the focus may arrive unseen (given back by the window manager after a message box or another
// window), and an empty list that opens shows nothing.
//
//   ui::encherAoAbrir(CboDestino, [this] { CboDestinoEnter(); });

#include <QComboBox>
#include <functional>

namespace ui {

void encherAoAbrir(QComboBox* caixa, std::function<void()> encher);

} // namespace ui
