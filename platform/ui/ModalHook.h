#pragma once
// Every modal show of the program goes through execModal, so tests can answer a question or act on a
// child window without a person: they install a handler that receives the dialog and returns the
// result it would have been closed with. Without a handler the dialog runs its own modal loop.

#include <QDialog>
#include <functional>

namespace ui {

using ModalHandler = std::function<int(QDialog&)>;

int execModal(QDialog& dialog);

// How many modal windows have been shown so far (through execModal, answered by a person or a test):
// code that acts on a mouse press compares it before and after to know whether a window came up
// meanwhile and took the mouse's release.
int modaisMostrados();

// Installs a handler for the modal shows that follow; an empty function restores the real loop.
// Returns the previous handler so scoped helpers can put it back.
ModalHandler setModalHandler(ModalHandler handler);

// Restores the previous handler when it goes out of scope.
class ScopedModalHandler {
public:
    explicit ScopedModalHandler(ModalHandler h) : previous_(setModalHandler(std::move(h))) {}
    ~ScopedModalHandler() { setModalHandler(std::move(previous_)); }
    ScopedModalHandler(const ScopedModalHandler&) = delete;
    ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;

private:
    ModalHandler previous_;
};

} // namespace ui
