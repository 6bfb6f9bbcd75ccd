/*
 * Counts nested requests to block input and keeps a single event filter on the application while
 * the count is above zero.
 */
#include "platform/ui/BloqueioEntrada.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace ui {

namespace {

class FiltroEntrada : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // Returning true ends the event here, so its target never receives it.
            return true;
        default:
            return false;
        }
    }
};

FiltroEntrada* filtroAtivo = nullptr;
int niveis = 0;

} // namespace

void bloquearEntrada(bool bloquear)
{
    // Two blocks bring the count to 2: the first release leaves 1 and keeps the filter, the second
    // removes it. A release at zero is ignored.
    if (bloquear) {
        if (niveis++ == 0 && qApp) {
            filtroAtivo = new FiltroEntrada;
            qApp->installEventFilter(filtroAtivo);
        }
    } else if (niveis > 0 && --niveis == 0 && filtroAtivo) {
        if (qApp)
            qApp->removeEventFilter(filtroAtivo);
        delete filtroAtivo;
        filtroAtivo = nullptr;
    }
}

bool entradaBloqueada()
{
    return niveis > 0;
}

} // namespace ui
