#include "platform/ui/ModalHook.h"

namespace ui {

namespace {
ModalHandler& handler()
{
    static ModalHandler h;
    return h;
}
} // namespace

int execModal(QDialog& dialog)
{
    if (handler()) {
        // Copy: the handler may install another one while it runs (nested modal windows).
        ModalHandler h = handler();
        int r = h(dialog);
        dialog.setResult(r);
        return r;
    }
    return dialog.exec();
}

ModalHandler setModalHandler(ModalHandler h)
{
    ModalHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

} // namespace ui
