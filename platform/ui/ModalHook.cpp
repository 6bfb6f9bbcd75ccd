#include "platform/ui/ModalHook.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {
ModalHandler& handler()
{
    static ModalHandler h;
    return h;
}

int& contagemModais()
{
    static int n = 0;
    return n;
}
} // namespace

int modaisMostrados()
{
    return contagemModais();
}

int execModal(QDialog& dialog)
{
    ++contagemModais();
    if (handler()) {
        // Copy: the handler may install another one while it runs (nested modal windows).
        ModalHandler h = handler();
        int r = h(dialog);
        dialog.setResult(r);
        return r;
    }
    // The window that had the keyboard gets it back when the dialog ends. Window managers hand the focus
    // to the dialog's owner only when the owner is still there: when two dialogs close together (the
    // payment screen and the item screen after a sale) nothing would be active and typed keys be lost.
    QPointer<QWidget> antes = QApplication::activeWindow();
    const int r = dialog.exec();
    if (antes && antes != &dialog && antes->isVisible()) {
        antes->raise();
        antes->activateWindow();
    }
    return r;
}

ModalHandler setModalHandler(ModalHandler h)
{
    ModalHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

} // namespace ui
