#pragma once
// Drives a window as a person does: keys to the focused widget, clicks on buttons, mouse picks in the
// open list of a combo box. Each step lets the window's queued work run, as the event loop would.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace pessoa {

inline void aguardar()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

inline void mostrar(QWidget& janela)
{
    janela.show();
    janela.raise();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    aguardar();
}

inline QWidget* focado() { return QApplication::focusWidget(); }

inline void tecla(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* w = focado();
    ASSERT_TRUE(w) << "no widget has the focus for key " << key;
    QTest::keyClick(w, Qt::Key(key), mods);
    aguardar();
}

inline void digitar(const QString& texto)
{
    for (QChar ch : texto) {
        QWidget* w = focado();
        ASSERT_TRUE(w) << "no widget has the focus to type " << texto.toStdString();
        const ushort u = ch.unicode();
        Qt::Key key = Qt::Key(ch.toUpper().unicode());
        if (u < 0x20 || u > 0x7e)
            key = Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, w, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(ch), Qt::NoModifier);
        aguardar();
    }
}

inline void digitarEnter(const QString& texto)
{
    digitar(texto);
    tecla(Qt::Key_Return);
}

inline void clicar(QAbstractButton* b)
{
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << "button " << b->text().toStdString() << " cannot be clicked";
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    aguardar();
}

// Clicks the arrow of the combo box, then the first item of its open list that starts with the text.
inline void escolherComMouse(QComboBox* combo, const QString& item)
{
    ASSERT_TRUE(combo && combo->isVisible() && combo->isEnabled());
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, QPoint(combo->width() - 6, combo->height() / 2));
    aguardar();
    if (!combo->view()->isVisible()) {
        combo->showPopup();
        aguardar();
    }
    QAbstractItemView* lista = combo->view();
    int linha = -1;
    for (int i = 0; i < combo->count() && linha < 0; ++i)
        if (combo->itemText(i).startsWith(item))
            linha = i;
    if (linha < 0) {
        combo->hidePopup();
        FAIL() << "no item " << item.toStdString() << " in the list";
    }
    const QModelIndex indice = lista->model()->index(linha, combo->modelColumn(), lista->rootIndex());
    lista->scrollTo(indice);
    const QPoint ponto = lista->visualRect(indice).center();
    QTest::mouseMove(lista->viewport(), ponto);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    aguardar();
}

} // namespace pessoa
