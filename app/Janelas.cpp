#include "app/Janelas.h"

#include <QCoreApplication>

namespace app {

void exibir(QWidget& w)
{
    w.show();
    // The first show's queued steps and the layout's passes.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

const std::vector<Janela>& janelas()
{
    static const std::vector<Janela> lista = [] {
        std::vector<Janela> l;
        janelasCore(l);
        janelasConfig(l);
        janelasProdutos(l);
        janelasCaixa(l);
        janelasPdv(l);
        return l;
    }();
    return lista;
}

} // namespace app
