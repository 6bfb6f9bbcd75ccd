#include "platform/ui/TeclaDoMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>

namespace ui {

namespace {

// The letter an entry underlines ('&' before it), upper case; empty when none.
QString sublinhada(const QString& legenda)
{
    for (qsizetype i = 0; i + 1 < legenda.size(); ++i) {
        if (legenda[i] != QLatin1Char('&'))
            continue;
        if (legenda[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return legenda[i + 1].toUpper();
    }
    return QString();
}

class FiltroTecla : public QObject {
public:
    explicit FiltroTecla(QMenu* menu) : QObject(menu), menu_(menu) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != menu_ || e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier) || k->text().size() != 1)
            return false;
        const QString tecla = k->text().toUpper();
        QAction* escolhida = nullptr;
        int quantas = 0;
        for (QAction* a : menu_->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            // An entry that underlines the key has it: the menu's own handling opens that one.
            if (sublinhada(a->text()) == tecla)
                return false;
            if (teclaDaLegenda(a->text()) == tecla) {
                escolhida = a;
                ++quantas;
            }
        }
        if (quantas != 1 || !escolhida->isEnabled())
            return false;
        // As the arrows and Enter (or the arrow to the right for a sub-menu) would choose it.
        menu_->setActiveAction(escolhida);
        QKeyEvent escolha(QEvent::KeyPress, escolhida->menu() ? Qt::Key_Right : Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu_, &escolha);
        return true;
    }

private:
    QMenu* menu_;
};

} // namespace

QString teclaDaLegenda(const QString& legenda)
{
    static const QRegularExpression inicio(QStringLiteral(R"(^&?([0-9A-Za-z])&?\s+-\s)"));
    const QRegularExpressionMatch m = inicio.match(legenda);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

void teclaDoInicio(QMenu* menu)
{
    if (!menu || menu->property("teclaDoInicio").toBool())
        return;
    menu->setProperty("teclaDoInicio", true);
    menu->installEventFilter(new FiltroTecla(menu));
}

} // namespace ui
