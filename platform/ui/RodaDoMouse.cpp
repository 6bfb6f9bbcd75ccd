#include "platform/ui/RodaDoMouse.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace ui {
namespace {

bool caixaDeRoda(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

class GuardaDaRoda : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receptor, QEvent* evento) override
    {
        // A box is polished once before it is first shown: from then on the wheel no longer gives it the
        // focus (the application hands the focus to a "wheel focus" widget before any filter sees the
        // turn, so the turn would always find the box focused).
        if (evento->type() == QEvent::Polish && caixaDeRoda(receptor)) {
            auto* w = static_cast<QWidget*>(receptor);
            if (w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        return rodaBarrada(receptor, evento);
    }
};

} // namespace

bool rodaBarrada(QObject* receptor, QEvent* evento)
{
    if (evento->type() != QEvent::Wheel || !receptor->isWidgetType() || !caixaDeRoda(receptor))
        return false;
    auto* w = static_cast<QWidget*>(receptor);
    if (w->hasFocus())
        return false;
    // Kept from the box, and ignored: the application then offers the turn to the box's parent, which
    // scrolls the form.
    evento->ignore();
    return true;
}

void instalarRodaSoNoFoco()
{
    static bool instalado = false;
    if (instalado || !qApp)
        return;
    qApp->installEventFilter(new GuardaDaRoda(qApp));
    instalado = true;
}

} // namespace ui
