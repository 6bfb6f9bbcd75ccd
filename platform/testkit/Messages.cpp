#include "platform/testkit/Messages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace testkit {

namespace {

// Lets the window system deliver the activation of a window just asked for (a few passes at most).
void aguardarAtivacao(QWidget* janela)
{
    for (int i = 0; i < 20 && !janela->isActiveWindow(); ++i)
        QApplication::processEvents();
}

} // namespace

Responder::Responder()
{
    previous_ = ui::setModalHandler([this](QDialog& d) -> int {
        if (auto* box = qobject_cast<T_frmMensagens*>(&d)) {
            messages_.push_back({box->texto(), box->tipo(), box->titulo(), box->botoes()});
            if (comoNaTela_) {
                const QPointer<QWidget> abaixo = QApplication::activeWindow();
                box->show();
                box->activateWindow();
                aguardarAtivacao(box);
                box->hide();
                if (abaixo && abaixo != box)
                    QTimer::singleShot(0, abaixo, [abaixo] {
                        if (abaixo && abaixo->isVisible())
                            abaixo->activateWindow();
                    });
            }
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
        if (ativa && ativa != &d && ativa->isVisible()) {
            if (!comoNaTela_) {
                QApplication::setActiveWindow(ativa);
            } else {
                // A window manager gives the activation back after the modal loop has returned.
                QTimer::singleShot(0, ativa, [abaixo = QPointer<QWidget>(ativa)] {
                    if (abaixo && abaixo->isVisible())
                        abaixo->activateWindow();
                });
            }
        }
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
