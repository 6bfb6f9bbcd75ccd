#pragma once
// Drives a window as a person does: the window is shown and made active, keys go to the widget that
// has the focus, buttons are clicked.

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace teclado {

inline void mostrar(QWidget& janela)
{
    janela.show();
    QApplication::setActiveWindow(&janela);
}

inline QWidget* focado() { return QApplication::focusWidget(); }

// One key pressed and released on the focused widget.
inline void tecla(int key, const QString& texto = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QPointer<QWidget> alvo = QApplication::focusWidget();
    if (!alvo)
        return;
    QKeyEvent aperto(QEvent::KeyPress, key, mods, texto);
    QApplication::sendEvent(alvo, &aperto);
    if (!alvo)
        return;
    QKeyEvent solta(QEvent::KeyRelease, key, mods, texto);
    QApplication::sendEvent(alvo, &solta);
}

inline void enter() { tecla(Qt::Key_Return); }

// A text typed key by key.
inline void digitar(const QString& texto)
{
    for (QChar ch : texto)
        tecla(ch.isLetter() ? int(ch.toUpper().unicode()) : int(ch.unicode()), QString(ch));
}

} // namespace teclado
