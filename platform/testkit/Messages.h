#pragma once
// Scripted answers for the modal windows a test drives. Install a Responder for the length of a test:
// every T_frmMensagens box is recorded (kind, title, text, buttons) and answered from the queue of
// answers given (or the default: confirm); other dialogs go to the handlers queued with onDialog,
// in order, or are rejected when none is queued.

#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <deque>
#include <functional>
#include <vector>

namespace testkit {

struct ShownMessage {
    QString texto;
    QChar tipo;
    QString titulo;
    std::vector<TMyButtons> botoes;
};

class Responder {
public:
    Responder();
    ~Responder();

    // Answers for the next message boxes: true = "&OK"/"&Sim", false = "&Não".
    void answer(bool yes) { answers_.push_back(yes); }
    void setDefaultAnswer(bool yes) { default_ = yes; }
    // Message boxes shown as on a desktop: each box is shown and takes the activation; the window below
    // gets it back only when the event loop next runs (testkit::aguardar), as a window manager hands it
    // back after the box closes.
    void comoNaTela(bool sim = true) { comoNaTela_ = sim; }
    // Handler for the next dialog that is not a message box; returns the dialog's result.
    void onDialog(std::function<int(QDialog&)> handler) { dialogs_.push_back(std::move(handler)); }

    const std::vector<ShownMessage>& messages() const { return messages_; }
    // Texts of the boxes shown, in order.
    QStringList texts() const;
    QString lastText() const { return messages_.empty() ? QString() : messages_.back().texto; }
    int dialogCount() const { return dialogCount_; }
    void clear() { messages_.clear(); }

private:
    std::deque<bool> answers_;
    std::deque<std::function<int(QDialog&)>> dialogs_;
    std::vector<ShownMessage> messages_;
    bool default_ = true;
    bool comoNaTela_ = false;
    int dialogCount_ = 0;
    ui::ModalHandler previous_;
};

} // namespace testkit
