#include "platform/ui/RodaDoMouse.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace ui {
namespace {

class GuardaDaRoda : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receptor, QEvent* evento) override { return rodaBarrada(receptor, evento); }
};

} // namespace

bool rodaBarrada(QObject* receptor, QEvent* evento)
{
    if (evento->type() != QEvent::Wheel || !receptor->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(receptor);
    if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractSpinBox*>(w))
        return false;
    return !w->hasFocus();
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
