#include "platform/ui/TeclasEmOrdem.h"

#include "platform/ui/RajadasDeTeclas.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

namespace {

// The byte of a key event the protocol leaves unused marks the keys the keeper sends back to the program.
constexpr uint8_t kDevolvida = 0x7b;

// The property that says what a window is to the keys (JanelaDeTeclas), on its top-level widget.
constexpr char kPropriedade[] = "tolv_janelaDeTeclas";

enum class JanelaDeTeclas { Comum = 0, Pergunta = 1, Menu = 2 };

// How long an open run of characters waits for its Enter before it is taken as a person's.
constexpr int kEsperaDecisaoMs = 250;

using Rajada = RajadasDeTeclas::Rajada;
using Decisao = RajadasDeTeclas::Decisao;

// The symbols of the display's keys, read once and again when the keyboard changes.
class MapaDeTeclas {
public:
    void invalidar() { lido_ = false; }

    xcb_keysym_t simbolo(xcb_connection_t* c, xcb_keycode_t codigo, int coluna)
    {
        if (!lido_)
            ler(c);
        const int i = int(codigo) - int(primeiro_);
        if (i < 0 || porTecla_ <= coluna || size_t(i * porTecla_ + coluna) >= simbolos_.size())
            return 0;
        return simbolos_[size_t(i * porTecla_ + coluna)];
    }

private:
    void ler(xcb_connection_t* c)
    {
        lido_ = true;
        simbolos_.clear();
        const xcb_setup_t* setup = xcb_get_setup(c);
        primeiro_ = setup->min_keycode;
        const int quantos = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* mapa =
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, primeiro_, uint8_t(quantos)), nullptr);
        if (!mapa)
            return;
        porTecla_ = mapa->keysyms_per_keycode;
        const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(mapa);
        simbolos_.assign(s, s + xcb_get_keyboard_mapping_keysyms_length(mapa));
        std::free(mapa);
    }

    bool lido_ = false;
    xcb_keycode_t primeiro_ = 0;
    int porTecla_ = 0;
    std::vector<xcb_keysym_t> simbolos_;
};

bool simboloModificador(xcb_keysym_t s)
{
    return (s >= 0xffe1 && s <= 0xffee) || s == 0xfe03 || s == 0xff7e;
}

bool simboloEnter(xcb_keysym_t s)
{
    return s == 0xff0d || s == 0xff8d;
}

bool simboloCaractere(xcb_keysym_t s)
{
    // Latin-1 characters, and the keypad's digits and signs.
    return (s >= 0x20 && s <= 0x7e) || (s >= 0xa0 && s <= 0xff) || (s >= 0xffaa && s <= 0xffb9);
}

class GuardaTeclas final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit GuardaTeclas(xcb_connection_t* conexao) : QObject(qApp), conexao_(conexao)
    {
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
            notarJanelaComum(w);
            agendar();
        });
        soltura_.setSingleShot(true);
        soltura_.setInterval(0);
        connect(&soltura_, &QTimer::timeout, this, [this] { soltar(); });
        // Looks again now and then while keys wait: a key Qt took and never delivered is not waited for
        // for ever.
        vigia_.setInterval(250);
        connect(&vigia_, &QTimer::timeout, this, [this] { soltar(); });
        // A run of characters no Enter followed in time is a person's.
        decisao_.setSingleShot(true);
        decisao_.setInterval(kEsperaDecisaoMs);
        connect(&decisao_, &QTimer::timeout, this, [this] {
            rajadas_.encerrarAberta();
            agendar();
        });
    }

    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        auto* evento = static_cast<xcb_generic_event_t*>(mensagem);
        if (evento->response_type == 0)
            return erroDeDevolucao(reinterpret_cast<const xcb_generic_error_t*>(evento));
        const uint8_t tipoX = evento->response_type & 0x7f;
        if (tipoX == XCB_MAP_NOTIFY) {
            notarAparicao(janelaDoId(reinterpret_cast<const xcb_map_notify_event_t*>(evento)->window));
            return false;
        }
        if (tipoX == XCB_MAPPING_NOTIFY) {
            mapa_.invalidar();
            return false;
        }
        if (tipoX != XCB_KEY_PRESS && tipoX != XCB_KEY_RELEASE)
            return false;
        const auto tecla = *reinterpret_cast<const xcb_key_press_event_t*>(evento);
        const bool devolvida = (evento->response_type & 0x80) && tecla.pad0 == kDevolvida;
        if (devolvida) {
            if (!emVolta_)
                return false;
            // The oldest key the keeper could hand over: it goes now, or waits again in its place.
            Retida r = std::move(emVolta_->retida);
            emVolta_.reset();
            r.tecla = tecla;
            if (podeEntregar(r)) {
                entregar(r);
                return false;
            }
            guardar(std::move(r));
        } else {
            Retida r = nova(tecla);
            if (!emVolta_ && retidas_.empty() && podeEntregar(r)) {
                entregar(r);
                return false;
            }
            retidas_.push_back(std::move(r));
        }
        agendar();
        return true;
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            // A question shown: the keys read so far were typed before it (the display's word that it
            // is on the screen, read later, moves the mark to the keys read until then).
            if (auto* w = qobject_cast<QWidget*>(alvo); w && w->isWindow() && w->windowHandle())
                notarAparicao(w->windowHandle());
            break;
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
                const xcb_key_press_event_t& t = aCaminho_->retida.tecla;
                const bool soltura = t.response_type == XCB_KEY_RELEASE;
                if (k->nativeScanCode() == t.detail && k->timestamp() == t.time &&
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
    // A key the keeper holds, with what decides where it may go.
    struct Retida {
        xcb_key_press_event_t tecla;
        uint64_t ordem = 0;            // its place among the keys read from the display
        std::shared_ptr<Rajada> rajada; // who typed it: a reader's code, a person, not yet known
        bool reservada = false;         // kept for the window below a question or menu that did not take it
        QPointer<QWindow> alvo;         // that window
    };

    enum class Destino { Entregar, Esperar, Pular, Recusar };

    static QWindow* janelaDoId(xcb_window_t id)
    {
        for (QWindow* w : QGuiApplication::allWindows()) {
            if (w->handle() && xcb_window_t(w->winId()) == id)
                return w;
        }
        return nullptr;
    }

    static JanelaDeTeclas tipoDa(const QWindow* w)
    {
        if (!w)
            return JanelaDeTeclas::Comum;
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (t->windowHandle() == w)
                return JanelaDeTeclas(t->property(kPropriedade).toInt());
        }
        return JanelaDeTeclas::Comum;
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

    // The ordinary window the operator works in, the one below a question or a menu: the window the
    // keys such a window does not take were meant for.
    void notarJanelaComum(QWindow* w)
    {
        if (w && w->isVisible() && tipoDa(w) == JanelaDeTeclas::Comum && w->type() != Qt::Popup &&
            w->type() != Qt::ToolTip)
            ultimaComum_ = w;
    }

    void notarAparicao(QWindow* w)
    {
        if (!w || tipoDa(w) != JanelaDeTeclas::Pergunta)
            return;
        std::erase_if(aparicoes_, [w](const auto& a) { return !a.first || a.first == w; });
        aparicoes_.emplace_back(w, ordem_);
    }

    // The place, among the keys read, of the question's appearing: the keys up to it were typed before.
    uint64_t aparicao(const QWindow* w) const
    {
        for (const auto& [janela, ordem] : aparicoes_) {
            if (janela == w)
                return ordem;
        }
        return 0;
    }

    RajadasDeTeclas::Tipo tipoDaTecla(const xcb_key_press_event_t& t)
    {
        using T = RajadasDeTeclas::Tipo;
        const xcb_keysym_t s = mapa_.simbolo(conexao_, t.detail, 0);
        if (simboloModificador(s))
            return T::Modificador;
        if (t.state & (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1))
            return T::Comando;
        if (simboloEnter(s))
            return T::Enter;
        // A keypad key reads its digit with Num Lock on.
        const xcb_keysym_t numerico = (t.state & XCB_MOD_MASK_2) ? mapa_.simbolo(conexao_, t.detail, 1) : 0;
        if (simboloCaractere(s) || (numerico >= 0xffb0 && numerico <= 0xffb9))
            return T::Caractere;
        return T::Comando;
    }

    // A key read from the display: its place, and (by its press) the run it belongs to.
    Retida nova(const xcb_key_press_event_t& tecla)
    {
        Retida r;
        r.tecla = tecla;
        r.ordem = ++ordem_;
        if ((tecla.response_type & 0x7f) == XCB_KEY_PRESS) {
            r.rajada = rajadas_.pressionada(tipoDaTecla(tecla), tecla.time);
            porTecla_[tecla.detail] = r.rajada;
            if (rajadas_.temAberta())
                decisao_.start();
            else
                decisao_.stop();
        } else if (const auto p = porTecla_.find(tecla.detail); p != porTecla_.end()) {
            r.rajada = p->second;
        } else {
            r.rajada = std::make_shared<Rajada>();
            r.rajada->decisao = Decisao::Pessoa;
        }
        return r;
    }

    void reservar(Retida& r)
    {
        r.reservada = true;
        r.alvo = ultimaComum_;
    }

    // Where the key may go while `foco` has the focus.
    Destino destinoDa(Retida& r, const QWindow* foco)
    {
        switch (tipoDa(foco)) {
        case JanelaDeTeclas::Comum:
            if (!r.reservada || r.alvo == foco)
                return Destino::Entregar;
            if (!r.alvo || !r.alvo->isVisible())
                return Destino::Recusar;
            // A window opened over it since (the item screen over the idle desk the code was typed
            // at): the keys go on there, as held keys do.
            if (bloqueada(r.alvo))
                return Destino::Entregar;
            return Destino::Pular;
        case JanelaDeTeclas::Pergunta:
            // Typed before the question appeared: no answer to it.
            if (!r.reservada && r.ordem <= aparicao(foco))
                reservar(r);
            break;
        case JanelaDeTeclas::Menu:
            break;
        }
        if (r.reservada)
            return Destino::Pular;
        switch (r.rajada->decisao) {
        case Decisao::Codigo:
            reservar(r);
            return Destino::Pular;
        case Decisao::Indecisa:
            return Destino::Esperar;
        case Decisao::Pessoa:
            break;
        }
        return Destino::Entregar;
    }

    // A key handed to Qt that its window can no longer take (a modal window came over it, or it was
    // closed, before Qt delivered the key) is lost there: it is taken back to be handed over again.
    void conferirACaminho()
    {
        if (!aCaminho_)
            return;
        if (!recebe(aCaminho_->janela)) {
            Retida r = std::move(aCaminho_->retida);
            aCaminho_.reset();
            guardar(std::move(r));
        } else if (aCaminho_->desde.elapsed() > 2000) {
            aCaminho_.reset(); // taken and never delivered: Qt had no window for it
        }
    }

    bool podeEntregar(Retida& r)
    {
        conferirACaminho();
        return !aCaminho_ && recebe(janelaDoId(r.tecla.event)) && recebe(destino()) &&
               destinoDa(r, destino()) == Destino::Entregar;
    }

    void entregar(const Retida& r)
    {
        aCaminho_ = ACaminho{r, destino(), {}};
        aCaminho_->retida.tecla.response_type &= 0x7f;
        aCaminho_->desde.start();
        vigia_.start();
    }

    // Back among the held keys, in the place it was typed.
    void guardar(Retida r)
    {
        auto depois = std::find_if(retidas_.begin(), retidas_.end(),
                                   [&r](const Retida& outra) { return outra.ordem > r.ordem; });
        retidas_.insert(depois, std::move(r));
    }

    void agendar()
    {
        if (!soltura_.isActive())
            soltura_.start();
        if (!vigia_.isActive())
            vigia_.start();
    }

    // The oldest held key that the window with the focus may take goes back to it through the display,
    // when that window takes keys and no key is on its way. A key still waiting to be known as a
    // person's or a reader's holds the ones after it; keys kept for another window are passed over.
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
        notarJanelaComum(focada);
        QString recusadas;
        for (auto i = retidas_.begin(); i != retidas_.end();) {
            const Destino d = destinoDa(*i, focada);
            if (d == Destino::Pular) {
                ++i;
                continue;
            }
            if (d == Destino::Recusar) {
                recusadas += textoDa(i->tecla);
                i = retidas_.erase(i);
                continue;
            }
            if (d == Destino::Entregar) {
                devolver(std::move(*i), focada);
                retidas_.erase(i);
            }
            break;
        }
        if (!recusadas.isEmpty()) {
            QApplication::beep();
            qWarning("Teclas recusadas, a janela a que se destinavam fechou: %s", qUtf8Printable(recusadas));
        }
    }

    void devolver(Retida r, QWindow* focada)
    {
        xcb_key_press_event_t& tecla = r.tecla;
        tecla.response_type &= 0x7f;
        tecla.event = xcb_window_t(focada->winId());
        tecla.child = XCB_NONE;
        tecla.same_screen = 1;
        tecla.pad0 = kDevolvida;
        const xcb_void_cookie_t envio =
            xcb_send_event(conexao_, 0, tecla.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&tecla));
        xcb_flush(conexao_);
        emVolta_ = EmVolta{std::move(r), envio.sequence};
    }

    // What a refused key typed, for the log: its character, or its name in brackets (presses only).
    QString textoDa(const xcb_key_press_event_t& t)
    {
        if ((t.response_type & 0x7f) != XCB_KEY_PRESS)
            return {};
        const xcb_keysym_t s = mapa_.simbolo(conexao_, t.detail, (t.state & XCB_MOD_MASK_SHIFT) ? 1 : 0);
        if (simboloEnter(s))
            return QStringLiteral("[Enter]");
        if (simboloModificador(s))
            return {};
        if (s >= 0x20 && s <= 0xff)
            return QString(QChar(char16_t(s)));
        if (s >= 0xffaa && s <= 0xffb9)
            return QString(QChar(char16_t(s - 0xff80)));
        return QStringLiteral("[%1]").arg(s, 0, 16);
    }

    // The window a held key was sent back to was gone when the display took it: the key waits again.
    bool erroDeDevolucao(const xcb_generic_error_t* erro)
    {
        if (!emVolta_ || erro->sequence != uint16_t(emVolta_->sequencia))
            return false;
        Retida r = std::move(emVolta_->retida);
        emVolta_.reset();
        guardar(std::move(r));
        agendar();
        return true;
    }

    struct ACaminho {
        Retida retida;
        QPointer<QWindow> janela; // where Qt delivers it
        QElapsedTimer desde;
    };
    struct EmVolta {
        Retida retida;
        unsigned int sequencia;
    };

    xcb_connection_t* conexao_;
    MapaDeTeclas mapa_;
    RajadasDeTeclas rajadas_;
    std::map<xcb_keycode_t, std::shared_ptr<Rajada>> porTecla_; // the run of each key's last press
    uint64_t ordem_ = 0;
    std::deque<Retida> retidas_;                                // held, in the order typed
    std::optional<EmVolta> emVolta_;                            // the held key on its way back through the display
    std::optional<ACaminho> aCaminho_;                          // the key Qt took last, until its window gets it
    std::vector<QPointer<QWindow>> bloqueadas_;                 // windows a modal window blocks
    std::vector<std::pair<QPointer<QWindow>, uint64_t>> aparicoes_; // questions shown, and when
    QPointer<QWindow> ultimaComum_;
    QTimer soltura_;
    QTimer vigia_;
    QTimer decisao_;
};

void marcar(QWidget* janela, JanelaDeTeclas tipo)
{
    if (janela)
        janela->setProperty(kPropriedade, int(tipo));
}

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

void marcarComoPergunta(QWidget* janela)
{
    marcar(janela, JanelaDeTeclas::Pergunta);
}

void marcarComoMenu(QWidget* janela)
{
    marcar(janela, JanelaDeTeclas::Menu);
}

} // namespace ui
