#include "core/Relogio.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace relogio {

namespace {
struct Estado {
    QDateTime fixo;
    bool instantanea = false;
    bool intervalosParados = false;
    qint64 total = 0;
};
Estado& estado()
{
    static Estado e;
    return e;
}

bool entradaDoOperador(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// A window that blocks the others (a dialog or message box being run), told by its properties so that the
// clock needs no widget library: QWidget's "modal", QWindow's "modality".
bool ehJanelaModal(QObject* o)
{
    if (o->isWidgetType())
        return o->property("modal").toBool();
    return o->isWindowType() && o->property("modality").toInt() != 0;
}

// Holds the operator's input while a pause runs. The window system's input stays in its own queue
// (the pause's event loop excludes user input); what reaches a window another way (posted events, a
// nested loop that processes everything) is taken here, copied, and posted again at the end in the order
// it came. A key press first asks whether a shortcut should take it: the answer is "the widget keeps it",
// so no shortcut fires now and the key comes back whole later. While a modal window opened during the
// pause is showing, input is let through: that window is waiting for the operator.
class RetencaoEntrada final : public QObject {
public:
    RetencaoEntrada() { QCoreApplication::instance()->installEventFilter(this); }
    ~RetencaoEntrada() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (Retido& r : retidos_)
            if (r.alvo)
                QCoreApplication::postEvent(r.alvo, r.evento.release());
    }

    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (!alvo->isWidgetType() && !alvo->isWindowType())
            return false;
        if (e->type() == QEvent::Show && ehJanelaModal(alvo))
            modaisDaPausa_.push_back(alvo);
        if (modalDaPausaAberta())
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        if (!entradaDoOperador(e->type()))
            return false;
        retidos_.push_back({alvo, std::unique_ptr<QEvent>(e->clone())});
        e->accept();
        return true;
    }

private:
    struct Retido {
        QPointer<QObject> alvo;
        std::unique_ptr<QEvent> evento;
    };
    bool modalDaPausaAberta() const
    {
        for (const QPointer<QObject>& m : modaisDaPausa_)
            if (m && m->property("visible").toBool())
                return true;
        return false;
    }
    std::vector<QPointer<QObject>> modaisDaPausa_;
    std::vector<Retido> retidos_;
};

// The pause being waited: a pause inside a pause holds into the outer one, and the outermost gives the
// input back when it ends.
class Pausa {
public:
    Pausa()
    {
        if (profundidade()++ == 0)
            retencao_ = std::make_unique<RetencaoEntrada>();
    }
    ~Pausa()
    {
        retencao_.reset();
        --profundidade();
    }
    // Input posted in the last turn of the loop is taken too, so that it comes back after what was held.
    void terminar()
    {
        if (retencao_)
            QCoreApplication::sendPostedEvents();
    }

private:
    static int& profundidade()
    {
        static int n = 0;
        return n;
    }
    std::unique_ptr<RetencaoEntrada> retencao_;
};
} // namespace

QDateTime agora()
{
    return estado().fixo.isValid() ? estado().fixo : QDateTime::currentDateTime();
}

QDate hoje()
{
    return agora().date();
}

void esperar(int ms)
{
    if (ms > 0)
        estado().total += ms;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        if (!estado().instantanea && ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    Pausa pausa;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!estado().instantanea && ms > 0) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    pausa.terminar();
}

void fixarAgora(const QDateTime& instante)
{
    estado().fixo = instante;
}

void setEsperaInstantanea(bool instantanea)
{
    estado().instantanea = instantanea;
}

int intervalo(int nominalMs)
{
    return estado().intervalosParados ? 0 : nominalMs;
}

void setIntervalosParados(bool parados)
{
    estado().intervalosParados = parados;
}

qint64 totalEsperado()
{
    return estado().total;
}

void zerarTotalEsperado()
{
    estado().total = 0;
}

} // namespace relogio
