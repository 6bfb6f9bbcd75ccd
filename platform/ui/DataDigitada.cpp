#include "platform/ui/DataDigitada.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {
namespace {

// The part a digit was typed in, kept on the box until the next key: when the part changed with that
// digit, the box moved on by itself.
const char* const kParteDoDigito = "tolv_parteDoDigito";

bool teclaImprimivel(const QKeyEvent* k)
{
    const QString t = k->text();
    return t.size() == 1 && t.at(0).isPrint() && !(k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

} // namespace

bool dataDigitada(QObject* receptor, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* d = qobject_cast<QDateTimeEdit*>(receptor);
        if (!d)
            return false;
        const auto* k = static_cast<const QKeyEvent*>(evento);
        const int parteDoDigito = d->property(kParteDoDigito).isValid() ? d->property(kParteDoDigito).toInt() : -1;
        d->setProperty(kParteDoDigito, QVariant());
        if (!teclaImprimivel(k))
            return false;
        if (k->text().at(0).isDigit()) {
            // The whole date selected (a screen pointing at a refused date): the digits typed replace it
            // from its first part, where the box alone refuses a lone digit in place of the whole text.
            if (const auto* linha = d->findChild<QLineEdit*>();
                linha && !linha->text().isEmpty() && linha->selectedText() == linha->text())
                d->setSelectedSection(d->sectionAt(0));
            d->setProperty(kParteDoDigito, d->currentSectionIndex());
            return false;
        }
        return parteDoDigito >= 0 && parteDoDigito != d->currentSectionIndex();
    }
    case QEvent::FocusIn:
        if (auto* d = qobject_cast<QDateTimeEdit*>(receptor))
            d->setProperty(kParteDoDigito, QVariant());
        return false;
    case QEvent::MouseButtonRelease: {
        // The click reaches the box's own line; the box has already put its current part under the pointer.
        auto* linha = qobject_cast<QLineEdit*>(receptor);
        auto* d = linha ? qobject_cast<QDateTimeEdit*>(linha->parentWidget()) : nullptr;
        if (!d || linha->hasSelectedText() || d->currentSection() == QDateTimeEdit::NoSection)
            return false;
        d->setProperty(kParteDoDigito, QVariant());
        d->setSelectedSection(d->currentSection());
        return false;
    }
    default:
        return false;
    }
}

} // namespace ui
