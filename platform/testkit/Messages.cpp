#include "platform/testkit/Messages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

namespace testkit {

Responder::Responder()
{
    previous_ = ui::setModalHandler([this](QDialog& d) -> int {
        if (auto* box = qobject_cast<T_frmMensagens*>(&d)) {
            messages_.push_back({box->texto(), box->tipo(), box->titulo(), box->botoes()});
            bool yes = default_;
            if (!answers_.empty()) {
                yes = answers_.front();
                answers_.pop_front();
            }
            const auto buttons = box->botoes();
            bool hasNo = std::find(buttons.begin(), buttons.end(), mbNao) != buttons.end();
            bool hasSim = std::find(buttons.begin(), buttons.end(), mbSim) != buttons.end();
            if (!yes && hasNo)
                return QDialogButtonBox::No;
            return hasSim ? QDialogButtonBox::Yes : QDialogButtonBox::Ok;
        }
        ++dialogCount_;
        if (dialogs_.empty())
            return QDialog::Rejected;
        auto h = std::move(dialogs_.front());
        dialogs_.pop_front();
        // As when a modal loop ends: the window closes and the one below it is active again.
        QWidget* ativa = QApplication::activeWindow();
        const int r = h(d);
        if (d.isVisible())
            d.hide();
        if (ativa && ativa != &d && ativa->isVisible())
            QApplication::setActiveWindow(ativa);
        return r;
    });
}

Responder::~Responder()
{
    ui::setModalHandler(std::move(previous_));
}

QStringList Responder::texts() const
{
    QStringList out;
    for (const auto& m : messages_)
        out << m.texto;
    return out;
}

} // namespace testkit
