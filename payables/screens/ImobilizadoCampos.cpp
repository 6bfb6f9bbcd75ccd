/*
 * Makes a combo box refuse typing, through a non-editable list and an event filter.
 */
#include "payables/screens/ImobilizadoCampos.h"
#include "platform/ui/CampoMaiusculo.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace imobilizado {

namespace {

class SemDigitacao : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            // Swallowing the key press keeps arrows and letters from changing the choice. A
            // ShortcutOverride is not swallowed, so shortcuts still work.
            if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Tab && k != Qt::Key_Backtab &&
                k != Qt::Key_Escape)
                return event->type() == QEvent::KeyPress;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void somenteLista(QComboBox* combo)
{
    combo->setEditable(false);
    // The combo box is the filter's parent and deletes it.
    combo->installEventFilter(new SemDigitacao(combo));
}

} // namespace imobilizado
