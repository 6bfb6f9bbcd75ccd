#pragma once
// The cash desk's idle screen and item screen fill the screen without a frame (the caption shows only in
// the tool window above). They are maximised, and also laid over the whole screen before they are
// shown: a window manager that has not maximised one yet (the item screen opened while the idle screen
// below it is still being shown) shows it whole, where it would otherwise stand at the size of its
// contents, its texts cut, over the screen below.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pos {

inline void ocuparTela(QWidget* janela)
{
    janela->setWindowFlag(Qt::FramelessWindowHint);
    const QWidget* dono = janela->parentWidget();
    if (QScreen* tela = dono && dono->screen() ? dono->screen() : QGuiApplication::primaryScreen())
        janela->setGeometry(tela->availableGeometry());
    janela->setWindowState(Qt::WindowMaximized);
}

} // namespace pos
