#pragma once
// The cash-desk screens are read from a step away: their totals, prices and messages use large letters.

#include <QFont>
#include <QWidget>

namespace pos {

// Sets the widget's letters to `pontos` points, bold unless asked otherwise.
inline void letra(QWidget* w, int pontos, bool negrito = true)
{
    QFont f = w->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    w->setFont(f);
}

} // namespace pos
