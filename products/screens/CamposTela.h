#pragma once
// How big the catalogue's windows open (their number fields take keys through ui::campoNumerico).

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace produtos {

// Opens the window at the size wanted, within the screen's work area; the window manager's frame
// (title bar and borders) is left room for.
inline void caberNaTela(QWidget* janela, QSize desejado)
{
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    janela->resize(desejado.boundedTo(tela->availableGeometry().size() - QSize(16, 48)));
}

} // namespace produtos
