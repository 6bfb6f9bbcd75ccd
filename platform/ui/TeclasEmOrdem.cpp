#include "platform/ui/TeclasEmOrdem.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <deque>
#include <optional>
#include <vector>

namespace ui {

namespace {

// The byte of a key event the protocol leaves unused marks the keys the keeper sends back to the program.
constexpr uint8_t kDevolvida = 0x7b;

class GuardaTeclas final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit GuardaTeclas(xcb_connection_t* conexao) : QObject(qApp), conexao_(conexao)
    {
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { agendar(); });
        soltura_.setSingleShot(true);
        soltura_.setInterval(0);
        connect(&soltura_, &QTimer::timeout, this, [this] { soltar(); });
        // Looks again now and then while keys wait: a key Qt took and never delivered is not waited for
        // for ever.
        vigia_.setInterval(250);
        connect(&vigia_, &QTimer::timeout, this, [this] { soltar(); });
    }

    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        auto* evento = static_cast<xcb_generic_event_t*>(mensagem);
        if (evento->response_type == 0)
            return erroDeDevolucao(reinterpret_cast<const xcb_generic_error_t*>(evento));
        const uint8_t tipoX = evento->response_type & 0x7f;
        if (tipoX != XCB_KEY_PRESS && tipoX != XCB_KEY_RELEASE)
            return false;
        const auto tecla = *reinterpret_cast<const xcb_key_press_event_t*>(evento);
        const bool devolvida = (evento->response_type & 0x80) && tecla.pad0 == kDevolvida;
        if (devolvida) {
            // The oldest key the keeper holds: it goes first, or waits first.
            emVolta_.reset();
            if (podeEntregar(tecla)) {
                entregar(tecla);
                return false;
            }
            retidas_.push_front(tecla);
        } else {
            if (!emVolta_ && retidas_.empty() && podeEntregar(tecla)) {
                entregar(tecla);
                return false;
            }
            retidas_.push_back(tecla);
        }
        agendar();
        return true;
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::WindowBlocked:
        case QEvent::WindowUnblocked:
            if (auto* w = qobject_cast<QWindow*>(alvo)) {
                std::erase_if(bloqueadas_, [w](const QPointer<QWindow>& b) { return !b || b == w; });
                if (e->type() == QEvent::WindowBlocked)
                    bloqueadas_.emplace_back(w);
                if (aCaminho_ || !retidas_.empty())
                    agendar();
            }
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (aCaminho_ && alvo->isWindowType() && e->spontaneous()) {
                const auto* k = static_cast<const QKeyEvent*>(e);
                const bool soltura = aCaminho_->tecla.response_type == XCB_KEY_RELEASE;
                if (k->nativeScanCode() == aCaminho_->tecla.detail && k->timestamp() == aCaminho_->tecla.time &&
                    soltura == (e->type() == QEvent::KeyRelease)) {
                    aCaminho_.reset();
                    if (!retidas_.empty())
                        agendar();
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct ACaminho {
        xcb_key_press_event_t tecla;
        QPointer<QWindow> janela; // where Qt delivers it
        QElapsedTimer desde;
    };

    static QWindow* janelaDoId(xcb_window_t id)
    {
        for (QWindow* w : QGuiApplication::allWindows()) {
            if (w->handle() && xcb_window_t(w->winId()) == id)
                return w;
        }
        return nullptr;
    }

    bool bloqueada(const QWindow* w) const
    {
        for (const QPointer<QWindow>& b : bloqueadas_) {
            if (b == w)
                return true;
        }
        return false;
    }

    // A window that takes the keys addressed to it: there, shown, and no modal window over it.
    bool recebe(const QWindow* w) const { return w && w->isVisible() && !bloqueada(w); }

    // The window Qt gives a key to: the one that has the focus. While none has it (one window closed,
    // the next not yet active) Qt would give it to the window the display addressed, before that window
    // knows it is active again (the idle desk empties its code field then): the key waits.
    static QWindow* destino() { return QGuiApplication::focusWindow(); }

    // A key handed to Qt that its window can no longer take (a modal window came over it, or it was
    // closed, before Qt delivered the key) is lost there: it is taken back to be handed over again.
    void conferirACaminho()
    {
        if (!aCaminho_)
            return;
        if (!recebe(aCaminho_->janela)) {
            retidas_.push_front(aCaminho_->tecla);
            aCaminho_.reset();
        } else if (aCaminho_->desde.elapsed() > 2000) {
            aCaminho_.reset(); // taken and never delivered: Qt had no window for it
        }
    }

    bool podeEntregar(const xcb_key_press_event_t& tecla)
    {
        conferirACaminho();
        return !aCaminho_ && recebe(janelaDoId(tecla.event)) && recebe(destino());
    }

    void entregar(const xcb_key_press_event_t& tecla)
    {
        aCaminho_ = ACaminho{tecla, destino(), {}};
        aCaminho_->tecla.response_type &= 0x7f;
        aCaminho_->desde.start();
        vigia_.start();
    }

    void agendar()
    {
        if (!soltura_.isActive())
            soltura_.start();
        if (!vigia_.isActive())
            vigia_.start();
    }

    // The oldest held key goes back through the display to the window that has the focus, when one
    // that takes keys has it and no key is on its way.
    void soltar()
    {
        conferirACaminho();
        if (!aCaminho_ && !emVolta_ && retidas_.empty()) {
            vigia_.stop();
            return;
        }
        if (aCaminho_ || emVolta_ || retidas_.empty())
            return;
        QWindow* focada = destino();
        if (!recebe(focada))
            return;
        xcb_key_press_event_t tecla = retidas_.front();
        retidas_.pop_front();
        tecla.response_type &= 0x7f;
        tecla.event = xcb_window_t(focada->winId());
        tecla.child = XCB_NONE;
        tecla.same_screen = 1;
        tecla.pad0 = kDevolvida;
        const xcb_void_cookie_t envio =
            xcb_send_event(conexao_, 0, tecla.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&tecla));
        xcb_flush(conexao_);
        emVolta_ = EmVolta{tecla, envio.sequence};
    }

    // The window a held key was sent back to was gone when the display took it: the key waits again.
    bool erroDeDevolucao(const xcb_generic_error_t* erro)
    {
        if (!emVolta_ || erro->sequence != uint16_t(emVolta_->sequencia))
            return false;
        xcb_key_press_event_t tecla = emVolta_->tecla;
        emVolta_.reset();
        retidas_.push_front(tecla);
        agendar();
        return true;
    }

    struct EmVolta {
        xcb_key_press_event_t tecla;
        unsigned int sequencia;
    };

    xcb_connection_t* conexao_;
    std::deque<xcb_key_press_event_t> retidas_; // held, in the order typed
    std::optional<EmVolta> emVolta_;            // the held key on its way back through the display
    std::optional<ACaminho> aCaminho_;          // the key Qt took last, until its window gets it
    std::vector<QPointer<QWindow>> bloqueadas_; // windows a modal window blocks
    QTimer soltura_;
    QTimer vigia_;
};

} // namespace

void instalarTeclasEmOrdem()
{
    static bool instalado = false;
    if (instalado || !qGuiApp)
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    instalado = true;
    new GuardaTeclas(x11->connection());
}

} // namespace ui
