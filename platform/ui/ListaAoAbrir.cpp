/*
 * Runs a caller's fill function just before a combo box handles the click or key that opens its
 * list. The filter sees the event first, fills the box and lets the event through, so the list
 * opens on the new items.
 */
#include "platform/ui/ListaAoAbrir.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

namespace {

class AntesDeAbrir : public QObject {
public:
    AntesDeAbrir(QComboBox* caixa, std::function<void()> encher) : QObject(caixa), encher_(std::move(encher)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* caixa = static_cast<QComboBox*>(parent());
        if (watched == caixa && caixa->isEnabled() && abre(event))
            encher_();
        // Returning true would swallow the event and the list would not open.
        return false;
    }

private:
    static bool abre(const QEvent* event)
    {
        if (event->type() == QEvent::MouseButtonPress)
            return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<const QKeyEvent*>(event);
        return k->key() == Qt::Key_F4 ||
               ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && (k->modifiers() & Qt::AltModifier));
    }

    std::function<void()> encher_;
};

} // namespace

void encherAoAbrir(QComboBox* caixa, std::function<void()> encher)
{
    // The filter is a child of the box and is destroyed with it.
    caixa->installEventFilter(new AntesDeAbrir(caixa, std::move(encher)));
}

} // namespace ui
