#include "app/Janelas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace app {

void exibir(QWidget& w)
{
    w.show();
    // The first show's queued steps and the layout's passes.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // On a display with a window manager the window is framed and placed some moments later: its frame
    // is part of its size on the screen. (Offscreen a window is exposed at once.)
    QEventLoop laco;
    QTimer despertador;
    despertador.start(20);
    QElapsedTimer limite;
    limite.start();
    while (w.windowHandle() && !w.windowHandle()->isExposed() && limite.elapsed() < 3000)
        laco.processEvents(QEventLoop::WaitForMoreEvents);
    // Its frame is known once the window manager has framed it: its place and size are read after that.
    const bool semMoldura = w.windowFlags().testFlag(Qt::FramelessWindowHint) ||
                            w.windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !semMoldura)
        while (w.isVisible() && w.frameGeometry() == w.geometry() && limite.elapsed() < 3000)
            laco.processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

const std::vector<Janela>& janelas()
{
    static const std::vector<Janela> lista = [] {
        std::vector<Janela> l;
        janelasCore(l);
        janelasConfig(l);
        janelasProdutos(l);
        janelasEstoque(l);
        janelasClientes(l);
        janelasCompras(l);
        janelasBanking(l);
        janelasCaixa(l);
        janelasPagar(l);
        janelasPdv(l);
        janelasImobilizado(l);
        janelasVendas(l);
        janelasNotas(l);
        janelasDocumentos(l);
        janelasOficina(l);
        janelasPostos(l);
        janelasAnalise(l);
        return l;
    }();
    return lista;
}

} // namespace app
