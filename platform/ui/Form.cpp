#include "platform/ui/Form.h"

#include "platform/ui/CampoMascarado.h"
#include "platform/ui/CliqueDeEntrada.h"
#include "platform/ui/DataDigitada.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/RotuloDoCampo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextEdit>

#include <algorithm>

namespace ui {

namespace {

// The amount field's keys and entering: a typed ',' is the decimal separator '.', and the field's text
// is selected whenever the operator reaches it (Tab, Enter, the screen's own move, the window given back
// after a picker or a message shown on the way in), so that what he types replaces the amount shown
// instead of being added to it ("0.00" and 20 typed must give 20, not 200.00 or 0.0020). A click that
// enters it does the same (ui::cliqueDeEntrada); a field that had the focus when its window was left
// keeps its cursor when the window comes back.
class AmountFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->text() == QLatin1String(",") || (k->key() == Qt::Key_Comma)) {
                if (auto* edit = qobject_cast<QLineEdit*>(o)) {
                    edit->insert(QStringLiteral("."));
                    return true;
                }
                if (auto* memo = qobject_cast<QPlainTextEdit*>(o)) {
                    memo->insertPlainText(QStringLiteral("."));
                    return true;
                }
                // An editable combo box takes the keys itself and hands them to its edit directly.
                if (auto* combo = qobject_cast<QComboBox*>(o); combo && combo->lineEdit()) {
                    combo->lineEdit()->insert(QStringLiteral("."));
                    return true;
                }
            }
            return false;
        }
        auto* edit = qobject_cast<QLineEdit*>(o);
        if (!edit)
            return false;
        switch (e->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            const bool devolvido = (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) && estavaNoCampo_;
            if (r != Qt::MouseFocusReason && !devolvido && !edit->isReadOnly())
                edit->selectAll();
            noCampo_ = true;
            estavaNoCampo_ = false;
            break;
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            // Left for another window or a list: the field is given back as it was only when the
            // operator was in it (a field that takes the focus while its window is being left, before
            // it was entered, is entered when the window comes back).
            estavaNoCampo_ = (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) && noCampo_;
            noCampo_ = false;
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    bool noCampo_ = false;       // the field has been entered and not left
    bool estavaNoCampo_ = false; // it was left only for another window or a list
};

} // namespace

Form::Form(QWidget* parent) : QDialog(parent) {}

void Form::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!isVisible() || !isWindow() || isMaximized() || isFullScreen())
        return;
    const QScreen* tela = screen();
    if (tela == nullptr)
        return;
    const QRect area = tela->availableGeometry();
    const QRect atual = frameGeometry();
    QPoint destino = atual.topLeft();
    if (atual.bottom() > area.bottom())
        destino.setY(std::max(area.top(), area.bottom() - atual.height() + 1));
    if (atual.right() > area.right())
        destino.setX(std::max(area.left(), area.right() - atual.width() + 1));
    if (destino != atual.topLeft())
        move(destino);
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        desativada_ = false;
    if (!exibida_) {
        exibida_ = true;
        primeiraExibicao();
    }
}

int Form::showModal()
{
    return execModal(*this);
}

QLabel* Form::rotuloTitulo(const QString& texto, QWidget* parent)
{
    auto* rotulo = new QLabel(texto, parent);
    QFont f = rotulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    rotulo->setFont(f);
    return rotulo;
}

QLineEdit* Form::campoNomeado(QWidget* parent, const char* nome, int tamanho)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QLineEdit* Form::valorNomeado(QWidget* parent, const char* nome)
{
    QLineEdit* e = campoNomeado(parent, nome);
    e->setText(QStringLiteral("0.00"));
    e->setAlignment(Qt::AlignRight);
    makeAmountField(e);
    return e;
}

QPushButton* Form::botaoNomeado(QWidget* parent, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, parent);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

void Form::makeAmountField(QLineEdit* edit)
{
    marcarCampoDeValor(edit);
    edit->installEventFilter(new AmountFilter(edit));
    edit->setAlignment(Qt::AlignRight);
}

void Form::decimalSeparatorInEveryBox(QWidget* window)
{
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        e->installEventFilter(new AmountFilter(e));
    for (QPlainTextEdit* m : window->findChildren<QPlainTextEdit*>())
        m->installEventFilter(new AmountFilter(m));
    for (QComboBox* c : window->findChildren<QComboBox*>())
        if (c->isEditable())
            c->installEventFilter(new AmountFilter(c));
}

void Form::childEvent(QChildEvent* event)
{
    QDialog::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        watch(event->child());
}

void Form::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        desativada_ = true;
        focoAoDesativar_ = focusWidget();
    }
}

bool Form::focoEntreCampos(const QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    // While a combo box's list or a menu is open the focus moves inside it: the list takes it from
    // the box (popup reason) and hands it to its own view.
    if (QApplication::activePopupWidget())
        return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
    if (r == Qt::ActiveWindowFocusReason && event->type() == QEvent::FocusIn) {
        // The window being activated is already the active one when its control gets the focus. Coming
        // back to the field it left is no entering; a field given the focus while the window was not
        // active (behind a message box, on a desktop where the window manager hands the activation
        // back only afterwards) is entered now.
        auto* janela = qobject_cast<Form*>(QApplication::activeWindow());
        return janela && (!janela->desativada_ || janela->focusWidget() != janela->focoAoDesativar_);
    }
    return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}

void Form::watch(QObject* o)
{
    // A window of its own (a screen opened from this one, a combo box's list, a menu) keeps its own
    // keys: Enter there moves inside that window, never in this one.
    if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow())
        return;
    o->installEventFilter(this);
    // Children added to a child later reach us through that child's ChildAdded event.
    for (QObject* c : o->children()) {
        if (c->isWidgetType())
            watch(c);
    }
}

bool Form::enterPressed(QWidget* focused)
{
    Q_UNUSED(focused);
    focusNextChild();
    return true;
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    // First, so that the date and mask rules below find a value field entered by a click selected.
    cliqueDeEntrada(watched, event);
    if (dataDigitada(watched, event))
        return true;
    // A click on a field's caption puts the cursor in the field.
    if (cliqueNoRotulo(watched, event))
        return true;
    cliqueMascarado(watched, event);
    switch (event->type()) {
    case QEvent::ChildAdded: {
        auto* ce = static_cast<QChildEvent*>(event);
        if (ce->child()->isWidgetType())
            watch(ce->child());
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!enterMovesFocus_ || (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter))
            break;
        if (k->modifiers() & ~Qt::KeypadModifier)
            break;
        QWidget* w = qobject_cast<QWidget*>(watched);
        // Enter on the focused button presses it, as on any desktop dialog, whether or not the button is
        // the window's default one.
        if (auto* b = qobject_cast<QPushButton*>(w); b && w->window() == this && b->isEnabled()) {
            b->click();
            return true;
        }
        if (!w || w->window() != this || qobject_cast<QAbstractButton*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w))
            break;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || w->inherits("QAbstractSpinBox") ||
            w->inherits("QDateTimeEdit")) {
            if (enterPressed(w))
                return true;
        }
        break;
    }
    case QEvent::Shortcut: {
        // A button's underlined letter (Alt+letter) presses it at once, as a click does, instead of
        // after the pressed look's animation: what the button does is done when the key is released.
        auto* b = qobject_cast<QAbstractButton*>(watched);
        if (!b || b->window() != this || static_cast<QShortcutEvent*>(event)->isAmbiguous() || !b->isEnabled())
            break;
        if (b->isCheckable() && (b->focusPolicy() & Qt::ClickFocus))
            b->setFocus(Qt::ShortcutFocusReason);
        b->click();
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A control that takes the focus inside a scrolled page comes into view, whatever moved the
        // focus there (Enter, Tab, a screen's own setFocus) but the mouse: what is clicked is in view
        // already, and scrolling the page under the pointer while the button is down would move another
        // control under it (the click on a list near the edge of the page opened nothing, and the next
        // click landed on the field that had come under the pointer).
        if (auto* w = qobject_cast<QWidget*>(watched);
            w && event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
            for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget()) {
                if (auto* area = qobject_cast<QScrollArea*>(p))
                    area->ensureWidgetVisible(w);
            }
        }
        // A box the screen itself puts the focus on has its text selected, as when the operator reaches it
        // by Tab or Enter: what he types replaces what was left there instead of adding to it.
        if (auto* edit = qobject_cast<QLineEdit*>(watched);
            edit && event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::OtherFocusReason)
            edit->selectAll();
        if (focusColouring_) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                QPalette p = edit->palette();
                p.setColor(QPalette::Base,
                           event->type() == QEvent::FocusIn ? focusColour() : palette().color(QPalette::Base));
                edit->setPalette(p);
            }
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
